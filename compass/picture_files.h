// SPDX-License-Identifier: GPL-3.0-or-later
// COMPASS's pictures by display kind, and the most of each the game reads.
//
// Who reads this: compass/pieces.cpp (loading them) and the disk builder
// (assets/disk.cpp), which checks that what it writes fits.
#pragma once

#include <cstdint>

namespace compass {

struct picture_files {
    const char* sheet;   // the pieces, cut at start-up
    const char* screen;  // the screen round the map
    uint32_t limit;      // of each file of the pair
};

constexpr picture_files cga_picture_files{"sheet.cga", "screen.cga", 16384};
constexpr picture_files ega_picture_files{"sheet.ega", "screen.ega", 32768};
constexpr picture_files hgc_picture_files{"sheet.hgc", "screen.hgc", 32768};

}  // namespace compass
