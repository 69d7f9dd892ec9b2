// SPDX-License-Identifier: GPL-3.0-or-later
// A snapshot PNG read back as colour numbers, one byte a pixel, with its palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

struct snapshot {
    int width = 0, height = 0;
    int colour_type = -1, palette_size = 0;
    std::vector<uint8_t> pixels;    // colour numbers, row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB

    // The colour number at (x, y), or -1 outside the picture.
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return -1;
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
    // The same picture: the same size and colour numbers (the palette aside).
    bool operator==(const snapshot& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

// A missing or unreadable file fails the running test and gives an empty snapshot.
snapshot read_snapshot(const std::filesystem::path& path);

}  // namespace test_support
