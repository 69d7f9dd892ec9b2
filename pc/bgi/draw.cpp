// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, rectangles, polylines and single pixels, relative to the viewport.
//
// Lines are clipped pixel by pixel, so a clipped line keeps exactly the pixels
// the whole line has inside the box. A line is always stepped from its left
// end (top end when it is steeper than 45 degrees), so both directions give
// the same pixels.
#include <algorithm>
#include <cstdlib>

#include "pc/bgi/state.h"

namespace bgi {

using namespace detail;

namespace {

// Pixels x1..x2 of row y inside the box.
void clipped_span(const clip_box& box, int y, int x1, int x2, int value, int op) {
    if (y < box.y1 || y > box.y2) return;
    draw_span(y, std::max(x1, box.x1), std::min(x2, box.x2), value, op);
}

void plot_line(int x1, int y1, int x2, int y2, int value, int op, const clip_box& box,
               int thickness) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int spread = thickness == thick_width ? 1 : 0;
    if (dx >= dy) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // Nothing to do when the whole line lies beyond one edge of the box.
        if (x2 < box.x1 || x1 > box.x2 || std::max(y1, y2) + spread < box.y1 ||
            std::min(y1, y2) - spread > box.y2)
            return;
        if (dy == 0) {
            // A level line is a span on each of its rows: a byte at a time.
            for (int o = -spread; o <= spread; ++o)
                clipped_span(box, y1 + o, x1, x2, value, op);
            return;
        }
        int step = y2 > y1 ? 1 : -1;
        long error = 2L * dy - dx;
        for (int x = x1, y = y1; x <= x2; ++x) {
            for (int o = -spread; o <= spread; ++o)
                if (box.contains(x, y + o)) write_pixel(x, y + o, value, op);
            if (error >= 0) {
                y += step;
                error -= 2L * dx;
            }
            error += 2L * dy;
        }
    } else {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (y2 < box.y1 || y1 > box.y2 || std::max(x1, x2) + spread < box.x1 ||
            std::min(x1, x2) - spread > box.x2)
            return;
        int step = x2 > x1 ? 1 : -1;
        long error = 2L * dx - dy;
        for (int y = y1, x = x1; y <= y2; ++y) {
            for (int o = -spread; o <= spread; ++o)
                if (box.contains(x + o, y)) write_pixel(x + o, y, value, op);
            if (error >= 0) {
                x += step;
                error -= 2L * dy;
            }
            error += 2L * dx;
        }
    }
}

void draw_line_absolute(int x1, int y1, int x2, int y2) {
    const graphics_state& s = state();
    plot_line(x1, y1, x2, y2, device_colour(s.colour), s.write_mode, drawing_box(), s.thickness);
}

}  // namespace

void line(int x1, int y1, int x2, int y2) {
    if (!drawable()) return;
    const graphics_state& s = state();
    draw_line_absolute(s.view_x1 + x1, s.view_y1 + y1, s.view_x1 + x2, s.view_y1 + y2);
}

void rectangle(int x1, int y1, int x2, int y2) {
    if (!drawable()) return;
    const graphics_state& s = state();
    int left = s.view_x1 + std::min(x1, x2), right = s.view_x1 + std::max(x1, x2);
    int top = s.view_y1 + std::min(y1, y2), bottom = s.view_y1 + std::max(y1, y2);
    // The frame is the outer box less the inner one, drawn row by row, so
    // every pixel is drawn once (an XOR frame drawn twice is gone again).
    int d = s.thickness == thick_width ? 1 : 0;
    int ox1 = left - d, ox2 = right + d, oy1 = top - d, oy2 = bottom + d;
    int ix1 = left + d + 1, ix2 = right - d - 1, iy1 = top + d + 1, iy2 = bottom - d - 1;
    bool hollow = ix1 <= ix2 && iy1 <= iy2;
    clip_box box = drawing_box();
    int value = device_colour(s.colour);
    for (int y = std::max(oy1, box.y1); y <= std::min(oy2, box.y2); ++y) {
        if (hollow && y >= iy1 && y <= iy2) {
            clipped_span(box, y, ox1, ix1 - 1, value, s.write_mode);
            clipped_span(box, y, ix2 + 1, ox2, value, s.write_mode);
        } else {
            clipped_span(box, y, ox1, ox2, value, s.write_mode);
        }
    }
}

void drawpoly(int n, const int* points) {
    if (!drawable() || !points) return;
    for (int k = 0; k + 1 < n; ++k)
        line(points[2 * k], points[2 * k + 1], points[2 * k + 2], points[2 * k + 3]);
}

void putpixel(int x, int y, int colour) {
    if (!drawable()) return;
    const graphics_state& s = state();
    int ax = s.view_x1 + x, ay = s.view_y1 + y;
    if (drawing_box().contains(ax, ay)) write_pixel(ax, ay, device_colour(colour), copy_put);
}

int getpixel(int x, int y) {
    if (!drawable()) return 0;
    const graphics_state& s = state();
    int ax = s.view_x1 + x, ay = s.view_y1 + y;
    // Reading is not clipped to the viewport: only the screen bounds it.
    return screen_box().contains(ax, ay) ? read_pixel(ax, ay) : 0;
}

}  // namespace bgi
