// SPDX-License-Identifier: GPL-3.0-or-later
// The indexed canvas and the logical-to-device mappings of the programs.
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Pixels are stored one byte each, row after row, and shapes given in logical coordinates are
// filled into them. box takes its edges from the integer starts that view returns, while ellipse
// works backwards from device pixels with scale factors of its own, so a changed ratio in dx or dy
// must be carried over there. Whatever falls outside the canvas is dropped, so shapes may overlap
// its edges.
canvas make_canvas(int width, int height, uint8_t fill) {
    canvas c;
    c.width = width;
    c.height = height;
    c.pixels.assign(size_t(width) * height, fill);
    return c;
}

void put_pixel(canvas& c, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    c.pixels[size_t(y) * c.width + x] = colour;
}

uint8_t get_pixel(const canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return 0;
    return c.pixels[size_t(y) * c.width + x];
}

int view::dx(int x) const {
    switch (kind) {
        case map_trace_hgc: return x * 72 / 32;
        case map_orbit_hgc: return x * 2;
        // Integer division makes column widths uneven: columns 0 to 4 start at 0, 2, 4, 6 and 9.
        case map_compass_hgc: return x * 9 / 4;
        default: return x;
    }
}

int view::dy(int y) const {
    switch (kind) {
        case map_logical: return y;
        // Both branches give 280 at row 160, so the strips join without a gap; row 200 gives 280 +
        // 68 = 348.
        case map_compass_hgc: return y <= 160 ? y * 7 / 4 : 280 + (y - 160) * 17 / 10;
        default: return y * 87 / 50;
    }
}

void box(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Ending just before the next logical pixel's start lets neighbouring boxes meet without gap
    // or overlap. The clamped bounds keep the unchecked write inside the canvas.
    for (int y = std::max(v.dy(y1), 0); y <= std::min(v.dy(y2 + 1) - 1, c.height - 1); ++y)
        for (int x = std::max(v.dx(x1), 0); x <= std::min(v.dx(x2 + 1) - 1, c.width - 1); ++x)
            c.pixels[size_t(y) * c.width + x] = colour;
}

void ellipse(canvas& c, const view& v, double cx, double cy, double rx, double ry, uint8_t colour) {
    // A device pixel belongs when its centre, taken back to logical
    // coordinates, lies inside.
    const double sx = v.kind == map_trace_hgc     ? 72.0 / 32.0
                      : v.kind == map_orbit_hgc   ? 2.0
                      : v.kind == map_compass_hgc ? 9.0 / 4.0
                                                  : 1.0;
    const double sy = v.kind == map_logical ? 1.0 : v.kind == map_compass_hgc ? 7.0 / 4.0 : 87.0 / 50.0;
    // One logical unit of slack on each side keeps rounding from cutting the rim; put_pixel
    // discards what lies off the canvas.
    const int x1 = int(std::floor((cx - rx - 1) * sx)), x2 = int(std::ceil((cx + rx + 1) * sx));
    const int y1 = int(std::floor((cy - ry - 1) * sy)), y2 = int(std::ceil((cy + ry + 1) * sy));
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const double a = ((x + 0.5) / sx - cx) / rx, b = ((y + 0.5) / sy - cy) / ry;
            if (a * a + b * b <= 1.0) put_pixel(c, x, y, colour);
        }
}

}  // namespace art
