// SPDX-License-Identifier: GPL-3.0-or-later
// What the window costs: one shown frame against the refresh interval, the CPU
// of a program idling at its input, and the start to the first frame beside
// the same start headless. Needs a display: run it under xvfb-run (or with
// SDL_VIDEODRIVER=offscreen for the software path).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "host/programs.h"
#include "host/suite_programs.h"
#include "host/window/window.h"
#include "host/window/window_internal.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

using steady = std::chrono::steady_clock;

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

benchmark::State* frame_state = nullptr;
double frame_cpu_seconds = 0;  // the process's, all its threads
int frame_mode = 0x0D;
int frame_window_h = 720;
bool frame_whole = false;  // the whole picture changes each frame, not one byte

void draw_picture(int mode) {
    pc::bios_set_mode(mode);
    if (mode == 0x0D) {
        for (int p = 0; p < 4; ++p) {
            pc::port_out16(0x3C4, static_cast<uint16_t>(0x02 | (1 << p) << 8));
            for (int i = 0; i < 8000; ++i) pc::poke(0xA0000 + i, static_cast<uint8_t>(i * (p + 3)));
        }
        pc::port_out16(0x3C4, 0x0F02);
    } else if (mode == 3) {
        for (int i = 0; i < 2000; ++i)
            pc::poke16(0xB8000 + 2 * i, static_cast<uint16_t>(0x1F00 | ('A' + i % 26)));
    }
}

// Changes one byte and shows the frame, as a program drawing all the time makes it.
int frame_program() {
    draw_picture(frame_mode);
    if (frame_window_h != 720)
        SDL_SetWindowSize(SDL_GetWindowFromID(1), frame_window_h * 16 / 9, frame_window_h);
    uint32_t at = frame_mode == 0x0D ? 0xA0000 : 0xB8000;
    int i = 0;
    std::vector<uint8_t> page(8000);
    frame_cpu_seconds = -cpu_seconds();
    for (auto _ : *frame_state) {
        if (frame_whole) {
            // Every byte of the picture changes (all planes at once).
            for (size_t k = 0; k < page.size(); ++k) page[k] = static_cast<uint8_t>(k * 7 + i);
            pc::write_block(at, page.data(), page.size());
        } else {
            pc::poke(at + (i % 4000), static_cast<uint8_t>(i));
        }
        ++i;
        host::show_frame_now();
    }
    frame_cpu_seconds += cpu_seconds();
    return 0;
}

int idle_blocking_program() {
    draw_picture(0x0D);
    for (;;) pc::bios_read_key();
}

// The way the suite's programs wait: poll the keyboard and the mouse in a loop.
int idle_polling_program() {
    draw_picture(0x0D);
    pc::regs r;
    r.ax = 0;
    pc::int86(0x33, r);
    for (;;) {
        if (pc::bios_key_ready()) pc::bios_read_key();
        r = {};
        r.ax = 3;
        pc::int86(0x33, r);
    }
}

struct stop_after : pc::host_hooks {
    pc::machine& m;
    std::function<bool()> done;
    stop_after(pc::machine& machine, std::function<bool()> d) : m(machine), done(std::move(d)) {}
    void on_wait(pc::wait_kind) override {
        if (done()) m.power_off();
    }
};

pc::machine_config window_config() {
    pc::machine_config c;
    c.clock = pc::clock_kind::real_time;
    c.echo_output = false;
    return c;
}

void frame_cost(benchmark::State& state) {
    frame_mode = static_cast<int>(state.range(0));
    frame_window_h = static_cast<int>(state.range(1));
    frame_whole = state.range(2) != 0;
    frame_state = &state;
    pc::register_program("frames", frame_program);
    pc::machine m(window_config());
    host::window_options options;
    options.mute = true;
    if (host::run_window(m, "frames", options, nullptr) == 2) {
        state.SkipWithError("no display");
        return;
    }
    const host::window_statistics& s = host::window_stats();
    double per_frame = s.frames_shown ? s.show_seconds / s.frames_shown : 0;
    state.counters["frame_ms"] = 1000 * per_frame;
    state.counters["frame_cpu_ms"] = s.frames_shown ? 1000 * frame_cpu_seconds / s.frames_shown : 0;
    state.counters["share_of_refresh_pct"] = 100 * per_frame * s.refresh_hz;
}
// Mode (EGA graphics, text), window height (960x720, and 1920x1080 as a full
// screen would be), and whether one byte or the whole picture changes.
BENCHMARK(frame_cost)
    ->Args({0x0D, 720, 0})
    ->Args({3, 720, 0})
    ->Args({0x0D, 1080, 0})
    ->Args({0x0D, 720, 1})
    ->Args({0x0D, 1080, 1})
    ->Unit(benchmark::kMillisecond);

// Runs `program` in the window: one second to settle (start-up, first
// frames), then ten seconds measured, its CPU share the counter
// cpu_pct_of_one_core. False, the benchmark skipped, without a display.
bool measure_cpu_share(benchmark::State& state, const char* program,
                       const host::window_options& options) {
    pc::machine m(window_config());
    steady::time_point begin{};
    double cpu_begin = 0;
    bool measuring = false;
    stop_after hooks(m, [&] {
        if (!measuring && m.time_us() > 1000000) {
            measuring = true;
            begin = steady::now();
            cpu_begin = cpu_seconds();
        }
        return measuring && steady::now() - begin > std::chrono::seconds(10);
    });
    if (host::run_window(m, program, options, &hooks) == 2) {
        state.SkipWithError("no display");
        return false;
    }
    double wall = std::chrono::duration<double>(steady::now() - begin).count();
    state.counters["cpu_pct_of_one_core"] = 100 * (cpu_seconds() - cpu_begin) / wall;
    return true;
}

void idle_cpu(benchmark::State& state) {
    bool polling = state.range(0) == 1;
    pc::register_program("idle", polling ? idle_polling_program : idle_blocking_program);
    for (auto _ : state) {
        host::window_options options;
        options.mute = true;
        if (!measure_cpu_share(state, "idle", options)) return;
        state.counters["sleeps_per_s"] = host::window_stats().sleeps / 11.0;
    }
}
BENCHMARK(idle_cpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// A program that speaks without a pause: one second of a tone through the
// voice device, started again from the device's end-of-block interrupt, while
// the program waits for a key.
uint8_t* speech_block = nullptr;
void play_speech_block() {
    if (pc::dma_voice_block(speech_block, 8000)) pc::port_out(0x2A2, 0x03);
}
int speaking_program() {
    speech_block = static_cast<uint8_t*>(pc::dos_alloc(8000));
    for (int i = 0; i < 8000; ++i) speech_block[i] = uint8_t(128 + 90 * ((i / 10) % 2 ? 1 : -1));
    pc::port_out(0x2A3, 8000 & 0xFF);
    pc::port_out(0x2A3, 8000 >> 8);
    pc::set_vector(0x0D, [](pc::regs&) { play_speech_block(); });
    play_speech_block();
    for (;;) pc::bios_read_key();
}

// The CPU of the window while the voice speaks (arg 1) beside the same
// program silent (arg 0), through SDL's dummy sound driver unless another
// is named.
void speaking_cpu(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool speaking = state.range(0) == 1;
    pc::register_program("speaking", speaking ? speaking_program : idle_blocking_program);
    for (auto _ : state) {
        if (!measure_cpu_share(state, "speaking", host::window_options{})) return;
    }
}
BENCHMARK(speaking_cpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

int first_frame_program() {
    draw_picture(0x0D);
    for (;;) pc::bios_read_key();
}

void first_frame(benchmark::State& state) {
    bool window = state.range(0) == 1;
    pc::register_program("first", first_frame_program);
    for (auto _ : state) {
        steady::time_point begin = steady::now();
        pc::machine_config c = window_config();
        if (!window) c.clock = pc::clock_kind::headless;
        pc::machine m(c);
        double first_wait_ms = -1;
        stop_after hooks(m, [&] {
            if (first_wait_ms < 0)
                first_wait_ms =
                    std::chrono::duration<double, std::milli>(steady::now() - begin).count();
            return !window || host::window_stats().first_frame_ms >= 0;
        });
        if (window) {
            host::window_options options;
            options.mute = true;
            if (host::run_window(m, "first", options, &hooks) == 2) {
                state.SkipWithError("no display");
                return;
            }
            // Counted by the window from its start, a machine's making after `begin`.
            state.counters["first_frame_ms"] = host::window_stats().first_frame_ms;
        } else {
            m.attach_host(&hooks);
            m.run("first");
            state.counters["first_frame_ms"] = first_wait_ms;
        }
        state.counters["first_wait_ms"] = first_wait_ms;
    }
}
// 0: headless, 1: window.
BENCHMARK(first_frame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Runs `program` in the window while `beside` gives it input from another
// thread, as from the desktop, and ends the run with a quit when done. False,
// the benchmark skipped, without a display.
bool run_with_input_beside(benchmark::State& state, pc::machine& m, const std::string& program,
                           const std::function<void()>& beside) {
    host::window_options options;
    options.mute = true;
    std::thread child([&beside] {
        beside();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const int status = host::run_window(m, program, options, nullptr);
    child.join();
    if (status == 2) {
        state.SkipWithError("no display");
        return false;
    }
    return true;
}

// A program that answers every key on the screen, polling keys and mouse as
// the suite's programs do.
int echo_keys_program() {
    draw_picture(0x0D);
    pc::regs r;
    r.ax = 0;
    pc::int86(0x33, r);
    for (uint32_t n = 0;;) {
        if (pc::bios_key_ready()) {
            pc::bios_read_key();
            ++n;
            pc::poke(0xA0000 + (n % 8000), static_cast<uint8_t>(0x55 ^ n));
        }
        r = {};
        r.ax = 3;
        pc::int86(0x33, r);
    }
}

// Key events come from another thread, as from the desktop, while the
// program idles; each must be on the screen within one refresh interval.
void input_to_screen(benchmark::State& state) {
    pc::register_program("echo", echo_keys_program);
    for (auto _ : state) {
        pc::machine m(window_config());
        const bool shown = run_with_input_beside(state, m, "echo", [] {
            SDL_Delay(1000);
            for (int i = 0; i < 20; ++i) {
                for (bool down : {true, false}) {
                    SDL_Event e{};
                    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
                    e.key.keysym.scancode = SDL_SCANCODE_A;
                    e.key.keysym.sym = SDLK_a;
                    e.key.windowID = 1;
                    SDL_PushEvent(&e);
                }
                SDL_Delay(150 + 7 * i);  // not in step with the frames
            }
        });
        if (!shown) return;
        const host::window_statistics& s = host::window_stats();
        state.counters["inputs_shown"] = static_cast<double>(s.inputs_shown);
        state.counters["input_to_screen_ms_mean"] =
            s.inputs_shown ? s.input_to_screen_ms_total / s.inputs_shown : -1;
        state.counters["input_to_screen_ms_max"] = s.input_to_screen_ms_max;
        state.counters["refresh_interval_ms"] = 1000 / s.refresh_hz;
    }
}
BENCHMARK(input_to_screen)->Iterations(1)->Unit(benchmark::kSecond);

// A hand on the mouse, as the display server sends it: the pointer moves to
// a spot in a stream of motion events, the button goes down at once after the
// last (held `held_ms`) and up again. Sent on a connection of its own, so the
// window reads them from the server as it reads a real mouse.
struct hand {
    Display* display = nullptr;
    Window window = 0;
    void send(int type, int x, int y) {
        XEvent e{};
        if (type == MotionNotify) {
            e.xmotion = XMotionEvent{};
            e.xmotion.type = MotionNotify;
            e.xmotion.window = window;
            e.xmotion.x = x;
            e.xmotion.y = y;
            e.xmotion.same_screen = True;
        } else {
            e.xbutton = XButtonEvent{};
            e.xbutton.type = type;
            e.xbutton.window = window;
            e.xbutton.x = x;
            e.xbutton.y = y;
            e.xbutton.button = Button1;
            e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            e.xbutton.same_screen = True;
        }
        e.xany.window = window;
        XSendEvent(display, window, False,
                   type == MotionNotify ? PointerMotionMask
                                        : (type == ButtonPress ? ButtonPressMask : ButtonReleaseMask),
                   &e);
        XFlush(display);
    }
};

// Presses on INKPOT's canvas, each painting a dot somewhere new: held 80 ms
// or let go at once (range 0), not in step with the frames. Each press must be
// on the screen within one refresh interval.
void click_to_screen(benchmark::State& state) {
    const int held_ms = static_cast<int>(state.range(0));
    host::register_suite_programs();
    for (auto _ : state) {
        pc::machine_config c = window_config();
        c.drives[2] = WINDOW_BENCH_DISK;
        pc::machine m(c);
        const std::string program = host::start_program(m, "inkpot");
        const bool shown = run_with_input_beside(state, m, program, [held_ms] {
            SDL_Delay(2500);  // INKPOT up, its canvas waiting
            hand h;
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            SDL_Window* shown = SDL_GetWindowFromID(1);
            h.display = XOpenDisplay(nullptr);
            if (shown && h.display && SDL_GetWindowWMInfo(shown, &info) &&
                info.subsystem == SDL_SYSWM_X11) {
                h.window = info.info.x11.window;
                for (int i = 0; i < 25; ++i) {
                    const int x = 360 + 9 * (i % 10), y = 260 + 17 * (i / 10);
                    for (int step = 8; step >= 0; --step) {
                        h.send(MotionNotify, x - 3 * step, y - 2 * step);
                        SDL_Delay(4);
                    }
                    h.send(ButtonPress, x, y);
                    if (held_ms) SDL_Delay(static_cast<uint32_t>(held_ms));
                    h.send(ButtonRelease, x, y);
                    SDL_Delay(230 + 11 * i);
                }
            }
            if (h.display) XCloseDisplay(h.display);
        });
        if (!shown) return;
        const host::window_statistics& s = host::window_stats();
        state.counters["presses_shown"] = static_cast<double>(s.presses_shown);
        state.counters["press_to_screen_ms_mean"] =
            s.presses_shown ? s.press_to_screen_ms_total / s.presses_shown : -1;
        state.counters["press_to_screen_ms_max"] = s.press_to_screen_ms_max;
        state.counters["refresh_interval_ms"] = 1000 / s.refresh_hz;
    }
}
BENCHMARK(click_to_screen)->Arg(80)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
