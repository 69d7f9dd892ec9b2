// SPDX-License-Identifier: GPL-3.0-or-later
// The window's state through a run, shared by the pieces of the window: how
// it shows frames (window_frames.cpp), takes input and sleeps
// (window_input.cpp), and opens and runs (window.cpp).
#pragma once

#include <SDL2/SDL.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/window/cpu_scaling.h"
#include "host/window/window.h"
#include "host/window/window_fullscreen.h"
#include "host/window/window_internal.h"
#include "host/window/window_view.h"
#include "pc/machine.h"

namespace host::window_parts {

using steady = std::chrono::steady_clock;

inline double seconds_between(steady::time_point a, steady::time_point b) {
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
    size_t disk_b = 0;  // drive B's: 0 empty, else the disk from 1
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

// The window of the run in progress, and the counts of the last one.
extern window_state* active;
extern window_statistics last_stats;
// Stop signals counted by the handler, taken by the window as it pumps.
extern volatile sig_atomic_t stop_signals;

std::string program_title(const std::string& program);
// The window's title: the program, and with a diskette set the disks in A and B.
std::string window_title(const window_state& w);

// A screenshot's flash, and the volume shown on the picture after a change.
constexpr auto flash_length = std::chrono::milliseconds(250);
inline bool flashing(const window_state& w) { return w.flash_due || steady::now() < w.flash_end; }
constexpr auto volume_shown_for = std::chrono::milliseconds(1500);
constexpr int volume_step = 10;  // per cent
inline bool volume_showing(const window_state& w) { return steady::now() < w.volume_end; }

// Showing frames.
bool frame_changed(const window_state& w);
bool window_shown(const window_state& w);
bool upload_frame(window_state& w);
void draw_scaled_on_cpu(window_state& w, const SDL_Rect& dest, bool whole);
bool draw_scaled_into_surface(window_state& w, const SDL_Rect& dest, bool whole);
void draw_scaled_picture(window_state& w);
void draw_flash(window_state& w);
void draw_volume(window_state& w);
void draw_picture(window_state& w);
void show_frame(window_state& w);
bool frame_pending(const window_state& w);
void show_if_due(window_state& w);

// Input, the window's own keys, and sleeping while the program waits.
void report_choices(window_state& w);
void toggle_fullscreen(window_state& w);
void take_screenshot(window_state& w);
void change_volume(window_state& w, bool up);
void next_disk(window_state& w);
bool window_key(window_state& w, const SDL_KeyboardEvent& key);
void set_cursor_hidden(window_state& w, bool hidden);
void mouse_at(window_state& w, int wx, int wy);
void set_buttons(window_state& w, int buttons);
void close_asked(window_state& w, uint32_t ticks);
void stop_if_asked(window_state& w);
void handle_event(window_state& w, const SDL_Event& e);
void hold_keyboard(window_state& w);
void pump_events(window_state& w);
void pump_events_in_a_while(window_state& w);
void sleep_until_due(window_state& w);
void update_title(window_state& w);

}  // namespace host::window_parts
