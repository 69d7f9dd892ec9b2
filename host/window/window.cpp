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

namespace host {
namespace {

using steady = std::chrono::steady_clock;

double seconds_between(steady::time_point a, steady::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct window_state {
    pc::machine* machine = nullptr;
    pc::host_hooks* script = nullptr;
    window_options options;
    std::string name;  // "TRACE"

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* source = nullptr;  // the frame at the screen's own size
    int source_w = 0, source_h = 0;
    SDL_Texture* sharp = nullptr;  // the frame at whole multiples, for smooth scaling
    int sharp_w = 0, sharp_h = 0;
    bool targets = false;  // the renderer can draw into textures
    // A renderer without a graphics processor: the picture is scaled here on
    // the processor into a texture of the picture's size.
    bool cpu_scaling = false;
    cpu_scaler scaler;
    SDL_Texture* scaled = nullptr;
    int scaled_w = 0, scaled_h = 0;
    bool scaled_stale = true;  // the frame changed since it was scaled
    // The window's surface keeps what was drawn (software renderer): after the
    // first whole picture only the rows that changed are drawn again.
    bool surface_whole = false;
    SDL_Rect surface_dest{};
    // Scaled straight into the window's surface (when its pixels are 32-bit
    // RGB), which then goes to the display server only where it changed.
    bool present_parts = false;
    std::vector<SDL_Rect> changed_parts;

    pc::screen_image image;
    bool have_frame = false;
    uint64_t shown_generation = 0;
    bool repaint = true;  // the window needs drawing (resize, expose)
    steady::time_point started, next_show;
    steady::time_point last_pump;  // events were last fetched then
    steady::duration frame_interval = std::chrono::microseconds(16667);

    bool whole_multiples = false;
    fullscreen_state fullscreen;
    bool closed = false;
    look shown_look = look::colour;
    bool look_changed = false;     // the uploaded frame shows the look before
    bool close_refused = false;    // the kiosk has said that closing is off
    bool close_seen = false;       // a close came, at close_ticks (SDL's milliseconds)
    uint32_t close_ticks = 0;
    // The system asked the suite to stop (SIGTERM, SIGINT): the program was
    // asked to leave, and the suite ends at once after this.
    bool stop_asked = false;
    steady::time_point stop_by{};
    bool focus_wanted = false;           // the kiosk lost the focus to another window
    steady::time_point next_focus_try{};
    bool flash_due = false;        // a screenshot was taken: its flash starts at the next frame
    steady::time_point flash_end;  // the flash fades out until then
    int volume = 100;              // per cent, changed with Ctrl+F8 and Ctrl+F9
    steady::time_point volume_end; // the volume shows on the picture until then
    bool volume_drawn = false;     // the last frame shown has it on
    bool keyboard_held = false;          // the kiosk has the whole keyboard
    steady::time_point next_grab_try{};  // when to ask for it again
    int buttons = 0;
    bool cursor_hidden = false;
    size_t disk = 0;
    view_rect picture;
    window_statistics stats;
    bool audio_started = false;
    std::string title_program;        // the running program the title was made for
    bool first_screen_shown = false;  // the running program has asked for input
    bool input_pending = false;       // an input not yet answered on the screen
    uint32_t input_ticks = 0;         // its SDL time stamp
    bool press_pending = false;       // the same for a mouse button's press
    uint32_t press_ticks = 0;
    // A key, a move or a button was handed to the machine since the program
    // last waited: the program has not seen it yet, so the wait ends without
    // sleeping. (The window's own keys reach no program.)
    bool input_unseen = false;
    // A press or a key went to the program: its answer goes up as soon as the
    // program has drawn it, not at the next refresh.
    bool answer_due = false;
};

window_state* active = nullptr;
window_statistics last_stats;

// Stop signals counted by the handler, taken by the window as it pumps.
volatile sig_atomic_t stop_signals = 0;
extern "C" void on_stop_signal(int) { stop_signals = stop_signals + 1; }

std::string program_title(const std::string& program) {
    size_t cut = program.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? program : program.substr(cut + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// ---- Showing frames -------------------------------------------------------------

// The machine's picture differs from the one uploaded (or none is).
bool frame_changed(const window_state& w) {
    return !w.have_frame || w.look_changed || w.machine->video_generation() != w.shown_generation;
}

constexpr auto flash_length = std::chrono::milliseconds(250);

bool flashing(const window_state& w) { return w.flash_due || steady::now() < w.flash_end; }

constexpr auto volume_shown_for = std::chrono::milliseconds(1500);
constexpr int volume_step = 10;

bool volume_showing(const window_state& w) { return steady::now() < w.volume_end; }


// A minimised or hidden window shows nothing; it is drawn again when it comes back.
bool window_shown(const window_state& w) {
    return !(SDL_GetWindowFlags(w.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

bool upload_frame(window_state& w) {
    w.machine->render(w.image, true);
    apply_look(w.image, w.shown_look);
    w.look_changed = false;
    w.shown_generation = w.machine->video_generation();
    const int iw = w.image.width, ih = w.image.height;
    if (iw <= 0 || ih <= 0 || w.image.pixels.size() < static_cast<size_t>(iw) * ih) return false;
    if (w.cpu_scaling) {
        w.source_w = iw;
        w.source_h = ih;
        w.scaled_stale = true;
        w.have_frame = true;
        return true;
    }
    if (!w.source || w.source_w != iw || w.source_h != ih) {
        if (w.source) SDL_DestroyTexture(w.source);
        w.source = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, iw, ih);
        if (!w.source) return false;
        SDL_SetTextureScaleMode(w.source, SDL_ScaleModeNearest);
        w.source_w = iw;
        w.source_h = ih;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.source, nullptr, &texels, &pitch) != 0) return false;
    for (int y = 0; y < ih; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) +
                                                static_cast<size_t>(y) * pitch);
        const uint8_t* src = &w.image.pixels[static_cast<size_t>(y) * iw];
        for (int x = 0; x < iw; ++x) row[x] = 0xFF000000u | w.image.palette[src[x]];
    }
    SDL_UnlockTexture(w.source);
    w.have_frame = true;
    return true;
}

// The picture at its size, scaled here when the frame or the size changed.
void draw_scaled_on_cpu(window_state& w, const SDL_Rect& dest, bool whole) {
    if (dest.w <= 0 || dest.h <= 0) return;
    if (!w.scaled || w.scaled_w != dest.w || w.scaled_h != dest.h) {
        if (w.scaled) SDL_DestroyTexture(w.scaled);
        w.scaled = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, dest.w, dest.h);
        if (!w.scaled) return;
        w.scaled_w = dest.w;
        w.scaled_h = dest.h;
        w.scaled_stale = true;
        w.scaler.valid = false;  // a new texture: every row
    }
    int first = 0, last = -1;
    if (w.scaled_stale) {
        // Only the rows the frame changed (all of them in a new texture).
        if (scale_prepare(w.scaler, w.image, dest.w, dest.h, first, last)) {
            SDL_Rect rows{0, first, dest.w, last - first + 1};
            void* texels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(w.scaled, &rows, &texels, &pitch) != 0) return;
            scale_rows(w.scaler, first, last, static_cast<uint32_t*>(texels), pitch);
            SDL_UnlockTexture(w.scaled);
        }
        w.scaled_stale = false;
    }
    if (whole) {
        SDL_RenderCopy(w.renderer, w.scaled, nullptr, &dest);
    } else if (last >= first) {
        SDL_Rect rows{0, first, dest.w, last - first + 1};
        SDL_Rect to{dest.x, dest.y + first, dest.w, last - first + 1};
        SDL_RenderCopy(w.renderer, w.scaled, &rows, &to);
    }
}

// The window's surface, when the picture can be scaled straight into it.
SDL_Surface* direct_surface(window_state& w) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return nullptr;
    const Uint32 f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

// The picture scaled into the window's surface: all of it (`whole`) or the
// parts of it the frame changed, each kept for the present.
bool draw_scaled_into_surface(window_state& w, const SDL_Rect& dest, bool whole) {
    SDL_Surface* surface = direct_surface(w);
    if (!surface) return false;
    w.changed_parts.clear();
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        w.scaler.valid = false;  // every row
        w.scaled_stale = true;
    }
    if (!w.scaled_stale || dest.w <= 0 || dest.h <= 0) return true;
    w.scaled_stale = false;
    int first = 0, last = -1;
    if (!scale_prepare(w.scaler, w.image, dest.w, dest.h, first, last)) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
    for (scale_rect part : changed_rects(w.scaler, first, last)) {
        // Only what lies on the surface (the picture always does).
        const SDL_Rect on{dest.x + part.x, dest.y + part.y, part.w, part.h};
        SDL_Rect inside{};
        const SDL_Rect all{0, 0, surface->w, surface->h};
        if (!SDL_IntersectRect(&on, &all, &inside) || !SDL_RectEquals(&on, &inside)) continue;
        auto* at = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                               static_cast<size_t>(on.y) * surface->pitch) +
                   on.x;
        scale_part(w.scaler, part, at, surface->pitch);
        w.changed_parts.push_back(on);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

// The frame goes up by whole multiples with nearest pixels into a texture just
// larger than the picture, and that comes down to the picture's size with
// linear filtering: crisp pixels of even shape at any size.
void draw_scaled_picture(window_state& w) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(w.renderer, &out_w, &out_h);
    if (w.cpu_scaling && w.have_frame) {
        const view_rect picture =
            picture_rect(out_w, out_h, w.source_w, w.source_h, w.whole_multiples);
        const SDL_Rect dest{picture.x, picture.y, picture.w, picture.h};
        // The whole window again after a resize, an expose or a flash;
        // otherwise the surface still shows the rest.
        const bool whole = !w.surface_whole || w.repaint || flashing(w) || w.volume_drawn ||
                           volume_showing(w) || !SDL_RectEquals(&dest, &w.surface_dest);
        w.picture = picture;
        w.present_parts = !whole && draw_scaled_into_surface(w, dest, whole);
        if (whole && !draw_scaled_into_surface(w, dest, whole)) {
            SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
            SDL_RenderClear(w.renderer);
            draw_scaled_on_cpu(w, dest, whole);
        } else if (!whole && !w.present_parts) {
            draw_scaled_on_cpu(w, dest, whole);
        }
        w.surface_whole = !flashing(w) && !volume_showing(w);
        w.surface_dest = dest;
        return;
    }
    w.surface_whole = false;
    w.present_parts = false;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    if (!w.have_frame) return;
    w.picture = picture_rect(out_w, out_h, w.source_w, w.source_h, w.whole_multiples);
    SDL_Rect dest{w.picture.x, w.picture.y, w.picture.w, w.picture.h};
    int kx = (w.picture.w + w.source_w - 1) / w.source_w;
    int ky = (w.picture.h + w.source_h - 1) / w.source_h;
    bool exact = kx * w.source_w == w.picture.w && ky * w.source_h == w.picture.h;
    int sharp_w = kx * w.source_w, sharp_h = ky * w.source_h;
    if (exact || !w.targets || sharp_w > 8192 || sharp_h > 8192) {
        SDL_SetTextureScaleMode(w.source, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(w.renderer, w.source, nullptr, &dest);
        return;
    }
    if (!w.sharp || w.sharp_w != sharp_w || w.sharp_h != sharp_h) {
        if (w.sharp) SDL_DestroyTexture(w.sharp);
        w.sharp = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    sharp_w, sharp_h);
        w.sharp_w = sharp_w;
        w.sharp_h = sharp_h;
        if (w.sharp) SDL_SetTextureScaleMode(w.sharp, SDL_ScaleModeLinear);
    }
    SDL_SetTextureScaleMode(w.source, SDL_ScaleModeNearest);
    if (!w.sharp || SDL_SetRenderTarget(w.renderer, w.sharp) != 0) {
        SDL_RenderCopy(w.renderer, w.source, nullptr, &dest);
        return;
    }
    SDL_RenderCopy(w.renderer, w.source, nullptr, nullptr);
    SDL_SetRenderTarget(w.renderer, nullptr);
    SDL_RenderCopy(w.renderer, w.sharp, nullptr, &dest);
}

// After a screenshot the picture flashes white and fades back within a
// quarter of a second, so the child sees that it was taken.
void draw_flash(window_state& w) {
    if (w.flash_due) {
        // From the first frame that shows it, however busy the machine was.
        w.flash_due = false;
        w.flash_end = steady::now() + flash_length;
    }
    if (!flashing(w)) return;
    const double left = std::chrono::duration<double>(w.flash_end - steady::now()) / flash_length;
    SDL_Rect dest{w.picture.x, w.picture.y, w.picture.w, w.picture.h};
    SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(w.renderer, 255, 255, 255,
                           static_cast<uint8_t>(std::lround(210 * left)));
    SDL_RenderFillRect(w.renderer, &dest);
    SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_NONE);
}

// After a volume key, for a moment: a loudspeaker and a row of ten bars, as
// many lit as tenths of the volume, low on the picture, read without words.
void draw_volume(window_state& w) {
    w.volume_drawn = volume_showing(w);
    if (!w.volume_drawn) return;
    const view_rect& p = w.picture;
    const int unit = std::max(2, p.h / 60);  // the bars' gap
    const int bar_w = std::max(4, p.w / 40), bar_h = std::max(8, p.h / 12);
    const int icon_w = bar_h;
    const int box_w = icon_w + 10 * (bar_w + unit) + 3 * unit, box_h = bar_h + 2 * unit;
    const int box_x = p.x + (p.w - box_w) / 2, box_y = p.y + p.h - box_h - p.h / 10;
    SDL_Rect box{box_x, box_y, box_w, box_h};
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(w.renderer, &box);
    SDL_SetRenderDrawColor(w.renderer, 255, 255, 255, 255);
    SDL_RenderDrawRect(w.renderer, &box);
    // The loudspeaker: a small box and its cone widening to the right.
    const int ix = box_x + unit, iy = box_y + unit;
    SDL_Rect magnet{ix, iy + bar_h / 3, icon_w / 3, bar_h / 3};
    SDL_RenderFillRect(w.renderer, &magnet);
    for (int x = icon_w / 3; x < icon_w - unit; ++x) {
        const int half = bar_h / 6 + (x - icon_w / 3) * (bar_h / 3) / std::max(1, icon_w * 2 / 3);
        SDL_RenderDrawLine(w.renderer, ix + x, iy + bar_h / 2 - half, ix + x, iy + bar_h / 2 + half);
    }
    const bool muted = audio_muted();
    for (int i = 0; i < 10; ++i) {
        const bool lit = !muted && w.volume >= (i + 1) * volume_step;
        // Each bar a little taller than the one before, the lit ones green.
        const int h = bar_h * (4 + i) / 13;
        SDL_Rect bar{ix + icon_w + unit + i * (bar_w + unit), iy + bar_h - h, bar_w, h};
        if (lit)
            SDL_SetRenderDrawColor(w.renderer, 80, 220, 80, 255);
        else
            SDL_SetRenderDrawColor(w.renderer, 70, 70, 70, 255);
        SDL_RenderFillRect(w.renderer, &bar);
    }
}

void draw_picture(window_state& w) {
    draw_scaled_picture(w);
    if (w.have_frame) draw_flash(w);
    if (w.have_frame) draw_volume(w);
}

void show_frame(window_state& w) {
    steady::time_point begin = steady::now();
    bool had_frame = w.have_frame;
    const bool changed = frame_changed(w);
    if (changed) upload_frame(w);
    draw_picture(w);
    if (!w.present_parts) {
        SDL_RenderPresent(w.renderer);
    } else if (!w.changed_parts.empty()) {
        // The software renderer's present is the surface's whole update.
        SDL_RenderFlush(w.renderer);
        SDL_UpdateWindowSurfaceRects(w.window, w.changed_parts.data(),
                                     static_cast<int>(w.changed_parts.size()));
    }
    if (changed && w.input_pending) {
        // The first changed picture after an input: how long the user waited.
        const double waited_ms = static_cast<double>(SDL_GetTicks() - w.input_ticks);
        w.stats.inputs_shown += 1;
        w.stats.input_to_screen_ms_total += waited_ms;
        w.stats.input_to_screen_ms_max = std::max(w.stats.input_to_screen_ms_max, waited_ms);
        w.input_pending = false;
    }
    if (changed && w.press_pending) {
        const double waited_ms = static_cast<double>(SDL_GetTicks() - w.press_ticks);
        w.stats.presses_shown += 1;
        w.stats.press_to_screen_ms_total += waited_ms;
        w.stats.press_to_screen_ms_max = std::max(w.stats.press_to_screen_ms_max, waited_ms);
        w.press_pending = false;
    }
    w.repaint = false;
    steady::time_point end = steady::now();
    ++w.stats.frames_shown;
    w.stats.show_seconds += seconds_between(begin, end);
    if (!had_frame && w.have_frame) w.stats.first_frame_ms = 1000 * seconds_between(w.started, end);
    w.next_show = end + w.frame_interval;
}

// (A volume on the picture is drawn until its moment is over, and once
// more without it.)
bool frame_pending(const window_state& w) {
    return w.repaint || frame_changed(w) || flashing(w) || w.volume_drawn || volume_showing(w);
}

void show_if_due(window_state& w) {
    if (window_shown(w) && frame_pending(w) && steady::now() >= w.next_show) show_frame(w);
}

// ---- Input ------------------------------------------------------------------------

// What the user chose with the window's keys, for the settings file.
void report_choices(window_state& w) {
    if (!w.options.changed) return;
    window_choices c;
    c.shown_look = w.shown_look;
    c.mute = audio_muted();
    c.fullscreen = w.fullscreen.on;
    c.scale = w.whole_multiples && w.source_h > 0 ? std::max(1, w.picture.h / w.source_h) : 0;
    c.volume = w.volume;
    w.options.changed(c);
}

void toggle_fullscreen(window_state& w) {
    set_fullscreen(w.window, w.fullscreen, !w.fullscreen.on);
    w.repaint = true;
    report_choices(w);
}

void take_screenshot(window_state& w) {
    pc::screen_image frame;
    w.machine->render(frame, false);
    apply_look(frame, w.shown_look);
    w.flash_due = true;
    std::string error;
    std::string lower = w.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string pictures = pictures_directory();
    std::string path = pictures.empty() ? ""
                                        : save_screenshot(frame, pictures,
                                                          lower.empty() ? "screen" : lower, error);
    if (pictures.empty())
        std::fprintf(stderr, "playdisk: no screenshot: no pictures directory (HOME is not set)\n");
    else if (path.empty())
        std::fprintf(stderr, "playdisk: no screenshot: %s\n", error.c_str());
    else
        std::fprintf(stderr, "playdisk: screenshot saved to %s (and %s-4x3.png)\n", path.c_str(),
                     path.substr(0, path.size() - 4).c_str());
}

// A step of the volume down or up; sound that was off comes on with it.
void change_volume(window_state& w, bool up) {
    // To the next tenth in the key's direction (65 goes to 60 or 70).
    const int tenth = up ? w.volume / volume_step + 1 : (w.volume - 1) / volume_step;
    w.volume = std::clamp(tenth * volume_step, 0, 100);
    audio_set_volume(w.volume);
    if (audio_muted()) audio_set_muted(false);
    w.volume_end = steady::now() + volume_shown_for;
    std::fprintf(stderr, "playdisk: volume %d%%\n", w.volume);
    report_choices(w);
}

void next_disk(window_state& w) {
    if (w.options.floppies.empty()) {
        std::fprintf(stderr, "playdisk: no --floppy set to change disks from\n");
        return;
    }
    w.disk = (w.disk + 1) % w.options.floppies.size();
    w.machine->change_disk(0, w.options.floppies[w.disk]);
    std::fprintf(stderr, "playdisk: disk %zu of %zu in drive A (%s)\n", w.disk + 1,
                 w.options.floppies.size(), w.options.floppies[w.disk].c_str());
}

// The window's own keys; true when the key was one of them.
bool window_key(window_state& w, const SDL_KeyboardEvent& key) {
    const uint16_t mod = key.keysym.mod;
    const bool ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT;
    const SDL_Scancode sc = key.keysym.scancode;
    bool ours = false;
    auto once = [&](auto action) {
        ours = true;
        if (!key.repeat) action();
    };
    const bool host_f_key = sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12 ||
                            (ctrl && !alt &&
                             (sc == SDL_SCANCODE_F4 || sc == SDL_SCANCODE_F8 ||
                              sc == SDL_SCANCODE_F9 || sc == SDL_SCANCODE_F10));
    const bool volume_key = (sc == SDL_SCANCODE_F8 || sc == SDL_SCANCODE_F9) && ctrl && !alt;
    const bool alt_enter = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && alt && !ctrl;
    if (sc == SDL_SCANCODE_Q && ctrl && alt)
        once([&] {
            // The grown-up's way out, the kiosk's too.
            w.closed = true;
            w.machine->power_off();
        });
    else if (w.options.kiosk && (host_f_key || alt_enter))
        ours = true;  // the window's keys are off, and reach no program either
    else if ((sc == SDL_SCANCODE_F11 && !ctrl) || alt_enter)
        once([&] { toggle_fullscreen(w); });
    else if (sc == SDL_SCANCODE_F11 && ctrl)
        once([&] {
            w.whole_multiples = !w.whole_multiples;
            w.repaint = true;
            report_choices(w);
        });
    else if (sc == SDL_SCANCODE_F10 && ctrl && !alt)
        once([&] {
            w.shown_look = next_look(w.shown_look);
            w.look_changed = true;
            std::fprintf(stderr, "playdisk: the monitor looks %s\n", look_name(w.shown_look));
            report_choices(w);
        });
    else if (sc == SDL_SCANCODE_F12 && !ctrl)
        once([&] { take_screenshot(w); });
    else if (sc == SDL_SCANCODE_F12 && ctrl)
        once([&] {
            audio_set_muted(!audio_muted());
            std::fprintf(stderr, "playdisk: sound %s\n", audio_muted() ? "off" : "on");
            report_choices(w);
        });
    else if (sc == SDL_SCANCODE_F4 && ctrl && !alt)
        once([&] { next_disk(w); });
    else if (volume_key) {
        ours = true;  // held, it goes on stepping
        change_volume(w, sc == SDL_SCANCODE_F9);
    }
    return ours;
}

void set_cursor_hidden(window_state& w, bool hidden) {
    if (hidden == w.cursor_hidden) return;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
    w.cursor_hidden = hidden;
}

void mouse_at(window_state& w, int wx, int wy) {
    // Window coordinates to the renderer's pixels (they differ on high-DPI).
    int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(w.window, &win_w, &win_h);
    SDL_GetRendererOutputSize(w.renderer, &out_w, &out_h);
    if (win_w > 0 && win_h > 0) {
        wx = static_cast<int>(static_cast<int64_t>(wx) * out_w / win_w);
        wy = static_cast<int>(static_cast<int64_t>(wy) * out_h / win_h);
    }
    if (w.picture.w == 0) {
        int sw = w.have_frame ? w.source_w : 320, sh = w.have_frame ? w.source_h : 200;
        w.picture = picture_rect(out_w, out_h, sw, sh, w.whole_multiples);
    }
    int x = 0, y = 0;
    bool inside = driver_position(w.picture, wx, wy, x, y);
    set_cursor_hidden(w, inside);
    w.machine->mouse_move(x, y);
}

void set_buttons(window_state& w, int buttons) {
    if (buttons == w.buttons) return;
    w.buttons = buttons;
    w.machine->mouse_buttons(buttons);
}

// Closing the window asks the running program to leave, as its own door
// does (asking first when there is unsaved work); a second close within a
// few seconds switches the machine off. Not in the kiosk.
void close_asked(window_state& w, uint32_t ticks) {
    if (w.options.kiosk) {
        // One close gives two events (the window's and the desktop's quit): say it once.
        if (!w.close_refused)
            std::fprintf(stderr,
                         "playdisk: kiosk: the window stays open (Ctrl+Alt+Q ends the suite)\n");
        w.close_refused = true;
        return;
    }
    // The two events of one close come together: they are one request.
    if (w.close_seen && ticks - w.close_ticks < 250) return;
    w.close_seen = true;
    w.close_ticks = ticks;
    if (!w.machine->ask_to_leave()) return;
    w.closed = true;
    w.machine->power_off();
}

// A stop from the system (a logout, a service's stop, Ctrl+C in a terminal)
// is a grown-up's, in the kiosk too: the program is asked to leave as its own
// door does, and whatever still runs a few seconds later (a question nobody
// answers) is switched off. A second stop switches off at once.
constexpr auto stop_grace = std::chrono::seconds(4);

void stop_if_asked(window_state& w) {
    if (stop_signals > 0 && !w.closed) {
        const bool again = w.stop_asked || stop_signals > 1;
        stop_signals = 0;
        if (!w.stop_asked) {
            w.stop_asked = true;
            w.stop_by = steady::now() + stop_grace;
            end_suite_after_this_program();
        }
        if (again || w.machine->ask_to_leave()) w.stop_by = steady::now();
    }
    if (w.stop_asked && !w.closed && steady::now() >= w.stop_by) {
        w.closed = true;
        w.machine->power_off();
    }
}

void handle_event(window_state& w, const SDL_Event& e) {
    const bool input = e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN ||
                       e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
    if (input && !w.input_pending) {
        w.input_pending = true;
        w.input_ticks = e.common.timestamp;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && !w.press_pending) {
        w.press_pending = true;
        w.press_ticks = e.common.timestamp;
    }
    switch (e.type) {
        case SDL_QUIT: close_asked(w, e.common.timestamp); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: close_asked(w, e.common.timestamp); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    w.keyboard_held = false;  // a grab ends with the focus
                    w.focus_wanted = w.options.kiosk;
                    audio_set_focused(false);
                    set_buttons(w, 0);
                    w.machine->forget_held_keys();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: audio_set_focused(true); break;
                case SDL_WINDOWEVENT_LEAVE: set_cursor_hidden(w, false); break;
                default: w.repaint = true; break;  // exposed, resized, shown, moved
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (w.sharp) SDL_DestroyTexture(w.sharp);
            w.sharp = nullptr;
            if (w.scaled) SDL_DestroyTexture(w.scaled);
            w.scaled = nullptr;
            w.surface_whole = false;
            if (e.type == SDL_RENDER_DEVICE_RESET) {
                if (w.source) SDL_DestroyTexture(w.source);
                w.source = nullptr;
                w.have_frame = false;
            }
            w.repaint = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = e.type == SDL_KEYDOWN;
            if (pressed && window_key(w, e.key)) break;
            const SDL_Keysym& k = e.key.keysym;
            if (auto key = pc_key_event(k.scancode, k.sym, k.mod, pressed)) {
                w.machine->key_input(*key);
                w.input_unseen = true;
                w.answer_due |= pressed;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            mouse_at(w, e.motion.x, e.motion.y);
            w.input_unseen = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                      : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                            : 0;
            if (!bit) break;
            mouse_at(w, e.button.x, e.button.y);
            set_buttons(w, e.type == SDL_MOUSEBUTTONDOWN ? (w.buttons | bit) : (w.buttons & ~bit));
            w.input_unseen = true;
            w.answer_due |= e.type == SDL_MOUSEBUTTONDOWN;
            break;
        }
        default: break;
    }
}

// The kiosk takes the whole keyboard while it has the focus, as kiosk
// programs do, so a window manager's keys (the next window, show the
// desktop) never take the child away. Asked for again until it is given.
void hold_keyboard(window_state& w) {
    if (!w.options.kiosk) return;
    // A window that opens over the kiosk (a notice, a dialog) takes the focus
    // unseen beneath it: the kiosk takes it back, and the keyboard with it.
    if (w.focus_wanted && steady::now() >= w.next_focus_try) {
        if (SDL_GetWindowFlags(w.window) & SDL_WINDOW_INPUT_FOCUS) {
            w.focus_wanted = false;
        } else {
            SDL_RaiseWindow(w.window);
            SDL_SetWindowInputFocus(w.window);
            w.next_focus_try = steady::now() + std::chrono::milliseconds(100);
        }
    }
    if (w.keyboard_held || steady::now() < w.next_grab_try) return;
    if (!(SDL_GetWindowFlags(w.window) & SDL_WINDOW_INPUT_FOCUS)) return;
    w.keyboard_held = grab_keyboard(w.window);
    w.next_grab_try = steady::now() + std::chrono::milliseconds(100);
}

void pump_events(window_state& w) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(w, e);
    stop_if_asked(w);
    hold_keyboard(w);
    w.last_pump = steady::now();
}

// Asking the display server for events is a round of system calls, and a
// game's frame loop waits many times a frame: between two sleeps the events
// are fetched at most every couple of milliseconds, well inside a refresh.
constexpr auto pump_interval = std::chrono::milliseconds(2);

void pump_events_in_a_while(window_state& w) {
    if (steady::now() - w.last_pump >= pump_interval) pump_events(w);
}

// The longest sleep in one wait: the window still looks at the machine (a
// disk change, the program's end) ten times a second.
constexpr double idle_sleep_s = 0.1;

// Sleeps until the machine has something to do (its next timer tick, retrace
// or the end of a delay), a frame is due, or the user does something.
void sleep_until_due(window_state& w) {
    if (w.machine->powered_off() || w.machine->keys_waiting() > 0) return;
    // A press, a release, a move or a key just handed over: the program looks
    // at it before anything sleeps.
    if (w.input_unseen) {
        w.input_unseen = false;
        return;
    }
    uint64_t now_us = w.machine->clock_us();
    uint64_t due_us = w.machine->next_due_us();
    double wait_s = due_us > now_us ? (due_us - now_us) / 1e6 : 0;
    // A program that only polls for input has nothing due until the user acts
    // (an event ends the sleep at once) or the script has its next thing to do.
    if (w.machine->waiting_for_input_only()) {
        uint64_t action_us = w.script ? w.script->next_action_us() : UINT64_MAX;
        if (action_us == UINT64_MAX)
            wait_s = idle_sleep_s;
        else if (action_us != 0)
            wait_s = action_us > now_us ? (action_us - now_us) / 1e6 : 0;
    }
    if (window_shown(w) && frame_pending(w)) {
        // A changed picture that would wake the window before the machine's
        // next thing goes up now instead, when half a refresh has passed since
        // the last one: one wakeup a frame, not one for the machine and one
        // for the picture.
        const double until_show = seconds_between(steady::now(), w.next_show);
        const double half_refresh = std::chrono::duration<double>(w.frame_interval).count() / 2;
        if (wait_s > until_show && until_show <= half_refresh && !flashing(w)) show_frame(w);
        if (frame_pending(w))
            wait_s = std::min(wait_s, std::max(0.0, seconds_between(steady::now(), w.next_show)));
    }
    wait_s = std::min(wait_s, idle_sleep_s);
    int wait_ms = static_cast<int>(std::ceil(wait_s * 1000));
    if (wait_ms <= 0) return;
    ++w.stats.sleeps;
    if (SDL_WaitEventTimeout(nullptr, wait_ms)) pump_events(w);
}

// The title follows the program that runs, into an exec's child and back.
void update_title(window_state& w) {
    std::string running = w.machine->program_name();
    if (running.empty() || running == w.title_program) return;
    w.title_program = running;
    w.first_screen_shown = false;  // a new program: its first screen
    std::string name = program_title(running);
    if (name == w.name) return;
    w.name = name;
    SDL_SetWindowTitle(w.window, ("Playdisk - " + name).c_str());
}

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
    const std::string title = w.name.empty() ? "Playdisk" : "Playdisk - " + w.name;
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
