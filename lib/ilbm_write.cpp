// SPDX-License-Identifier: GPL-3.0-or-later
// The ILBM writer: a picture of one byte a pixel into an IFF file in memory,
// with its colour map and ByteRun1 rows.
#include <cstring>

#include "lib/ilbm.h"

namespace lib {

namespace {

struct output {
    uint8_t* next;
    uint8_t* end;
    bool full = false;
};

void put(output& o, uint8_t b) {
    if (o.next >= o.end) {
        o.full = true;
        return;
    }
    *o.next++ = b;
}
void put16(output& o, uint32_t v) {
    put(o, uint8_t(v >> 8));
    put(o, uint8_t(v));
}
void put32(output& o, uint32_t v) {
    put16(o, v >> 16);
    put16(o, v & 0xFFFF);
}
void put_id(output& o, const char* id) {
    for (int i = 0; i < 4; ++i) put(o, uint8_t(id[i]));
}
// The chunk's length, once its data is written, at `at`.
void set_length(uint8_t* at, uint32_t n) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(n >> (24 - 8 * i));
}

// ByteRun1: a repeat of 2 or more equal bytes is n = 1 - count (at most 128);
// other bytes go in literal runs of up to 128 (n = count - 1).
void pack_row(output& o, const uint8_t* row, int length) {
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3 || (run == 2 && i + run == length)) {
            put(o, uint8_t(int8_t(1 - run)));
            put(o, row[i]);
            i += run;
            continue;
        }
        const int start = i;
        int n = 0;
        while (i < length && n < 128) {
            if (i + 2 < length && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i;
            ++n;
        }
        put(o, uint8_t(n - 1));
        for (int k = 0; k < n; ++k) put(o, row[start + k]);
    }
}

}  // namespace

uint32_t ilbm_picture_capacity(int16_t width, int16_t height, int16_t planes,
                               int16_t colour_count) {
    const uint32_t row_bytes = uint32_t(width + 15) / 16 * 2;
    // A packed row is never longer than its bytes and one count for every 128.
    const uint32_t packed_row = row_bytes + (row_bytes + 127) / 128;
    return 56 + 3 * uint32_t(colour_count) + 1 + uint32_t(height) * uint32_t(planes) * packed_row +
           1;
}

uint32_t write_ilbm_picture(uint8_t* out, uint32_t capacity, const uint8_t* pixels,
                            int16_t width, int16_t height, int16_t planes,
                            const uint8_t (*colours)[3], int16_t colour_count, int16_t page_width,
                            int16_t page_height) {
    output o{out, out + capacity};
    put_id(o, "FORM");
    put32(o, 0);
    put_id(o, "ILBM");
    put_id(o, "BMHD");
    put32(o, 20);
    put16(o, uint32_t(width));
    put16(o, uint32_t(height));
    put32(o, 0);  // x, y
    put(o, uint8_t(planes));
    put(o, 0);  // no mask
    put(o, 1);  // ByteRun1
    put(o, 0);
    put16(o, 0);  // transparent colour
    put(o, 5);    // pixel aspect of the 200-line screens
    put(o, 6);
    put16(o, uint32_t(page_width));
    put16(o, uint32_t(page_height));
    put_id(o, "CMAP");
    put32(o, uint32_t(3 * colour_count));
    for (int i = 0; i < colour_count; ++i)
        for (int k = 0; k < 3; ++k) put(o, colours[i][k]);
    if (colour_count & 1) put(o, 0);
    put_id(o, "BODY");
    uint8_t* body_length = o.next;
    put32(o, 0);
    uint8_t* body_start = o.next;
    const int row_bytes = (width + 15) / 16 * 2;
    uint8_t row[128];
    for (int y = 0; y < height && !o.full; ++y)
        for (int p = 0; p < planes; ++p) {
            std::memset(row, 0, size_t(row_bytes));
            const uint8_t* in = pixels + y * width;
            for (int x = 0; x < width; ++x)
                if (in[x] >> p & 1) row[x >> 3] = uint8_t(row[x >> 3] | 0x80 >> (x & 7));
            pack_row(o, row, row_bytes);
        }
    if (o.full) return 0;
    const uint32_t body = uint32_t(o.next - body_start);
    if (body & 1) put(o, 0);
    if (o.full) return 0;
    set_length(body_length, body);
    set_length(out + 4, uint32_t(o.next - out) - 8);
    return uint32_t(o.next - out);
}

}  // namespace lib
