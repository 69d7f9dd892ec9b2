// SPDX-License-Identifier: GPL-3.0-or-later
// IFF ILBM pictures: chunk search, ByteRun1 rows and the three decoders.
#include "lib/ilbm.h"

#include <array>
#include <cstring>

#include "lib/display.h"
#include "lib/ega_ports.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace lib {

namespace {

uint32_t big_endian_32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An identifier matches with the zero byte after it: the highest byte of the
// chunk size that follows.
bool identifier_at(const uint8_t* picture, uint32_t length, uint32_t position, const char* id) {
    if (uint64_t(position) + 5 > length) return false;
    return std::memcmp(picture + position, id, 4) == 0 && picture[position + 4] == 0;
}

bool accepted(const uint8_t* picture, uint32_t length) {
    return identifier_at(picture, length, 0, "FORM") && length >= 17 &&
           std::memcmp(picture + 8, "ILBMBMHD", 8) == 0 && picture[16] == 0;
}

struct chunk {
    const uint8_t* data = nullptr;  // null when not found or running past the data
    const uint8_t* end = nullptr;
};

// The chunk `id`, searched from the first chunk on. A chunk whose data run
// past `length` counts as not found.
chunk find_chunk(const uint8_t* picture, uint32_t length, const char* id) {
    uint64_t position = 12;
    while (position + 8 <= length) {
        const uint32_t size = big_endian_32(picture + position + 4);
        if (identifier_at(picture, length, uint32_t(position), id)) {
            if (position + 8 + size > length) return {};
            return {picture + position + 8, picture + position + 8 + size};
        }
        position += 8 + uint64_t(size) + (size & 1);
    }
    return {};
}

struct body_reader {
    const uint8_t* next;
    const uint8_t* end;
};

// Decodes one row of `count` bytes. A row ends as soon as it is full, even in
// the middle of a run: the rest of a repeat is dropped and the bytes left of a
// copy start the next row. False when the body ends first, and, when `whole_runs`,
// when a run passes the end of the row (a damaged file, whose rows would slide).
bool decode_row(body_reader& body, uint8_t* row, int count, bool whole_runs = false) {
    int filled = 0;
    while (filled < count) {
        if (body.next >= body.end) return false;
        const int n = int8_t(*body.next++);
        if (n >= 0) {
            int run = n + 1;
            if (run > count - filled) {
                if (whole_runs) return false;
                run = count - filled;
            }
            if (body.end - body.next < run) return false;
            std::memcpy(row + filled, body.next, size_t(run));
            body.next += run;
            filled += run;
        } else if (n != -128) {
            if (body.next >= body.end) return false;
            const uint8_t value = *body.next++;
            int run = 1 - n;
            if (run > count - filled) {
                if (whole_runs) return false;
                run = count - filled;
            }
            std::memset(row + filled, value, size_t(run));
            filled += run;
        }
    }
    return true;
}

bool open_body(const uint8_t* picture, uint32_t length, body_reader& body) {
    if (!accepted(picture, length)) return false;
    const chunk found = find_chunk(picture, length, "BODY");
    if (!found.data) return false;
    body = {found.data, found.end};
    return true;
}

// Where the decoded CGA rows go before they are converted: host memory or
// video memory.
struct cga_scratch {
    uint8_t* host;
    uint32_t physical;
};

void store_scratch_row(const cga_scratch& scratch, int row, const uint8_t* bytes) {
    if (scratch.host)
        std::memcpy(scratch.host + row * 80, bytes, 80);
    else
        pc::write_block(scratch.physical + uint32_t(row) * 80, bytes, 80);
}

void fetch_scratch_row(const cga_scratch& scratch, int row, uint8_t* bytes) {
    if (scratch.host)
        std::memcpy(bytes, scratch.host + row * 80, 80);
    else
        pc::read_block(scratch.physical + uint32_t(row) * 80, bytes, 80);
}

// Bit i of a byte moved to bit 2i, for every byte.
constexpr std::array<uint16_t, 256> make_spread_table() {
    std::array<uint16_t, 256> of{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (1 << i)) of[size_t(b)] = uint16_t(of[size_t(b)] | 1 << (2 * i));
    return of;
}
constexpr std::array<uint16_t, 256> spread = make_spread_table();

int16_t load_cga(uint8_t* picture, uint32_t length, const cga_scratch& scratch) {
    body_reader body{};
    if (!open_body(picture, length, body)) return 0;
    uint8_t row[80];
    for (int r = 0; r < 200; ++r) {
        if (!decode_row(body, row, 80)) return 0;
        store_scratch_row(scratch, r, row);
    }
    // Two plane rows become one row of 2-bit pixels, the plane-1 bit high.
    for (int r = 0; r < 200; ++r) {
        fetch_scratch_row(scratch, r, row);
        uint8_t* out = picture + r * 80;
        for (int c = 0; c < 40; ++c) {
            const uint16_t pixels = uint16_t(spread[row[c]] | spread[row[40 + c]] << 1);
            out[2 * c] = uint8_t(pixels >> 8);
            out[2 * c + 1] = uint8_t(pixels);
        }
    }
    return 1;
}

// 2-bit levels of the 16 standard colours, red, green, blue.
const uint8_t standard_colours[16][3] = {
    {0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2}, {2, 0, 0}, {2, 0, 2}, {2, 1, 0}, {2, 2, 2},
    {1, 1, 1}, {1, 1, 3}, {1, 3, 1}, {1, 3, 3}, {3, 1, 1}, {3, 1, 3}, {3, 3, 1}, {3, 3, 3},
};

}  // namespace

int16_t load_cga_picture(uint8_t* picture, uint32_t length, uint8_t* scratch) {
    return load_cga(picture, length, {scratch, 0});
}

int16_t load_cga_picture(uint8_t* picture, uint32_t length, uint32_t scratch_address) {
    return load_cga(picture, length, {nullptr, scratch_address});
}

int16_t load_ega_picture(uint8_t* destination, const uint8_t* picture, uint32_t length) {
    body_reader body{};
    if (!open_body(picture, length, body)) return 0;
    for (int r = 0; r < 200; ++r)
        for (int k = 0; k < 4; ++k)
            if (!decode_row(body, destination + k * ega_plane_bytes + r * ega_row_bytes,
                            ega_row_bytes))
                return 0;
    return 1;
}

int16_t load_hgc_picture(uint8_t* destination, const uint8_t* picture, uint32_t length) {
    body_reader body{};
    if (!open_body(picture, length, body)) return 0;
    for (int r = 0; r < 348; ++r)
        if (!decode_row(body, destination + pc::hgc_row_offset(r), pc::hgc_row_bytes)) return 0;
    return 1;
}

int16_t load_hgc_picture(uint32_t destination_address, const uint8_t* picture, uint32_t length) {
    body_reader body{};
    if (!open_body(picture, length, body)) return 0;
    uint8_t row[pc::hgc_row_bytes];
    for (int r = 0; r < 348; ++r) {
        if (!decode_row(body, row, pc::hgc_row_bytes)) return 0;
        pc::write_block(destination_address + pc::hgc_row_offset(r), row, pc::hgc_row_bytes);
    }
    return 1;
}

void palette_from_cmap(uint8_t* palette, const uint8_t* picture, uint32_t length) {
    const chunk cmap = find_chunk(picture, length, "CMAP");
    if (!cmap.data) return;
    // Only colours the chunk holds are taken.
    const int colours = int((cmap.end - cmap.data) / 3);
    for (int i = 0; i < 16 && i < colours; ++i) {
        const uint8_t* rgb = cmap.data + 3 * i;
        for (int j = 0; j < 16; ++j) {
            if (standard_colours[j][0] == rgb[0] / 64 && standard_colours[j][1] == rgb[1] / 64 &&
                standard_colours[j][2] == rgb[2] / 64) {
                palette[i] = uint8_t(j < 8 ? j : j + 16);
                break;
            }
        }
    }
}

void show_picture(const uint8_t* image) {
    switch (state->video_mode) {
        case mode_cga: show_cga_image(image); break;
        case mode_ega:
            for (int plane = 0; plane < 4; ++plane) {
                sequencer(seq_map_mask, uint8_t(1 << plane));
                pc::write_block(ega_memory, image + plane * ega_plane_bytes, ega_plane_bytes);
            }
            reset_ega_registers();
            break;
        default: break;  // HGC pictures are decoded onto the screen itself
    }
}

void show_cga_image(const uint8_t* image) {
    for (int r = 0; r < 200; ++r)
        pc::write_block(cga_memory + pc::cga_row_offset(r), image + r * pc::cga_row_bytes,
                        pc::cga_row_bytes);
}

int16_t read_ilbm_picture(const uint8_t* picture, uint32_t length, uint8_t* pixels,
                          int16_t max_width, int16_t max_height, ilbm_picture_info* info) {
    *info = ilbm_picture_info{};
    if (!accepted(picture, length)) return 0;
    const chunk header = find_chunk(picture, length, "BMHD");
    if (!header.data || header.end - header.data < 20) return 0;
    const uint8_t* h = header.data;
    const int width = h[0] << 8 | h[1], height = h[2] << 8 | h[3];
    const int planes = h[8], masking = h[9], compression = h[10];
    if (width < 1 || width > 720 || height < 1 || height > 400 || planes < 1 || planes > 8 ||
        compression > 1 || masking > 3)
        return 0;
    const chunk cmap = find_chunk(picture, length, "CMAP");
    if (cmap.data) {
        const int colours = int((cmap.end - cmap.data) / 3);
        for (int i = 0; i < colours && i < 256; ++i)
            std::memcpy(info->colours[i], cmap.data + 3 * i, 3);
        info->colour_count = int16_t(colours < 256 ? colours : 256);
    }
    body_reader body{};
    if (!open_body(picture, length, body)) return 0;
    info->width = int16_t(width);
    info->height = int16_t(height);
    info->planes = int16_t(planes);

    // Plane rows are whole 16-bit words; a mask plane follows the others.
    const int row_bytes = (width + 15) / 16 * 2;
    const int stored_planes = planes + (masking == 1 ? 1 : 0);
    uint8_t row[90];
    for (int y = 0; y < height; ++y) {
        uint8_t* out = y < max_height ? pixels + y * max_width : nullptr;
        if (out) std::memset(out, 0, size_t(max_width));
        for (int p = 0; p < stored_planes; ++p) {
            if (compression == 0) {
                if (body.end - body.next < row_bytes) return 0;
                std::memcpy(row, body.next, size_t(row_bytes));
                body.next += row_bytes;
            } else if (!decode_row(body, row, row_bytes, true)) {
                return 0;
            }
            if (!out || p >= planes) continue;
            for (int x = 0; x < width && x < max_width; ++x)
                if (row[x >> 3] & (0x80 >> (x & 7))) out[x] = uint8_t(out[x] | 1 << p);
        }
    }
    return 1;
}
}  // namespace lib
