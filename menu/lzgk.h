// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's compressed picture: a "LZGK" header, the size of the decoded
// screen image, and an LZSS stream with a 4096-byte window.
#pragma once

#include <cstddef>
#include <cstdint>

namespace menu {

// The most bytes of a file the reader takes: its 6-byte header and a stream
// whose length fits in 16 bits. The disk builder checks its pictures against it.
constexpr int32_t lzgk_file_limit = 6 + 0xFFFF;

// Reads the whole packed stream of `name` into a new block (pc::dos_alloc).
// Returns null when the file is missing, does not start with "LZGK", is too
// short to hold its header or too long for a 16-bit stream length, or there is
// no memory; the out-parameters are then left as they were.
uint8_t* load_lzgk_file(const char* name, uint16_t* unpacked_size, uint16_t* packed_size);

// Decodes the stream into a buffer of `unpacked_size` bytes and shows it. A
// stream that decodes to more than `unpacked_size`, or an `unpacked_size`
// smaller than the screen image of the adapter in use, is refused: nothing is
// drawn.
void show_lzgk_picture(const uint8_t* stream, uint16_t unpacked_size, uint16_t packed_size);

// Decodes `packed_size` bytes of stream into `destination`, writing at most
// `capacity` bytes. Returns the number of bytes written; `overflow` (when
// given) is set to whether the stream had more output than fits.
uint16_t lzss_decode(uint8_t* destination, size_t capacity, const uint8_t* source,
                     uint16_t packed_size, bool* overflow = nullptr);

// The window is shared by every decode of a run and its last 18 positions carry
// over from one decode to the next; a new run starts with them zero.
void lzss_reset_window();

}  // namespace menu
