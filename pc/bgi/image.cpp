// SPDX-License-Identifier: GPL-3.0-or-later
// Image size, get and put.
//
// An image is a 4-byte header (width - 1 and height - 1, 16-bit little-endian),
// the rows in whole bytes laid out as the screen's own rows (Hercules one bit a
// pixel, leftmost in bit 7; CGA two bits, leftmost in the top two bits; unused
// bits at a row's end are 0), then 2 bytes more.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/bgi/state.h"

namespace bgi {

using namespace detail;

namespace {

constexpr unsigned header_bytes = 4, trailer_bytes = 2, too_large = 0xFFFF;
// The same bound as a signed size, for sizes worked out in long.
constexpr long too_large_size = too_large;

long image_row_bytes(long width) { return (width * screen().bits + 7) / 8; }

// The image's size in bytes, which may be 64 KB or more.
long full_size(long width, long height) {
    return image_row_bytes(width) * height + header_bytes + trailer_bytes;
}

}  // namespace

unsigned imagesize(int x1, int y1, int x2, int y2) {
    graphics_state& s = state();
    if (!s.started) {
        s.result = gr_no_init;
        return 0;
    }
    long width = std::labs(static_cast<long>(x2) - x1) + 1;
    long height = std::labs(static_cast<long>(y2) - y1) + 1;
    if (s.kind == surface::planar) {
        long size = (width + 7) / 8 * 4 * height + header_bytes + trailer_bytes;
        return size >= too_large_size ? too_large : static_cast<unsigned>(size);
    }
    if (!drawable()) return 0;
    long size = full_size(width, height);
    return size >= too_large_size ? too_large : static_cast<unsigned>(size);
}

void getimage(int x1, int y1, int x2, int y2, void* image) {
    if (!drawable() || !image) return;
    graphics_state& s = state();
    const raster& r = screen();
    int left = s.view_x1 + std::min(x1, x2), right = s.view_x1 + std::max(x1, x2);
    int top = s.view_y1 + std::min(y1, y2), bottom = s.view_y1 + std::max(y1, y2);
    long width = right - left + 1, height = bottom - top + 1;
    if (full_size(width, height) >= too_large_size) {
        s.result = gr_error;
        return;
    }
    auto* out = static_cast<uint8_t*>(image);
    out[0] = static_cast<uint8_t>(width - 1);
    out[1] = static_cast<uint8_t>((width - 1) >> 8);
    out[2] = static_cast<uint8_t>(height - 1);
    out[3] = static_cast<uint8_t>((height - 1) >> 8);
    long row_bytes = image_row_bytes(width);
    uint8_t* rows = out + header_bytes;
    std::memset(rows, 0, static_cast<size_t>(row_bytes * height + trailer_bytes));
    // Pixels beyond the screen read as 0.
    int cx1 = std::max(left, 0), cx2 = std::min(right, r.width - 1);
    if (cx1 > cx2) return;
    int first = cx1 * r.bits / 8, last = (cx2 * r.bits + r.bits - 1) / 8;
    uint8_t bytes[90];
    for (int y = std::max(top, 0); y <= std::min(bottom, r.height - 1); ++y) {
        read_row_bytes(y, first, last, bytes);
        blit_bits(rows + (y - top) * row_bytes, static_cast<long>(cx1 - left) * r.bits, bytes,
                  last - first + 1, cx1 * r.bits - first * 8,
                  static_cast<long>(cx2 - cx1 + 1) * r.bits, copy_put);
    }
}

void putimage(int x, int y, const void* image, int operation) {
    if (!drawable() || !image) return;
    graphics_state& s = state();
    if (operation < copy_put || operation > not_put) {
        s.result = gr_error;
        return;
    }
    const raster& r = screen();
    const auto* in = static_cast<const uint8_t*>(image);
    long width = (in[0] | (in[1] << 8)) + 1L, height = (in[2] | (in[3] << 8)) + 1L;
    long row_bytes = image_row_bytes(width);
    const uint8_t* rows = in + header_bytes;
    clip_box box = drawing_box();
    long left = s.view_x1 + static_cast<long>(x), top = s.view_y1 + static_cast<long>(y);
    long cx1 = std::max<long>(left, box.x1), cx2 = std::min<long>(left + width - 1, box.x2);
    if (cx1 > cx2) return;
    int first = static_cast<int>(cx1 * r.bits / 8);
    int last = static_cast<int>((cx2 * r.bits + r.bits - 1) / 8);
    uint8_t bytes[90];
    long y1 = std::max<long>(top, box.y1), y2 = std::min<long>(top + height - 1, box.y2);
    for (long yy = y1; yy <= y2; ++yy) {
        int row = static_cast<int>(yy);
        read_row_bytes(row, first, last, bytes);
        blit_bits(bytes, cx1 * r.bits - first * 8, rows + (yy - top) * row_bytes, row_bytes,
                  (cx1 - left) * r.bits, (cx2 - cx1 + 1) * r.bits, operation);
        write_row_bytes(row, first, last, bytes);
    }
}

}  // namespace bgi
