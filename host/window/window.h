// SPDX-License-Identifier: GPL-3.0-or-later
// The playdisk window: the machine's screen on a desktop, with keyboard, mouse
// and the PC speaker.
//
// Who calls this: host/main.cpp, when --headless is not given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/looks.h"
#include "pc/machine.h"

namespace host {

// What the user can change in the window with its keys.
struct window_choices {
    look shown_look = look::colour;
    bool mute = false;
    bool fullscreen = false;
    int scale = 0;  // 0 while smooth; the multiple at the change while whole multiples
    int volume = 100;  // per cent
};

struct window_options {
    bool fullscreen = false;
    int scale = 0;  // 0: smooth scaling to the window; N: whole multiples of N
    bool mute = false;
    int volume = 100;                // per cent
    look shown_look = look::colour;  // the monitor's look for this adapter
    // Esc in the menu and closing the window do not end the suite, and the
    // window's keys are off but full screen; Ctrl+Alt+Q ends it.
    bool kiosk = false;
    // A program that ends with an error (status above 0) leaves its last
    // screen, with its message, up until a key or a close (not in the kiosk).
    bool hold_on_error = false;
    // The --floppy set (host directories); Ctrl+F4 puts the next one into drive A.
    std::vector<std::string> floppies;
    // Told of every change the user makes with the window's keys (may be empty).
    std::function<void(const window_choices&)> changed;
};

// Runs `program` on the machine (configured with clock_kind::real_time) in a
// window until it ends or the window is closed (in the kiosk: until
// Ctrl+Alt+Q, the program started again whenever it ends). `script` (may be
// null) is the script player: the window forwards every wait and speaker
// change to it, so a script drives the window in real time and may switch the
// machine off. Returns the program's exit status, 0 when the window was closed
// or Ctrl+Alt+Q pressed, or 2 after one line on standard error when no display
// is available.
int run_window(pc::machine& machine, const std::string& program, const window_options& options,
               pc::host_hooks* script);

}  // namespace host
