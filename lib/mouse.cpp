// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse layer: the driver is reached through interrupt 33h, and the EGA
// registers are put back after every call since the driver draws its pointer.
#include "lib/mouse.h"

#include "lib/display.h"
#include "pc/pc.h"

namespace lib {

namespace {

pc::regs mouse_service(uint16_t function) {
    pc::regs r;
    r.ax = function;
    pc::int86(0x33, r);
    return r;
}

}  // namespace

void reset_mouse() {
    state->have_mouse = int16_t(mouse_service(0).ax);
    reset_ega_registers();
}

void show_pointer() {
    if (state->have_mouse == 0 || state->pointer_shown != 0) return;
    mouse_service(1);
    state->pointer_shown = 1;
    reset_ega_registers();
}

void hide_pointer() {
    if (state->have_mouse == 0 || state->pointer_shown != 1) return;
    mouse_service(2);
    state->pointer_shown = 0;
    reset_ega_registers();
}

void read_pointer() {
    if (state->have_mouse == 0) return;
    const pc::regs r = mouse_service(3);
    state->pointer_x = int16_t(r.cx);
    state->pointer_y = int16_t(r.dx);
    state->pointer_buttons = int16_t(r.bx);
    reset_ega_registers();
}

}  // namespace lib
