// SPDX-License-Identifier: GPL-3.0-or-later
// The file formats the disk builder writes: IFF ILBM pictures (ByteRun1
// bodies) and LZGK packed screen images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/canvas.h"

namespace art {

using bytes = std::vector<uint8_t>;

struct rgb {
    uint8_t r, g, b;
};

// ByteRun1 of one row: literal runs (n = 0..127, n + 1 bytes) and repeat
// runs (n = -1..-127, 1 - n copies). Never crosses the row.
void byterun1_row(bytes& out, const uint8_t* row, int length);

// An ILBM of the canvas with `planes` bit planes (colour bit k in plane k).
// The body row of the picture holds its plane rows one after another; each
// plane row is packed on its own, so no run crosses a row of the readers.
bytes write_ilbm(const canvas& c, int planes, const std::vector<rgb>& cmap);

// The screen image the menu shows, in the layout it copies to the screen.
bytes cga_screen_image(const canvas& c);  // 16000 bytes, 80 a row, 2 bits a pixel
bytes ega_screen_image(const canvas& c);  // 32000 bytes, four planes of 8000

// LZSS with a 4096-byte window, blanks in positions 0..4077 at the start and
// the write position 4078; flag bits least significant first, 1 = literal;
// a pair holds a 12-bit window position and a length of 3..18. The window's
// last 18 positions carry over between decodes, so no pair reads them before
// this stream has written them.
bytes lzss_encode(const bytes& data);
bytes write_lzgk(const bytes& image);

}  // namespace art
