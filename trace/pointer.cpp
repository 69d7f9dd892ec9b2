// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer. The mouse driver cannot draw on the Hercules screen, so there
// the program moves the library's arrow, solid dark inside a lit halo so that
// it shows over lit buttons, hatches and the dark field alike, saving what
// lies under it.
#include "trace/pointer.h"

#include "lib/drawn_pointer.h"
#include "lib/mouse.h"
#include "lib/video.h"
#include "trace/screen.h"
#include "trace/state.h"

namespace trace {

namespace {

// The area under the pointer for mouse position (x, y), kept on the screen.
void pointer_area(int16_t x, int16_t y, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    x1 = static_cast<int16_t>(x * 9 / 8);
    y1 = static_cast<int16_t>(y * 87 / 50);
    x2 = static_cast<int16_t>((x + 16) * 9 / 8);
    y2 = static_cast<int16_t>((y + 16) * 87 / 50);
    // The outlined arrow with its halo is a little bigger than the 17 by 17 picture.
    if (x2 < x1 + lib::hgc_arrow_width - 1) x2 = static_cast<int16_t>(x1 + lib::hgc_arrow_width - 1);
    if (y2 < y1 + lib::hgc_arrow_height - 1) y2 = static_cast<int16_t>(y1 + lib::hgc_arrow_height - 1);
    if (x2 > 719) x2 = 719;
    if (y2 > 347) y2 = 347;
}

// The pointer may be anywhere on the screen, whatever viewport the caller
// has selected: its blocks are moved in the full-screen one, and the caller's
// viewport is selected again afterwards.
int16_t enter_full_screen() {
    const int16_t kept = trace->current_viewport;
    if (kept != viewport_full) select_full_viewport();
    return kept;
}

void leave_full_screen(int16_t kept) {
    if (kept != viewport_full) select_viewport(kept);
}

void save_under_pointer(int16_t x, int16_t y) {
    if (lib::state->have_mouse == 0 || trace->pointer_save == nullptr) return;
    int16_t x1, y1, x2, y2;
    pointer_area(x, y, x1, y1, x2, y2);
    if (lib::block_size(x1, y1, x2, y2) > pointer_block_bytes) return;
    const int16_t kept = enter_full_screen();
    lib::get_block(x1, y1, x2, y2, trace->pointer_save);
    leave_full_screen(kept);
}

// Puts `block` at the pointer's area for the pointer at (x, y).
void put_pointer_block(int16_t x, int16_t y, const uint8_t* block, int16_t operation) {
    if (lib::state->have_mouse == 0 || block == nullptr) return;
    int16_t x1, y1, x2, y2;
    pointer_area(x, y, x1, y1, x2, y2);
    const int16_t kept = enter_full_screen();
    lib::put_block(x1, y1, block, operation);
    leave_full_screen(kept);
}

void restore_under_pointer(int16_t x, int16_t y) {
    put_pointer_block(x, y, trace->pointer_save, lib::put_copy);
}

void draw_pointer(int16_t x, int16_t y) {
    if (lib::state->have_mouse == 0 || trace->pointer_save == nullptr) return;
    int16_t x1, y1, x2, y2;
    pointer_area(x, y, x1, y1, x2, y2);
    // What the arrow covers is in the save-under block already.
    static lib::arrow_under scratch;
    scratch.drawn = false;
    lib::draw_arrow(scratch, x1, y1);
}

}  // namespace

void poll_pointer() {
    if (!on_hgc()) {
        lib::read_pointer();
        return;
    }
    if (lib::state->have_mouse == 0 || trace->pointer_drawn != 1) return;
    int16_t old_x = lib::state->pointer_x, old_y = lib::state->pointer_y;
    lib::read_pointer();
    if (lib::state->pointer_x > 620) lib::state->pointer_x = 620;
    if (lib::state->pointer_x != old_x || lib::state->pointer_y != old_y) {
        restore_under_pointer(old_x, old_y);
        save_under_pointer(lib::state->pointer_x, lib::state->pointer_y);
        draw_pointer(lib::state->pointer_x, lib::state->pointer_y);
    }
}

void pointer_on() {
    if (!on_hgc()) {
        lib::show_pointer();
        return;
    }
    if (trace->pointer_drawn == 0) {
        save_under_pointer(lib::state->pointer_x, lib::state->pointer_y);
        draw_pointer(lib::state->pointer_x, lib::state->pointer_y);
        trace->pointer_drawn = 1;
    }
}

void pointer_off() {
    if (!on_hgc()) {
        lib::hide_pointer();
        return;
    }
    if (trace->pointer_drawn == 1) {
        restore_under_pointer(lib::state->pointer_x, lib::state->pointer_y);
        trace->pointer_drawn = 0;
    }
}

void wait_button_release() {
    do {
        // With its own pointer off, poll_pointer reads nothing on Hercules:
        // read the driver so that a held button can still be seen let go.
        if (on_hgc() && trace->pointer_drawn != 1) {
            lib::read_pointer();
            if (lib::state->pointer_x > 620) lib::state->pointer_x = 620;
        } else
            poll_pointer();
    } while (lib::state->pointer_buttons != 0);
}

void hide_pointer_or(void (*routine)()) {
    if (lib::state->have_mouse != 0 && lib::state->pointer_shown != 0)
        pointer_off();
    else
        routine();
}

void show_pointer_or(void (*routine)()) {
    if (lib::state->have_mouse != 0)
        pointer_on();
    else
        routine();
}

}  // namespace trace
