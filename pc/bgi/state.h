// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's own state and the raster routines its pieces share.
// Only pc/bgi/*.cpp and the library's own tests include this.
#pragma once

#include <cstdint>

#include "pc/bgi/graphics_library.h"

namespace bgi::detail {

// What the library draws on.
enum class surface { none, cga, herc, planar };

struct clip_box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // absolute, edges included
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
clip_box intersect(const clip_box& a, const clip_box& b);

// The CGA's colour-select register: the mode's palette at high intensity,
// the background colour in the low four bits.
constexpr uint16_t cga_colour_select = 0x3D9;
inline uint8_t cga_palette_bits(int mode) { return mode == cga_c0 ? 0x10 : 0x30; }

struct graphics_state {
    bool started = false;
    int result = gr_ok;
    int driver = 0, mode = 0;
    int found_mode = 3;  // BIOS mode at the first start, back at close
    surface kind = surface::none;
    int max_x = 0, max_y = 0;

    int view_x1 = 0, view_y1 = 0, view_x2 = 0, view_y2 = 0;
    bool view_clip = true;

    int colour = 0;
    int background = 0;
    int line_style = solid_line;
    unsigned line_pattern = 0xFFFF;
    int thickness = norm_width;
    int write_mode = copy_put;
    int fill_style = solid_fill;
    int fill_colour = 0;
    text_settings text{0, horiz_dir, 1, left_text, top_text};

    // The work buffer from the DOS arena: the fill's map of reached pixels,
    // then its stack of pending spans.
    uint8_t* work = nullptr;
    uint32_t work_bytes = 0;
};

graphics_state& state();

// ---- geometry of the screen in force ----------------------------------------

struct raster {
    uint32_t base = 0;  // physical address of the page
    int width = 0, height = 0;
    int bits = 0;  // bits a pixel
    int row_bytes = 0;
    int max_colour = 0;
};
// The raster of the current surface (width 0 when nothing can be drawn).
const raster& screen();
uint32_t row_address(int y);

// True when the library is started on a surface it draws on; otherwise sets
// the result to -1 (not started) and gives false.
bool drawable();

// The pixels later drawing may touch: the viewport when clipping is on, else
// the whole screen (always cut to the screen).
clip_box drawing_box();
clip_box screen_box();
clip_box viewport_box();

int device_colour(int colour);

// ---- pixels and rows ---------------------------------------------------------

int read_pixel(int x, int y);                       // absolute, on the screen
void write_pixel(int x, int y, int value, int op);  // op copy_put or xor_put
// Screen bytes first..last of row y, between video memory and host memory.
void read_row_bytes(int y, int first, int last, uint8_t* bytes);
void write_row_bytes(int y, int first, int last, const uint8_t* bytes);

// Pixel `x` of a row in host memory laid out as the screen's rows.
inline int row_pixel(const uint8_t* row, int x, int bits) {
    int bit = x * bits;
    return (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1 << bits) - 1);
}
inline void set_row_pixel(uint8_t* row, int x, int bits, int value) {
    int bit = x * bits;
    int shift = 8 - bits - (bit & 7);
    uint8_t mask = static_cast<uint8_t>(((1 << bits) - 1) << shift);
    row[bit >> 3] = static_cast<uint8_t>((row[bit >> 3] & ~mask) | ((value << shift) & mask));
}

// Combines `count` bits of `source` (a row of `source_bytes` bytes, from bit
// `source_bit`) into `target` from bit `target_bit`, most significant bit
// first, with a put operation. Source bits outside the row count as 0.
void blit_bits(uint8_t* target, long target_bit, const uint8_t* source, long source_bytes,
               long source_bit, long count, int operation);

// Draws pixels x1..x2 of screen row y (absolute, already clipped) in `value`
// with copy or XOR.
void draw_span(int y, int x1, int x2, int value, int op);

// Caps the fill's stack of pending spans below what the work buffer holds
// (0: no cap), so that the way a fill recovers from a full stack can be tried.
void set_fill_stack_limit(unsigned entries);
}  // namespace bgi::detail
