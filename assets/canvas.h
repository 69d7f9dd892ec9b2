// SPDX-License-Identifier: GPL-3.0-or-later
// An indexed-colour canvas at an adapter's own size, how the programs'
// logical 320x200 coordinates become device coordinates on each adapter, and
// the two shapes the program's icons are drawn with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

enum adapter { cga, ega, hgc };

struct canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

canvas make_canvas(int width, int height, uint8_t fill = 0);
void put_pixel(canvas& c, int x, int y, uint8_t colour);  // outside: nothing
uint8_t get_pixel(const canvas& c, int x, int y);         // outside: 0

// How logical coordinates become device coordinates.
// map_compass_hgc: x * 9 / 4; y * 7 / 4 down to row 160, the strip below
// squeezed to 17 / 10 so the 200 rows fit in 348.
enum mapping { map_logical, map_trace_hgc, map_orbit_hgc, map_compass_hgc };

struct view {
    mapping kind = map_logical;
    int dx(int x) const;  // device column where logical column x starts
    int dy(int y) const;  // device row where logical row y starts
};

// A rectangle of logical pixels (corners included): each logical pixel
// covers the device pixels from its own start to the next one's.
void box(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t colour);
// A filled ellipse, sampled at device pixels so it is round on every mapping.
void ellipse(canvas& c, const view& v, double cx, double cy, double rx, double ry, uint8_t colour);

}  // namespace art
