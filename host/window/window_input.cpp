// SPDX-License-Identifier: GPL-3.0-or-later
// The window takes input: its own keys (full screen, screenshot, volume,
// disk, look), keys and the mouse handed to the machine, closing and stop
// signals, the kiosk's hold on the keyboard, and the sleep while the program
// waits.
#include "host/window/window_state.h"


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

namespace host::window_parts {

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
    if (w.window) SDL_SetWindowTitle(w.window, window_title(w).c_str());
}

// Drive B starts empty; each press puts the set's next disk in, and after
// the last takes it out. The title says which disk is in, since a parent
// who started from the desktop sees no standard error.
void next_disk_b(window_state& w) {
    if (w.options.floppies.empty()) {
        std::fprintf(stderr, "playdisk: no --floppy set to change disks from\n");
        return;
    }
    w.disk_b = (w.disk_b + 1) % (w.options.floppies.size() + 1);
    if (w.disk_b == 0) {
        w.machine->change_disk(1, "");
        std::fprintf(stderr, "playdisk: drive B empty\n");
    } else {
        w.machine->change_disk(1, w.options.floppies[w.disk_b - 1]);
        std::fprintf(stderr, "playdisk: disk %zu of %zu in drive B (%s)\n", w.disk_b,
                     w.options.floppies.size(), w.options.floppies[w.disk_b - 1].c_str());
    }
    if (w.window) SDL_SetWindowTitle(w.window, window_title(w).c_str());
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
        once([&] {
            if (mod & KMOD_SHIFT) next_disk_b(w);
            else next_disk(w);
        });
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
    SDL_SetWindowTitle(w.window, window_title(w).c_str());
}

std::string window_title(const window_state& w) {
    std::string title = w.name.empty() ? "Playdisk" : "Playdisk - " + w.name;
    if (w.options.floppies.empty()) return title;
    const std::string of = " of " + std::to_string(w.options.floppies.size());
    title += " - A: disk " + std::to_string(w.disk + 1) + of;
    title += w.disk_b == 0 ? ", B: empty" : ", B: disk " + std::to_string(w.disk_b) + of;
    return title;
}
}  // namespace host::window_parts
