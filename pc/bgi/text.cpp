// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the built-in 8x8 font, at the top-left corner given, in the drawing
// colour. Only the glyphs' lit pixels are drawn. With clipping on, a character
// that does not fit wholly in the viewport is left out.
#include "pc/bgi/state.h"
#include "pc/fonts/fonts.h"

namespace bgi {

using namespace detail;

void settextstyle(int font, int direction, int char_size) {
    graphics_state& s = state();
    if (font != default_font) {
        s.result = gr_font_not_found;
        return;
    }
    if (direction != horiz_dir || char_size < 0 || char_size > 10) {
        s.result = gr_error;
        return;
    }
    s.text.font = static_cast<int16_t>(font);
    s.text.direction = static_cast<int16_t>(direction);
    s.text.char_size = static_cast<int16_t>(char_size == 0 ? 1 : char_size);
}

void outtextxy(int x, int y, const char* text) {
    if (!drawable() || !text) return;
    const graphics_state& s = state();
    int size = s.text.char_size;
    int cell = 8 * size;
    int value = device_colour(s.colour);
    clip_box box = drawing_box();
    int ax = s.view_x1 + x, ay = s.view_y1 + y;
    for (const char* c = text; *c; ++c, ax += cell) {
        if (s.view_clip && !(box.contains(ax, ay) && box.contains(ax + cell - 1, ay + cell - 1)))
            continue;
        const uint8_t* glyph = &rom_font_8x8[static_cast<uint8_t>(*c) * 8];
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                if (!((glyph[row] >> (7 - col)) & 1)) continue;
                for (int dy = 0; dy < size; ++dy)
                    for (int dx = 0; dx < size; ++dx) {
                        int px = ax + col * size + dx, py = ay + row * size + dy;
                        if (box.contains(px, py)) write_pixel(px, py, value, copy_put);
                    }
            }
    }
}

}  // namespace bgi
