// SPDX-License-Identifier: GPL-3.0-or-later
// Small decoders written for the tests, apart from the disk builder's
// writers: an ILBM reader that walks the chunks and unpacks ByteRun1 rows,
// and an LZSS decoder with the menu's window rules.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace check {

using bytes = std::vector<uint8_t>;

inline bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline uint32_t be32(const bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// One ByteRun1 row; false when the data ends first.
inline bool unpack_row(const bytes& b, size_t& at, size_t end, uint8_t* row, int length) {
    int n = 0;
    while (n < length) {
        if (at >= end) return false;
        int8_t ctl = int8_t(b[at++]);
        if (ctl >= 0) {
            for (int k = 0; k <= ctl; ++k) {
                if (at >= end) return false;
                uint8_t v = b[at++];
                if (n < length)
                    row[n++] = v;
                else
                    return false;  // a literal that crosses the row
            }
        } else if (ctl != -128) {
            if (at >= end) return false;
            uint8_t v = b[at++];
            int count = 1 - ctl;
            if (n + count > length) return false;  // the writer never crosses a row
            for (int k = 0; k < count; ++k) row[n++] = v;
        }
    }
    return true;
}

struct ilbm_image {
    int width = 0, height = 0, planes = 0;
    std::vector<uint8_t> pixels;  // colour numbers
    bytes cmap;
};

// Reads the picture as the programs do: "FORM", "ILBM", BMHD first, chunks
// stepped over with their pad byte, a ByteRun1 body of plane rows.
inline std::optional<ilbm_image> read_ilbm(const bytes& b, int width, int height, int planes) {
    if (b.size() < 20 || std::memcmp(b.data(), "FORM", 4) ||
        std::memcmp(b.data() + 8, "ILBMBMHD", 8))
        return std::nullopt;
    if (be32(b, 4) != b.size() - 8) return std::nullopt;
    ilbm_image img;
    img.width = width;
    img.height = height;
    img.planes = planes;
    size_t at = 12;
    size_t body = 0, body_end = 0;
    while (at + 8 <= b.size()) {
        uint32_t size = be32(b, at + 4);
        if (b[at + 4] != 0) return std::nullopt;  // the readers want a zero after each identifier
        if (!std::memcmp(b.data() + at, "CMAP", 4))
            img.cmap.assign(b.begin() + at + 8, b.begin() + at + 8 + size);
        if (!std::memcmp(b.data() + at, "BODY", 4)) {
            body = at + 8;
            body_end = body + size;
        }
        at += 8 + size + (size & 1);
    }
    if (at != b.size() || !body || body_end > b.size()) return std::nullopt;
    const int row_bytes = (width + 7) / 8;
    img.pixels.assign(size_t(width) * height, 0);
    std::vector<uint8_t> row(size_t(row_bytes), 0);
    size_t p = body;
    for (int y = 0; y < height; ++y)
        for (int pl = 0; pl < planes; ++pl) {
            if (!unpack_row(b, p, body_end, row.data(), row_bytes)) return std::nullopt;
            for (int x = 0; x < width; ++x)
                if (row[x >> 3] & (0x80 >> (x & 7)))
                    img.pixels[size_t(y) * width + x] |= uint8_t(1 << pl);
        }
    if (p != body_end) return std::nullopt;
    return img;
}

// The menu's LZSS: blanks in 0..4077, write position 4078, flags least
// significant bit first, pairs of a 12-bit position and a length of 3..18,
// copied one byte at a time. The last 18 window positions are whatever the
// caller leaves there.
inline bytes lzss_decode(const uint8_t* src, size_t n, uint8_t (&window)[4096]) {
    std::memset(window, ' ', 4078);
    int r = 4078;
    bytes out;
    size_t at = 0;
    unsigned flags = 0;
    for (;;) {
        flags >>= 1;
        if (!(flags & 0x100)) {
            if (at >= n) break;
            flags = src[at++] | 0xFF00;
        }
        if (at >= n) break;
        if (flags & 1) {
            uint8_t c = src[at++];
            out.push_back(c);
            window[r] = c;
            r = (r + 1) & 4095;
        } else {
            uint8_t b1 = src[at++];
            if (at >= n) break;
            uint8_t b2 = src[at++];
            int pos = b1 | ((b2 & 0xF0) << 4), len = (b2 & 0x0F) + 3;
            for (int k = 0; k < len; ++k) {
                uint8_t c = window[(pos + k) & 4095];
                out.push_back(c);
                window[r] = c;
                r = (r + 1) & 4095;
            }
        }
    }
    return out;
}

}  // namespace check
