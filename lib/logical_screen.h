// SPDX-License-Identifier: GPL-3.0-or-later
// The logical 320x200 screen of a program drawn on the three adapters: CGA
// and EGA show it as it is, Hercules spreads it over its whole 720x348.
// Places turned into device pixels, areas filled and framed, blocks cut,
// the inks a program names by role, and where the pointer's tip goes.
//
//   constexpr lib::adapter_inks inks{ega_inks, cga_inks, hgc_inks};
//   lib::fill_area({8, 104, 317, 115}, lib::ink_of(inks, ink_paper));
#pragma once

#include <cstdint>

namespace lib {

struct screen_area {
    int16_t x1, y1, x2, y2;  // logical, corners included
};

// A program's inks, one table an adapter, indexed by the program's roles.
struct adapter_inks {
    const int16_t* ega;
    const int16_t* cga;
    const int16_t* hgc;
};
int16_t ink_of(const adapter_inks& inks, int16_t role);

int16_t device_x(int16_t x);
int16_t device_y(int16_t y);

// Device pixels filled, corners included.
void fill_device(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
// Every device pixel of the logical area.
void fill_area(const screen_area& a, int16_t colour);
// A line one device pixel wide just inside the logical area.
void frame_area(const screen_area& a, int16_t colour);
// True when the logical point (x, y) is in the area.
inline bool inside(const screen_area& a, int16_t x, int16_t y) {
    return a.x1 <= x && x <= a.x2 && a.y1 <= y && y <= a.y2;
}
// A block of the logical rectangle (w by h from x, y) cut from the screen.
uint8_t* cut_area(int16_t x, int16_t y, int16_t w, int16_t h);
// The pointer's tip on the device for the logical (at_x, at_y).
void place_pointer(int16_t at_x, int16_t at_y, int16_t& x, int16_t& y);

}  // namespace lib
