// SPDX-License-Identifier: GPL-3.0-or-later
// The machine as the host sees it: the programs it can run, the machine that
// is current, and the host's side of machine.h (running a program, the keys
// and the mouse handed in, time moved on, the screen read out).
#include <algorithm>
#include <map>

#include "pc/dos_names.h"
#include "pc/machine_impl.h"

namespace pc {

namespace {

machine* current_machine = nullptr;

std::map<std::string, program_entry>& program_registry() {
    static std::map<std::string, program_entry> registry;
    return registry;
}

}  // namespace

void register_program(const char* name, program_entry entry) {
    if (!name || !entry) return;
    program_registry()[lower_case(name)] = entry;
}

program_entry find_program(const std::string& name) {
    auto it = program_registry().find(lower_case(name));
    return it == program_registry().end() ? nullptr : it->second;
}

machine_impl* current_state = nullptr;

namespace {
// The current machine and its state change together.
void make_current(machine* m) {
    current_machine = m;
    current_state = m ? &m->impl() : nullptr;
}
}  // namespace

machine* current() { return current_machine; }
void set_current(machine* m) { make_current(m); }

machine_impl& idle_machine() {
    // Calls made with no machine current act on a machine with nothing in it,
    // so they still give failure results instead of crashing.
    static machine* idle = [] {
        machine_config c;
        c.adapter = adapter_kind::none;
        c.mouse = false;
        c.diskette_drives = 0;
        c.fixed_disks = 0;
        return new machine(c);
    }();
    return idle->impl();
}

// ---- machine.h -------------------------------------------------------------------

machine::machine(const machine_config& config) : impl_(std::make_unique<machine_impl>(config)) {}

machine::~machine() {
    if (current_machine == this) make_current(nullptr);
}

const machine_config& machine::config() const { return impl_->config; }
void machine::attach_host(host_hooks* host) { impl_->host = host; }
machine_impl& machine::impl() { return *impl_; }

namespace {

// The notice on the text screen until a key is pressed or a while has
// passed; the key is taken with it.
void show_start_notice(machine_impl& m) {
    const std::string text = m.start_notice;
    m.start_notice.clear();
    dos_write_stdout(text.c_str());
    for (unsigned waited = 0; waited < machine::start_notice_ms; waited += 50) {
        if (bios_key_ready()) {
            bios_read_key();
            break;
        }
        delay(50);
    }
    dos_write_stdout("\r\n");
}

}  // namespace

void machine::set_start_notice(const std::string& text) { impl_->start_notice = text; }

int machine::run(const std::string& program) {
    machine_impl& m = *impl_;
    if (m.powered_off || m.running) return -1;
    machine* previous = current_machine;
    make_current(this);
    m.running = true;
    m.console_read_seen = false;
    m.close_depth = 0;
    int status = -1;
    try {
        if (!m.start_notice.empty()) show_start_notice(m);
        status = m.run_program(program);
    } catch (const machine_stop&) {
        status = m.stop_asked && !m.powered_off ? stopped_status : -1;
    }
    m.stop_asked = false;
    m.running = false;
    make_current(previous);
    return status;
}

std::string machine::start_failure() const { return exec_failure_text(impl_->last_error); }

void machine::power_off() { impl_->powered_off = true; }
void machine::stop_program() {
    if (impl_->running) impl_->stop_asked = true;
}

bool machine::ask_to_leave() {
    machine_impl& m = *impl_;
    if (m.closed_once && m.now_us - m.last_close_us < close_again_ms * 1000) return true;
    m.closed_once = true;
    m.last_close_us = m.now_us;
    m.close_depth = m.processes.size();
    if (m.keys.size() < key_buffer_size) m.keys.push_back(leave_key);
    return false;
}

bool machine::unsaved_work() const { return impl_->unsaved_work; }

void note_unsaved_work(bool unsaved) { cur().unsaved_work = unsaved; }
void note_leave_refused() { cur().close_depth = 0; }
bool leave_asked() {
    const machine_impl& m = cur();
    return m.close_depth != 0 && m.close_depth == m.processes.size();
}
bool machine::powered_off() const { return impl_->powered_off; }
bool machine::running() const { return impl_->running; }
std::string machine::program_name() const {
    return impl_->processes.empty() ? std::string() : impl_->processes.back().name;
}

void machine::press_key(uint16_t code) {
    machine_impl& m = *impl_;
    if (m.host_key && code == m.host_key &&
        (m.keyboard.shifts & m.host_key_shifts) == m.host_key_shifts) {
        if (m.host) m.host->on_host_key();
        return;
    }
    if (m.keys.size() < key_buffer_size) m.keys.push_back(code);
}

size_t machine::keys_waiting() const { return impl_->keys.size(); }

void machine::set_console_type_ahead(uint16_t code) { impl_->console_type_ahead = code; }

void machine::set_host_key(uint16_t code, uint8_t shifts) {
    impl_->host_key = code;
    impl_->host_key_shifts = shifts;
}

void machine::mouse_move(int x, int y) {
    mouse_state& ms = impl_->mouse;
    x = std::clamp(x, 0, 639);
    y = std::clamp(y, 0, 199);
    if (x != ms.x || y != ms.y) ++ms.generation;
    ms.x = x;
    ms.y = y;
}

void machine::mouse_buttons(int buttons) {
    mouse_state& ms = impl_->mouse;
    ms.pressed |= buttons & 3 & ~ms.buttons;
    ms.buttons = buttons & 3;
}
uint64_t machine::mouse_reads() const { return impl_->mouse.reads; }
int machine::mouse_buttons_read() const { return impl_->mouse.buttons_read; }
bool machine::mouse_driver_active() const {
    return impl_->config.mouse && impl_->vectors[0x33] == mouse_driver_service;
}

bool machine::mouse_reset_seen() const { return impl_->mouse.reset_done; }

uint64_t machine::time_us() const { return impl_->now_us; }

uint64_t machine::clock_us() const {
    const machine_impl& m = *impl_;
    if (m.config.clock != clock_kind::real_time) return m.now_us;
    auto elapsed = std::chrono::steady_clock::now() - m.clock_base;
    const uint64_t t = static_cast<uint64_t>(
                           std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) +
                       m.offset_us;
    return std::min(t, m.now_us);
}

void machine::advance_time(uint64_t microseconds) {
    machine_impl& m = *impl_;
    if (m.config.clock == clock_kind::real_time) {
        m.offset_us += microseconds;
        m.update_clock();
        return;
    }
    machine* previous = current_machine;
    make_current(this);
    m.pass_time(microseconds);
    make_current(previous);
}

uint64_t machine::next_due_us() const {
    const machine_impl& m = *impl_;
    // A program waiting out a delay or for the retrace sees nothing of the
    // timer's ticks or the retraces between until its wait ends; in real time
    // the ticks are delivered then (what their handler sounds, at each tick's
    // own time), so the host need not wake for them.
    const bool real_time_wait = m.config.clock == clock_kind::real_time && m.in_wait;
    if (real_time_wait && m.waiting == wait_kind::delay && m.wait_deadline_us != 0)
        return m.wait_deadline_us;  // (already past: at once)
    uint64_t due = real_time_wait && m.waiting == wait_kind::retrace ? UINT64_MAX : m.next_tick_us();
    if (m.config.adapter != adapter_kind::none) {
        due = std::min(due, m.video->next_retrace_start(m.now_us));
        // A wait for the retrace to end.
        if (m.in_wait && m.waiting == wait_kind::retrace && m.video->in_vertical_retrace(m.now_us))
            due = std::min(due, m.video->retrace_end(m.now_us));
    }
    if (m.wait_deadline_us > m.now_us) due = std::min(due, m.wait_deadline_us);
    due = std::min(due, m.voice_due_us);
    return due;
}

bool machine::waiting_for_input_only() const {
    const machine_impl& m = *impl_;
    const bool polling = m.waiting == wait_kind::key_poll || m.waiting == wait_kind::mouse_poll;
    const interrupt_handler tick = m.vectors[0x1C];
    return m.in_wait && polling && (tick == bios_user_tick || tick == nullptr) && !m.clock_read &&
           m.voice_due_us == UINT64_MAX;
}

void machine::render(screen_image& image, bool with_pointer) const {
    impl_->video->render(image);
    if (with_pointer) draw_pointer_overlay(*impl_, image);
}

uint64_t machine::video_generation() const {
    return impl_->video->generation() + impl_->mouse.generation;
}

std::string machine::text_dump() const { return text_screen_dump(*impl_); }

}  // namespace pc
