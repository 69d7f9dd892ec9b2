// SPDX-License-Identifier: GPL-3.0-or-later
// The playdisk window: shows the machine's screen, feeds it keys and the mouse,
// plays its speaker, and sleeps while the program waits.
#include "host/window/window.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/window_icon.h"
#include "host/suite.h"
#include "host/user_dirs.h"
#include "host/window/audio.h"
#include "host/window/cpu_scaling.h"
#include "host/window/keymap.h"
#include "host/window/window_fullscreen.h"
#include "host/window/window_internal.h"
#include "host/window/window_screenshot.h"
#include "host/window/window_view.h"

#include "host/window/window_state.h"

namespace host {
using namespace window_parts;

namespace window_parts {

window_state* active = nullptr;
window_statistics last_stats;
volatile sig_atomic_t stop_signals = 0;

std::string program_title(const std::string& program) {
    size_t cut = program.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? program : program.substr(cut + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace window_parts

namespace {

extern "C" void on_stop_signal(int) { stop_signals = stop_signals + 1; }

struct window_hooks : pc::host_hooks {
    window_state& w;
    explicit window_hooks(window_state& state) : w(state) {}

    void on_wait(pc::wait_kind kind) override {
        update_title(w);
        if (w.audio_started) audio_settle();
        pump_events_in_a_while(w);
        if (w.script && !w.machine->powered_off()) w.script->on_wait(kind);
        if (w.machine->powered_off()) return;
        // A program's first screen goes up as soon as it asks for input,
        // without waiting for the next refresh.
        const bool asks = kind == pc::wait_kind::key_poll || kind == pc::wait_kind::key_read ||
                          kind == pc::wait_kind::mouse_poll;
        if (asks && !w.first_screen_shown) {
            w.first_screen_shown = true;
            if (window_shown(w) && frame_pending(w)) show_frame(w);
        }
        // The program has looked at the press or key since it came (a wait
        // went by without sleeping) and drawn its answer.
        if (w.answer_due && !w.input_unseen && window_shown(w) && frame_changed(w)) {
            w.answer_due = false;
            show_frame(w);
        }
        show_if_due(w);
        sleep_until_due(w);
        show_if_due(w);
    }
    void on_frame() override {
        pump_events_in_a_while(w);
        if (w.script) w.script->on_frame();
        show_if_due(w);
    }
    void on_speaker(uint64_t machine_us, unsigned hz) override {
        // The sound device opens at the first tone that can be heard: a
        // program that stays silent, or a muted window, never starts it.
        if (!w.audio_started && hz != 0 && !audio_muted()) {
            audio_open(false);
            w.audio_started = true;
        }
        audio_speaker(machine_us, hz);
        if (w.script) w.script->on_speaker(machine_us, hz);
    }
    void on_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate,
                  const char* label) override {
        // The first clip opens the sound device as the first tone does.
        if (!w.audio_started && !audio_muted()) {
            audio_open(false);
            w.audio_started = true;
        }
        audio_voice(machine_us, samples, count, rate);
        if (w.script) w.script->on_voice(machine_us, samples, count, rate, label);
    }
    void on_voice_end(uint64_t machine_us) override {
        audio_voice_end(machine_us);
        if (w.script) w.script->on_voice_end(machine_us);
    }
    void on_output(int stream, const std::string& text) override {
        if (w.script) w.script->on_output(stream, text);
    }
    void on_console_read(int character) override {
        if (w.script) w.script->on_console_read(character);
    }
    void on_file_saved(const std::string& host_path) override {
        if (w.script) w.script->on_file_saved(host_path);
    }
    void on_host_key() override {
        if (w.script) w.script->on_host_key();
    }
};

void close_window(window_state& w) {
    if (w.sharp) SDL_DestroyTexture(w.sharp);
    if (w.source) SDL_DestroyTexture(w.source);
    if (w.scaled) SDL_DestroyTexture(w.scaled);
    w.scaled = nullptr;
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) SDL_DestroyWindow(w.window);
    w.sharp = w.source = nullptr;
    w.renderer = nullptr;
    w.window = nullptr;
    if (w.cursor_hidden) SDL_ShowCursor(SDL_ENABLE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// True on a desktop where OpenGL has no graphics processor to run on: no
// render node to reach one, or software rendering asked for.
bool opengl_would_be_software(const char* video_driver) {
    if (!video_driver ||
        (std::strcmp(video_driver, "x11") != 0 && std::strcmp(video_driver, "wayland") != 0))
        return false;
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
    for (int n = 128; n < 136; ++n) {
        std::string node = "/dev/dri/renderD" + std::to_string(n);
        if (access(node.c_str(), R_OK | W_OK) == 0) return false;
    }
    return true;
}

// The desktop entry's name without ".desktop" (desktop/).
constexpr const char* desktop_id = "org.playdisk.Playdisk";

int no_display(const char* what) {
    std::fprintf(
        stderr, "playdisk: no display available (%s: %s); use --headless to run without a window\n",
        what, SDL_GetError());
    return 2;
}

}  // namespace

const window_statistics& window_stats() { return active ? active->stats : last_stats; }

bool capture_window(std::vector<uint32_t>& pixels, int& w, int& h, view_rect& picture) {
    if (!active || !active->renderer) return false;
    window_state& s = *active;
    if (frame_changed(s)) upload_frame(s);
    draw_picture(s);
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    pixels.assign(static_cast<size_t>(w) * h, 0);
    bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                   w * 4) == 0;
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    SDL_RenderPresent(s.renderer);
    picture = s.picture;
    return ok;
}

void show_frame_now() {
    if (active && active->renderer) show_frame(*active);
}

namespace {

int no_session() {
    std::fprintf(stderr,
                 "playdisk: no display available (no desktop session found); "
                 "use --headless to run without a window\n");
    return 2;
}

// SDL's video on the desktop there is; `driver` names it. 0, or the status
// to end with (after a line saying why).
int start_video(const char*& driver) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window takes the stop signals itself (see stop_if_asked): SDL's
    // would make them a close, which the kiosk refuses.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a desktop session only the console's display can be one; SDL
    // would otherwise settle for its invisible offscreen driver.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool console = !asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (console) {
        setenv("SDL_VIDEODRIVER", "kmsdrm", 0);
        asked = "kmsdrm";
    }
    // The window takes keys, never typed text: X's table of compose sequences
    // (for text input) is not wanted, and reading it is most of the start.
    if (!std::getenv("XCOMPOSEFILE")) setenv("XCOMPOSEFILE", "/dev/null", 1);
    // The window's class is the desktop entry's id, so a dock matches the two.
    setenv("SDL_VIDEO_X11_WMCLASS", desktop_id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktop_id, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return console ? no_session() : no_display("video");
    driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return no_session();
    }
    return 0;
}

// The window's first size: the scale asked for (three times 320x200 at 4:3
// without one), but never larger than the desktop.
void first_window_size(const window_state& w, int& width, int& height) {
    const int first_height = w.machine->config().adapter == pc::adapter_kind::hgc ? 348 : 200;
    window_size_for(w.options.scale, first_height, width, height);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The biggest whole multiple that fits.
    int scale = w.options.scale;
    while (scale > 1 && (width > usable.w || height > usable.h))
        window_size_for(--scale, first_height, width, height);
    if (width > usable.w || height > usable.h) {
        const view_rect fit = picture_rect(usable.w, usable.h, 320, 200, false);
        width = fit.w;
        height = fit.h;
    }
}

// The window, still hidden: its title, size, icon and full screen.
int open_window(window_state& w) {
    int width = 0, height = 0;
    first_window_size(w, width, height);
    const std::string title = window_title(w);
    w.window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w.window) {
        const int status = no_display("window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return status;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    // The kiosk stays above the rest (and takes the keyboard: hold_keyboard).
    if (w.options.kiosk) SDL_SetWindowAlwaysOnTop(w.window, SDL_TRUE);
    if (w.options.fullscreen) set_fullscreen(w.window, w.fullscreen, true);
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(art::window_icon_rgba), art::window_icon_size,
            art::window_icon_size, 32, 4 * art::window_icon_size, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(w.window, icon);
        SDL_FreeSurface(icon);
    }
    return 0;
}

// The renderer, and what it can do: drawing into textures, scaling on the
// processor, the display's refresh.
int open_renderer(window_state& w, const char* driver) {
    // Where OpenGL could only run on the processor, the software renderer and
    // scaling here cost a fraction of it (and load no OpenGL at all).
    // (The window's own surface then goes straight to the display too.)
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && opengl_would_be_software(driver)) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    w.renderer =
        SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer) {
        const int status = no_display("renderer");
        close_window(w);
        return status;
    }
    w.targets = SDL_RenderTargetSupported(w.renderer);
    SDL_RendererInfo info{};
    w.cpu_scaling = SDL_GetRendererInfo(w.renderer, &info) == 0 &&
                    ((info.flags & SDL_RENDERER_SOFTWARE) ||
                     (info.name && std::strcmp(info.name, "software") == 0));
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(w.window, &mode) == 0 && mode.refresh_rate >= 30 &&
        mode.refresh_rate <= 120)
        w.stats.refresh_hz = mode.refresh_rate;
    w.frame_interval = std::chrono::duration_cast<steady::duration>(
        std::chrono::duration<double>(1.0 / w.stats.refresh_hz));
    SDL_StopTextInput();
    return 0;
}

// Mapped once, with its renderer: black at once, the machine's picture from
// its first frame.
void show_black_window(window_state& w) {
    SDL_ShowWindow(w.window);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderPresent(w.renderer);
    w.next_show = steady::now();
}

// The last screen of a program that ended with an error stays up, so its
// message is seen, until a key is pressed or the window is closed.
void hold_last_screen(window_state& w) {
    w.repaint = true;
    show_frame(w);
    SDL_Event e;
    for (;;) {
        if (stop_signals > 0) return;
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && !e.key.repeat)) return;
        if (e.type != SDL_WINDOWEVENT) continue;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return;
        w.repaint = true;  // exposed, resized: drawn again
        if (window_shown(w)) show_frame(w);
    }
}

// The program (and, in the kiosk, its runs again) with the window as the
// machine's host; the window and the sound closed after.
int run_program_in(window_state& w, const std::string& program) {
    audio_set_volume(w.options.volume);
    audio_set_muted(w.options.mute);
    window_hooks hooks(w);
    struct sigaction stop{}, old_term{}, old_int{};
    stop.sa_handler = on_stop_signal;
    sigemptyset(&stop.sa_mask);
    stop_signals = 0;
    sigaction(SIGTERM, &stop, &old_term);
    sigaction(SIGINT, &stop, &old_int);
    window_state* previous = active;
    active = &w;
    w.machine->attach_host(&hooks);
    const int status = run_suite(*w.machine, program, w.options.kiosk);
    w.machine->attach_host(nullptr);
    if (status > 0 && w.options.hold_on_error && !w.options.kiosk && !w.closed &&
        !w.machine->powered_off())
        hold_last_screen(w);
    sigaction(SIGTERM, &old_term, nullptr);
    sigaction(SIGINT, &old_int, nullptr);
    active = previous;
    last_stats = w.stats;
    audio_close();
    close_window(w);
    return status;
}

}  // namespace

int run_window(pc::machine& machine, const std::string& program, const window_options& options,
               pc::host_hooks* script) {
    window_state w;
    w.started = steady::now();
    w.machine = &machine;
    w.script = script;
    w.options = options;
    w.name = program_title(program);
    w.whole_multiples = options.scale > 0;
    w.shown_look = options.shown_look;
    w.volume = std::clamp(options.volume, 0, 100);

    const char* driver = nullptr;
    if (const int status = start_video(driver)) return status;
    if (const int status = open_window(w)) return status;
    if (const int status = open_renderer(w, driver)) return status;
    show_black_window(w);
    const int status = run_program_in(w, program);
    return w.closed ? 0 : status;
}

}  // namespace host

// The window module's entry, found by the playdisk command when it opens the
// module (host/window_loader.cpp).
extern "C" __attribute__((visibility("default"))) int playdisk_window_run(
    pc::machine* machine, const std::string* program, const host::window_options* options,
    pc::host_hooks* script) {
    return host::run_window(*machine, *program, *options, script);
}
