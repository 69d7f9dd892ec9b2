// The playdisk window: the machine's screen on a desktop, with keyboard, mouse
// and the PC speaker.
//
// Who calls this: host/main.cpp, when --headless is not given.
#pragma once

#include <string>
#include <vector>

#include "pc/machine.h"

namespace host {

struct window_options {
    bool fullscreen = false;
    int scale = 0;  // 0: smooth scaling to the window; N: whole multiples of N
    bool mute = false;
    // The --floppy set (host directories); Ctrl+F4 puts the next one into drive A.
    std::vector<std::string> floppies;
};

// Runs `program` on the machine (configured with clock_kind::real_time) in a
// window until it ends or the window is closed. `script` (may be null) is the
// script player: the window forwards every wait and speaker change to it, so a
// script drives the window in real time and may switch the machine off.
// Returns the program's exit status, 0 when the window was closed, or 2 after
// one line on standard error when no display is available.
int run_window(pc::machine& machine, const std::string& program, const window_options& options,
               pc::host_hooks* script);

}  // namespace host
