// SPDX-License-Identifier: GPL-3.0-or-later
// A pointer the program draws itself where the mouse driver draws none (the
// Hercules screen): where it stands in the program's 320 by 200 coordinates
// and whether it is on the screen. The program's routine `draw_at` draws it
// with XOR, so drawing it twice at one place leaves the screen as it was.
//
// Who calls this: COMPASS, LEDGER and PHRASE, around everything they draw.
#pragma once

#include <cstdint>

namespace lib {

struct drawn_pointer {
    bool own = false;      // the program draws it; else the driver's pointer is used
    bool drawn = false;    // it is on the screen now
    int16_t x = 0, y = 0;  // where it stands
};

using pointer_drawing = void (*)(int16_t x, int16_t y);

// Takes the pointer off the screen (the driver's: hides it).
void drawn_pointer_off(drawn_pointer& pointer, pointer_drawing draw_at);
// Puts it back (the driver's: shows it).
void drawn_pointer_on(drawn_pointer& pointer, pointer_drawing draw_at);
// Reads the mouse (state's pointer_x, pointer_y, pointer_buttons) and moves an
// own pointer that is on the screen to where the mouse is now.
void drawn_pointer_poll(drawn_pointer& pointer, pointer_drawing draw_at);

}  // namespace lib
