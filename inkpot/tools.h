// SPDX-License-Identifier: GPL-3.0-or-later
// What each tool does when the button goes down on the canvas, while it is
// held and when it comes up. Coordinates are the picture's.
#pragma once

#include <cstdint>

namespace inkpot {

void tool_press(int16_t x, int16_t y);
void tool_hold(int16_t x, int16_t y);
void tool_release(int16_t x, int16_t y);

// The picture as it was before the last change is kept for Undo.
void keep_for_undo();
void undo();
void clear_page();

}  // namespace inkpot
