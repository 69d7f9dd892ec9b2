// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a bright diskette with a star on its label, drawn
// finely and reduced to each size a desktop asks for, with soft edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct rgba_image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // 4 bytes a pixel: red, green, blue, alpha
};

// The icon at size x size pixels.
rgba_image draw_icon(int size);

// Writes an 8-bit RGBA PNG; false when the file cannot be written.
bool write_png_rgba(const std::string& path, const rgba_image& image);

}  // namespace art
