// SPDX-License-Identifier: GPL-3.0-or-later
// The files TRACE reads from its directory at start, and the most it reads of
// each: one table for the program and for the disk builder, which checks that
// every file it writes fits.
//
// Who calls this: trace/main_loop.cpp and assets/disk.cpp.
#pragma once

#include <cstdint>

namespace trace {

// The two start-up pictures of one adapter and the most read of each.
struct start_pictures {
    const char* first;
    uint32_t first_limit;
    const char* second;
    uint32_t second_limit;
};

constexpr start_pictures cga_start_pictures{"tracea.cga", 16384, "traceb.cga", 16384};
constexpr start_pictures ega_start_pictures{"tracea.ega", 16384, "traceb.ega", 32768};
constexpr start_pictures hgc_start_pictures{"tracea.hgc", 32768, "traceb.hgc", 32128};

// The Hercules text font: 256 glyphs of 16 rows.
constexpr const char* hgc_font_name = "hgc.fnt";
constexpr uint32_t hgc_font_bytes = 4096;

}  // namespace trace
