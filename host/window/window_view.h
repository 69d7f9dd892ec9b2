// SPDX-License-Identifier: GPL-3.0-or-later
// Where the machine's picture goes in the window, and back from a window
// position to the mouse driver's coordinates. Plain arithmetic, no SDL.
//
// Who calls this: host/window/window.cpp and host/window/window_screenshot.cpp; its test.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace host {

struct view_rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The picture of a `source_w` x `source_h` screen shown at 4:3 inside an output
// of `out_w` x `out_h`, centred. With `whole_multiples` its height is the
// largest whole multiple of the source height that fits (so every line of the
// screen is equally tall); when not even one fits, it is scaled to fit.
view_rect picture_rect(int out_w, int out_h, int source_w, int source_h, bool whole_multiples);

// The window size for whole multiple `scale` of a source of that height at
// 4:3 (scale 0: the default of three times 320x200 at 4:3).
void window_size_for(int scale, int source_h, int& w, int& h);

// A window position over the picture in driver coordinates (x 0..639,
// y 0..199), held at the picture's edges. Returns whether it lies on the picture.
bool driver_position(const view_rect& picture, int px, int py, int& x, int& y);

// The frame as a 4:3 picture in 0xRRGGBB: rows repeated a whole number of times,
// columns averaged over the span each output pixel covers (each pixel 5 wide and
// 6 high for a 320x200 screen).
void aspect_corrected(const pc::screen_image& image, std::vector<uint32_t>& out, int& out_w,
                      int& out_h);

}  // namespace host
