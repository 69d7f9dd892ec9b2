// SPDX-License-Identifier: GPL-3.0-or-later
// The machine: power on, the clock and its safe points, memory routing, the
// port map (and the display adapter's ports in it), interrupt vectors, and the
// host's side of machine.h.
#include <algorithm>
#include <cstring>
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

// A headless status-port read inside the retrace moves the clock on by this.
constexpr uint64_t retrace_poll_step_us = 100;
// A headless read of a port nothing answers takes about one turn of a polling
// loop on the PC of the time.
constexpr uint64_t unanswered_read_us = 5;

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

// ---- power on ----------------------------------------------------------------

machine_impl::machine_impl(const machine_config& c) : config(c) {
    config.diskette_drives = std::clamp(config.diskette_drives, 0, 2);
    config.fixed_disks = std::clamp(config.fixed_disks, 0, 2);
    // A mounted drive is a drive the machine has.
    if (!config.drives[1].empty()) config.diskette_drives = 2;
    if (!config.drives[0].empty()) config.diskette_drives = std::max(config.diskette_drives, 1);
    if (!config.drives[3].empty()) config.fixed_disks = 2;
    if (!config.drives[2].empty()) config.fixed_disks = std::max(config.fixed_disks, 1);
    for (const std::string& drive : config.drives) remove_leftover_writes(drive);
    for (int d = 0; d < 4; ++d) bytes_free[d] = std::max<int64_t>(-1, config.media[d].bytes_free);
    config.memory_kb = std::clamp<uint32_t>(config.memory_kb, 16, 1024);
    config.start_drive = std::clamp(config.start_drive, 0, 3);
    clock_base = std::chrono::steady_clock::now();
    video = make_video_adapter(config.adapter);
    arena_total = config.memory_kb * 1024;
    map_video_ports(*this);
    map_speaker_ports(*this);
    map_keyboard_ports(*this);
    if (config.voice) map_voice_ports(*this);

    vectors[0x10] = bios_video_service;
    vectors[0x11] = bios_equipment_service;
    vectors[0x13] = bios_disk_service;
    vectors[0x16] = bios_keyboard_service;
    vectors[0x1C] = bios_user_tick;
    vectors[0x33] = config.mouse ? mouse_driver_service : no_mouse_service;

    current_drive = config.start_drive;
    std::string dir = config.start_directory;
    for (char& ch : dir) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (ch == '/') ch = '\\';
    }
    while (!dir.empty() && dir.front() == '\\') dir.erase(dir.begin());
    while (!dir.empty() && dir.back() == '\\') dir.pop_back();
    current_dir[current_drive] = dir;

    // Equipment word: diskettes, initial video mode (11 monochrome, 10 colour
    // 80x25, 00 for cards with their own BIOS), as the POST leaves it.
    uint16_t equipment = 0;
    if (config.diskette_drives > 0) equipment |= 1 | ((config.diskette_drives - 1) << 6);
    switch (config.adapter) {
        case adapter_kind::hgc: equipment |= 3 << 4; break;
        case adapter_kind::cga:
        case adapter_kind::mcga: equipment |= 2 << 4; break;
        default: break;
    }
    ram[0x410] = static_cast<uint8_t>(equipment);
    ram[0x411] = static_cast<uint8_t>(equipment >> 8);
    ram[0x413] = static_cast<uint8_t>(config.memory_kb);
    ram[0x414] = static_cast<uint8_t>(config.memory_kb >> 8);
    ram[0x475] = static_cast<uint8_t>(config.fixed_disks);
    bios_boot_video();
}

machine_impl::~machine_impl() {
    close_files_of(0, false);
    for (auto& [block, info] : blocks) std::free(block);
    blocks.clear();
}

// ---- the clock ---------------------------------------------------------------

void machine_impl::update_clock() {
    if (config.clock != clock_kind::real_time) return;
    auto elapsed = std::chrono::steady_clock::now() - clock_base;
    uint64_t t = static_cast<uint64_t>(
                     std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) +
                 offset_us;
    if (t > now_us) now_us = t;
}

uint64_t machine_impl::next_tick_us() const {
    uint64_t k = ticks_elapsed + 1;
    return (k * 65536ull * 1000000ull + pit_hz - 1) / pit_hz;
}

void machine_impl::deliver_ticks() {
    // The count changes only when a tick's time has come: most safe points
    // fall between two ticks and need no division.
    if (now_us >= next_tick_at_us) {
        ticks_elapsed = now_us * pit_hz / (65536ull * 1000000ull);
        next_tick_at_us = next_tick_us();
        ticks_since_midnight = static_cast<uint32_t>(ticks_elapsed % 0x1800B0);
    }
    keep_tick_count();
    if (now_us >= voice_due_us) voice_due(*this);
    if (!interrupts_on || in_interrupt) return;
    while (ticks_delivered < ticks_elapsed) {
        ++ticks_delivered;
        interrupt_handler handler = vectors[0x1C];
        if (!handler) continue;
        flag_guard guard(in_interrupt);
        if (config.clock == clock_kind::real_time)
            tick_time_us = (ticks_delivered * 65536ull * 1000000ull + pit_hz - 1) / pit_hz;
        regs r;
        handler(r);
        tick_time_us = 0;
    }
}

void machine_impl::pass_time(uint64_t us) {
    uint64_t target = now_us + us;
    // A voice block's end is a moment of its own: the next block follows on time.
    auto next_moment = [&] {
        return std::min(next_tick_us(), voice.playing ? voice.end_us : UINT64_MAX);
    };
    while (next_moment() <= target) {
        now_us = std::max(now_us, next_moment());
        deliver_ticks();
    }
    now_us = target;
    deliver_ticks();
}

void machine_impl::check_power() {
    if ((powered_off || stop_asked) && running) throw machine_stop{};
}

void machine_impl::full_safe_point() {
    check_power();
    if (in_safe_point) return;
    flag_guard guard(in_safe_point);
    // Reading the host's clock is a large part of a small call: a game's
    // frame makes thousands of them, so the clock is read every few calls
    // (a wait always reads it).
    if (++calls_since_clock >= calls_per_clock_read) {
        calls_since_clock = 0;
        update_clock();
    }
    deliver_ticks();
    if (host && now_us - last_frame_us >= frame_interval_us) {
        last_frame_us = now_us;
        host->on_frame();
    }
    check_power();
}

void machine_impl::host_wait(wait_kind kind) {
    update_clock();
    safe_point();
    if (host && !in_interrupt) {
        waiting = kind;
        {
            flag_guard guard(in_wait);
            host->on_wait(kind);
        }
        clock_read = false;
    }
    check_power();
    update_clock();
    deliver_ticks();
}

// A game in a window polls the keys and the mouse once or twice a frame
// between its retrace waits; were those polls to sleep until the next thing
// due (the next retrace), the frame would reach its own wait late and lose a
// refresh. A pause made of short delays with a look at the keys between is
// the same: a poll there that slept (as an idle poll sleeps until the user
// acts) would stretch each step of the pause many times over. A loop of
// polls with no retrace wait or delay still sleeps.
constexpr int frame_polls = 4;

bool machine_impl::poll_in_frame() {
    if (config.clock == clock_kind::headless) return false;
    if (polls_since_delay < frame_polls) {
        ++polls_since_delay;
    } else if (polls_since_retrace < frame_polls) {
        ++polls_since_retrace;
    } else {
        return false;
    }
    safe_point();
    return true;
}

// ---- memory and ports ----------------------------------------------------------

// The BIOS's count of timer ticks since midnight.
constexpr uint32_t bios_clock_address = 0x46C;

uint8_t machine_impl::read_byte(uint32_t address) {
    address &= 0xFFFFF;
    if (address - bios_clock_address < 4) clock_read = true;
    if (address < ram.size()) return ram[address];
    uint8_t value = 0xFF;
    if (address < 0xC0000 && video->mem_read(address, value)) return value;
    return 0xFF;
}

void machine_impl::write_byte(uint32_t address, uint8_t value) {
    address &= 0xFFFFF;
    if (address < ram.size()) {
        ram[address] = value;
        return;
    }
    if (address < 0xC0000) video->mem_write(address, value);
}

uint16_t machine_impl::status_port() const {
    return config.adapter == adapter_kind::hgc ? hgc_status_port : colour_status_port;
}

namespace {

// The adapter's ports. Reading the status is how programs wait for the
// retrace: a read outside it straight after another one, with no other port
// touched between (in_port and out_port see to that), is a polling loop and
// waits for the next one; a read inside it moves on a small step so the
// retrace ends. A read among other port work (the flip-flop reset of a
// palette load) costs nothing, as on the card.
// A host that sleeps past the short retrace has still seen it begin: the read
// that waited answers as of the retrace's start, so a polling loop never
// misses a frame.
uint8_t video_port_read(machine_impl& m, uint16_t port) {
    uint64_t seen_us = m.now_us;
    if (port == m.status_port() && m.config.adapter != adapter_kind::none) {
        m.update_clock();  // the retrace is a matter of the moment
        seen_us = m.now_us;
        if (!m.video->in_vertical_retrace(m.now_us)) {
            if (m.status_outside) {
                const uint64_t retrace_us = m.video->next_retrace_start(m.now_us);
                m.host_wait(wait_kind::retrace);
                m.polls_since_retrace = 0;
                if (m.config.clock == clock_kind::headless &&
                    !m.video->in_vertical_retrace(m.now_us))
                    m.pass_time(m.video->next_retrace_start(m.now_us) - m.now_us);
                seen_us = m.now_us;
                if (!m.video->in_vertical_retrace(m.now_us) && m.now_us >= retrace_us)
                    seen_us = retrace_us;
            }
        } else if (m.config.clock == clock_kind::headless) {
            m.pass_time(retrace_poll_step_us);
            seen_us = m.now_us;
        } else if (m.status_inside) {
            // Real time: a second read in a row inside the retrace waits for
            // its end. The end is at most a retrace away, so the clock goes on
            // to it at once, a little ahead of the host's, instead of the
            // program spinning or the host waking twice a frame: the wait for
            // the next retrace's start sleeps the difference off.
            m.pass_time(m.video->retrace_end(m.now_us) - m.now_us);
            m.safe_point();
            seen_us = m.now_us;
        }
        m.status_outside = !m.video->in_vertical_retrace(seen_us);
        m.status_inside = !m.status_outside;
    }
    uint8_t value = 0xFF;
    if (m.video->port_read(port, value, seen_us)) return value;
    return m.unanswered_read();
}

void video_port_write(machine_impl& m, uint16_t port, uint8_t value) {
    m.video->port_write(port, value);
}

}  // namespace

void map_video_ports(machine_impl& m) {
    m.map_ports({0x3B0, 0x3DF, video_port_read, video_port_write});
}

uint8_t machine_impl::in_port(uint16_t port) {
    if (port != status_port()) status_outside = status_inside = false;
    for (const port_device& d : port_map)
        if (port >= d.first && port <= d.last)
            return d.read ? d.read(*this, port) : unanswered_read();
    return unanswered_read();
}

uint8_t machine_impl::unanswered_read() {
    // The bus floats high. A program polling such a port (a retrace wait on a
    // machine without that adapter) would otherwise spin with the clock
    // stopped and no wait for the host to end: headless, the read takes
    // machine time and is a wait. With the real clock time passes anyway, and
    // the host's wait might sleep a frame on every read.
    if (config.clock == clock_kind::headless) {
        host_wait(wait_kind::status_poll);
        pass_time(unanswered_read_us);
    }
    return 0xFF;
}

void machine_impl::out_port(uint16_t port, uint8_t value) {
    status_outside = status_inside = false;
    for (const port_device& d : port_map) {
        if (port >= d.first && port <= d.last) {
            if (d.write) d.write(*this, port, value);
            return;
        }
    }
}

// ---- pc.h: vectors, ports, memory ------------------------------------------------

interrupt_handler get_vector(int number) { return at_safe_point().vectors[number & 0xFF]; }

void set_vector(int number, interrupt_handler handler) {
    at_safe_point().vectors[number & 0xFF] = handler;
}

void int86(int number, regs& r) {
    if (interrupt_handler handler = at_safe_point().vectors[number & 0xFF]) handler(r);
}

void disable_interrupts() { at_safe_point().interrupts_on = false; }

void enable_interrupts() {
    machine_impl& m = cur();
    m.interrupts_on = true;
    m.safe_point();
}

uint8_t port_in(uint16_t port) { return at_safe_point().in_port(port); }

void port_out(uint16_t port, uint8_t value) { at_safe_point().out_port(port, value); }

void port_out16(uint16_t port, uint16_t value) {
    machine_impl& m = at_safe_point();
    m.out_port(port, static_cast<uint8_t>(value));
    m.out_port(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint16_t port_in16(uint16_t port) {
    machine_impl& m = at_safe_point();
    uint8_t lo = m.in_port(port);
    uint8_t hi = m.in_port(static_cast<uint16_t>(port + 1));
    return static_cast<uint16_t>(lo | (hi << 8));
}

uint8_t peek(uint32_t address) { return at_safe_point().read_byte(address); }

void poke(uint32_t address, uint8_t value) { at_safe_point().write_byte(address, value); }

uint16_t peek16(uint32_t address) {
    machine_impl& m = at_safe_point();
    return static_cast<uint16_t>(m.read_byte(address) | (m.read_byte(address + 1) << 8));
}

void poke16(uint32_t address, uint16_t value) {
    machine_impl& m = at_safe_point();
    m.write_byte(address, static_cast<uint8_t>(value));
    m.write_byte(address + 1, static_cast<uint8_t>(value >> 8));
}

namespace {

// A block move cut where memory changes hands: conventional memory is copied
// whole, the adapter's windows go to the adapter in one call, and the rest
// (and past the top, where addresses wrap) is nothing.
template <class ram_move, class video_move, class empty_move>
void move_block(machine_impl& m, uint32_t address, size_t count, ram_move on_ram,
                video_move on_video, empty_move on_empty) {
    // Most moves lie inside the adapter's windows.
    if (address >= m.ram.size() && address < 0xC0000 && count <= 0xC0000 - address) {
        on_video(0, address, count);
        return;
    }
    size_t done = 0;
    while (done < count) {
        uint32_t at = (address + static_cast<uint32_t>(done)) & 0xFFFFF;
        size_t left = count - done;
        size_t run;
        if (at < m.ram.size()) {
            run = std::min<size_t>(left, m.ram.size() - at);
            on_ram(done, at, run);
        } else if (at < 0xC0000) {
            run = std::min<size_t>(left, 0xC0000 - at);
            on_video(done, at, run);
        } else {
            run = std::min<size_t>(left, 0x100000 - at);
            on_empty(done, run);
        }
        done += run;
    }
}

// True for a block inside the adapter's windows, where most moves lie.
inline bool in_video_windows(const machine_impl& m, uint32_t address, size_t count) {
    return address >= m.ram.size() && address < 0xC0000 && count <= 0xC0000 - address;
}

// The moves of read_block and write_block, past the safe point.
inline void read_block_at(machine_impl& m, uint32_t address, uint8_t* out, size_t count) {
    if (in_video_windows(m, address, count)) {
        m.video->mem_read_block(address, out, count);
        return;
    }
    move_block(
        m, address, count,
        [&](size_t i, uint32_t at, size_t n) {
            if (at < bios_clock_address + 4 && at + n > bios_clock_address) m.clock_read = true;
            std::memcpy(out + i, &m.ram[at], n);
        },
        [&](size_t i, uint32_t at, size_t n) { m.video->mem_read_block(at, out + i, n); },
        [&](size_t i, size_t n) { std::memset(out + i, 0xFF, n); });
}

inline void write_block_at(machine_impl& m, uint32_t address, const uint8_t* in, size_t count) {
    if (in_video_windows(m, address, count)) {
        m.video->mem_write_block(address, in, count);
        return;
    }
    move_block(
        m, address, count,
        [&](size_t i, uint32_t at, size_t n) { std::memcpy(&m.ram[at], in + i, n); },
        [&](size_t i, uint32_t at, size_t n) { m.video->mem_write_block(at, in + i, n); },
        [](size_t, size_t) {});
}

}  // namespace

void read_block(uint32_t address, void* destination, size_t count) {
    machine_impl& m = at_safe_point();
    if (!destination) return;
    read_block_at(m, address, static_cast<uint8_t*>(destination), count);
}

void write_block(uint32_t address, const void* source, size_t count) {
    machine_impl& m = at_safe_point();
    if (!source) return;
    write_block_at(m, address, static_cast<const uint8_t*>(source), count);
}

namespace {

// Every row inside the adapter's windows, where most block moves lie.
bool rows_in_video(const machine_impl& m, const uint32_t* addresses, size_t rows, size_t count) {
    for (size_t r = 0; r < rows; ++r)
        if (!in_video_windows(m, addresses[r], count)) return false;
    return true;
}

}  // namespace

void read_rows(const uint32_t* addresses, size_t rows, void* destination, size_t count) {
    machine_impl& m = at_safe_point();
    if (!addresses || !destination) return;
    auto* out = static_cast<uint8_t*>(destination);
    if (rows_in_video(m, addresses, rows, count)) {
        m.video->mem_read_rows(addresses, rows, out, count);
        return;
    }
    for (size_t r = 0; r < rows; ++r, out += count) read_block_at(m, addresses[r], out, count);
}

void write_rows(const uint32_t* addresses, size_t rows, const void* source, size_t count) {
    machine_impl& m = at_safe_point();
    if (!addresses || !source) return;
    const auto* in = static_cast<const uint8_t*>(source);
    if (rows_in_video(m, addresses, rows, count)) {
        m.video->mem_write_rows(addresses, rows, in, count);
        return;
    }
    for (size_t r = 0; r < rows; ++r, in += count) write_block_at(m, addresses[r], in, count);
}

void copy_rows(uint32_t source, uint32_t source_step, uint32_t destination,
               uint32_t destination_step, size_t count, size_t rows) {
    machine_impl& m = at_safe_point();
    if (rows == 0 || count == 0) return;
    const auto in_video = [&](uint32_t start, uint32_t step) {
        const uint64_t last = uint64_t{start} + uint64_t{step} * (rows - 1) + count;
        return start >= m.ram.size() && last <= 0xC0000;
    };
    if (count <= 256 && in_video(source, source_step) &&
        in_video(destination, destination_step)) {
        // Both blocks lie in the adapter's windows: straight to the card.
        m.video->mem_copy_rows(source, source_step, destination, destination_step, count, rows);
        return;
    }
    std::vector<uint8_t> buffer(count);
    for (size_t r = 0; r < rows; ++r) {
        read_block_at(m, source + uint32_t(r * source_step), buffer.data(), count);
        write_block_at(m, destination + uint32_t(r * destination_step), buffer.data(), count);
    }
}

void bios_user_tick(regs&) {}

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
