// SPDX-License-Identifier: GPL-3.0-or-later
// What the window reports about itself, for the window's tests and benchmarks.
//
// Who calls this: tests/window and bench/window, from inside the hooks of a
// run_window call or after it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/window/window_view.h"

namespace host {

struct window_statistics {
    uint64_t frames_shown = 0;   // frames converted, uploaded and presented
    double first_frame_ms = -1;  // run_window's start to the first picture presented
    double show_seconds = 0;     // time spent showing frames, all of it
    double refresh_hz = 60;      // the display's refresh rate
    uint64_t sleeps = 0;         // waits that slept
    // From a key or mouse event to the first changed picture presented after it.
    uint64_t inputs_shown = 0;
    double input_to_screen_ms_total = 0;
    double input_to_screen_ms_max = 0;
    // From a mouse button's press to the first changed picture presented after it.
    uint64_t presses_shown = 0;
    double press_to_screen_ms_total = 0;
    double press_to_screen_ms_max = 0;
};

// The counts of the run in progress, or of the last one.
const window_statistics& window_stats();

// The window's picture as it is shown now, read back from the renderer as
// 0xRRGGBB, with the picture's place in it. Only while run_window runs.
bool capture_window(std::vector<uint32_t>& pixels, int& w, int& h, view_rect& picture);

// Shows the machine's frame now, due or not (render, convert, upload, scale,
// present), as the window does at each refresh. Only while run_window runs.
void show_frame_now();

}  // namespace host
