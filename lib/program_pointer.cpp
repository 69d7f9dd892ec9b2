// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pointer routines, or the mouse driver's in their place.
#include "lib/program_pointer.h"

#include "lib/mouse.h"
#include "lib/state.h"

namespace lib {

// Picks between the program's own pointer function and the mouse driver's, separately for each
// function and on each call, so a program may fill in just some of the four.
void pointer_off(const program_pointer& pointer) {
    if (pointer.off)
        pointer.off();
    else
        hide_pointer();
}

void poll_pointer(const program_pointer& pointer) {
    if (pointer.poll)
        pointer.poll();
    else
        read_pointer();
}

// With no hide_or set, `routine` also runs when a mouse exists but its pointer is already hidden.
void hide_pointer_or(const program_pointer& pointer, void (*routine)()) {
    if (pointer.hide_or)
        pointer.hide_or(routine);
    else if (state->have_mouse != 0 && state->pointer_shown != 0)
        hide_pointer();
    else
        routine();
}

void show_pointer_or(const program_pointer& pointer, void (*routine)()) {
    if (pointer.show_or)
        pointer.show_or(routine);
    else if (state->have_mouse != 0)
        show_pointer();
    else
        routine();
}

}  // namespace lib
