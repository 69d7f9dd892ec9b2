// SPDX-License-Identifier: GPL-3.0-or-later
// The page as the machine's host. The page's handlers (host/web/page) queue
// keys and mouse moves into the exported functions below while the program
// sleeps; they reach the machine at its next wait, as the window's events do.
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "host/suite.h"

namespace host {
namespace {

// ---- What the page sends -------------------------------------------------------

struct page_input {
    std::deque<pc::key_event> keys;
    bool moved = false;
    int x = 0, y = 0;  // driver coordinates
    int buttons = 0;
    bool buttons_changed = false;
    bool power_off = false;
    bool next_look = false;
};

page_input input;

// ---- What goes to the page -------------------------------------------------------

// clang-format off
EM_JS(void, page_show_frame, (const uint32_t* rgba, int width, int height), {
    Module.playdiskShowFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, page_speaker, (double machine_ms, int hz), {
    Module.playdiskSpeaker(machine_ms, hz);
});
EM_JS(void, page_voice, (double machine_ms, const uint8_t* samples, int count, int rate), {
    Module.playdiskVoice(machine_ms, HEAPU8.slice(samples, samples + count), rate);
});
EM_JS(void, page_voice_end, (double machine_ms), { Module.playdiskVoiceEnd(machine_ms); });
EM_JS(void, page_title, (const char* name), {
    Module.playdiskTitle(UTF8ToString(name));
});
EM_JS(void, page_first_screen, (), { Module.playdiskFirstScreen(); });
EM_JS(void, page_frame_figures, (int shown, int dropped, double picture_ms), {
    Module.playdiskFrameFigures(shown, dropped, picture_ms);
});
// Hands the browser its turn for up to `ms`; the page's input handlers end
// the sleep early, so a key or a click is answered at once. The time the
// machine was away is counted for the page's figures.
EM_ASYNC_JS(void, page_sleep, (double ms), {
    const from = performance.now();
    await new Promise((resolve) => {
        const done = () => { clearTimeout(timer); Module.playdiskWake = null; resolve(); };
        const timer = setTimeout(done, ms);
        Module.playdiskWake = done;
    });
    Module.playdiskSlept(ms, performance.now() - from);
});
EM_JS(double, page_now_ms, (), { return performance.now(); });
EM_JS(void, page_look, (const char* name), { Module.playdiskLook(UTF8ToString(name)); });
// clang-format on

struct web_state {
    pc::machine* machine = nullptr;
    pc::host_hooks* script = nullptr;
    web_options options;
    pc::screen_image image;
    std::vector<uint32_t> rgba;
    uint64_t shown_generation = UINT64_MAX;
    double next_show_ms = 0;
    double last_yield_ms = 0;
    std::string title_program;
    bool first_screen_shown = false;  // the running program has asked for input
    // Frames the program finished (its picture changed before a retrace wait),
    // and those of them never shown because a later one came first.
    uint64_t retrace_generation = UINT64_MAX;
    bool frame_unshown = false;
    int frames_shown = 0, frames_dropped = 0;
    double picture_ms = 0;  // making the frames' pictures for the page
};

constexpr double frame_ms = 1000.0 / 60;
// The longest the page's own work waits while a headless script runs.
constexpr double headless_slice_ms = 30;
// The longest sleep in one wait while a program waits for input only.
constexpr double idle_sleep_ms = 1000;

void take_input(web_state& w) {
    pc::machine& m = *w.machine;
    while (!input.keys.empty()) {
        m.key_input(input.keys.front());
        input.keys.pop_front();
    }
    if (input.moved) {
        m.mouse_move(input.x, input.y);
        input.moved = false;
    }
    if (input.buttons_changed) {
        m.mouse_buttons(input.buttons);
        input.buttons_changed = false;
    }
    if (input.power_off) m.power_off();
    if (input.next_look) {
        input.next_look = false;
        w.options.shown_look = next_look(w.options.shown_look);
        w.shown_generation = UINT64_MAX;  // shown again in the new look
        page_look(look_name(w.options.shown_look));
    }
}

void show_frame(web_state& w) {
    const double from = page_now_ms();
    w.machine->render(w.image, true);
    apply_look(w.image, w.options.shown_look);
    w.shown_generation = w.machine->video_generation();
    const int iw = w.image.width, ih = w.image.height;
    if (iw <= 0 || ih <= 0) return;
    w.rgba.resize(static_cast<size_t>(iw) * ih);
    for (size_t i = 0; i < w.rgba.size(); ++i) {
        uint32_t rgb = w.image.palette[w.image.pixels[i]];
        // Bytes R, G, B, A in memory, as the canvas takes them.
        w.rgba[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    w.picture_ms += page_now_ms() - from;
    page_show_frame(w.rgba.data(), iw, ih);
}

// Frames go up on the refresh's grid; a little early rather than a whole
// refresh late, as the page's timers are coarse.
void show_if_due(web_state& w) {
    double now = page_now_ms();
    if (now < w.next_show_ms - 3) return;
    if (w.machine->video_generation() != w.shown_generation) {
        show_frame(w);
        ++w.frames_shown;
        w.frame_unshown = false;
    }
    w.next_show_ms = std::max(w.next_show_ms + frame_ms, now);
}

// A program that waits for the retrace has finished a frame: it goes up if
// the refresh is due, and one that never went up is counted.
void frame_finished(web_state& w) {
    uint64_t generation = w.machine->video_generation();
    if (generation == w.retrace_generation) return;
    w.retrace_generation = generation;
    if (w.frame_unshown) ++w.frames_dropped;
    w.frame_unshown = generation != w.shown_generation;
}

void yield_to_page(web_state& w, double ms) {
    page_sleep(std::max(0.0, ms));
    w.last_yield_ms = page_now_ms();
    take_input(w);
}

// Real time: sleeps until the machine has something to do, a frame is due
// or, for a program that only polls for input, until the page has input.
void sleep_until_due(web_state& w) {
    pc::machine& m = *w.machine;
    if (m.powered_off() || m.keys_waiting() > 0) return;
    uint64_t now_us = m.clock_us(), due_us = m.next_due_us();
    double wait_ms = due_us > now_us ? (due_us - now_us) / 1000.0 : 0;
    if (m.waiting_for_input_only()) {
        uint64_t action_us = w.script ? w.script->next_action_us() : UINT64_MAX;
        if (action_us == UINT64_MAX)
            wait_ms = idle_sleep_ms;
        else if (action_us != 0)
            wait_ms = action_us > now_us ? (action_us - now_us) / 1000.0 : 0;
    }
    if (m.video_generation() != w.shown_generation)
        wait_ms = std::min(wait_ms, std::max(0.0, w.next_show_ms - 3 - page_now_ms()));
    wait_ms = std::min(wait_ms, idle_sleep_ms);
    // The page paints only when it has its turn: at least once a frame.
    if (wait_ms < 1 && page_now_ms() - w.last_yield_ms < frame_ms) return;
    yield_to_page(w, std::floor(wait_ms));
}

void update_title(web_state& w) {
    std::string running = w.machine->program_name();
    if (running.empty() || running == w.title_program) return;
    w.title_program = running;
    w.first_screen_shown = false;
    page_title(running.c_str());
}

struct web_hooks : pc::host_hooks {
    web_state& w;
    explicit web_hooks(web_state& state) : w(state) {}

    void on_wait(pc::wait_kind kind) override {
        update_title(w);
        take_input(w);
        if (w.script && !w.machine->powered_off()) w.script->on_wait(kind);
        if (w.machine->powered_off()) return;
        // A program's first screen goes up as soon as it asks for input.
        const bool asks = kind == pc::wait_kind::key_poll || kind == pc::wait_kind::key_read ||
                          kind == pc::wait_kind::mouse_poll;
        if (asks && !w.first_screen_shown) {
            w.first_screen_shown = true;
            show_frame(w);
            page_first_screen();
        }
        if (w.options.headless) {
            // Machine time only moves as the program waits: the page gets its
            // turn every few tens of milliseconds of work, no more.
            if (page_now_ms() - w.last_yield_ms >= headless_slice_ms) {
                if (w.machine->video_generation() != w.shown_generation) show_frame(w);
                yield_to_page(w, 0);
            }
            return;
        }
        if (kind == pc::wait_kind::retrace) frame_finished(w);
        show_if_due(w);
        sleep_until_due(w);
        show_if_due(w);
    }
    void on_frame() override {
        if (w.script) w.script->on_frame();
        if (w.options.headless) return;
        show_if_due(w);
        if (page_now_ms() - w.last_yield_ms >= 2 * frame_ms) yield_to_page(w, 0);
    }
    void on_speaker(uint64_t machine_us, unsigned hz) override {
        if (!w.options.headless) page_speaker(machine_us / 1000.0, static_cast<int>(hz));
        if (w.script) w.script->on_speaker(machine_us, hz);
    }
    void on_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate,
                  const char* label) override {
        if (!w.options.headless)
            page_voice(machine_us / 1000.0, samples, static_cast<int>(count), static_cast<int>(rate));
        if (w.script) w.script->on_voice(machine_us, samples, count, rate, label);
    }
    void on_voice_end(uint64_t machine_us) override {
        if (!w.options.headless) page_voice_end(machine_us / 1000.0);
        if (w.script) w.script->on_voice_end(machine_us);
    }
    void on_output(int stream, const std::string& text) override {
        if (w.script) w.script->on_output(stream, text);
    }
    void on_console_read(int character) override {
        if (w.script) w.script->on_console_read(character);
    }
    uint64_t next_action_us() const override {
        return w.script ? w.script->next_action_us() : UINT64_MAX;
    }
};

}  // namespace

namespace {
// The machine the page runs, for the page's question before it is left.
pc::machine* page_machine = nullptr;
}  // namespace

int run_web(pc::machine& machine, const std::string& program, const web_options& options,
            pc::host_hooks* script) {
    page_machine = &machine;
    web_state w;
    w.machine = &machine;
    w.script = script;
    w.options = options;
    w.last_yield_ms = page_now_ms();
    web_hooks hooks(w);
    machine.attach_host(&hooks);
    int status = run_suite(machine, program, options.kiosk);
    machine.attach_host(nullptr);
    if (machine.video_generation() != w.shown_generation) show_frame(w);
    page_frame_figures(w.frames_shown, w.frames_dropped, w.picture_ms);
    page_machine = nullptr;
    return status;
}

bool page_holds_unsaved_work() { return page_machine && page_machine->unsaved_work(); }

}  // namespace host

// ---- The page's calls -----------------------------------------------------------

extern "C" {

// A PC key the page saw go down or up: its scan code (0x100 added for the
// keys sent after 0xE0), the shift states as the BIOS keeps them, and the
// character the browser says the key types (0 for none): a character key
// follows the browser's layout, as the window's keys follow the desktop's.
EMSCRIPTEN_KEEPALIVE void web_key(int scan, int pressed, int shifts, int typed) {
    pc::key_event e;
    e.scan = static_cast<uint8_t>(scan & 0xFF);
    e.extended = (scan & 0x100) != 0;
    e.pressed = pressed != 0;
    e.shifts = static_cast<uint8_t>(shifts);
    if (typed > 0x20 && typed < 0x7F && !e.extended)
        if (uint8_t layout_scan = pc::scan_code_typing(static_cast<char>(typed))) e.scan = layout_scan;
    if (e.scan == 0 || e.scan > 0x53) return;
    if (host::input.keys.size() < 256) host::input.keys.push_back(e);
}

EMSCRIPTEN_KEEPALIVE void web_mouse(int x, int y, int buttons) {
    host::input.x = std::clamp(x, 0, 639);
    host::input.y = std::clamp(y, 0, 199);
    host::input.moved = true;
    if (buttons != host::input.buttons) {
        host::input.buttons = buttons;
        host::input.buttons_changed = true;
    }
}

EMSCRIPTEN_KEEPALIVE void web_power_off() { host::input.power_off = true; }

EMSCRIPTEN_KEEPALIVE void web_next_look() { host::input.next_look = true; }

// 1 while the running program holds work that is not saved: the page then
// asks the browser's "Leave site?" before it goes.
EMSCRIPTEN_KEEPALIVE int web_unsaved_work() { return host::page_holds_unsaved_work() ? 1 : 0; }
}
