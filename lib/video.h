// SPDX-License-Identifier: GPL-3.0-or-later
// Video memory of the three display kinds, the EGA primitives and the block
// operations the programs call on every adapter.
#pragma once

#include <cstdint>

#include "lib/state.h"
#include "pc/video_registers.h"

namespace lib {

// Physical addresses of the screens.
constexpr uint32_t cga_memory = pc::colour_window;
constexpr uint32_t ega_memory = pc::ega_window;
constexpr uint32_t hgc_page_0 = pc::mono_window;
constexpr uint32_t hgc_page_1 = pc::colour_window;
constexpr uint32_t ega_page_size = 0x2000;  // distance between EGA pages
using pc::ega_row_bytes;
constexpr int ega_plane_bytes = 8000;

// EGA raster operations: the value of the function-select register.
enum { ega_replace = 0x00, ega_and = 0x08, ega_or = 0x10, ega_xor = 0x18 };

// Put operations of put_block on CGA and HGC.
enum { put_copy = 0, put_xor = 1, put_or = 2, put_and = 3, put_not = 4 };

// The line from (x1, y1) to (x2, y2), both ends on the screen, on EGA page 0.
void ega_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t raster_op);
void ega_put_pixel(int16_t x, int16_t y, int16_t colour, int16_t raster_op);
int16_t ega_get_pixel(int16_t x, int16_t y);
void ega_copy_page(int16_t destination_page, int16_t source_page);
// Block format: uint16 row_bytes, uint16 rows, then planes 0..3, each
// rows * row_bytes screen bytes.
void ega_get_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer);
void ega_put_block(int16_t x, int16_t y, const uint8_t* buffer, int16_t raster_op);

// Bytes to reserve for the block of a rectangle on the current display;
// 0xFFFF from the graphics library means it cannot be measured.
uint16_t block_size(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void get_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* buffer);
// The block of a rectangle as the screen shows it now, in memory of its own
// (pc::dos_alloc, freed with pc::dos_free); null when it cannot be measured or
// there is no memory for it.
uint8_t* cut_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void put_block(int16_t x, int16_t y, const void* buffer, int16_t operation);

// Returns once the display is in its vertical retrace (at once if it is).
void wait_vertical_retrace();

}  // namespace lib
