// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of 8-bit pixels, written for review sheets and the program's icons.
#pragma once

#include <cstdint>
#include <string>

namespace art {

// Writes width x height pixels, rows one after the other, 3 bytes a pixel
// (red, green, blue) or with alpha 4; false when the file cannot be written.
bool write_png_file(const std::string& path, int width, int height, bool alpha,
                    const uint8_t* pixels);

}  // namespace art
