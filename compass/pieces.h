// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on the screen: reading the screen and the sheet, cutting the
// sheet into pieces, putting pieces and frames at logical places on every
// adapter, and the pointer this program draws on Hercules.
#pragma once

#include <cstdint>

#include "compass/state.h"

namespace compass {

// Logical (320x200) to device coordinates of the display in use.
int16_t device_x(int16_t x);
int16_t device_y(int16_t y);

// Shows the sheet with the display off, cuts every piece from it, then shows
// the screen picture and keeps its blank areas. The name of the first picture
// that cannot be read whole (missing, damaged, another display's), or null.
const char* load_pictures();
void free_pictures();

// Piece p at logical (x, y), copied.
void put_piece(int16_t p, int16_t x, int16_t y);
// The sprites a cell can show, as bits for put_cell.
enum { show_explorer = 1, show_x = 2, show_chest = 4 };
// A map cell at (x, y): terrain piece t with the sprites of `shown` over it,
// put together off the screen (the mask ANDed, the sprite ORed) and copied.
void put_cell(int16_t t, int16_t shown, int16_t x, int16_t y);
// Puts a kept block back at logical (x, y).
void put_saved(const uint8_t* block, int16_t x, int16_t y);
// A frame two pixels wide just inside the logical rectangle.
void draw_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The pointer: the driver's on CGA and EGA, this program's own on Hercules.
// Anything drawn goes between pointer_off and pointer_on.
void pointer_off();
void pointer_on();
// Reads the mouse and moves the Hercules pointer when it moved.
void poll_pointer();

}  // namespace compass
