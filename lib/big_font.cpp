// SPDX-License-Identifier: GPL-3.0-or-later
// Big letters: each row of the 8x16 glyph stretched to the cell, drawn as
// horizontal runs so a letter costs a few dozen spans, not hundreds of pixels.
#include "lib/big_font.h"

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/fonts/fonts.h"

namespace lib {

namespace {

// Draws pictures eight pixels wide at any cell size by turning each run of set bits into one
// filled block. draw_big_glyph finds a character's 16 rows in the ROM font and passes them to
// draw_big_bitmap, which scales the runs and gives each to draw_span. On EGA the registers are
// reset once, after the last span.
void draw_span(int16_t x1, int16_t x2, int16_t y1, int16_t y2, int16_t colour) {
    if (state->video_mode == mode_ega) {
        ega_filled_rectangle(x1, y1, x2, y2, colour, ega_replace);
        return;
    }
    graphics_set_colour(colour);
    for (int16_t y = y1; y <= y2; ++y) graphics_line(x1, y, x2, y);
}

}  // namespace

void draw_big_glyph(uint8_t c, int16_t x, int16_t y, int16_t width, int16_t height, int16_t colour) {
    draw_big_bitmap(rom_font_8x16 + 16 * c, 16, x, y, width, height, colour);
}

void draw_big_bitmap(const uint8_t* rows, int16_t count, int16_t x, int16_t y, int16_t width,
                     int16_t height, int16_t colour) {
    for (int16_t r = 0; r < count; ++r) {
        const int16_t top = int16_t(y + r * height / count);
        const int16_t bottom = int16_t(y + (r + 1) * height / count - 1);
        // With fewer lines than rows some rows get no line at all: 16 rows in 8 pixels give row 0
        // a bottom of -1.
        if (bottom < top || rows[r] == 0) continue;
        int16_t col = 0;
        while (col < 8) {
            if (!(rows[r] & (0x80 >> col))) {
                ++col;
                continue;
            }
            int16_t end = col;
            while (end + 1 < 8 && (rows[r] & (0x80 >> (end + 1)))) ++end;
            // At width 16, set bits in columns 2 to 4 become pixels 4 to 9 of the cell.
            draw_span(int16_t(x + col * width / 8), int16_t(x + (end + 1) * width / 8 - 1), top, bottom,
                      colour);
            col = int16_t(end + 1);
        }
    }
    if (state->video_mode == mode_ega) reset_ega_registers();
}

bool glyph_has_ink(uint8_t c) {
    for (int r = 0; r < 16; ++r)
        if (rom_font_8x16[16 * c + r]) return true;
    return false;
}

}  // namespace lib
