// SPDX-License-Identifier: GPL-3.0-or-later
// The writers of the disk's formats: ByteRun1 rows, IFF ILBM pictures, the
// CGA and EGA screen images, and the LZSS stream of an LZGK file.
#include "assets/formats.h"

#include <algorithm>
#include <cstring>

namespace art {

// Turns canvases of one byte per pixel into the byte layouts the disk's files use. For an ILBM,
// write_ilbm splits each row into bit planes, packs them with byterun1_row and wraps the result in
// chunks. For an LZGK file, a caller first lays the pixels out with cga_screen_image or
// ega_screen_image, then write_lzgk puts a header before the stream from lzss_encode. Multi-byte
// numbers are big-endian in the ILBM and little-endian in the LZGK header. The packers keep no
// state between calls.
void byterun1_row(bytes& out, const uint8_t* row, int length) {
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < 128 && row[i + run] == row[i]) ++run;
        // A pair is worth a run only at the end of the row, where it takes two bytes instead of
        // three; elsewhere it stays in the literal. The row 5 5 5 7 8 8 becomes FE 05, then 02 07
        // 08 08.
        if (run >= 3 || (run == 2 && i + run == length)) {
            out.push_back(uint8_t(int8_t(1 - run)));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // A literal run: up to the next stretch of three equal bytes.
        int start = i, n = 0;
        // The first pass cannot break, since three equal bytes here would have been taken as a run
        // above. So n is at least 1 and the outer loop always moves on.
        while (i < length && n < 128) {
            if (i + 2 < length && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i;
            ++n;
        }
        out.push_back(uint8_t(n - 1));
        for (int k = 0; k < n; ++k) out.push_back(row[start + k]);
    }
}

static void put32(bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
static void put16(bytes& b, uint16_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
static void chunk(bytes& form, const char* id, const bytes& data) {
    for (int i = 0; i < 4; ++i) form.push_back(uint8_t(id[i]));
    put32(form, uint32_t(data.size()));
    for (uint8_t b : data) form.push_back(b);
    // IFF chunks start on even offsets, so odd data gets a pad byte that the length before it does
    // not count.
    if (data.size() & 1) form.push_back(0);
}

bytes write_ilbm(const canvas& c, int planes, const std::vector<rgb>& cmap) {
    const int row_bytes = (c.width + 7) / 8;
    bytes bmhd;
    put16(bmhd, uint16_t(c.width));
    put16(bmhd, uint16_t(c.height));
    put16(bmhd, 0);
    put16(bmhd, 0);
    bmhd.push_back(uint8_t(planes));
    bmhd.push_back(0);  // no mask
    bmhd.push_back(1);  // ByteRun1
    bmhd.push_back(0);
    put16(bmhd, 0);                           // transparent colour
    // Pixel width to height: 320x200 at 5:6 gives 1600 to 1200, exactly 4:3, and 720x348 at 20:31
    // comes to about 1.335.
    bmhd.push_back(c.width == 720 ? 20 : 5);  // pixel aspect
    bmhd.push_back(c.width == 720 ? 31 : 6);
    put16(bmhd, uint16_t(c.width));
    put16(bmhd, uint16_t(c.height));

    bytes cm;
    for (const rgb& k : cmap) {
        cm.push_back(k.r);
        cm.push_back(k.g);
        cm.push_back(k.b);
    }

    bytes body;
    std::vector<uint8_t> plane_row(static_cast<size_t>(row_bytes));
    for (int y = 0; y < c.height; ++y)
        for (int p = 0; p < planes; ++p) {
            // Bits are only ORed in below, so the shared buffer must be cleared for each plane.
            // Planes of one row follow each other, lowest bit first, and each is packed alone so
            // that no run crosses into the next.
            std::fill(plane_row.begin(), plane_row.end(), 0);
            for (int x = 0; x < c.width; ++x)
                if (c.pixels[size_t(y) * c.width + x] >> p & 1)
                    plane_row[x >> 3] |= uint8_t(0x80 >> (x & 7));
            byterun1_row(body, plane_row.data(), row_bytes);
        }

    bytes inner;
    for (char ch : {'I', 'L', 'B', 'M'}) inner.push_back(uint8_t(ch));
    chunk(inner, "BMHD", bmhd);
    if (!cm.empty()) chunk(inner, "CMAP", cm);
    chunk(inner, "BODY", body);
    bytes file;
    for (char ch : {'F', 'O', 'R', 'M'}) file.push_back(uint8_t(ch));
    // The FORM length counts the ILBM tag and the chunks, but not the eight bytes of FORM and the
    // length itself.
    put32(file, uint32_t(inner.size()));
    for (uint8_t b : inner) file.push_back(b);
    return file;
}

// Rows lie straight after one another, 80 bytes each, without the CGA's split into even and odd
// banks. The leftmost pixel takes the top two bits: x = 5 goes to byte 1, shifted left by 4.
bytes cga_screen_image(const canvas& c) {
    bytes out(16000, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            out[size_t(y) * 80 + x / 4] |=
                uint8_t((c.pixels[size_t(y) * c.width + x] & 3) << (6 - 2 * (x & 3)));
    return out;
}

// Four planes of 8000 bytes, one after another. A pixel of value 2 at x = 9, y = 1 sets only bit
// 0x40 of byte 8000 + 40 + 1 = 8041.
bytes ega_screen_image(const canvas& c) {
    bytes out(32000, 0);
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (c.pixels[size_t(y) * c.width + x] >> p & 1)
                    out[size_t(p) * 8000 + size_t(y) * 40 + x / 8] |= uint8_t(0x80 >> (x & 7));
    return out;
}

// Greedy LZSS by brute force: at each position the whole window is searched and the longest match
// taken, the lowest position winning ties. Empty input gives empty output, without even a flag
// byte.
bytes lzss_encode(const bytes& data) {
    constexpr int N = 4096, F = 18, threshold = 3;
    uint8_t window[N];
    bool known[N];
    std::memset(window, ' ', N);
    // The first 4078 positions count as spaces from the start, so 18 leading spaces pack to 00 00
    // 0F. The last 18 may not be used as a source until something is written there.
    for (int i = 0; i < N; ++i) known[i] = i < N - F;
    int r = N - F;

    bytes out;
    size_t flag_at = 0;
    int flag_bit = 8;
    const size_t n = data.size();
    size_t i = 0;
    while (i < n) {
        if (flag_bit == 8) {
            flag_at = out.size();
            out.push_back(0);
            flag_bit = 0;
        }
        // The longest match, as the decoder will copy it: one byte at a time
        // through the window, so bytes written by this pair are read back.
        int best_len = 0, best_pos = 0;
        const int max_len = int(std::min<size_t>(F, n - i));
        if (max_len >= threshold) {
            for (int p = 0; p < N && best_len < max_len; ++p) {
                int len = 0;
                while (len < max_len) {
                    int src = (p + len) & (N - 1);
                    // A source less than len past r is a byte this same pair has just produced, so
                    // it comes from data, not the window. This lets one literal be followed by a
                    // pair that repeats it 18 times.
                    int written = (src - r) & (N - 1);  // how far past r the source is
                    uint8_t v;
                    if (written < len)
                        v = data[i + written];
                    else if (known[src])
                        v = window[src];
                    else
                        break;
                    if (v != data[i + len]) break;
                    ++len;
                }
                if (len > best_len) {
                    best_len = len;
                    best_pos = p;
                }
            }
        }
        int take;
        if (best_len >= threshold) {
            out.push_back(uint8_t(best_pos & 0xFF));
            // The low position byte goes first, then its top four bits beside the length less 3.
            // Position 0xABC with length 5 gives BC A2.
            out.push_back(uint8_t(((best_pos >> 4) & 0xF0) | (best_len - threshold)));
            take = best_len;
        } else {
            // A set flag bit marks a literal and a clear one a pair, lowest bit first.
            out[flag_at] |= uint8_t(1 << flag_bit);
            out.push_back(data[i]);
            take = 1;
        }
        ++flag_bit;
        // Literals and pairs alike must enter the window, as the decoder does the same; otherwise
        // later positions would point at different bytes.
        for (int k = 0; k < take; ++k) {
            window[r] = data[i + k];
            known[r] = true;
            r = (r + 1) & (N - 1);
        }
        i += size_t(take);
    }
    return out;
}

bytes write_lzgk(const bytes& image) {
    // The header holds the unpacked size in two bytes, low byte first, so an image must stay below
    // 65536 bytes. 16000 is written as 80 3E.
    bytes out = {'L', 'Z', 'G', 'K', uint8_t(image.size() & 0xFF), uint8_t(image.size() >> 8)};
    bytes stream = lzss_encode(image);
    for (uint8_t b : stream) out.push_back(b);
    return out;
}

}  // namespace art
