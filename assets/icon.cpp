// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: drawn on a canvas four times larger than asked in a
// 64-unit design grid, then each 4x4 block averaged into one pixel, so the
// edges are smooth at every size.
#include "assets/icon.h"

#include <cmath>

#include "assets/art.h"
#include "assets/png_file.h"

namespace art {
namespace {

constexpr int fine = 4;       // canvas pixels per icon pixel
constexpr uint8_t clear = 0;  // no ink: transparent
uint8_t ink(int rgbi_index) { return uint8_t(rgbi_index + 1); }

// A filled 5-pointed star, centred at (cx, cy), point up.
void star(canvas& c, double cx, double cy, double r_out, double r_in, uint8_t colour) {
    double xs[10], ys[10];
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? r_in : r_out;
        xs[i] = cx + r * std::cos(a);
        ys[i] = cy + r * std::sin(a);
    }
    for (int y = int(cy - r_out) - 1; y <= int(cy + r_out) + 1; ++y)
        for (int x = int(cx - r_out) - 1; x <= int(cx + r_out) + 1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;  // even-odd crossings of a ray to the right
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((ys[i] > py) != (ys[j] > py) &&
                    px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
                    inside = !inside;
            if (inside) put_pixel(c, x, y, colour);
        }
}

}  // namespace

rgba_image draw_icon(int size) {
    const int n = size * fine;
    canvas c = make_canvas(n, n, clear);
    const double k = n / 64.0;
    const view v{map_logical};
    auto u = [&](double units) { return int(std::lround(units * k)); };
    // A rounded body of units (x1, y1)-(x2, y2), corners r.
    auto rounded = [&](double x1, double y1, double x2, double y2, double r, uint8_t colour) {
        box(c, v, u(x1 + r), u(y1), u(x2 - r) - 1, u(y2) - 1, colour);
        box(c, v, u(x1), u(y1 + r), u(x2) - 1, u(y2 - r) - 1, colour);
        for (double cx : {x1 + r, x2 - r})
            for (double cy : {y1 + r, y2 - r}) ellipse(c, v, cx * k, cy * k, r * k, r * k, colour);
    };

    // The diskette: a dark outline, a blue body lit at its top left.
    rounded(3, 3, 61, 61, 5, ink(0));
    rounded(5.5, 5.5, 58.5, 58.5, 3, ink(9));
    rounded(8, 8, 58.5, 58.5, 3, ink(1));
    // the cut corner at the top right, outlined like the rest
    for (int y = 0; y < u(20); ++y)
        for (int x = u(40); x < n; ++x) {
            const double d = (x + 0.5) / k - (y + 0.5) / k;
            if (d > 48)
                put_pixel(c, x, y, clear);
            else if (d > 45.5 && (y + 0.5) / k >= 3 && (x + 0.5) / k <= 61)
                put_pixel(c, x, y, ink(0));
        }
    // The metal shutter with its window.
    box(c, v, u(17), u(3), u(45) - 1, u(25) - 1, ink(0));
    box(c, v, u(19), u(3), u(43) - 1, u(23) - 1, ink(7));
    box(c, v, u(19), u(3), u(43) - 1, u(5) - 1, ink(15));
    box(c, v, u(34), u(7), u(40) - 1, u(20) - 1, ink(8));
    // The label: white, a red and a yellow stripe, and a big star.
    box(c, v, u(11), u(30), u(53) - 1, u(59) - 1, ink(0));
    box(c, v, u(13), u(32), u(51) - 1, u(59) - 1, ink(15));
    box(c, v, u(13), u(32), u(51) - 1, u(35) - 1, ink(12));
    box(c, v, u(13), u(35), u(51) - 1, u(37) - 1, ink(14));
    star(c, 32 * k, 48.5 * k, 11.5 * k, 5.2 * k, ink(0));
    star(c, 32 * k, 48.5 * k, 8.8 * k, 3.9 * k, ink(14));

    rgba_image out;
    out.width = out.height = size;
    out.pixels.assign(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, inked = 0;
            for (int sy = 0; sy < fine; ++sy)
                for (int sx = 0; sx < fine; ++sx) {
                    const uint8_t p = get_pixel(c, x * fine + sx, y * fine + sy);
                    if (p == clear) continue;
                    const rgb colour = rgbi(p - 1);
                    r += colour.r;
                    g += colour.g;
                    b += colour.b;
                    ++inked;
                }
            uint8_t* px = &out.pixels[(size_t(y) * size + x) * 4];
            if (!inked) continue;
            px[0] = uint8_t(r / inked);
            px[1] = uint8_t(g / inked);
            px[2] = uint8_t(b / inked);
            px[3] = uint8_t(255 * inked / (fine * fine));
        }
    return out;
}

bool write_png_rgba(const std::string& path, const rgba_image& image) {
    return write_png_file(path, image.width, image.height, true, image.pixels.data());
}

}  // namespace art
