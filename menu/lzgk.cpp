// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's LZGK picture: reading the file, the LZSS decoder with its
// 4096-byte window (kept in the run's state), and showing the decoded image.
#include "menu/lzgk.h"

#include <cstring>

#include "lib/ilbm.h"
#include "lib/state.h"
#include "menu/state.h"
#include "pc/pc.h"

namespace menu {

namespace {

constexpr int window_size = lzss_window_bytes;
constexpr int longest_match = 18;
constexpr int window_start = window_size - longest_match;  // 4078

// Bytes the screen copy reads for the adapter in use.
size_t screen_image_bytes() {
    switch (lib::state->video_mode) {
        case lib::mode_ega: return lib::ega_image_bytes;  // four planes of 8000 bytes
        case lib::mode_cga: return lib::cga_image_bytes;  // 200 rows of 80 bytes
        default: return 0;                      // no copy is made
    }
}

}  // namespace

void lzss_reset_window() { std::memset(menu->lzss_window, 0, sizeof menu->lzss_window); }

uint16_t lzss_decode(uint8_t* destination, size_t capacity, const uint8_t* source,
                     uint16_t packed_size, bool* overflow) {
    // One window for every decode of the run: the tail keeps the last decode's bytes.
    uint8_t* ring = menu->lzss_window;
    std::memset(ring, 0x20, window_start);
    unsigned r = window_start;
    size_t written = 0;
    bool full = false;
    uint32_t remaining = packed_size;
    uint16_t flags = 0;

    // Puts one output byte in the window and, while there is room, the output.
    auto emit = [&](uint8_t c) {
        if (written == capacity) {
            full = true;
            return;
        }
        destination[written++] = c;
        ring[r] = c;
        r = (r + 1) & (window_size - 1);
    };

    while (!full) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (remaining == 0) break;
            remaining--;
            flags = uint16_t(*source++ | 0xFF00);
        }
        if (remaining == 0) break;
        if (flags & 1) {
            remaining--;
            emit(*source++);
            continue;
        }
        unsigned b1 = *source++;
        remaining--;
        if (remaining == 0) break;  // half a pair at the end is dropped
        unsigned b2 = *source++;
        remaining--;
        unsigned p = b1 | ((b2 & 0xF0) << 4);
        unsigned n = (b2 & 0x0F) + 3;
        // One byte at a time: a source that overtakes the write position
        // repeats what this pair has just written.
        for (unsigned k = 0; k < n && !full; k++) emit(ring[(p + k) & (window_size - 1)]);
    }
    if (overflow) *overflow = full;
    return uint16_t(written);
}

uint8_t* load_lzgk_file(const char* name, uint16_t* unpacked_size, uint16_t* packed_size) {
    int handle = pc::dos_open(name, pc::open_read);
    if (handle < 0) return nullptr;
    char magic[4] = {};
    int32_t got = pc::dos_read(handle, magic, 4);
    int32_t length = pc::dos_file_length(handle);
    // A file shorter than its header, or longer than a 16-bit stream length
    // can say, would give a wrapped packed_size.
    if (got != 4 || std::strncmp(magic, "LZGK", 4) != 0 || length < 6 || length > lzgk_file_limit) {
        pc::dos_close(handle);
        return nullptr;
    }
    uint16_t packed = uint16_t(length - 6);
    uint8_t size_bytes[2] = {};
    pc::dos_read(handle, size_bytes, 2);
    uint16_t unpacked = uint16_t(size_bytes[0] | (size_bytes[1] << 8));
    // dos_alloc of 0 bytes may give null; keep a one-byte block for an empty stream.
    auto* stream = static_cast<uint8_t*>(pc::dos_alloc(packed ? packed : 1));
    if (!stream) {
        pc::dos_close(handle);
        return nullptr;
    }
    pc::dos_read(handle, stream, packed);
    pc::dos_close(handle);
    *unpacked_size = unpacked;
    *packed_size = packed;
    return stream;
}

void show_lzgk_picture(const uint8_t* stream, uint16_t unpacked_size, uint16_t packed_size) {
    if (!stream || unpacked_size == 0) return;
    // The screen copy reads a whole image whatever the header says.
    if (unpacked_size < screen_image_bytes()) return;
    auto* image = static_cast<uint8_t*>(pc::dos_alloc(unpacked_size));
    if (!image) return;
    bool overflow = false;
    lzss_decode(image, unpacked_size, stream, packed_size, &overflow);
    if (!overflow) lib::show_picture(image);
    pc::dos_free(image);
}

}  // namespace menu
