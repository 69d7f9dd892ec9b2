// SPDX-License-Identifier: GPL-3.0-or-later
// LEDGER's pictures by display kind, and the most of each the program reads.
//
// Who reads this: ledger/pictures.cpp and the disk builder (assets/disk.cpp),
// which checks that what it writes fits.
#pragma once

#include <cstdint>

namespace ledger {

struct picture_files {
    const char* screen;  // the whole screen without its numbers
    const char* sheet;   // the small pieces, cut at start-up
};

constexpr picture_files cga_picture_files{"screen.cga", "sheet.cga"};
constexpr picture_files ega_picture_files{"screen.ega", "sheet.ega"};
constexpr picture_files hgc_picture_files{"screen.hgc", "sheet.hgc"};
constexpr uint32_t picture_file_limit = 32768;

}  // namespace ledger
