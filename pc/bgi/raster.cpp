// SPDX-License-Identifier: GPL-3.0-or-later
// Screen geometry and the pixel and row access that every drawing operation
// goes through: CGA 320x200 in 2 bits a pixel (even rows at 0xB8000, odd rows
// 0x2000 on), Hercules 720x348 in 1 bit a pixel (four interleaved banks of
// 0x2000 bytes from 0xB0000).
#include <algorithm>
#include <cstring>

#include "pc/bgi/state.h"
#include "pc/pc.h"

namespace bgi::detail {

graphics_state& state() {
    // Each program has its own copy of the library, so its state is the
    // running process's (with none running, the machine's).
    static const char key = 0;
    void* data = pc::process_library_data(
        &key, []() -> void* { return new graphics_state; },
        [](void* p) { delete static_cast<graphics_state*>(p); });
    return *static_cast<graphics_state*>(data);
}

const raster& screen() {
    static const raster none{};
    static const raster cga{0xB8000, 320, 200, 2, 80, 3};
    static const raster herc{0xB0000, 720, 348, 1, 90, 1};
    switch (state().kind) {
        case surface::cga: return cga;
        case surface::herc: return herc;
        default: return none;
    }
}

uint32_t row_address(int y) {
    const raster& r = screen();
    if (state().kind == surface::herc)
        return r.base + static_cast<uint32_t>((y & 3) * 0x2000 + (y >> 2) * 90);
    return r.base + static_cast<uint32_t>((y & 1) * 0x2000 + (y >> 1) * 80);
}

bool drawable() {
    const graphics_state& s = state();
    if (!s.started) {
        state().result = gr_no_init;
        return false;
    }
    return s.kind == surface::cga || s.kind == surface::herc;
}

clip_box screen_box() {
    const raster& r = screen();
    return {0, 0, r.width - 1, r.height - 1};
}

clip_box viewport_box() {
    const graphics_state& s = state();
    return {s.view_x1, s.view_y1, s.view_x2, s.view_y2};
}

clip_box intersect(const clip_box& a, const clip_box& b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

clip_box drawing_box() {
    if (!state().view_clip) return screen_box();
    return intersect(viewport_box(), screen_box());
}

int device_colour(int colour) { return colour & screen().max_colour; }

int read_pixel(int x, int y) {
    const raster& r = screen();
    uint8_t byte = pc::peek(row_address(y) + static_cast<uint32_t>(x * r.bits / 8));
    return row_pixel(&byte, x % (8 / r.bits), r.bits);
}

void write_pixel(int x, int y, int value, int op) {
    const raster& r = screen();
    uint32_t address = row_address(y) + static_cast<uint32_t>(x * r.bits / 8);
    uint8_t byte = pc::peek(address);
    int within = x % (8 / r.bits);
    if (op == xor_put) value ^= row_pixel(&byte, within, r.bits);
    set_row_pixel(&byte, within, r.bits, value);
    pc::poke(address, byte);
}

void read_row_bytes(int y, int first, int last, uint8_t* bytes) {
    pc::read_block(row_address(y) + static_cast<uint32_t>(first), bytes,
                   static_cast<size_t>(last - first + 1));
}

void write_row_bytes(int y, int first, int last, const uint8_t* bytes) {
    pc::write_block(row_address(y) + static_cast<uint32_t>(first), bytes,
                    static_cast<size_t>(last - first + 1));
}

namespace {

uint8_t combine(int operation, uint8_t target, uint8_t source) {
    switch (operation) {
        case xor_put: return static_cast<uint8_t>(target ^ source);
        case or_put: return static_cast<uint8_t>(target | source);
        case and_put: return static_cast<uint8_t>(target & source);
        case not_put: return static_cast<uint8_t>(~source);
        default: return source;
    }
}

// The blitter for one put operation: the operation is fixed for the whole
// run, each target byte takes its eight source bits from a pair of source
// bytes fetched once each, and only the two end bytes are masked.
template <int operation>
void blit_with(uint8_t* target, long target_bit, const uint8_t* source, long source_bytes,
               long source_bit, long count) {
    const long end = target_bit + count;
    const long first = target_bit / 8, last = (end - 1) / 8;
    // The source bit lined up with the start of target byte `first`.
    const long start = source_bit + (first * 8 - target_bit);
    long index = start >= 0 ? start / 8 : -((-start + 7) / 8);
    const int offset = static_cast<int>(start - index * 8);
    auto at = [&](long i) -> unsigned { return i >= 0 && i < source_bytes ? source[i] : 0; };
    auto put = [&](long k, uint8_t s, uint8_t mask) {
        const uint8_t r = combine(operation, target[k], s);
        target[k] = static_cast<uint8_t>((target[k] & ~mask) | (r & mask));
    };
    auto end_mask = [&](long k) {
        const long lo = std::max(target_bit, k * 8), hi = std::min(end, k * 8 + 8);
        return static_cast<uint8_t>((0xFF >> (lo - k * 8)) & (0xFF << (k * 8 + 8 - hi)));
    };
    auto bits_at = [&](long i) {
        return static_cast<uint8_t>((((at(i) << 8) | at(i + 1)) << offset) >> 8);
    };

    put(first, bits_at(index), end_mask(first));
    if (last == first) return;
    long k = first + 1;
    ++index;
    // The middle bytes whose source pair lies inside the row, without checks.
    long inside_end = std::min(last - 1, k + (source_bytes - 2 - index));
    if (index < 0) inside_end = k - 1;  // a row starting before the source: the checked way
    if (operation == copy_put && offset == 0 && inside_end >= k) {
        std::memcpy(target + k, source + index, static_cast<size_t>(inside_end - k + 1));
        index += inside_end - k + 1;
        k = inside_end + 1;
    }
    for (; k <= inside_end; ++k, ++index) {
        const uint8_t s = static_cast<uint8_t>(
            (((static_cast<unsigned>(source[index]) << 8) | source[index + 1]) << offset) >> 8);
        target[k] = combine(operation, target[k], s);
    }
    for (; k < last; ++k, ++index) target[k] = combine(operation, target[k], bits_at(index));
    put(last, bits_at(index), end_mask(last));
}

}  // namespace

void blit_bits(uint8_t* target, long target_bit, const uint8_t* source, long source_bytes,
               long source_bit, long count, int operation) {
    if (count <= 0) return;
    switch (operation) {
        case xor_put:
            return blit_with<xor_put>(target, target_bit, source, source_bytes, source_bit, count);
        case or_put:
            return blit_with<or_put>(target, target_bit, source, source_bytes, source_bit, count);
        case and_put:
            return blit_with<and_put>(target, target_bit, source, source_bytes, source_bit, count);
        case not_put:
            return blit_with<not_put>(target, target_bit, source, source_bytes, source_bit, count);
        default:
            return blit_with<copy_put>(target, target_bit, source, source_bytes, source_bit, count);
    }
}

void draw_span(int y, int x1, int x2, int value, int op) {
    if (x1 > x2) return;
    const raster& r = screen();
    int first = x1 * r.bits / 8, last = (x2 * r.bits + r.bits - 1) / 8;
    uint8_t bytes[90];
    size_t count = static_cast<size_t>(last - first + 1);
    read_row_bytes(y, first, last, bytes);
    // A whole byte of the colour, laid over the span's bits.
    uint8_t pattern = 0;
    for (int i = 0; i < 8 / r.bits; ++i) set_row_pixel(&pattern, i, r.bits, value);
    uint8_t source[90];
    std::fill(source, source + count, pattern);
    blit_bits(bytes, x1 * r.bits - first * 8, source, static_cast<long>(count),
              x1 * r.bits - first * 8, static_cast<long>(x2 - x1 + 1) * r.bits,
              op == xor_put ? xor_put : copy_put);
    write_row_bytes(y, first, last, bytes);
}

}  // namespace bgi::detail
