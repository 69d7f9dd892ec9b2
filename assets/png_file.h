// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files through libpng: 8-bit RGB(A) pixels for review sheets and the
// program's icons, and indexed pictures (a palette and one colour number a
// pixel), the form the suite's art is kept in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Writes width x height pixels, rows one after the other, 3 bytes a pixel
// (red, green, blue) or with alpha 4; false when the file cannot be written.
bool write_png_file(const std::string& path, int width, int height, bool alpha,
                    const uint8_t* pixels);

// An indexed picture as a PNG keeps it: the palette's colours (red, green,
// blue) and one colour number a pixel, rows one after the other.
struct indexed_png {
    int width = 0, height = 0;
    std::vector<uint8_t> palette;  // 3 bytes an entry
    std::vector<uint8_t> pixels;
};

// Written at the least bit depth that holds the palette (1, 2, 4 or 8), so a
// four-colour picture stays a four-colour file in a paint program.
bool write_indexed_png(const std::string& path, const indexed_png& png);
// Reads an indexed PNG of any bit depth; false with `why` for a file that is
// missing, damaged or not indexed (a paint program may save RGB instead).
bool read_indexed_png(const std::string& path, indexed_png& png, std::string& why);

}  // namespace art
