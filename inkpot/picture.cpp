// SPDX-License-Identifier: GPL-3.0-or-later
// The painting operations on the picture of paint numbers. The fill keeps its
// own bounded stack of seeds; should it ever fill up, a sweep over the
// picture picks up what the seeds could not reach, so no area is left half
// filled.
#include "inkpot/picture.h"

#include <cmath>
#include <cstdlib>

namespace inkpot {

namespace {

inline bool inside(int x, int y) {
    return x >= 0 && y >= 0 && x < picture_width && y < picture_height;
}

inline uint8_t& at(uint8_t* picture, int x, int y) { return picture[y * picture_width + x]; }

// Not a paint: the pixels a fill has taken, until it ends.
constexpr uint8_t filling = 0xFF;

struct seed {
    int16_t x, y;
};
constexpr int seed_capacity = 2048;

struct seed_stack {
    seed seeds[seed_capacity];
    int count = 0;
    bool overflowed = false;
    void push(int x, int y) {
        if (count == seed_capacity) {
            overflowed = true;
            return;
        }
        seeds[count++] = {int16_t(x), int16_t(y)};
    }
};

// Fills from every seed on the stack: each seed's run of `old` along its row,
// and a seed for each run of `old` touching it above and below.
void fill_from_seeds(uint8_t* picture, seed_stack& stack, uint8_t old, area& changed) {
    while (stack.count > 0) {
        const seed s = stack.seeds[--stack.count];
        if (at(picture, s.x, s.y) != old) continue;
        int left = s.x, right = s.x;
        while (left > 0 && at(picture, left - 1, s.y) == old) --left;
        while (right < picture_width - 1 && at(picture, right + 1, s.y) == old) ++right;
        for (int x = left; x <= right; ++x) at(picture, x, s.y) = filling;
        grow(changed, left, s.y, right, s.y);
        for (int dy = -1; dy <= 1; dy += 2) {
            const int y = s.y + dy;
            if (y < 0 || y >= picture_height) continue;
            bool in_run = false;
            for (int x = left; x <= right; ++x) {
                const bool fillable = at(picture, x, y) == old;
                if (fillable && !in_run) stack.push(x, y);
                in_run = fillable;
            }
        }
    }
}

}  // namespace

void grow(area& a, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > picture_width - 1) x2 = picture_width - 1;
    if (y2 > picture_height - 1) y2 = picture_height - 1;
    if (x1 > x2 || y1 > y2) return;
    if (x1 < a.x1) a.x1 = int16_t(x1);
    if (y1 < a.y1) a.y1 = int16_t(y1);
    if (x2 > a.x2) a.x2 = int16_t(x2);
    if (y2 > a.y2) a.y2 = int16_t(y2);
}

bool is_empty(const area& a) { return a.x1 > a.x2 || a.y1 > a.y2; }

void put_dot(uint8_t* picture, int x, int y, uint8_t paint, area& changed) {
    if (!inside(x, y)) return;
    at(picture, x, y) = paint;
    grow(changed, x, y, x, y);
}

void put_dab(uint8_t* picture, int x, int y, int size, bool square, uint8_t paint, area& changed) {
    const int left = x - size / 2, top = y - size / 2;
    const double r = size / 2.0;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const double dx = i + 0.5 - r, dy = j + 0.5 - r;
            if (!square && size > 2 && dx * dx + dy * dy > r * r + 0.5) continue;
            if (inside(left + i, top + j)) at(picture, left + i, top + j) = paint;
        }
    grow(changed, left, top, left + size - 1, top + size - 1);
}

// Bresenham's line, one call of `plot` a point.
template <class plot_fn>
static void walk_line(int x1, int y1, int x2, int y2, plot_fn plot) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void dab_line(uint8_t* picture, int x1, int y1, int x2, int y2, int size, bool square,
              uint8_t paint, area& changed) {
    walk_line(x1, y1, x2, y2,
              [&](int x, int y) { put_dab(picture, x, y, size, square, paint, changed); });
}

void draw_line(uint8_t* picture, int x1, int y1, int x2, int y2, uint8_t paint, area& changed,
               int pen) {
    const int back = (pen - 1) / 2;
    walk_line(x1, y1, x2, y2, [&](int x, int y) {
        for (int j = 0; j < pen; ++j)
            for (int i = 0; i < pen; ++i) put_dot(picture, x - back + i, y - back + j, paint, changed);
    });
}

void draw_box(uint8_t* picture, int x1, int y1, int x2, int y2, bool filled, uint8_t paint,
              area& changed, int pen) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) {
        const bool edge_row = y < y1 + pen || y > y2 - pen;
        for (int x = x1; x <= x2; ++x) {
            if (!filled && !edge_row && x >= x1 + pen && x <= x2 - pen) {
                x = x2 - pen;  // on to the right edge
                continue;
            }
            if (inside(x, y)) at(picture, x, y) = paint;
        }
    }
    grow(changed, x1, y1, x2, y2);
}

void draw_ring(uint8_t* picture, int cx, int cy, int rx, int ry, bool filled, uint8_t paint,
               area& changed, int pen) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A pixel is in the ellipse when its offset, measured against radii half a
    // pixel longer, lies within the unit circle; the outline is the pixels of
    // the ellipse with a 4-neighbour outside it, up to `pen` pixels away.
    const double ax = rx + 0.5, ay = ry + 0.5;
    auto in = [&](int dx, int dy) {
        const double u = dx / ax, v = dy / ay;
        return u * u + v * v <= 1.0;
    };
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
            if (!in(dx, dy)) continue;
            if (!filled && in(dx - pen, dy) && in(dx + pen, dy) && in(dx, dy - pen) &&
                in(dx, dy + pen))
                continue;
            if (inside(cx + dx, cy + dy)) at(picture, cx + dx, cy + dy) = paint;
        }
    grow(changed, cx - rx, cy - ry, cx + rx, cy + ry);
}

bool fill_area(uint8_t* picture, int x, int y, uint8_t paint, area& changed) {
    if (!inside(x, y)) return false;
    const uint8_t old = at(picture, x, y);
    if (old == paint) return false;
    static seed_stack stack;  // 8 KB: kept off the machine's stack
    stack = seed_stack{};
    area filled;
    stack.push(x, y);
    fill_from_seeds(picture, stack, old, filled);
    while (stack.overflowed) {
        // Seeds were dropped: every pixel of the old paint beside a filled one
        // starts again, until a sweep finds none.
        stack.overflowed = false;
        for (int row = 0; row < picture_height; ++row)
            for (int col = 0; col < picture_width; ++col) {
                if (at(picture, col, row) != old) continue;
                const bool beside = (col > 0 && at(picture, col - 1, row) == filling) ||
                                    (col < picture_width - 1 && at(picture, col + 1, row) == filling) ||
                                    (row > 0 && at(picture, col, row - 1) == filling) ||
                                    (row < picture_height - 1 && at(picture, col, row + 1) == filling);
                if (beside) {
                    stack.push(col, row);
                    fill_from_seeds(picture, stack, old, filled);
                }
            }
    }
    for (int row = filled.y1; row <= filled.y2; ++row)
        for (int col = filled.x1; col <= filled.x2; ++col)
            if (at(picture, col, row) == filling) at(picture, col, row) = paint;
    grow(changed, filled.x1, filled.y1, filled.x2, filled.y2);
    return true;
}

void put_stamp(uint8_t* picture, const uint8_t* sheet, int n, int x, int y, area& changed) {
    const int left = x - sheet_cell / 2, top = y - sheet_cell / 2;
    for (int j = 0; j < sheet_cell; ++j)
        for (int i = 0; i < sheet_cell; ++i) {
            const uint8_t v = sheet[j * sheet_width + n * sheet_cell + i];
            if (v != 0 && inside(left + i, top + j)) at(picture, left + i, top + j) = uint8_t(v - 1);
        }
    grow(changed, left, top, left + sheet_cell - 1, top + sheet_cell - 1);
}

}  // namespace inkpot
