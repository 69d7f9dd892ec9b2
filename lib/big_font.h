// SPDX-License-Identifier: GPL-3.0-or-later
// Big letters for young readers: the machine's 8x16 glyphs drawn at any cell
// size (16x24 on the 320x200 screens, larger on Hercules), each source pixel
// a block, so a letter reads clearly on every adapter.
//
// Who calls this: PHRASE (phrase/screen.cpp); meant for every program that
// shows big letters.
#pragma once

#include <cstdint>

namespace lib {

// The glyph of CP437 character `c` in `colour` with its cell's top left at
// device (x, y), `width` by `height` device pixels; only the set pixels are
// drawn (the cell's background is left as it is).
void draw_big_glyph(uint8_t c, int16_t x, int16_t y, int16_t width, int16_t height, int16_t colour);

// The same for a picture of `count` rows of 8 pixels (bit 7 the left).
void draw_big_bitmap(const uint8_t* rows, int16_t count, int16_t x, int16_t y, int16_t width,
                     int16_t height, int16_t colour);

// True when the machine's font draws anything for `c` (a blank glyph is false).
bool glyph_has_ink(uint8_t c);

}  // namespace lib
