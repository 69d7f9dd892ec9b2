// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing layer of the disk builder: an indexed-colour canvas at an
// adapter's own size, and shapes and text placed in the programs' logical
// 320x200 coordinates, converted to the device the way each program converts
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

enum adapter { cga, ega, hgc };

// Pixel values 0..15 are colour numbers. Values from 16 on are Hercules
// textures: each resolves to 0 or 1 by the pixel's device position, so a
// monochrome picture can show shades as regular patterns.
enum texture : uint8_t {
    tex_sparse = 16,  // one lit pixel in eight: a light tint
    tex_half = 17,    // checkerboard
    tex_dense = 18,   // three lit in four
    tex_hlines = 19,  // every other row lit
    tex_vlines = 20,  // every other column pair lit
    tex_dots = 21,    // one lit pixel in sixteen: starry
};

struct canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

canvas make_canvas(int width, int height, uint8_t fill = 0);
uint8_t resolve_ink(uint8_t ink, int x, int y);
void put_pixel(canvas& c, int x, int y, uint8_t ink);
uint8_t get_pixel(const canvas& c, int x, int y);
// Device rectangle, corners included, clipped to the canvas.
void device_box(canvas& c, int x1, int y1, int x2, int y2, uint8_t ink);

// How logical coordinates become device coordinates.
// map_compass_hgc: x * 9 / 4; y * 7 / 4 down to row 160, the strip below
// squeezed to 17 / 10 so the 200 rows fit in 348.
enum mapping { map_logical, map_trace_hgc, map_orbit_hgc, map_compass_hgc };

struct view {
    mapping kind = map_logical;
    int dx(int x) const;  // device column where logical column x starts
    int dy(int y) const;  // device row where logical row y starts
};

// Logical shapes (corners included): each logical pixel covers the device
// pixels from its own start to the next one's.
void box(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t ink);
void frame(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t ink);
void line(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t ink);
void disc(canvas& c, const view& v, int cx, int cy, int r, uint8_t ink);
void ellipse(canvas& c, const view& v, double cx, double cy, double rx, double ry, uint8_t ink);
void ring(canvas& c, const view& v, double cx, double cy, double r_out, double r_in, uint8_t ink);
void triangle(canvas& c, const view& v, int x1, int y1, int x2, int y2, int x3, int y3,
              uint8_t ink);
// A polygon on logical points (not pixel corners: (0, 0) is the top left of
// pixel 0), filled by the even-odd rule at device resolution, so slanted and
// turned shapes keep their edges straight on every adapter.
struct point {
    double x, y;
};
void polygon(canvas& c, const view& v, const std::vector<point>& pts, uint8_t ink);

// A pressable button: face with a light top-left and a dark bottom-right edge,
// and a one-pixel outline.
struct button_inks {
    uint8_t outline, light, face, dark;
};
void button(canvas& c, const view& v, int x1, int y1, int x2, int y2, const button_inks& inks);
// The button without its outline: the face and its edges fill x1..x2, y1..y2.
void raised_face(canvas& c, const view& v, int x1, int y1, int x2, int y2, const button_inks& inks);

// Small text in the PC font at a logical position. On the 320x200 screens the
// 8x8 glyphs; on Hercules the 8x16 glyphs (rows 1..14) twice as wide, the way
// the programs write text there. bg < 0 leaves the background.
void pc_text(canvas& c, const view& v, int x, int y, const std::string& s, uint8_t fg, int bg = -1);
int pc_text_width(const std::string& s);  // logical width: 8 a character
// One glyph as the programs write it on Hercules: rows 1..14 of the 8x16
// glyph, every column doubled, its top left at device (x, y).
void wide_pc_glyph(canvas& c, int x, int y, unsigned char ch, uint8_t fg, int bg = -1);
// Centred in the logical box x1..x2 horizontally, at row y.
void pc_text_centred(canvas& c, const view& v, int x1, int x2, int y, const std::string& s,
                     uint8_t fg, int bg = -1);

// The large friendly font (a bold sans rendered through FreeType, one bit a
// pixel). A rendered glyph: rows of 0/1 with its own left edge at column 0.
struct glyph_bitmap {
    int width = 0, height = 0;  // bitmap size
    int top = 0;                // rows from the requested top line to the bitmap's first row
    std::vector<uint8_t> bits;
};
// Renders code point cp so that capitals stand cap_height device rows tall and
// the ink is at most max_width columns wide (narrowed when it would be wider).
glyph_bitmap big_glyph(uint32_t cp, int cap_height, int max_width, double stretch_x = 1.0);
// Draws text in the big font with its cap line at device row y, starting at
// device column x; returns the device width used.
int big_text(canvas& c, int x, int y, const std::string& s, int cap_height, uint8_t ink,
             double stretch_x = 1.0, int outline_ink = -1);
int big_text_width(const std::string& s, int cap_height, double stretch_x = 1.0);
// The glyph's set bits in one ink, its bitmap's left edge at device column x
// and the requested top line at device row y.
void put_glyph(canvas& c, const glyph_bitmap& g, int x, int y, uint8_t ink);

// Copies a rectangle of one canvas onto another (device coordinates).
void blit(canvas& dst, int dx, int dy, const canvas& src, int sx, int sy, int w, int h);

}  // namespace art
