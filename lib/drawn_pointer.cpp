// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pointer, on and off the screen and following the mouse.
#include "lib/drawn_pointer.h"

#include "lib/mouse.h"
#include "lib/state.h"

namespace lib {

void drawn_pointer_off(drawn_pointer& pointer, pointer_drawing draw_at) {
    if (!pointer.own) {
        hide_pointer();
        return;
    }
    if (pointer.drawn) draw_at(pointer.x, pointer.y);
    pointer.drawn = false;
}

void drawn_pointer_on(drawn_pointer& pointer, pointer_drawing draw_at) {
    if (!pointer.own) {
        show_pointer();
        return;
    }
    if (!pointer.drawn) draw_at(pointer.x, pointer.y);
    pointer.drawn = true;
}

void drawn_pointer_poll(drawn_pointer& pointer, pointer_drawing draw_at) {
    read_pointer();
    if (!pointer.own) return;
    // The driver counts 640 across in the 320-wide modes.
    const int16_t x = int16_t(state->pointer_x / 2), y = state->pointer_y;
    if (x == pointer.x && y == pointer.y) return;
    const bool drawn = pointer.drawn;
    if (drawn) drawn_pointer_off(pointer, draw_at);
    pointer.x = x;
    pointer.y = y;
    if (drawn) drawn_pointer_on(pointer, draw_at);
}

}  // namespace lib
