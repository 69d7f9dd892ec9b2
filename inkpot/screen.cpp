// SPDX-License-Identifier: GPL-3.0-or-later
// Showing paints on the three display kinds. The canvas and the boxes are
// grids of paint numbers: each device pixel shows its paint's colour at that
// device position, so dithers and hatches line up across areas. EGA rows are
// written a plane at a time in whole bytes, CGA and Hercules rows straight
// into their memory.
#include "inkpot/screen.h"

#include <cstring>

#include "inkpot/paints.h"
#include "lib/display.h"
#include "lib/drawn_pointer.h"
#include "lib/ega_ports.h"
#include "lib/mouse.h"
#include "lib/mouth_picture.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace inkpot {

namespace {

// Hercules: the logical column and row each device pixel lies in.
int16_t column_of[720];
// Filled by screen_start, which has to run before show_paints_hgc looks anything up here.
int16_t row_of[348];

// Even rows lie in the first 8 KB bank and odd rows in the second, 80 bytes a row: row 5 starts at
// 8192 + 2 * 80 = 8352.
uint32_t cga_row_address(int y) { return lib::cga_memory + uint32_t((y & 1) * 8192 + (y >> 1) * 80); }
// Four interleaved banks of 90-byte rows, picked by the low two bits of y: row 6 is in bank 2, at
// 2 * 8192 + 1 * 90 = 16474.
uint32_t hgc_row_address(int y) { return lib::hgc_page_0 + uint32_t((y & 3) * 8192 + (y >> 2) * 90); }

// The highlight colour: light red on EGA, magenta on CGA, lit on Hercules.
uint8_t highlight_colour() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return 2;
        case lib::mode_hgc: return 1;
        default: return 12;
    }
}

// Takes device coordinates and does no clipping. With `flip` the colour is XORed in, so the same
// call made twice gives the old pixel back. On EGA the callers run lib::reset_ega_registers once
// after their last pixel, not after each one.
void put_device_pixel(int x, int y, uint8_t colour, bool flip) {
    switch (lib::state->video_mode) {
        case lib::mode_ega: lib::ega_put_pixel(int16_t(x), int16_t(y), colour, flip ? lib::ega_xor : lib::ega_replace); break;
        case lib::mode_cga: {
            const uint32_t address = cga_row_address(y) + uint32_t(x >> 2);
            // Four pixels a byte, the leftmost in the top two bits: x = 5 is the second pixel of
            // its byte, so the shift is (3 - 1) * 2 = 4.
            const int shift = (3 - (x & 3)) * 2;
            uint8_t b = pc::peek(address);
            if (flip)
                b = uint8_t(b ^ (colour & 3) << shift);
            else
                b = uint8_t((b & ~(3 << shift)) | (colour & 3) << shift);
            pc::poke(address, b);
            break;
        }
        case lib::mode_hgc: {
            const uint32_t address = hgc_row_address(y) + uint32_t(x >> 3);
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            uint8_t b = pc::peek(address);
            if (flip)
                b = uint8_t(colour ? b ^ bit : b);
            else
                b = uint8_t(colour ? b | bit : b & ~bit);
            pc::poke(address, b);
            break;
        }
        default: break;
    }
}

// Writes whole bytes without reading the screen first, so x and w must be multiples of 8: a
// remainder of w would be left undrawn, and an uneven x would land at the byte it lies in. The
// plane buffers hold 40 bytes, which limits w to 320.
void show_paints_ega(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* grid,
                     int16_t stride) {
    const paint* paints = adapter_paints();
    const int bytes = w / 8;
    uint8_t planes[4][40];
    for (int r = 0; r < h; ++r) {
        const uint8_t* in = grid + r * stride;
        const int sy = y + r;
        for (int i = 0; i < bytes; ++i) {
            uint8_t p0 = 0, p1 = 0, p2 = 0, p3 = 0;
            for (int b = 0; b < 8; ++b) {
                const int sx = x + 8 * i + b;
                // The mask keeps the index within the 16 paints whatever the grid holds. The
                // colour is then split over the planes a bit each: colour 12 sets this pixel's bit
                // in planes 2 and 3 only.
                const uint8_t c = paint_colour(paints[in[8 * i + b] & 15], sx, sy);
                const uint8_t bit = uint8_t(0x80 >> b);
                if (c & 1) p0 = uint8_t(p0 | bit);
                if (c & 2) p1 = uint8_t(p1 | bit);
                if (c & 4) p2 = uint8_t(p2 | bit);
                if (c & 8) p3 = uint8_t(p3 | bit);
            }
            planes[0][i] = p0;
            planes[1][i] = p1;
            planes[2][i] = p2;
            planes[3][i] = p3;
        }
        for (int p = 0; p < 4; ++p) {
            // Only plane p takes the write that follows; the four planes share the same addresses.
            lib::sequencer(lib::seq_map_mask, uint8_t(1 << p));
            pc::write_block(lib::ega_address(sy * lib::ega_row_bytes + x / 8), planes[p], size_t(bytes));
        }
    }
    // All four planes are enabled again, or later writes would reach plane 3 alone.
    lib::sequencer(lib::seq_map_mask, 0x0F);
}

// As on EGA, but with four pixels to the byte: x and w must be multiples of 4, and the 80-byte row
// limits w to 320.
void show_paints_cga(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* grid,
                     int16_t stride) {
    const paint* paints = adapter_paints();
    const int bytes = w / 4;
    uint8_t row[80];
    for (int r = 0; r < h; ++r) {
        const uint8_t* in = grid + r * stride;
        const int sy = y + r;
        for (int i = 0; i < bytes; ++i) {
            uint8_t v = 0;
            // Each step pushes the earlier pixels two bits up, so the first ends leftmost: colours
            // 1, 2, 3, 0 give 0x6C.
            for (int b = 0; b < 4; ++b)
                v = uint8_t(v << 2 | (paint_colour(paints[in[4 * i + b] & 15], x + 4 * i + b, sy) & 3));
            row[i] = v;
        }
        pc::write_block(cga_row_address(sy) + uint32_t(x / 4), row, size_t(bytes));
    }
}

void show_paints_hgc(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* grid,
                     int16_t stride) {
    // Every pattern repeats within 8 by 8 device pixels: each paint's lit
    // pixels as eight row bytes, taken once.
    const paint* paints = adapter_paints();
    uint8_t lit[paint_count][8];
    for (int n = 0; n < paint_count; ++n)
        for (int r = 0; r < 8; ++r) {
            uint8_t bits = 0;
            for (int c = 0; c < 8; ++c)
                if (paint_colour(paints[n], c, r)) bits = uint8_t(bits | 0x80 >> c);
            lit[n][r] = bits;
        }
    // The last device pixel is the one before the next logical column begins, so areas side by
    // side meet without a gap or an overlap, however many device pixels a column takes.
    const int x1 = device_x(x), x2 = device_x(int16_t(x + w)) - 1;
    const int y1 = device_y(y), y2 = device_y(int16_t(y + h)) - 1;
    const int first = x1 >> 3, count = (x2 >> 3) - first + 1;
    uint8_t row[90];
    for (int dy = y1; dy <= y2; ++dy) {
        // Moved back by x, so that the absolute logical column from column_of can index it
        // directly.
        const uint8_t* in = grid + (row_of[dy] - y) * stride - x;
        const uint32_t address = hgc_row_address(dy) + uint32_t(first);
        // The area may start or end inside a byte. Reading the row first keeps the neighbouring
        // pixels in those end bytes.
        pc::read_block(address, row, size_t(count));
        for (int dx = x1; dx <= x2; ++dx) {
            const uint8_t bit = uint8_t(0x80 >> (dx & 7));
            uint8_t& b = row[(dx >> 3) - first];
            // The pattern byte is aligned to device columns modulo 8, so the mask that picks the
            // screen pixel picks its pattern pixel too.
            b = uint8_t((b & ~bit) | (lit[in[column_of[dx]] & 15][dy & 7] & bit));
        }
        pc::write_block(address, row, size_t(count));
    }
}

}  // namespace


// Turns device_x and device_y round: each logical column claims the device pixels from its own
// start up to the start of the next. The limits of 720 and 348 keep the writes inside the tables.
void screen_start() {
    for (int16_t x = 0; x < 320; ++x)
        for (int d = device_x(x); d < device_x(int16_t(x + 1)) && d < 720; ++d) column_of[d] = x;
    for (int16_t y = 0; y < 200; ++y)
        for (int d = device_y(y); d < device_y(int16_t(y + 1)) && d < 348; ++d) row_of[d] = y;
}

// x, y, w and h are logical, and `grid` points at the paint for (x, y), with `stride` bytes from
// one row to the next. For all three kinds to show the same area, x and w should be multiples of
// 8.
void show_paints(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* grid, int16_t stride) {
    switch (lib::state->video_mode) {
        case lib::mode_ega: show_paints_ega(x, y, w, h, grid, stride); break;
        case lib::mode_cga: show_paints_cga(x, y, w, h, grid, stride); break;
        case lib::mode_hgc: show_paints_hgc(x, y, w, h, grid, stride); break;
        default: break;
    }
}

void show_picture_area(const uint8_t* picture, const area& a) {
    if (a.x1 > a.x2 || a.y1 > a.y2) return;
    // Whole bytes of the screen: the canvas starts on one.
    const int16_t x1 = int16_t(a.x1 & ~7), x2 = int16_t(a.x2 | 7);
    // The grid pointer moves to the widened left edge along with the screen position. Columns 13
    // to 18 become 8 to 23, 16 pixels read from column 8 on.
    show_paints(int16_t(canvas_x + x1), a.y1, int16_t(x2 - x1 + 1), int16_t(a.y2 - a.y1 + 1),
                picture + a.y1 * picture_width + x1, picture_width);
}

void show_whole_picture(const uint8_t* picture) {
    show_paints(canvas_x, 0, picture_width, picture_height, picture, picture_width);
}

// Both corners are included. Going pixel by pixel it needs no byte alignment, and since colours
// depend on the device position, its patterns line up with those of show_paints.
void paint_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t paint_number) {
    const paint& p = adapter_paints()[paint_number & 15];
    for (int y = device_y(y1); y < device_y(int16_t(y2 + 1)); ++y)
        for (int x = device_x(x1); x < device_x(int16_t(x2 + 1)); ++x)
            put_device_pixel(x, y, paint_colour(p, x, y), false);
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
}

namespace {

// Gives the colour in the form put_device_pixel takes, so that show_frame can save it and
// hide_frame can put it back.
uint8_t get_device_pixel(int x, int y) {
    switch (lib::state->video_mode) {
        case lib::mode_ega: {
            const uint8_t c = uint8_t(lib::ega_get_pixel(int16_t(x), int16_t(y)));
            lib::reset_ega_registers();
            return c;
        }
        case lib::mode_cga:
            return uint8_t(pc::peek(cga_row_address(y) + uint32_t(x >> 2)) >> ((3 - (x & 3)) * 2) & 3);
        case lib::mode_hgc:
            return uint8_t(pc::peek(hgc_row_address(y) + uint32_t(x >> 3)) >> (7 - (x & 7)) & 1);
        default: return 0;
    }
}

// Visits the device pixels of the two rings of the frame, the same order
// every time: `visit(x, y, inner)`.
template <class F>
void each_frame_pixel(const saved_frame& f, F visit) {
    for (int inset = 0; inset < 2; ++inset) {
        // The edges are whole logical columns turned into device pixels: `right` is the last
        // device pixel of column x2 - inset.
        const int left = device_x(int16_t(f.x1 + inset)), right = device_x(int16_t(f.x2 + 1 - inset)) - 1;
        const int top = device_y(int16_t(f.y1 + inset)), bottom = device_y(int16_t(f.y2 + 1 - inset)) - 1;
        // Hercules: a logical line is two or three device pixels; one is enough.
        for (int x = left; x <= right; ++x) {
            visit(x, top, inset == 1);
            visit(x, bottom, inset == 1);
        }
        // The corners were visited with the top and bottom rows, so the sides leave those rows
        // out.
        for (int y = top + 1; y < bottom; ++y) {
            visit(left, y, inset == 1);
            visit(right, y, inset == 1);
        }
    }
}

}  // namespace

// Saves what lies under the frame while drawing it. A slot still shown must be hidden first, or
// its saved pixels are overwritten and lost. Frames that overlap have to be hidden in the reverse
// order of showing.
void show_frame(int16_t slot, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    saved_frame& f = ink->frames[slot];
    f = saved_frame{true, x1, y1, x2, y2};
    const uint8_t outer = highlight_colour();
    // On Hercules the inner ring is dark, so it sets off the lit outer one.
    const uint8_t inner = lib::state->video_mode == lib::mode_hgc ? 0 : outer;
    int n = 0;
    each_frame_pixel(f, [&](int x, int y, bool is_inner) {
        // Past the limit a pixel is neither saved nor drawn, so hide_frame can restore everything
        // that was drawn.
        if (n >= frame_pixels_most) return;
        f.under[n++] = get_device_pixel(x, y);
        put_device_pixel(x, y, is_inner ? inner : outer, false);
    });
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
}

// Does nothing for a slot that is not shown. The coordinates stay in the slot after `shown` is
// cleared, as the walk below needs them.
void hide_frame(int16_t slot) {
    saved_frame& f = ink->frames[slot];
    if (!f.shown) return;
    f.shown = false;
    // Backwards, so a pixel visited twice (a corner) gets its first colour back.
    struct spot {
        int16_t x, y;
    };
    // each_frame_pixel only runs forwards, so the positions are gathered first and then taken from
    // the end. The same order and limit as in show_frame make spots[i] belong to f.under[i].
    static spot spots[frame_pixels_most];
    int n = 0;
    each_frame_pixel(f, [&](int x, int y, bool) {
        if (n < frame_pixels_most) spots[n++] = {int16_t(x), int16_t(y)};
    });
    for (int i = n - 1; i >= 0; --i) put_device_pixel(spots[i].x, spots[i].y, f.under[i], false);
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
}

// A second call with the same corners restores the area, provided nothing was drawn there in
// between.
void invert_area(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Every colour bit of the display kind is flipped: EGA colour 12 becomes 3, CGA colour 2
    // becomes 1.
    const uint8_t all = lib::state->video_mode == lib::mode_ega ? 15 : lib::state->video_mode == lib::mode_cga ? 3 : 1;
    const int right = device_x(int16_t(x2 + 1)) - 1, bottom = device_y(int16_t(y2 + 1)) - 1;
    for (int y = device_y(y1); y <= bottom; ++y)
        for (int x = device_x(x1); x <= right; ++x) put_device_pixel(x, y, all, true);
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
}

// Buttons stand two to a row, each 20 by 23 pixels: button 5 is framed from (20, 46) to (39, 68).
void show_tool_frame(int16_t button) {
    const int16_t x = int16_t(20 * (button % 2)), y = int16_t(23 * (button / 2));
    show_frame(frame_tool, x, y, int16_t(x + 19), int16_t(y + 22));
}

// Paint cells are 17 pixels wide and touch: paint 3 is framed from column 95 to 111.
void show_paint_frame(int16_t paint_number) {
    const int16_t x = int16_t(44 + 17 * paint_number);
    show_frame(frame_paint, x, 185, int16_t(x + 16), 198);
}

// Reads ink->paint when called, so it has to be called again after the paint changes.
void show_swatch() {
    paint_rectangle(3, 187, 10, 196, uint8_t(ink->paint));
    lib::draw_mouth_button(mouth_x1, mouth_y1, mouth_x2, mouth_y2, device_x, device_y);
}

// Nothing is clipped: text wider than x1 to x2 sticks out on both sides. The text colours set here
// stay set afterwards.
void show_text_centred(int16_t x1, int16_t x2, int16_t y, const char* text) {
    const int n = int(std::strlen(text));
    lib::state->text_fg = 0;
    lib::state->text_bg = lib::state->video_mode == lib::mode_cga ? 3 : 15;
    if (lib::state->video_mode == lib::mode_hgc) {
        // Wide glyphs 16 device pixels apart, on whole bytes, dark on white.
        const int left = (device_x(x1) + device_x(int16_t(x2 + 1)) - 16 * n) / 2 & ~7;
        // The mode is shared with other text drawing, so it is put back after the last glyph.
        const int16_t mode = lib::state->hgc_text_mode;
        lib::state->hgc_text_mode = 4;
        for (int i = 0; i < n; ++i)
            lib::draw_glyph_hgc(int16_t(uint8_t(text[i])), int16_t(left + 16 * i), device_y(y));
        lib::state->hgc_text_mode = mode;
        return;
    }
    // The columns are inclusive, hence the + 1: ten characters between 0 and 319 start at (320 -
    // 80) / 2 = 120.
    const int left = (x1 + x2 + 1 - 8 * n) / 2;
    for (int i = 0; i < n; ++i) {
        if (lib::state->video_mode == lib::mode_ega) {
            lib::draw_glyph_ega(int16_t(uint8_t(text[i])), int16_t(left + 8 * i), y);
            lib::reset_ega_registers();
        } else {
            lib::draw_glyph_cga(int16_t(uint8_t(text[i])), int16_t(left + 8 * i), y);
        }
    }
}

// The flag pairs each draw with one erase, and drawn_x and drawn_y keep the place of the arrow on
// screen while pointer_x and pointer_y may move on.
void draw_own_pointer() {
    if (ink->pointer_drawn) return;
    ink->drawn_x = ink->pointer_x;
    ink->drawn_y = ink->pointer_y;
    lib::draw_arrow(ink->arrow, device_x(ink->drawn_x), device_y(ink->drawn_y));
    ink->pointer_drawn = true;
}

void erase_own_pointer() {
    if (!ink->pointer_drawn) return;
    lib::erase_arrow(ink->arrow);
    ink->pointer_drawn = false;
}

// For use before drawing where the pointer may be, with pointer_on afterwards. own_pointer must
// not change between the two, or one pointer is taken away and the other brought back.
void pointer_off() {
    if (ink->own_pointer)
        erase_own_pointer();
    else
        lib::hide_pointer();
}

void pointer_on() {
    if (ink->own_pointer)
        draw_own_pointer();
    else
        lib::show_pointer();
}

}  // namespace inkpot
