// SPDX-License-Identifier: GPL-3.0-or-later
// Fill style and flood fill.
//
// The fill works on a copy of the screen's rows and marks the pixels it has
// reached in a map of its own, so a pattern that paints border-coloured pixels
// cannot mislead it; the pattern is laid on only when the area is known.
// Pending spans wait on an explicit stack in the work buffer. When that stack
// is full, spans are dropped and found again afterwards by scanning for
// unreached pixels next to reached ones, so even a pathological screen is
// filled whole without recursion or more memory.
#include <algorithm>
#include <cstring>

#include "pc/bgi/state.h"

namespace bgi {

using namespace detail;

namespace {

// The light cross-hatch, aligned to the screen's rows and columns.
constexpr uint8_t hatch_rows[4] = {0xFF, 0x88, 0x88, 0x88};

unsigned stack_limit = 0;

struct pending {
    int16_t y, x1, x2, dir;  // row to scan, the parent's span, the direction
};

class flood {
  public:
    flood(const clip_box& box, int border) : r_(screen()), box_(box), border_(border) {
        graphics_state& s = state();
        uint32_t map_bytes = static_cast<uint32_t>(r_.width * r_.height / 8);
        reached_ = s.work;
        std::memset(reached_, 0, map_bytes);
        stack_ = reinterpret_cast<pending*>(s.work + map_bytes);
        capacity_ = (s.work_bytes - map_bytes) / sizeof(pending);
        if (stack_limit) capacity_ = std::min(capacity_, stack_limit);
        for (int y = box_.y1; y <= box_.y2; ++y) read_row_bytes(y, 0, r_.row_bytes - 1, rows_[y]);
    }

    int pixel(int x, int y) const { return row_pixel(rows_[y], x, r_.bits); }

    void run(int x, int y) {
        seed(x, y);
        drain();
        while (overflowed_) {
            overflowed_ = false;
            for (int yy = box_.y1; yy <= box_.y2; ++yy)
                for (int xx = box_.x1; xx <= box_.x2; ++xx)
                    if (fillable(xx, yy) && touches_reached(xx, yy)) {
                        seed(xx, yy);
                        drain();
                    }
        }
    }

    // Lays the fill style over every reached pixel, a byte of the map (eight
    // pixels) at a time, and writes back the bytes of each row it changed.
    void paint(int style, int colour) {
        int map_row = r_.width / 8;
        for (int y = box_.y1; y <= box_.y2; ++y) {
            const uint8_t* map = reached_ + static_cast<long>(y) * map_row;
            uint8_t pattern = style == solid_fill   ? 0xFF
                              : style == hatch_fill ? hatch_rows[y & 3]
                                                    : 0;
            int first = -1, last = -1;
            for (int k = box_.x1 / 8; k <= box_.x2 / 8; ++k) {
                if (!map[k]) continue;
                if (r_.bits == 1) {
                    uint8_t value = colour ? pattern : 0;
                    rows_[y][k] = static_cast<uint8_t>((rows_[y][k] & ~map[k]) | (value & map[k]));
                } else {
                    // Eight pixels are two bytes of the 2-bit screen.
                    uint8_t colour_bits = static_cast<uint8_t>(colour * 0x55);
                    for (int half = 0; half < 2; ++half) {
                        uint8_t mask = spread(static_cast<uint8_t>(map[k] >> (4 - 4 * half)));
                        uint8_t value =
                            spread(static_cast<uint8_t>(pattern >> (4 - 4 * half))) & colour_bits;
                        uint8_t& b = rows_[y][2 * k + half];
                        b = static_cast<uint8_t>((b & ~mask) | (value & mask));
                    }
                }
                if (first < 0) first = k;
                last = k;
            }
            if (first < 0) continue;
            int per_map_byte = r_.bits;  // screen bytes for 8 pixels
            int b1 = first * per_map_byte, b2 = last * per_map_byte + per_map_byte - 1;
            write_row_bytes(y, b1, b2, rows_[y] + b1);
        }
    }

  private:
    // Each bit of a nibble doubled: the 2-bit mask of four pixels.
    static uint8_t spread(uint8_t nibble) {
        uint8_t out = 0;
        for (int i = 0; i < 4; ++i)
            if (nibble & (8 >> i)) out = static_cast<uint8_t>(out | (0xC0 >> (2 * i)));
        return out;
    }
    // The map has the screen's own order: one row of width / 8 bytes per
    // screen row, the leftmost pixel in bit 7.
    bool is_reached(int x, int y) const {
        long i = static_cast<long>(y) * r_.width + x;
        return (reached_[i >> 3] >> (7 - (i & 7))) & 1;
    }
    void mark(int y, int x1, int x2) {
        uint8_t* map = reached_ + static_cast<long>(y) * (r_.width / 8);
        int k1 = x1 / 8, k2 = x2 / 8;
        uint8_t head = static_cast<uint8_t>(0xFF >> (x1 & 7));
        uint8_t tail = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
        if (k1 == k2) {
            map[k1] = static_cast<uint8_t>(map[k1] | (head & tail));
            return;
        }
        map[k1] = static_cast<uint8_t>(map[k1] | head);
        for (int k = k1 + 1; k < k2; ++k) map[k] = 0xFF;
        map[k2] = static_cast<uint8_t>(map[k2] | tail);
    }
    bool fillable(int x, int y) const {
        return box_.contains(x, y) && !is_reached(x, y) && pixel(x, y) != border_;
    }
    bool touches_reached(int x, int y) const {
        return (x > box_.x1 && is_reached(x - 1, y)) || (x < box_.x2 && is_reached(x + 1, y)) ||
               (y > box_.y1 && is_reached(x, y - 1)) || (y < box_.y2 && is_reached(x, y + 1));
    }
    void push(int y, int x1, int x2, int dir) {
        if (y < box_.y1 || y > box_.y2) return;
        if (top_ == capacity_) {
            overflowed_ = true;
            return;
        }
        stack_[top_++] = {static_cast<int16_t>(y), static_cast<int16_t>(x1),
                          static_cast<int16_t>(x2), static_cast<int16_t>(dir)};
    }
    // Whether all eight pixels of map byte k (screen pixels 8k..8k+7) of row
    // y lie in the box, are not reached and are not of the border colour.
    bool byte_fillable(int k, int y) const {
        if (8 * k < box_.x1 || 8 * k + 7 > box_.x2) return false;
        if (reached_[static_cast<long>(y) * (r_.width / 8) + k]) return false;
        if (border_ < 0 || border_ >= (1 << r_.bits)) return true;  // no pixel has it
        if (r_.bits == 1) return rows_[y][k] == (border_ ? 0x00 : 0xFF);
        // Two bytes of four 2-bit pixels: no pixel equal to the border.
        const unsigned border_bits = static_cast<unsigned>(border_) * 0x55u;
        for (int half = 0; half < 2; ++half) {
            const unsigned differ = rows_[y][2 * k + half] ^ border_bits;
            if (((differ | differ >> 1) & 0x55u) != 0x55u) return false;
        }
        return true;
    }
    // The run of fillable pixels through (x, y), marked as reached: whole
    // bytes of eight pixels at a time where it can.
    void span(int x, int y, int& left, int& right) {
        left = right = x;
        for (;;) {
            if ((left & 7) == 0 && left >= 8 && byte_fillable(left / 8 - 1, y))
                left -= 8;
            else if (fillable(left - 1, y))
                --left;
            else
                break;
        }
        for (;;) {
            if (((right + 1) & 7) == 0 && byte_fillable((right + 1) / 8, y))
                right += 8;
            else if (fillable(right + 1, y))
                ++right;
            else
                break;
        }
        mark(y, left, right);
    }
    void seed(int x, int y) {
        int left, right;
        span(x, y, left, right);
        push(y + 1, left, right, 1);
        push(y - 1, left, right, -1);
    }
    void drain() {
        while (top_ > 0) {
            pending p = stack_[--top_];
            int x = p.x1;
            while (x <= p.x2) {
                if (!fillable(x, p.y)) {
                    ++x;
                    continue;
                }
                int left, right;
                span(x, p.y, left, right);
                push(p.y + p.dir, left, right, p.dir);
                // Where the run reaches past its parent, the row behind it
                // may open up too.
                if (left < p.x1) push(p.y - p.dir, left, p.x1 - 1, -p.dir);
                if (right > p.x2) push(p.y - p.dir, p.x2 + 1, right, -p.dir);
                x = right + 2;  // right + 1 is not fillable
            }
        }
    }

    const raster& r_;
    clip_box box_;
    int border_;
    uint8_t* reached_ = nullptr;
    pending* stack_ = nullptr;
    unsigned capacity_ = 0, top_ = 0;
    bool overflowed_ = false;
    static uint8_t rows_[348][90];
};

uint8_t flood::rows_[348][90];

}  // namespace

void detail::set_fill_stack_limit(unsigned entries) { stack_limit = entries; }

void setfillstyle(int pattern, int colour) {
    graphics_state& s = state();
    if (pattern != empty_fill && pattern != solid_fill && pattern != hatch_fill) {
        s.result = gr_error;
        return;
    }
    s.fill_style = pattern;
    s.fill_colour = colour;
}

void floodfill(int x, int y, int border) {
    if (!drawable()) return;
    graphics_state& s = state();
    if (!s.work) return;
    clip_box box = drawing_box();
    int ax = s.view_x1 + x, ay = s.view_y1 + y;
    if (!box.contains(ax, ay)) return;
    flood f(box, device_colour(border));
    if (f.pixel(ax, ay) == device_colour(border)) return;
    f.run(ax, ay);
    f.paint(s.fill_style, device_colour(s.fill_colour));
}

}  // namespace bgi
