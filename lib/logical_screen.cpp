// SPDX-License-Identifier: GPL-3.0-or-later
// The logical screen on the device: Hercules scales 9/4 across and 87/50
// down; EGA fills and frames in one call each.
#include "lib/logical_screen.h"

#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/video.h"

namespace lib {

namespace {

bool on_hgc() { return state->video_mode == mode_hgc; }
bool on_ega() { return state->video_mode == mode_ega; }

}  // namespace

// The role is used as an index unchecked, so each table needs an entry for every role passed in.
// Any mode other than EGA or CGA reads the Hercules table.
int16_t ink_of(const adapter_inks& inks, int16_t role) {
    switch (state->video_mode) {
        case mode_ega: return inks.ega[role];
        case mode_cga: return inks.cga[role];
        default: return inks.hgc[role];
    }
}

// The division truncates, so on Hercules a logical column is 2 or 3 device pixels wide: 3 gives 6,
// 4 gives 9, and 320 gives 720.
int16_t device_x(int16_t x) { return on_hgc() ? int16_t(x * 9 / 4) : x; }
int16_t device_y(int16_t y) { return on_hgc() ? int16_t(y * 87 / 50) : y; }

void fill_device(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    if (on_ega()) {
        ega_filled_rectangle(x1, y1, x2, y2, colour, ega_replace);
        return;
    }
    graphics_set_colour(colour);
    for (int16_t y = y1; y <= y2; ++y) graphics_line(x1, y, x2, y);
}

void fill_area(const screen_area& a, int16_t colour) {
    // The far edge is the start of the next logical pixel less one, so adjoining areas meet
    // without a gap. On Hercules x2 = 317 gives 715 - 1 = 714; scaling 317 itself would stop at
    // 713.
    fill_device(device_x(a.x1), device_y(a.y1), int16_t(device_x(int16_t(a.x2 + 1)) - 1),
                int16_t(device_y(int16_t(a.y2 + 1)) - 1), colour);
}

void frame_area(const screen_area& a, int16_t colour) {
    const int16_t x1 = device_x(a.x1), y1 = device_y(a.y1);
    const int16_t x2 = int16_t(device_x(int16_t(a.x2 + 1)) - 1), y2 = int16_t(device_y(int16_t(a.y2 + 1)) - 1);
    if (on_ega()) {  // one call, not a line a row for the sides
        ega_rectangle(x1, y1, x2, y2, colour, ega_replace);
        return;
    }
    fill_device(x1, y1, x2, y1, colour);
    fill_device(x1, y2, x2, y2, colour);
    // With equal x corners, each side becomes a one-pixel line per row.
    fill_device(x1, y1, x1, y2, colour);
    fill_device(x2, y1, x2, y2, colour);
}

uint8_t* cut_area(int16_t x, int16_t y, int16_t w, int16_t h) {
    // x + w is already the first column past the block, so it needs no + 1, unlike the inclusive
    // corners of screen_area.
    return cut_block(device_x(x), device_y(y), int16_t(device_x(int16_t(x + w)) - 1),
                     int16_t(device_y(int16_t(y + h)) - 1));
}

void place_pointer(int16_t at_x, int16_t at_y, int16_t& x, int16_t& y) {
    x = device_x(at_x);
    y = device_y(at_y);
}

}  // namespace lib
