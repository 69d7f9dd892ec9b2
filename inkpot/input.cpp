// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer and the button from the mouse and from the keys. With a mouse
// the driver keeps the position and the keys move it there too (function 4);
// the program's own pointer is redrawn wherever it moves.
#include "inkpot/input.h"

#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/mouse.h"
#include "lib/state.h"
#include "pc/key_table.h"
#include "pc/pc.h"

namespace inkpot {

namespace {

void set_driver_position() {
    if (lib::state->have_mouse == 0) return;
    pc::regs r;
    r.ax = 4;
    r.cx = uint16_t(ink->pointer_x * 2);
    r.dx = uint16_t(ink->pointer_y);
    pc::int86(0x33, r);
    ink->mouse_x = ink->pointer_x;
    ink->mouse_y = ink->pointer_y;
}

void move_pointer(int16_t x, int16_t y) {
    if (x < 0) x = 0;
    if (x > 319) x = 319;
    if (y < 0) y = 0;
    if (y > 199) y = 199;
    if (x == ink->pointer_x && y == ink->pointer_y) return;
    if (ink->own_pointer) erase_own_pointer();
    ink->pointer_x = x;
    ink->pointer_y = y;
    if (ink->own_pointer) draw_own_pointer();
}

// The arrows move the pointer 8 pixels, with Shift or Ctrl 1; true when the
// key was one.
bool pointer_key(uint16_t code) {
    const int scan = code >> 8;
    const int ch = code & 0xFF;
    // The grey arrows give no character; the keypad's give their digit.
    const bool plain = ch == 0 || ch == 0xE0 || (ch >= '0' && ch <= '9');
    int dx = 0, dy = 0, step = 8;
    switch (scan) {
        case lib::key::scan::up: dy = -1; break;
        case lib::key::scan::down: dy = 1; break;
        case lib::key::scan::left: dx = -1; break;
        case lib::key::scan::right: dx = 1; break;
        case lib::key::scan::ctrl_up: dy = -1, step = 1; break;
        case lib::key::scan::ctrl_down: dy = 1, step = 1; break;
        case lib::key::scan::ctrl_left: dx = -1, step = 1; break;
        case lib::key::scan::ctrl_right: dx = 1, step = 1; break;
        default: return false;
    }
    if (step == 8 && !plain) return false;
    if (step == 1 && ch != 0) return false;
    // Shift gives an arrow its own code; the BIOS's shift flags tell it apart.
    if (step == 8 && (pc::bios_shift_flags() & pc::shift::either_shift)) step = 1;
    move_pointer(int16_t(ink->pointer_x + dx * step), int16_t(ink->pointer_y + dy * step));
    set_driver_position();
    return true;
}

// Waits for the start of the next retrace: the program's pace, one look a frame.
void wait_next_frame() {
    if (lib::state->video_mode == lib::mode_hgc) {
        while ((pc::port_in(0x3BA) & 0x80) == 0) {
        }
        while ((pc::port_in(0x3BA) & 0x80) != 0) {
        }
    } else {
        while ((pc::port_in(0x3DA) & 0x08) != 0) {
        }
        while ((pc::port_in(0x3DA) & 0x08) == 0) {
        }
    }
}

}  // namespace

void input_start() {
    set_driver_position();
    if (ink->own_pointer) draw_own_pointer();
}

void click_now() {
    if (!ink->button) ink->click_pending = true;
}

void let_go() {
    ink->key_button = false;
    ink->click_pending = false;
}

input_event next_event() {
    input_event e;
    // The host asks before a page or window with unsaved work goes.
    pc::note_unsaved_work(ink->unsaved);
    for (;;) {
        bool mouse_button = false;
        if (lib::state->have_mouse != 0) {
            lib::read_pointer();
            const int16_t mx = int16_t(lib::state->pointer_x / 2), my = lib::state->pointer_y;
            if (mx != ink->mouse_x || my != ink->mouse_y) {
                ink->mouse_x = mx;
                ink->mouse_y = my;
                move_pointer(mx, my);
            }
            mouse_button = (lib::state->pointer_buttons & 1) != 0;
        }
        e.x = ink->pointer_x;
        e.y = ink->pointer_y;
        const bool button = mouse_button || ink->key_button || ink->click_pending;
        if (button != ink->button) {
            ink->button = button;
            // Enter's click: the press now, the release at the next look.
            if (button) ink->click_pending = false;
            e.kind = button ? event_press : event_release;
            return e;
        }
        uint16_t code = 0;
        if (pc::bios_key_ready(&code)) {
            code = pc::bios_read_key();
            if (pointer_key(code)) {
                if (ink->button) {
                    e.kind = event_hold;
                    e.x = ink->pointer_x;
                    e.y = ink->pointer_y;
                    return e;
                }
                continue;
            }
            if (code == lib::key::space) {
                ink->key_button = !ink->key_button;
                continue;
            }
            e.kind = event_key;
            e.key = code;
            return e;
        }
        if (ink->button) {
            e.kind = event_hold;
            wait_next_frame();
            return e;
        }
        // Nothing held and nothing new: the next look comes at once, and the
        // machine sleeps in polls that find nothing until something can happen.
        e.kind = event_none;
        return e;
    }
}

}  // namespace inkpot
