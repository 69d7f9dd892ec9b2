// SPDX-License-Identifier: GPL-3.0-or-later
// A pointer the program draws itself where the mouse driver draws none (the
// Hercules screen, or no mouse at all): one arrow for every program, lit
// inside a dark outline (on Hercules solid dark inside a lit halo), so it
// stays plain over any background (a hatch, a stripe, a dither, black or
// white); what it covers is kept and put back.
//
// Who calls this: COMPASS, LEDGER and PHRASE through drawn_pointer, around
// everything they draw; INKPOT and TRACE through draw_arrow and erase_arrow.
#pragma once

#include <cstdint>

namespace lib {

// The arrow in device pixels: 11 by 18 on CGA and EGA; on Hercules, whose
// pixels are narrow and short, twice as wide and half as tall again, inside a
// lit halo two pixels across and one down (so 26 by 29 from the corner given).
constexpr int arrow_width = 11, arrow_height = 18;
constexpr int hgc_arrow_width = 2 * arrow_width + 4, hgc_arrow_height = arrow_height * 3 / 2 + 2;
constexpr int arrow_pixels_most = hgc_arrow_width * hgc_arrow_height;

// The screen's pixels under a drawn arrow.
struct arrow_under {
    bool drawn = false;
    int16_t x = 0, y = 0;  // the tip, in device pixels
    uint8_t colours[arrow_pixels_most] = {};
};

// Draws the arrow with its tip at the device pixel (x, y), clipped at the
// screen's edges, keeping what it covers in `under`.
void draw_arrow(arrow_under& under, int16_t x, int16_t y);
// Puts back what the arrow covered; nothing when it is not drawn.
void erase_arrow(arrow_under& under);

struct drawn_pointer {
    arrow_under under{};
    bool own = false;      // the program draws it; else the driver's pointer is used
    bool drawn = false;    // it is on the screen now
    int16_t x = 0, y = 0;  // where it stands, in the program's 320 by 200
};

// Where the arrow's tip goes on the screen for the program's (x, y).
using pointer_place = void (*)(int16_t x, int16_t y, int16_t& device_x, int16_t& device_y);

// Takes the pointer off the screen (the driver's: hides it).
void drawn_pointer_off(drawn_pointer& pointer, pointer_place place);
// Puts it back (the driver's: shows it).
void drawn_pointer_on(drawn_pointer& pointer, pointer_place place);
// Reads the mouse (state's pointer_x, pointer_y, pointer_buttons) and moves an
// own pointer that is on the screen to where the mouse is now.
void drawn_pointer_poll(drawn_pointer& pointer, pointer_place place);

}  // namespace lib
