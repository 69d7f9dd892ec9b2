// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own block routines, one version per adapter: sprites through
// masks, saved backgrounds, copies between the pages and the screen, clearing,
// inverting and cutting. Each entry chooses its version by video_mode; any
// other mode does nothing.
//
// Positions are device positions (the callers convert for Hercules). Widths
// are units of 8 device pixels, except copy_block's of 16.
//
// Who calls this: loading (cutting the sheets), the playfield, the pointer,
// the rules and the high-score screen.
#pragma once

#include <cstdint>

#include "orbit/state.h"

namespace orbit {

// Bytes of the page from `address` on, read or written as they lie.
void read_page(page_address address, uint8_t* destination, uint32_t count);
void write_page(page_address address, const uint8_t* source, uint32_t count);

page_address pixel_address(int16_t x, int16_t y, page_address page);

// The sprite at (x, y): w units by h rows, `image` its picture (after its
// header on Hercules).
void draw_masked(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                 page_address page);
// The same, first saving w + 1 units by h rows of the page into `save`.
// Returns where it drew (and saved), no_address when nothing was drawn.
page_address draw_masked_saving(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                                uint8_t* save, page_address page);
// Puts a saved block back, opaque; no_address puts nothing.
void put_saved_block(page_address address, int16_t w, int16_t h, const uint8_t* block);
void save_block(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* buffer, page_address page);
// w units of 16 pixels by h rows; CGA and EGA from the work page to the screen.
void copy_block(page_address source, page_address destination, int16_t h, int16_t w);
// Logical coordinates, as the adapter's version says.
void clear_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, page_address page);
void invert_block(page_address address, int16_t w, int16_t h);
// Hercules only: ORs the image in, shifted; the image advances `source_row`
// bytes a row.
void or_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, int16_t source_row,
             page_address page);
// The rectangle of the visible page (corners included) into `image`.
void cut_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image);

// The whole work page to the screen (nothing on Hercules, which draws on the
// screen itself).
void show_work_page();

}  // namespace orbit
