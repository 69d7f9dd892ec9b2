// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen paints of each display kind, as the painting program shows
// them and keeps them in its picture files: the device colours a paint shows
// at each device pixel, and its nominal RGB colour for the files. The three
// sets are parallel (paint 4 is red on EGA, magenta on CGA, a dark hatch on
// Hercules), so a picture can be shown on any display by its paint numbers.
#pragma once

#include <cstdint>

namespace lib {

constexpr int16_t paint_kinds = 16;

// Patterns: where a paint shows its second colour `b` instead of `a`.
enum pattern : uint8_t {
    solid,     // never
    checker,   // (x + y) odd
    quarter,   // x and y odd
    eighth,    // x mod 4 = 0, y odd
    sixteenth, // x mod 4 = 0, y mod 4 = 0
    odd_rows,  // y odd
    column_pairs,  // x mod 4 >= 2
    rising,    // (x + y) mod 4 = 0
    falling,   // (x - y) mod 4 = 0
    crossed,   // rising or falling
    grid,      // x mod 4 = 0 or y mod 4 = 0
    bricks,    // the mortar of a brick wall 8 by 4
    row_pairs, // y mod 4 >= 2
};

struct paint {
    uint8_t a, b;
    pattern shape;
};

// The 16 paints of a display kind (lib::mode_cga, mode_ega, mode_hgc; any
// other mode has EGA's).
const paint* paints_of(int16_t video_mode);
// The device colour of paint p at device pixel (x, y).
inline uint8_t paint_colour(const paint& p, int x, int y) {
    bool second;
    switch (p.shape) {
        case checker: second = ((x + y) & 1) != 0; break;
        case quarter: second = (x & 1) && (y & 1); break;
        case eighth: second = (x & 3) == 0 && (y & 1); break;
        case sixteenth: second = (x & 3) == 0 && (y & 3) == 0; break;
        case odd_rows: second = (y & 1) != 0; break;
        case column_pairs: second = (x & 3) >= 2; break;
        case rising: second = ((x + y) & 3) == 0; break;
        case falling: second = ((x - y) & 3) == 0; break;
        case crossed: second = ((x + y) & 3) == 0 || ((x - y) & 3) == 0; break;
        case grid: second = (x & 3) == 0 || (y & 3) == 0; break;
        case bricks: second = (y & 3) == 0 || ((x + ((y >> 2) & 1) * 4) & 7) == 0; break;
        case row_pairs: second = (y & 3) >= 2; break;
        default: second = false; break;
    }
    return second ? p.b : p.a;
}

// Nominal RGB of the 16 paints of a display kind: the mean of the pattern's
// colours over its tile.
void nominal_colours(int16_t video_mode, uint8_t (*colours)[3]);
// The paint for colour `index` of a picture whose colour map is `colours`: the
// paint of that number when its nominal colour is the same (a picture from
// this display kind), else the paint whose nominal colour is nearest.
uint8_t nearest_paint(const uint8_t (*nominal)[3], const uint8_t* colour, int index);

}  // namespace lib
