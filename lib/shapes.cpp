// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles, polylines, Cohen-Sutherland clipping and the span flood fills.
#include "lib/shapes.h"

#include <algorithm>

#include "lib/ega_ports.h"
#include "lib/graphics.h"
#include "lib/video.h"

namespace lib {

void set_drawing_colour(int16_t colour) {
    if (state->video_mode == mode_ega)
        state->ega_colour = colour;
    else
        graphics_set_colour(colour);
}

void ega_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t raster_op) {
    // Each frame pixel written once, so XOR twice takes the frame away again.
    ega_line(x1, y1, x2, y1, colour, raster_op);
    ega_line(x2, int16_t(y1 + 1), x2, int16_t(y2 - 1), colour, raster_op);
    ega_line(x2, y2, x1, y2, colour, raster_op);
    ega_line(x1, int16_t(y2 - 1), x1, int16_t(y1 + 1), colour, raster_op);
}

void ega_filled_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                          int16_t raster_op) {
    for (int i = 0; i <= y2 - y1; ++i)
        ega_line(x1, int16_t(y1 + i), x2, int16_t(y1 + i), colour, raster_op);
}

void frame_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                     int16_t raster_op) {
    if (state->video_mode == mode_ega) {
        ega_rectangle(x1, y1, x2, y2, colour, raster_op);
    } else if (state->video_mode == mode_cga) {
        // The CGA frame sits one row higher than the EGA one.
        const int16_t t = int16_t(y1 - 1), b = int16_t(y2 - 1);
        graphics_set_colour(colour > 3 ? 0 : colour);
        graphics_line(x1, t, x2, t);
        graphics_line(x2, int16_t(t + 1), x2, int16_t(b - 1));
        graphics_line(x2, b, x1, b);
        graphics_line(x1, int16_t(b - 1), x1, int16_t(t + 1));
    }
}

void draw_polyline(int16_t n, const int16_t* points) {
    if (state->video_mode != mode_ega) {
        graphics_polyline(n, points);
        return;
    }
    for (int k = 0; k + 1 < n; ++k) {
        int16_t x1 = points[2 * k], y1 = points[2 * k + 1];
        int16_t x2 = points[2 * k + 2], y2 = points[2 * k + 3];
        // A rejected line keeps ends outside the screen, and the EGA line
        // would wrap a negative x onto the row above.
        if (clip_line(x1, y1, x2, y2)) ega_line(x1, y1, x2, y2, state->ega_colour, ega_replace);
    }
}

void set_clip_rectangle(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
    state->clip_xmin = xmin;
    state->clip_ymin = ymin;
    state->clip_xmax = xmax;
    state->clip_ymax = ymax;
}

namespace {

int outcode(int x, int y) {
    int code = 0;
    if (x < state->clip_xmin) code |= 1;
    if (y < state->clip_ymin) code |= 2;
    if (x > state->clip_xmax) code |= 4;
    if (y > state->clip_ymax) code |= 8;
    return code;
}

// a + (edge - b) * (c - d) / (e - f) as the 32-bit signed arithmetic gives it,
// truncated toward zero.
int16_t moved(int a, int edge, int b, int c, int d, int e, int f) {
    const int64_t product = int64_t(edge - b) * int64_t(c - d);
    return int16_t(a + int32_t(product / (e - f)));
}

}  // namespace

bool clip_line(int16_t& x1_ref, int16_t& y1_ref, int16_t& x2_ref, int16_t& y2_ref) {
    int x1 = x1_ref, y1 = y1_ref, x2 = x2_ref, y2 = y2_ref;
    int c1 = outcode(x1, y1), c2 = outcode(x2, y2);
    bool swapped = false;
    while ((c1 | c2) != 0 && (c1 & c2) == 0) {
        if (c1 == 0) {
            int t = x1;
            x1 = x2;
            x2 = t;
            t = y1;
            y1 = y2;
            y2 = t;
            t = c1;
            c1 = c2;
            c2 = t;
            swapped = !swapped;
        }
        if (c1 & 1) {
            y1 = moved(y1, state->clip_xmin, x1, y2, y1, x2, x1);
            x1 = state->clip_xmin;
        } else if (c1 & 2) {
            x1 = moved(x1, state->clip_ymin, y1, x2, x1, y2, y1);
            y1 = state->clip_ymin;
        } else if (c1 & 4) {
            y1 = moved(y1, state->clip_xmax, x1, y2, y1, x2, x1);
            x1 = state->clip_xmax;
        } else {
            x1 = moved(x1, state->clip_ymax, y1, x2, x1, y2, y1);
            y1 = state->clip_ymax;
        }
        c1 = outcode(x1, y1);
    }
    // The first end given stays the first end returned.
    if (swapped) {
        x1_ref = int16_t(x2);
        y1_ref = int16_t(y2);
        x2_ref = int16_t(x1);
        y2_ref = int16_t(y1);
    } else {
        x1_ref = int16_t(x1);
        y1_ref = int16_t(y1);
        x2_ref = int16_t(x2);
        y2_ref = int16_t(y2);
    }
    return (c1 | c2) == 0;
}

namespace {

// The fill visits spans in the order of the recursive span fill (each span
// fills onward, then the overhangs back toward its parent), kept on a stack of
// its own so that no chain of spans can exhaust the program's stack.
constexpr int16_t screen_right = 319, screen_bottom = 199;

enum fill_phase : uint8_t { onward, back_left, back_right };

struct span_frame {
    int16_t y, dir, parent_left, parent_right, left, right, i;
    fill_phase phase;
};

// Every pending span holds at least one painted pixel, so a screen's worth of
// frames is always enough.
constexpr int max_spans = 320 * 200;
span_frame span_stack[max_spans];

// Which pixels of each screen row still have the seed's colour, a bit per
// pixel (0x80 the leftmost of a byte): read from the screen a row at a time,
// so the fill tests a pixel without asking the card, and read again where a
// span was painted.
constexpr int row_bytes = (screen_right + 1) / 8;
uint8_t seed_rows[screen_bottom + 1][row_bytes];

struct fill_device {
    // Reads the seed bits of bytes first..last of row y into seed_rows.
    void (*read_row)(int16_t y, int first, int last);
    void (*span)(int16_t x1, int16_t y, int16_t x2);
};

bool is_seed(int16_t x, int16_t y) { return seed_rows[y][x >> 3] & (0x80 >> (x & 7)); }

// Read mode 1 gives a bit for each of a byte's eight pixels that has the
// colour compare's colour.
void ega_read_row(int16_t y, int first, int last) {
    graphics_controller(gc_colour_compare, uint8_t(state->fill_seed));
    graphics_controller(gc_colour_dont_care, 0x0F);
    graphics_controller(gc_mode, 0x08);
    pc::read_block(ega_address(y * ega_row_bytes + first), &seed_rows[y][first],
                   size_t(last - first + 1));
    graphics_controller(gc_mode, 0);
}

// The four pixels of a byte of two bits each that have the seed's colour,
// as the high four bits of the result.
uint8_t seed_pixels(uint8_t pixels) {
    const unsigned differ = unsigned(pixels ^ (state->fill_seed * 0x55));
    const unsigned same = ~(differ | differ >> 1) & 0x55;  // bits 6, 4, 2, 0
    return uint8_t((same & 0x40) << 1 | (same & 0x10) << 2 | (same & 0x04) << 3 |
                   (same & 0x01) << 4);
}

// The library's image of the row's pixels: two bits a pixel.
void library_read_row(int16_t y, int first, int last) {
    constexpr int header = 4;
    uint8_t image[header + row_bytes * 2 + 8];
    graphics_get_image(int16_t(first * 8), y, int16_t(last * 8 + 7), y, image);
    const uint8_t* pixels = image + header;
    for (int b = first; b <= last; ++b, pixels += 2)
        seed_rows[y][b] = uint8_t(seed_pixels(pixels[0]) | seed_pixels(pixels[1]) >> 4);
}

void ega_span(int16_t x1, int16_t y, int16_t x2) {
    ega_line(x1, y, x2, y, state->fill_colour, ega_replace);
}
void library_span(int16_t x1, int16_t y, int16_t x2) { graphics_line(x1, y, x2, y); }

// Finds, clips and paints the span through (x, y); returns its frame.
span_frame paint_span(const fill_device& device, int16_t x, int16_t y, int16_t dir,
                      int16_t parent_left, int16_t parent_right) {
    int16_t left = x, right = x;
    while (left > 0 && is_seed(int16_t(left - 1), y)) --left;
    while (right < screen_right && is_seed(int16_t(right + 1), y)) ++right;
    // A span that clipping rejects is painted as clipping left it all the
    // same: the fill's spans, and so what it covers, depend on it.
    int16_t y1 = y, y2 = y;
    clip_line(left, y1, right, y2);
    device.span(left, y, right);
    // What the painting changed, as the screen now has it.
    const int16_t low = std::clamp<int16_t>(std::min(left, right), 0, screen_right);
    const int16_t high = std::clamp<int16_t>(std::max(left, right), 0, screen_right);
    device.read_row(y, low >> 3, high >> 3);
    return {y, dir, parent_left, parent_right, left, right, left, onward};
}

void span_fill(const fill_device& device, int16_t x, int16_t y) {
    for (int16_t row = 0; row <= screen_bottom; ++row) device.read_row(row, 0, row_bytes - 1);
    int depth = 0;
    span_stack[depth++] = paint_span(device, x, y, 1, x, x);
    while (depth > 0) {
        span_frame& f = span_stack[depth - 1];
        int16_t row = 0, dir = 0;
        if (f.phase == onward) {
            row = int16_t(f.y + f.dir);
            if (f.i > f.right || row < 0 || row > screen_bottom) {
                f.phase = back_left;
                f.i = f.left;
                continue;
            }
            dir = f.dir;
        } else {
            row = int16_t(f.y - f.dir);
            const bool done = f.phase == back_left ? f.i >= f.parent_left : f.i > f.right;
            if (done || row < 0 || row > screen_bottom) {
                if (f.phase == back_left) {
                    f.phase = back_right;
                    f.i = int16_t(f.parent_right + 1);
                    continue;
                }
                // The span is finished: its parent goes on after its right end.
                const int16_t right = f.right;
                --depth;
                if (depth > 0) span_stack[depth - 1].i = int16_t(right + 1);
                continue;
            }
            dir = int16_t(-f.dir);
        }
        if (!is_seed(f.i, row)) {
            ++f.i;
            continue;
        }
        if (depth == max_spans) return;  // cannot happen while every span paints
        span_stack[depth] = paint_span(device, f.i, row, dir, f.left, f.right);
        ++depth;
    }
}

}  // namespace

void ega_fill(int16_t x, int16_t y, int16_t colour) {
    state->fill_seed = ega_get_pixel(x, y);
    if (colour == state->fill_seed) return;
    ega_put_pixel(x, y, colour, ega_replace);
    state->fill_colour = colour;
    span_fill({ega_read_row, ega_span}, x, y);
    graphics_controller(gc_colour_compare, 0);
}

void cga_fill(int16_t x, int16_t y, int16_t colour) {
    state->fill_seed = graphics_get_pixel(x, y);
    if (colour == state->fill_seed) return;
    graphics_put_pixel(x, y, colour);
    // Spans drawn in the seed colour would never end the fill.
    if (graphics_colour() == state->fill_seed) return;
    span_fill({library_read_row, library_span}, x, y);
}

}  // namespace lib
