// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own block routines, one version per adapter: the two pages and
// their addresses, sprites through masks (CGA, Hercules) or colour-0
// transparency (EGA), saved backgrounds, page copies, clearing, inverting,
// cutting.
#include "orbit/sprites.h"

#include <algorithm>
#include <cstring>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/ilbm.h"
#include "lib/state.h"
#include "lib/video.h"
#include "orbit/base.h"
#include "orbit/drawing_cost.h"
#include "pc/video_registers.h"

namespace orbit {

namespace {

constexpr uint32_t cga_work_bytes = 16384;
constexpr uint32_t ega_work_address = lib::ega_memory + lib::ega_page_size;
constexpr int cga_row = pc::cga_row_bytes, ega_row = pc::ega_row_bytes, hgc_row = pc::hgc_row_bytes;
constexpr uint32_t hgc_bank = pc::hgc_bank_bytes;

// EGA register writes (sequencer map mask, graphics controller read map).
void ega_map_mask(uint8_t planes) {
    pc::port_out16(pc::sequencer_port, uint16_t(planes << 8 | pc::seq_map_mask));
}
void ega_read_map(uint8_t plane) {
    pc::port_out16(pc::graphics_port, uint16_t(plane << 8 | pc::gc_read_map_select));
}

// Where a page lies: host memory (the CGA work page) or a physical address.
struct page_place {
    uint8_t* memory;
    uint32_t physical;
    uint32_t size;
};

page_place place_of(page_address page) {
    const bool screen = page_of(page) == visible_page;
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            if (screen) return {nullptr, lib::cga_memory, 0x4000};
            return {orbit->cga_work_memory, 0, orbit->cga_work_memory ? cga_work_bytes : 0};
        case lib::mode_ega:
            return {nullptr, screen ? lib::ega_memory : ega_work_address,
                    screen ? 0x2000u : 0xE000u};
        case lib::mode_hgc: return {nullptr, screen ? lib::hgc_page_0 : lib::hgc_page_1, 0x8000};
        default: return {nullptr, 0, 0};
    }
}

// The next Hercules row of the interleave: 0x2000 on, back by 0x7FA6 past the
// fourth bank.
page_address next_hgc_row(page_address a) {
    uint32_t o = offset_of(a) + hgc_bank;
    if (o > 0x7FFF) o -= 0x7FA6;
    return page_of(a) | (o & 0xFFFF);
}

// The CGA screen's interleave: the row after an even row lies 0x2000 on, the
// row after an odd row 80 - 0x2000 on.
page_address next_cga_screen_row(page_address a) {
    const uint32_t o = offset_of(a);
    return page_of(a) | ((o < 0x2000 ? o + 0x2000 : o - 0x2000 + cga_row) & 0xFFFF);
}

uint16_t rotate_right(uint16_t v, int s) {
    s &= 15;
    return s == 0 ? v : uint16_t(v >> s | v << (16 - s));
}

// Combines a 16-bit value into bytes d and d + 1 of a row buffer, as a word
// store does: byte d low, byte d + 1 high.
void and_or_word(uint8_t* d, uint16_t keep, uint16_t ink) {
    uint16_t v = uint16_t(d[0] | d[1] << 8);
    v = uint16_t((v & keep) | ink);
    d[0] = uint8_t(v);
    d[1] = uint8_t(v >> 8);
}

// ---- CGA (linear pages, row length 80) ----

void cga_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, page_address page) {
    if (w <= 0 || w > 40) return;  // at most a row
    const int bytes = 2 * w, s = 2 * (x & 3);
    const uint8_t* mask = image + bytes * h + 6;
    page_address d = pixel_address(x, y, page);
    uint8_t row[130];
    for (int r = 0; r < h; ++r, d += cga_row) {
        read_page(d, row, uint32_t(bytes + 1));
        for (int j = 0; j < bytes; ++j)
            and_or_word(row + j, rotate_right(uint16_t(0xFF00 | mask[j]), s),
                        rotate_right(image[j], s));
        write_page(d, row, uint32_t(bytes + 1));
        image += bytes;
        mask += bytes;
    }
}

// ---- EGA (the linear four-plane work page) ----

void ega_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, page_address page) {
    if (w <= 0 || w > 40) return;  // at most a row
    const int s = x & 7;
    page_address d = pixel_address(x, y, page);
    uint8_t rows[4][66];
    for (int r = 0; r < h; ++r, d += ega_row) {
        for (int k = 0; k < 4; ++k)
            read_page(d + uint32_t(lib::ega_plane_bytes * k), rows[k], w + 1);
        for (int j = 0; j < w; ++j) {
            const uint8_t* g = image + 4 * j;
            const uint16_t keep =
                rotate_right(uint16_t(0xFF00 | uint8_t(~(g[0] | g[1] | g[2] | g[3]))), s);
            for (int k = 0; k < 4; ++k) and_or_word(rows[k] + j, keep, rotate_right(g[k], s));
        }
        for (int k = 0; k < 4; ++k)
            write_page(d + uint32_t(lib::ega_plane_bytes * k), rows[k], w + 1);
        image += 4 * w;
    }
}

// ---- Hercules (interleaved pages, clipped) ----

page_address hgc_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                      uint8_t* save, page_address page) {
    if (w <= 0 || w > 90) return no_address;  // at most a row
    const uint8_t* mask = image + w * h + 6;
    if (y < orbit->clip_top) {
        const int skip = orbit->clip_top - y;
        image += skip * w;
        mask += skip * w;
        h = int16_t(h - skip);
        y = orbit->clip_top;
    }
    page_address d = pixel_address(x, y, page);
    const int s = x & 7;
    int mode = 0, v = w, cut = 0;
    if (x < orbit->clip_left) {
        cut = (orbit->clip_left - x + 7) / 8;
        d += uint32_t(cut);
        v = w - cut;
        mode = 1;
    }
    if (x + 8 * w > orbit->clip_right) {
        v = (orbit->clip_right - x + 7) / 8 - 1;
        mode = 2;
    }
    if (v <= 0 || h <= 0) return no_address;
    if (offset_of(d) & 0x8000) return no_address;
    if (save) {
        page_address a = d;
        for (int r = 0; r < h; ++r, a = next_hgc_row(a)) read_page(a, save + r * (w + 1), w + 1);
    }
    uint8_t row[96];
    page_address a = d;
    for (int r = 0; r < h; ++r, a = next_hgc_row(a)) {
        read_page(a, row, uint32_t(v + 1));
        switch (mode) {
            case 0:
                for (int j = 0; j < v; ++j)
                    and_or_word(row + j, rotate_right(uint16_t(0xFF00 | mask[j]), s),
                                rotate_right(image[j], s));
                break;
            case 1:
                if (s != 0) row[0] |= uint8_t(image[cut - 1] << (8 - s));
                for (int j = 0; j < v; ++j)
                    and_or_word(row + j, 0xFFFF, rotate_right(image[cut + j], s));
                break;
            default:
                for (int j = 0; j < v; ++j) and_or_word(row + j, 0xFFFF, rotate_right(image[j], s));
                if (v < w) row[v] |= uint8_t(image[v] >> s);
                break;
        }
        write_page(a, row, uint32_t(v + 1));
        image += w;
        mask += w;
    }
    return d;
}

// The bytes of a row of w units that a routine walks: on EGA in each of the
// four planes.
int unit_row_bytes(int w) {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return 2 * w;
        case lib::mode_ega: return 4 * w;
        default: return w;
    }
}

}  // namespace

void read_page(page_address address, uint8_t* destination, uint32_t count) {
    const page_place p = place_of(address);
    const uint32_t o = offset_of(address);
    if (o >= p.size) {
        std::memset(destination, 0, count);
        return;
    }
    const uint32_t n = std::min(count, p.size - o);
    if (p.memory)
        std::memcpy(destination, p.memory + o, n);
    else
        pc::read_block(p.physical + o, destination, n);
    if (n < count) std::memset(destination + n, 0, count - n);
}

void write_page(page_address address, const uint8_t* source, uint32_t count) {
    const page_place p = place_of(address);
    const uint32_t o = offset_of(address);
    if (o >= p.size) return;
    const uint32_t n = std::min(count, p.size - o);
    if (p.memory)
        std::memcpy(p.memory + o, source, n);
    else
        pc::write_block(p.physical + o, source, n);
}

page_address pixel_address(int16_t x, int16_t y, page_address page) {
    int32_t o = 0;
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            if (page_of(page) == visible_page)
                o = (y & 1) * 8192 + (y / 2) * cga_row + x / 4;
            else
                o = y * cga_row + x / 4;
            break;
        case lib::mode_ega: o = y * ega_row + x / 8; break;
        case lib::mode_hgc: o = (y & 3) * 8192 + (y / 4) * hgc_row + x / 8 + 5; break;
        default: break;
    }
    return page_of(page) | uint32_t(o & 0xFFFF);
}

void draw_masked(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                 page_address page) {
    if (image == nullptr) return;
    count_drawing(drawing_work::masked, unit_row_bytes(w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga: cga_draw(x, y, w, h, image, page); break;
        case lib::mode_ega: ega_draw(x, y, w, h, image, page); break;
        case lib::mode_hgc: hgc_draw(x, y, w, h, image, nullptr, page); break;
        default: break;
    }
}

page_address draw_masked_saving(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                                uint8_t* save, page_address page) {
    if (image == nullptr) return no_address;
    switch (lib::state->video_mode) {
        case lib::mode_cga:
        case lib::mode_ega:
            save_block(x, y, int16_t(w + 1), h, save, page);
            draw_masked(x, y, w, h, image, page);
            return pixel_address(x, y, page);
        case lib::mode_hgc:
            count_drawing(drawing_work::saved, w + 1, h);
            count_drawing(drawing_work::masked, w, h);
            return hgc_draw(x, y, w, h, image, save, page);
        default: return no_address;
    }
}

void put_saved_block(page_address address, int16_t w, int16_t h, const uint8_t* block) {
    if (address == no_address || block == nullptr || w <= 0 || w > 40) return;
    count_drawing(drawing_work::put, unit_row_bytes(w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            for (int r = 0; r < h; ++r)
                write_page(address + uint32_t(r * cga_row), block + r * 2 * w, 2 * w);
            break;
        case lib::mode_ega: {
            uint8_t plane[66];
            for (int r = 0; r < h; ++r) {
                const uint8_t* g = block + r * 4 * w;
                for (int k = 0; k < 4; ++k) {
                    for (int j = 0; j < w; ++j) plane[j] = g[4 * j + k];
                    write_page(address + uint32_t(r * ega_row + lib::ega_plane_bytes * k), plane,
                               w);
                }
            }
            lib::reset_ega_registers();
            break;
        }
        case lib::mode_hgc: {
            page_address a = address;
            for (int r = 0; r < h; ++r, a = next_hgc_row(a)) write_page(a, block + r * w, w);
            break;
        }
        default: break;
    }
}

void save_block(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* buffer, page_address page) {
    if (buffer == nullptr || w <= 0 || w > 40) return;
    count_drawing(drawing_work::saved, unit_row_bytes(w), h);
    const page_address d = pixel_address(x, y, page);
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            for (int r = 0; r < h; ++r)
                read_page(d + uint32_t(r * cga_row), buffer + r * 2 * w, 2 * w);
            break;
        case lib::mode_ega: {
            uint8_t plane[66];
            for (int r = 0; r < h; ++r) {
                uint8_t* g = buffer + r * 4 * w;
                for (int k = 0; k < 4; ++k) {
                    read_page(d + uint32_t(r * ega_row + lib::ega_plane_bytes * k), plane, w);
                    for (int j = 0; j < w; ++j) g[4 * j + k] = plane[j];
                }
            }
            break;
        }
        case lib::mode_hgc: {
            page_address a = d;
            for (int r = 0; r < h; ++r, a = next_hgc_row(a)) read_page(a, buffer + r * w, w);
            break;
        }
        default: break;
    }
}

namespace {

// Rows of `count` bytes from one page to another, `source_step` and
// `destination_step` apart: a read_page and a write_page a row. When every
// row lies whole inside both pages, on the card, one block move does them all.
void copy_page_rows(page_address source, uint32_t source_step, page_address destination,
                    uint32_t destination_step, int rows, uint32_t count) {
    if (rows <= 0) return;
    const page_address source_last = source + uint32_t(rows - 1) * source_step;
    const page_address destination_last = destination + uint32_t(rows - 1) * destination_step;
    const page_place s = place_of(source), d = place_of(destination);
    if (!s.memory && !d.memory && page_of(source_last) == page_of(source) &&
        page_of(destination_last) == page_of(destination) &&
        offset_of(source_last) + count <= s.size && offset_of(destination_last) + count <= d.size) {
        pc::copy_rows(s.physical + offset_of(source), source_step,
                      d.physical + offset_of(destination), destination_step, count, size_t(rows));
        return;
    }
    uint8_t row[96];
    for (int r = 0; r < rows; ++r) {
        read_page(source + uint32_t(r) * source_step, row, count);
        write_page(destination + uint32_t(r) * destination_step, row, count);
    }
}

}  // namespace

void copy_block(page_address source, page_address destination, int16_t h, int16_t w) {
    uint8_t row[96];
    if (w <= 0 || w > 45) return;  // at most a row
    // A unit of 16 pixels: 4 bytes on CGA, 2 on Hercules, 2 in each EGA plane.
    count_drawing(drawing_work::copied, unit_row_bytes(2 * w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga: {
            if (w > 20) w = 20;
            page_address s = source, d = destination;
            for (int r = 0; r < h; ++r, s += cga_row, d = next_cga_screen_row(d)) {
                read_page(s, row, 4 * w);
                write_page(d, row, 4 * w);
            }
            break;
        }
        case lib::mode_ega:
            // The work page reads alike through every plane; the map mask
            // picks the screen plane written.
            for (int k = 0; k < 4; ++k) {
                ega_map_mask(uint8_t(1 << k));
                copy_page_rows(source + uint32_t(lib::ega_plane_bytes * k), ega_row, destination,
                               ega_row, h, uint32_t(2 * w));
            }
            ega_map_mask(0x0F);
            lib::reset_ega_registers();
            break;
        case lib::mode_hgc: {
            page_address s = source, d = destination;
            for (int r = 0; r < h; ++r, s = next_hgc_row(s), d = next_hgc_row(d)) {
                read_page(s, row, 2 * w);
                write_page(d, row, 2 * w);
            }
            break;
        }
        default: break;
    }
}

void clear_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, page_address page) {
    static const uint8_t zeros[96] = {};
    const int units = (x2 - x1) / 8;
    if (units <= 0) return;
    if (lib::state->video_mode == lib::mode_hgc)
        count_drawing(drawing_work::cleared, std::min(2 * (x2 - x1) / 8, 90),
                      y2 * 87 / 50 - y1 * 87 / 50 + 1);
    else
        count_drawing(drawing_work::cleared, unit_row_bytes(units), y2 - y1);
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            for (int y = y1; y < y2; ++y)
                write_page(pixel_address(x1, int16_t(y), page), zeros, uint32_t(2 * units));
            break;
        case lib::mode_ega:
            for (int y = y1; y < y2; ++y)
                for (int k = 0; k < 4; ++k)
                    write_page(
                        pixel_address(x1, int16_t(y), page) + uint32_t(lib::ega_plane_bytes * k),
                        zeros, uint32_t(units));
            break;
        case lib::mode_hgc: {
            const int last = y2 * 87 / 50;
            for (int y = y1 * 87 / 50; y <= last; ++y)
                write_page(pixel_address(int16_t(2 * x1), int16_t(y), page), zeros,
                           uint32_t(std::min(2 * (x2 - x1) / 8, 90)));
            break;
        }
        default: break;
    }
}

void invert_block(page_address address, int16_t w, int16_t h) {
    uint8_t row[96];
    if (w <= 0 || w > 90) return;  // at most a row
    if (lib::state->video_mode != lib::mode_ega)
        count_drawing(drawing_work::inverted, unit_row_bytes(w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            if (w > 40) w = 40;
            for (int r = 0; r < h; ++r) {
                const page_address a = address + uint32_t(r * cga_row);
                read_page(a, row, 2 * w);
                for (int j = 0; j < 2 * w; ++j) row[j] = uint8_t(~row[j]);
                write_page(a, row, 2 * w);
            }
            break;
        case lib::mode_hgc: {
            page_address a = address;
            for (int r = 0; r < h; ++r, a = next_hgc_row(a)) {
                read_page(a, row, w);
                for (int j = 0; j < w; ++j) row[j] = uint8_t(~row[j]);
                write_page(a, row, w);
            }
            break;
        }
        default: break;  // EGA: nothing
    }
}

void or_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, int16_t source_row,
             page_address page) {
    if (lib::state->video_mode != lib::mode_hgc) return;
    if (w <= 0 || w > 90) return;
    const int s = x & 7;
    page_address a = pixel_address(x, y, page);
    uint8_t row[96];
    for (int r = 0; r < h; ++r, a = next_hgc_row(a)) {
        read_page(a, row, uint32_t(w + 1));
        for (int j = 0; j < w; ++j) and_or_word(row + j, 0xFFFF, rotate_right(image[j], s));
        write_page(a, row, uint32_t(w + 1));
        image += source_row;
    }
}

void cut_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
    if (image == nullptr) return;
    switch (lib::state->video_mode) {
        case lib::mode_cga: {
            const int bytes = (x2 - x1 + 1) / 4;
            page_address a = pixel_address(x1, y1, visible_page);
            for (int y = y1; y <= y2; ++y, a = next_cga_screen_row(a)) {
                read_page(a, image, uint32_t(bytes));
                image += bytes;
            }
            break;
        }
        case lib::mode_ega: {
            const int groups = std::min((x2 - x1 + 1) / 8, 40);
            uint8_t plane[66];
            for (int y = y1; y <= y2; ++y) {
                for (int k = 0; k < 4; ++k) {
                    ega_read_map(uint8_t(k));
                    read_page(pixel_address(x1, int16_t(y), visible_page), plane, uint32_t(groups));
                    for (int j = 0; j < groups; ++j) image[4 * j + k] = plane[j];
                }
                image += 4 * groups;
            }
            ega_read_map(0);
            break;
        }
        case lib::mode_hgc:
            lib::graphics_get_image(int16_t(x1 + 40), y1, int16_t(x2 + 40), y2, image);
            break;
        default: break;
    }
}

void show_work_page() {
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            if (orbit->cga_work_memory) lib::show_cga_image(orbit->cga_work_memory);
            break;
        case lib::mode_ega: copy_block(orbit->work_page, orbit->screen_page, 200, 20); break;
        default: break;  // Hercules draws on the screen itself
    }
}

}  // namespace orbit
