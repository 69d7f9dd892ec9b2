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

// A work page of 200 rows at 80 bytes needs 16000 bytes, so the last 384 lie past the picture.
constexpr uint32_t cga_work_bytes = 16384;
constexpr uint32_t ega_work_address = lib::ega_memory + lib::ega_page_size;
constexpr int cga_row = pc::cga_row_bytes, ega_row = pc::ega_row_bytes, hgc_row = pc::hgc_row_bytes;
constexpr uint32_t hgc_bank = pc::hgc_bank_bytes;

// EGA register writes (sequencer map mask, graphics controller read map).
void ega_map_mask(uint8_t planes) {
    // One word write sets two registers: the low byte picks the register and the high byte is its
    // value. Planes 0x0F therefore go out as 0x0F in the high byte, opening all four planes to
    // writes.
    pc::port_out16(pc::sequencer_port, uint16_t(planes << 8 | pc::seq_map_mask));
}
// Chooses the one plane that later processor reads of the EGA screen page return; cut_block steps
// it through 0 to 3.
void ega_read_map(uint8_t plane) {
    pc::port_out16(pc::graphics_port, uint16_t(plane << 8 | pc::gc_read_map_select));
}

// Where a page lies: host memory (the CGA work page) or a physical address.
struct page_place {
    // When this is set the page is host memory and `physical` is not used; when null, `physical`
    // holds the card address.
    uint8_t* memory;
    uint32_t physical;
    // Bytes that may be touched from the page's start. Zero means there is no such page: read_page
    // then gives zeros and write_page does nothing.
    uint32_t size;
};

// Any page other than visible_page is taken as the work page. The EGA screen needs room for one
// plane, since its planes share addresses and the map registers select among them; the work page
// holds its planes one after another, ega_plane_bytes apart, and so is much larger.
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

// ---- Block moves of many rows ----

// The most rows one move takes: a sprite's rows in each of the four EGA
// planes, or a Hercules screen's rows.
constexpr int max_block_rows = 4 * 200;
// Scratch shared by the block routines below, as is block_bytes. A routine must finish with both
// before it calls another that fills them, so they can't carry data between calls.
page_address block_rows[max_block_rows];
// 96 bytes a row covers the widest row the callers put here, 90 bytes.
uint8_t block_bytes[max_block_rows * 96];

// Where each row lies on the card, when every row lies whole inside its page
// there (not the CGA work page in host memory, nor past a page's end).
bool rows_on_card(const page_address* rows, int n, uint32_t count, uint32_t* physical) {
    if (n <= 0) return true;
    // The page is looked up once and reused for each row on the same page; a row on another page
    // gets its own lookup.
    const page_place first = place_of(rows[0]);
    for (int r = 0; r < n; ++r) {
        const page_place p = page_of(rows[r]) == page_of(rows[0]) ? first : place_of(rows[r]);
        const uint32_t o = offset_of(rows[r]);
        // The offset is tested first so that p.size - o can't wrap below zero. With a size of
        // 0x8000, a row of 20 bytes at 0x7FF0 has 16 bytes left and fails, which sends the whole
        // block down the row-by-row path.
        if (p.memory || o >= p.size || count > p.size - o) return false;
        physical[r] = p.physical + o;
    }
    return true;
}

// Rows of pages read one after another into `destination` (or written from
// `source`): a read_page (write_page) a row, done in one block move when
// every row lies whole on the card.
void read_page_rows(const page_address* rows, int n, uint8_t* destination, uint32_t count) {
    uint32_t physical[max_block_rows];
    // The row count is tested before rows_on_card, which would otherwise write past the end of
    // `physical`.
    if (n <= max_block_rows && rows_on_card(rows, n, count, physical)) {
        pc::read_rows(physical, size_t(n), destination, count);
        return;
    }
    // Row by row, read_page clips at the page's end and fills the missing bytes with zeros, so
    // `destination` is filled completely on either path.
    for (int r = 0; r < n; ++r) read_page(rows[r], destination + r * count, count);
}

void write_page_rows(const page_address* rows, int n, const uint8_t* source, uint32_t count) {
    uint32_t physical[max_block_rows];
    if (n <= max_block_rows && rows_on_card(rows, n, count, physical)) {
        pc::write_rows(physical, size_t(n), source, count);
        return;
    }
    // Here write_page drops whatever falls outside the page, and where rows overlap the later row
    // wins.
    for (int r = 0; r < n; ++r) write_page(rows[r], source + r * count, count);
}

// The next Hercules row of the interleave: 0x2000 on, back by 0x7FA6 past the
// fourth bank.
page_address next_hgc_row(page_address a) {
    // Starting at offset 5, four rows lie at 0x0005, 0x2005, 0x4005 and 0x6005. The next step
    // gives 0x8005, less 0x7FA6 is 0x5F, or 95: the first bank again, 90 bytes further on.
    uint32_t o = offset_of(a) + hgc_bank;
    if (o > 0x7FFF) o -= 0x7FA6;
    return page_of(a) | (o & 0xFFFF);
}

// The CGA screen's interleave: the row after an even row lies 0x2000 on, the
// row after an odd row 80 - 0x2000 on.
page_address next_cga_screen_row(page_address a) {
    // Row 0 at offset 0 leads to 0x2000 (row 1), and that leads to 80 (row 2). The page part of
    // the address is kept apart, so it can't be changed by the sum.
    const uint32_t o = offset_of(a);
    return page_of(a) | ((o < 0x2000 ? o + 0x2000 : o - 0x2000 + cga_row) & 0xFFFF);
}

// Shifts a picture byte right across two screen bytes. 0x00FF turned by 3 is 0xE01F; and_or_word
// stores 0x1F in the left byte and 0xE0 in the right one, which is eight pixels moved three to the
// right.
uint16_t rotate_right(uint16_t v, int s) {
    s &= 15;
    return s == 0 ? v : uint16_t(v >> s | v << (16 - s));
}

// Combines a 16-bit value into bytes d and d + 1 of a row buffer, as a word
// store does: byte d low, byte d + 1 high.
void and_or_word(uint8_t* d, uint16_t keep, uint16_t ink) {
    // A 1 bit in `keep` preserves the background and a 0 bit clears it before `ink` is ORed in;
    // `keep` of 0xFFFF makes it a plain OR. Byte d + 1 is always touched, so a row buffer needs
    // one byte beyond the picture's width.
    uint16_t v = uint16_t(d[0] | d[1] << 8);
    v = uint16_t((v & keep) | ink);
    d[0] = uint8_t(v);
    d[1] = uint8_t(v >> 8);
}

// ---- CGA (linear pages, row length 80) ----

void cga_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, page_address page) {
    if (w <= 0 || w > 40) return;  // at most a row
    // Four pixels share a byte at two bits each, so x = 5 starts in byte 1 with a shift of 2 bits.
    const int bytes = 2 * w, s = 2 * (x & 3);
    // The mask follows the picture's rows and 6 further bytes, and has the same row length.
    const uint8_t* mask = image + bytes * h + 6;
    page_address d = pixel_address(x, y, page);
    uint8_t row[130];
    for (int r = 0; r < h; ++r, d += cga_row) {
        // One byte more than the sprite's width, for the pixels the shift pushes over the right
        // edge.
        read_page(d, row, uint32_t(bytes + 1));
        // The 0xFF high byte keeps the neighbour's pixels. Mask 0x0F with a shift of 4 turns
        // 0xFF0F into 0xFFF0: the left byte keeps its upper four bits and the right byte is
        // untouched. Successive steps overlap by one byte but change different bits of it.
        for (int j = 0; j < bytes; ++j)
            and_or_word(row + j, rotate_right(uint16_t(0xFF00 | mask[j]), s),
                        rotate_right(image[j], s));
        write_page(d, row, uint32_t(bytes + 1));
        image += bytes;
        mask += bytes;
    }
}

// ---- EGA (the linear four-plane work page) ----

// One row of a sprite into the row's bytes of each plane.
void ega_draw_row(uint8_t* const planes[4], const uint8_t* image, int w, int s) {
    // The picture holds four bytes for each unit of 8 pixels, one for each plane. A pixel set in
    // any of them is cleared in all four planes before the ink goes in, so no old colour bits mix
    // with the new; a pixel with colour 0 keeps its background.
    for (int j = 0; j < w; ++j) {
        const uint8_t* g = image + 4 * j;
        const uint16_t keep =
            rotate_right(uint16_t(0xFF00 | uint8_t(~(g[0] | g[1] | g[2] | g[3]))), s);
        for (int k = 0; k < 4; ++k) and_or_word(planes[k] + j, keep, rotate_right(g[k], s));
    }
}

void ega_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, page_address page) {
    if (w <= 0 || w > 40) return;  // at most a row
    const int s = x & 7;
    page_address d = pixel_address(x, y, page);
    const uint32_t n = uint32_t(w + 1);
    // The block move writes back bytes read before any drawing. If a row's extra byte belonged to
    // the next row, a stale copy of it could overwrite that row's pixels, so rows wider than the
    // screen's, or running past the plane, take the slower path.
    if (h > 0 && n <= uint32_t(ega_row) &&
        offset_of(d) + uint32_t(h - 1) * ega_row + n <= uint32_t(lib::ega_plane_bytes)) {
        // No row's bytes reach another's: all rows read, drawn, then written.
        for (int r = 0; r < h; ++r)
            for (int k = 0; k < 4; ++k)
                block_rows[4 * r + k] = d + uint32_t(r * ega_row + lib::ega_plane_bytes * k);
        read_page_rows(block_rows, 4 * h, block_bytes, n);
        for (int r = 0; r < h; ++r) {
            // Each sprite row takes four runs of n bytes, in the same plane order as its entries
            // in block_rows.
            uint8_t* row = block_bytes + 4 * r * n;
            uint8_t* const planes[4] = {row, row + n, row + 2 * n, row + 3 * n};
            ega_draw_row(planes, image + 4 * w * r, w, s);
        }
        write_page_rows(block_rows, 4 * h, block_bytes, n);
        return;
    }
    // Each row is written before the next is read, so a byte shared by two rows keeps the pixels
    // of both.
    uint8_t rows[4][66];
    for (int r = 0; r < h; ++r, d += ega_row) {
        for (int k = 0; k < 4; ++k)
            read_page(d + uint32_t(lib::ega_plane_bytes * k), rows[k], w + 1);
        uint8_t* const planes[4] = {rows[0], rows[1], rows[2], rows[3]};
        ega_draw_row(planes, image, w, s);
        for (int k = 0; k < 4; ++k)
            write_page(d + uint32_t(lib::ega_plane_bytes * k), rows[k], w + 1);
        image += 4 * w;
    }
}

// ---- Hercules (interleaved pages, clipped) ----

page_address hgc_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                      uint8_t* save, page_address page) {
    if (w <= 0 || w > 90) return no_address;  // at most a row
    // Found from the full height, before clipping at the top shortens h.
    const uint8_t* mask = image + w * h + 6;
    // Rows above clip_top are skipped in the picture and the mask alike. With clip_top 10, y = 7
    // and h = 20, three rows go and 17 are drawn from y = 10.
    if (y < orbit->clip_top) {
        const int skip = orbit->clip_top - y;
        image += skip * w;
        mask += skip * w;
        h = int16_t(h - skip);
        y = orbit->clip_top;
    }
    page_address d = pixel_address(x, y, page);
    const int s = x & 7;
    // Mode 0 draws whole rows through the mask, mode 1 is cut at the left and mode 2 at the right;
    // the cut modes OR the picture in and don't use the mask. v is the number of whole units
    // drawn, and `cut` the number dropped at the left.
    int mode = 0, v = w, cut = 0;
    if (x < orbit->clip_left) {
        // Rounds up to whole units. With clip_left 40 and x = 29, 18 / 8 drops two units, and the
        // address moves from byte 3 to byte 5, where pixel 40 lies.
        cut = (orbit->clip_left - x + 7) / 8;
        d += uint32_t(cut);
        v = w - cut;
        mode = 1;
    }
    if (x + 8 * w > orbit->clip_right) {
        // Leaves one unit for the partial byte added in the default case below. With clip_right
        // 640, x = 625 and w = 4, 22 / 8 - 1 gives one whole unit, and the next unit's part fills
        // the pixels up to 639.
        v = (orbit->clip_right - x + 7) / 8 - 1;
        mode = 2;
    }
    if (v <= 0 || h <= 0) return no_address;
    // Offsets are cut to 16 bits, so a start just above the page wraps to a large value; -5
    // becomes 0xFFFB. Bit 15 marks any offset outside the 32 KB page.
    if (offset_of(d) & 0x8000) return no_address;
    // Every row's place, and whether no row's bytes reach another's (a
    // Hercules screen's rows, each shorter than the screen's row): then all
    // rows are read, drawn, then written.
    const bool apart = h <= max_block_rows && h <= 348 && v + 1 <= hgc_row && w + 1 <= hgc_row;
    // The list is built once, then serves the saving, the reading and the final write.
    if (apart) {
        page_address a = d;
        for (int r = 0; r < h; ++r, a = next_hgc_row(a)) block_rows[r] = a;
    }
    // The background must be taken before any row is written. It is packed at w + 1 bytes a row
    // from the clipped address d, even when fewer bytes are drawn, so put_saved_block can restore
    // it with the returned address and a width of w + 1.
    if (save && apart) {
        read_page_rows(block_rows, h, save, uint32_t(w + 1));
    } else if (save) {
        page_address a = d;
        for (int r = 0; r < h; ++r, a = next_hgc_row(a)) read_page(a, save + r * (w + 1), w + 1);
    }
    const uint32_t n = uint32_t(v + 1);
    if (apart) read_page_rows(block_rows, h, block_bytes, n);
    uint8_t own_row[96];
    page_address a = d;
    for (int r = 0; r < h; ++r, a = next_hgc_row(a)) {
        uint8_t* row = apart ? block_bytes + r * n : own_row;
        if (!apart) read_page(a, row, n);
        switch (mode) {
            case 0:
                for (int j = 0; j < v; ++j)
                    and_or_word(row + j, rotate_right(uint16_t(0xFF00 | mask[j]), s),
                                rotate_right(image[j], s));
                break;
            case 1:
                // The last dropped unit still reaches into the first visible byte. With a shift of
                // 5, its low five bits belong there and are moved up by 3.
                if (s != 0) row[0] |= uint8_t(image[cut - 1] << (8 - s));
                for (int j = 0; j < v; ++j)
                    and_or_word(row + j, 0xFFFF, rotate_right(image[cut + j], s));
                break;
            default:
                for (int j = 0; j < v; ++j) and_or_word(row + j, 0xFFFF, rotate_right(image[j], s));
                // The unit after the whole ones gives just its left part; what would spill past
                // the clip edge is left out.
                if (v < w) row[v] |= uint8_t(image[v] >> s);
                break;
        }
        if (!apart) write_page(a, row, n);
        // The picture advances by its full width even when the row was clipped.
        image += w;
        mask += w;
    }
    if (apart) write_page_rows(block_rows, h, block_bytes, n);
    // The address after clipping, which can differ from pixel_address for the same x and y.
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

// Fills all `count` bytes whatever the address: 32 bytes from 0x3FF0 of a 0x4000 byte page are 16
// from the page and 16 zeros. For the EGA screen page the plane read is the one the read map
// selects, so the caller sets that first.
void read_page(page_address address, uint8_t* destination, uint32_t count) {
    const page_place p = place_of(address);
    const uint32_t o = offset_of(address);
    // A page of size 0 always ends here, so its null memory pointer is never used.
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

// Clips as read_page does, but drops the excess silently. On the EGA screen page the bytes go to
// the planes the map mask has open.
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

// The visible CGA page is interleaved and the work page linear: x = 10, y = 3 is 8192 + 80 + 2 =
// 8274 on the first and 240 + 2 = 242 on the second. The pixel's place within its byte is lost
// here, so the drawing routines take it from x again.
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
        // Rows go round four banks, and 5 bytes set the picture 40 pixels in. x = 16, y = 5 gives
        // 8192 + 90 + 2 + 5 = 8289.
        case lib::mode_hgc: o = (y & 3) * 8192 + (y / 4) * hgc_row + x / 8 + 5; break;
        default: break;
    }
    // Cutting the offset to 16 bits keeps a negative one from disturbing the page part.
    return page_of(page) | uint32_t(o & 0xFFFF);
}

void draw_masked(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image,
                 page_address page) {
    if (image == nullptr) return;
    // Counted at the sprite's full size, before any clipping.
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
            // Saving comes first, or the block would hold the sprite instead of its background.
            // The extra unit covers the pixels a shifted sprite spills to the right.
            save_block(x, y, int16_t(w + 1), h, save, page);
            draw_masked(x, y, w, h, image, page);
            return pixel_address(x, y, page);
        case lib::mode_hgc:
            // hgc_draw does the saving itself, because clipping may move the start; it counts
            // nothing, so both counts are made here.
            count_drawing(drawing_work::saved, w + 1, h);
            count_drawing(drawing_work::masked, w, h);
            return hgc_draw(x, y, w, h, image, save, page);
        default: return no_address;
    }
}

// `address` and `block` come from an earlier save, and w must be the width saved: w + 1 after
// draw_masked_saving. On CGA the rows are stepped linearly, as the work page lies.
void put_saved_block(page_address address, int16_t w, int16_t h, const uint8_t* block) {
    if (address == no_address || block == nullptr || w <= 0 || w > 40) return;
    count_drawing(drawing_work::put, unit_row_bytes(w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            for (int r = 0; r < h; ++r)
                write_page(address + uint32_t(r * cga_row), block + r * 2 * w, 2 * w);
            break;
        case lib::mode_ega: {
            // Each row's plane bytes in turn, as many rows a move as it takes.
            for (int r0 = 0; r0 < h; r0 += max_block_rows / 4) {
                // Four planes a row fill the 800 entries at 200 rows, so a taller block takes
                // several moves.
                const int rows = std::min(h - r0, max_block_rows / 4);
                for (int r = 0; r < rows; ++r) {
                    const uint8_t* g = block + (r0 + r) * 4 * w;
                    for (int k = 0; k < 4; ++k) {
                        uint8_t* plane = block_bytes + (4 * r + k) * w;
                        // Saved blocks keep the four plane bytes of a unit together; the page
                        // wants each plane's run separately. For w = 2, plane 1 gets bytes 1 and 5
                        // of the row.
                        for (int j = 0; j < w; ++j) plane[j] = g[4 * j + k];
                        block_rows[4 * r + k] =
                            address + uint32_t((r0 + r) * ega_row + lib::ega_plane_bytes * k);
                    }
                }
                write_page_rows(block_rows, 4 * rows, block_bytes, uint32_t(w));
            }
            lib::reset_ega_registers();
            break;
        }
        case lib::mode_hgc: {
            page_address a = address;
            for (int r0 = 0; r0 < h; r0 += max_block_rows) {
                const int rows = std::min(h - r0, max_block_rows);
                for (int r = 0; r < rows; ++r, a = next_hgc_row(a)) block_rows[r] = a;
                write_page_rows(block_rows, rows, block + r0 * w, uint32_t(w));
            }
            break;
        }
        default: break;
    }
}

// The buffer must hold unit_row_bytes(w) * h bytes. put_saved_block reads back the same layout, so
// the two must change together.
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
            for (int r0 = 0; r0 < h; r0 += max_block_rows / 4) {
                const int rows = std::min(h - r0, max_block_rows / 4);
                for (int r = 0; r < rows; ++r)
                    for (int k = 0; k < 4; ++k)
                        block_rows[4 * r + k] =
                            d + uint32_t((r0 + r) * ega_row + lib::ega_plane_bytes * k);
                read_page_rows(block_rows, 4 * rows, block_bytes, uint32_t(w));
                for (int r = 0; r < rows; ++r) {
                    uint8_t* g = buffer + (r0 + r) * 4 * w;
                    for (int k = 0; k < 4; ++k) {
                        const uint8_t* plane = block_bytes + (4 * r + k) * w;
                        // Gathers the planes into groups of four bytes a unit, the order in which
                        // ega_draw_row also takes its pictures.
                        for (int j = 0; j < w; ++j) g[4 * j + k] = plane[j];
                    }
                }
            }
            break;
        }
        case lib::mode_hgc: {
            page_address a = d;
            for (int r0 = 0; r0 < h; r0 += max_block_rows) {
                const int rows = std::min(h - r0, max_block_rows);
                for (int r = 0; r < rows; ++r, a = next_hgc_row(a)) block_rows[r] = a;
                read_page_rows(block_rows, rows, buffer + r0 * w, uint32_t(w));
            }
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
    // Also keeps rows - 1 below from wrapping to a huge unsigned count.
    if (rows <= 0) return;
    const page_address source_last = source + uint32_t(rows - 1) * source_step;
    const page_address destination_last = destination + uint32_t(rows - 1) * destination_step;
    const page_place s = place_of(source), d = place_of(destination);
    // Rows ascend in equal steps, so if the first and last lie in the same page and the last ends
    // inside it, those between do too.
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

// Callers pass the height before the width. The limit of 45 units is 90 bytes, a whole Hercules
// row.
void copy_block(page_address source, page_address destination, int16_t h, int16_t w) {
    uint8_t row[96];
    if (w <= 0 || w > 45) return;  // at most a row
    // A unit of 16 pixels: 4 bytes on CGA, 2 on Hercules, 2 in each EGA plane.
    count_drawing(drawing_work::copied, unit_row_bytes(2 * w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga: {
            if (w > 20) w = 20;
            page_address s = source, d = destination;
            // The source steps through the linear work page while the destination follows the
            // screen's interleave, so the two need different steps.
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
                // The four planes lie apart in the work page but share one screen address, so the
                // destination stays the same and the mask alone moves on: 1, 2, 4, 8.
                ega_map_mask(uint8_t(1 << k));
                copy_page_rows(source + uint32_t(lib::ega_plane_bytes * k), ega_row, destination,
                               ega_row, h, uint32_t(2 * w));
            }
            // Opens all four planes again, so that later writes don't reach just the last one.
            ega_map_mask(0x0F);
            lib::reset_ega_registers();
            break;
        case lib::mode_hgc: {
            page_address s = source, d = destination;
            // Within a single page the rows might overlap, and the loop below lets later rows see
            // earlier writes; the block move is therefore kept to different pages. Both lists
            // share block_rows, which limits h to half of it.
            if (page_of(source) != page_of(destination) && h > 0 && h <= max_block_rows / 2) {
                // One page to the other: all rows read, then all written.
                for (int r = 0; r < h; ++r, s = next_hgc_row(s), d = next_hgc_row(d)) {
                    block_rows[r] = s;
                    block_rows[h + r] = d;
                }
                read_page_rows(block_rows, h, block_bytes, uint32_t(2 * w));
                write_page_rows(block_rows + h, h, block_bytes, uint32_t(2 * w));
                break;
            }
            for (int r = 0; r < h; ++r, s = next_hgc_row(s), d = next_hgc_row(d)) {
                read_page(s, row, 2 * w);
                write_page(d, row, 2 * w);
            }
            break;
        }
        default: break;
    }
}

// On CGA and EGA, x2 and y2 are exclusive and the width is cut to whole units of 8 pixels: 20
// pixels clear 16, and fewer than 8 clear nothing. The left edge falls back to the start of its
// byte.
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
            // Hercules scales logical rows by 87 / 50 and includes the last one: y from 10 to 20
            // clears device rows 17 to 34. Columns are doubled, so 40 logical pixels are 10 bytes.
            const int last = y2 * 87 / 50;
            for (int y = y1 * 87 / 50; y <= last; ++y)
                write_page(pixel_address(int16_t(2 * x1), int16_t(y), page), zeros,
                           uint32_t(std::min(2 * (x2 - x1) / 8, 90)));
            break;
        }
        default: break;
    }
}

// Flips each bit, so a second call with the same arguments restores the block. CGA rows are
// stepped linearly, as on the work page.
void invert_block(page_address address, int16_t w, int16_t h) {
    uint8_t row[96];
    if (w <= 0 || w > 90) return;  // at most a row
    if (lib::state->video_mode != lib::mode_ega)
        count_drawing(drawing_work::inverted, unit_row_bytes(w), h);
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            // 40 units are 80 bytes, a whole CGA row.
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
            if (h > 0 && h <= 348) {
                // Rows of at most a screen's row each, apart: all read,
                // inverted, then written.
                for (int r = 0; r < h; ++r, a = next_hgc_row(a)) block_rows[r] = a;
                read_page_rows(block_rows, h, block_bytes, uint32_t(w));
                for (int j = 0; j < w * h; ++j) block_bytes[j] = uint8_t(~block_bytes[j]);
                write_page_rows(block_rows, h, block_bytes, uint32_t(w));
                break;
            }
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

// `source_row` is separate from w so that a narrow piece can be taken from a wider picture: with w
// = 3 and source_row = 80, each row uses 3 bytes and skips 77. There is no clipping and no mask,
// and set pixels stay set.
void or_draw(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image, int16_t source_row,
             page_address page) {
    if (lib::state->video_mode != lib::mode_hgc) return;
    if (w <= 0 || w > 90) return;
    const int s = x & 7;
    page_address a = pixel_address(x, y, page);
    const uint32_t n = uint32_t(w + 1);
    // A width of 90 makes n 91, a byte into the next row of the bank, so it goes row by row below.
    if (h > 0 && h <= 348 && n <= uint32_t(hgc_row)) {
        // No row's bytes reach another's: all rows read, drawn, then written.
        for (int r = 0; r < h; ++r, a = next_hgc_row(a)) block_rows[r] = a;
        read_page_rows(block_rows, h, block_bytes, n);
        for (int r = 0; r < h; ++r, image += source_row) {
            uint8_t* row = block_bytes + r * n;
            for (int j = 0; j < w; ++j) and_or_word(row + j, 0xFFFF, rotate_right(image[j], s));
        }
        write_page_rows(block_rows, h, block_bytes, n);
        return;
    }
    uint8_t row[96];
    for (int r = 0; r < h; ++r, a = next_hgc_row(a)) {
        read_page(a, row, n);
        for (int j = 0; j < w; ++j) and_or_word(row + j, 0xFFFF, rotate_right(image[j], s));
        write_page(a, row, n);
        image += source_row;
    }
}

// Rows are packed without gaps on CGA and EGA, and x1 is taken at the start of its byte. Columns 0
// to 31 give 8 bytes a row on CGA, and 4 groups of 4 bytes on EGA.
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
                    // The screen's planes share one address, so the read map must be set before
                    // each read.
                    ega_read_map(uint8_t(k));
                    read_page(pixel_address(x1, int16_t(y), visible_page), plane, uint32_t(groups));
                    for (int j = 0; j < groups; ++j) image[4 * j + k] = plane[j];
                }
                image += 4 * groups;
            }
            // Leaves plane 0 selected for later reads.
            ega_read_map(0);
            break;
        }
        case lib::mode_hgc:
            // The 40 pixels match the 5 bytes pixel_address adds to each Hercules row.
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
        // 20 units of 16 pixels by 200 rows is the whole 320 by 200 picture.
        case lib::mode_ega: copy_block(orbit->work_page, orbit->screen_page, 200, 20); break;
        default: break;  // Hercules draws on the screen itself
    }
}

}  // namespace orbit
