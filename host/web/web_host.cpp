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

struct key_event {
    int scan = 0;       // the PC's scan code
    bool down = false;
    int modifiers = 0;  // bit 0 Shift, 1 Ctrl, 2 Alt, 3 Caps Lock on, 4 Num Lock on
};

struct page_input {
    std::deque<key_event> keys;
    bool moved = false;
    int x = 0, y = 0;  // driver coordinates
    int buttons = 0;
    bool buttons_changed = false;
    bool power_off = false;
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
EM_JS(void, page_title, (const char* name), {
    Module.playdiskTitle(UTF8ToString(name));
});
EM_JS(double, page_now_ms, (), { return performance.now(); });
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
};

constexpr double frame_ms = 1000.0 / 60;
// The longest the page's own work waits while a headless script runs.
constexpr double headless_slice_ms = 30;
// The longest sleep in one wait while a program waits for input only.
constexpr double idle_sleep_ms = 100;

// A key the page saw go down or up, into the PC's keyboard.
void deliver_key(pc::machine& m, const key_event& e) {
    (void)m;
    (void)e;  // the machine's keyboard table takes it (coming)
}

void take_input(web_state& w) {
    pc::machine& m = *w.machine;
    while (!input.keys.empty()) {
        key_event e = input.keys.front();
        input.keys.pop_front();
        deliver_key(m, e);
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
}

void show_frame(web_state& w) {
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
    page_show_frame(w.rgba.data(), iw, ih);
}

void show_if_due(web_state& w) {
    double now = page_now_ms();
    if (now < w.next_show_ms) return;
    if (w.machine->video_generation() != w.shown_generation) show_frame(w);
    w.next_show_ms = now + frame_ms;
}

void yield_to_page(web_state& w, double ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(0.0, ms)));
    w.last_yield_ms = page_now_ms();
    take_input(w);
}

// Real time: sleeps until the machine has something to do, a frame is due
// or, for a program that only polls for input, a while (the page's events
// are taken when it wakes).
void sleep_until_due(web_state& w) {
    pc::machine& m = *w.machine;
    if (m.powered_off() || m.keys_waiting() > 0) return;
    uint64_t now_us = m.time_us(), due_us = m.next_due_us();
    double wait_ms = due_us > now_us ? (due_us - now_us) / 1000.0 : 0;
    if (m.waiting_for_input_only()) {
        uint64_t action_us = w.script ? w.script->next_action_us() : UINT64_MAX;
        if (action_us == UINT64_MAX)
            wait_ms = idle_sleep_ms;
        else if (action_us != 0)
            wait_ms = action_us > now_us ? (action_us - now_us) / 1000.0 : 0;
    }
    if (m.video_generation() != w.shown_generation)
        wait_ms = std::min(wait_ms, std::max(0.0, w.next_show_ms - page_now_ms()));
    wait_ms = std::min(wait_ms, idle_sleep_ms);
    // The page paints only when it has its turn: at least once a frame.
    if (wait_ms < 1 && page_now_ms() - w.last_yield_ms < frame_ms) return;
    yield_to_page(w, std::floor(wait_ms));
}

void update_title(web_state& w) {
    std::string running = w.machine->program_name();
    if (running.empty() || running == w.title_program) return;
    w.title_program = running;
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
        if (w.options.headless) {
            // Machine time only moves as the program waits: the page gets its
            // turn every few tens of milliseconds of work, no more.
            if (page_now_ms() - w.last_yield_ms >= headless_slice_ms) {
                if (w.machine->video_generation() != w.shown_generation) show_frame(w);
                yield_to_page(w, 0);
            }
            return;
        }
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
    void on_output(int stream, const std::string& text) override {
        if (w.script) w.script->on_output(stream, text);
    }
    uint64_t next_action_us() const override {
        return w.script ? w.script->next_action_us() : UINT64_MAX;
    }
};

}  // namespace

int run_web(pc::machine& machine, const std::string& program, const web_options& options,
            pc::host_hooks* script) {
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
    return status;
}

}  // namespace host

// ---- The page's calls -----------------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_key(int scan, int down, int modifiers) {
    if (host::input.keys.size() < 256) host::input.keys.push_back({scan, down != 0, modifiers});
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
}
