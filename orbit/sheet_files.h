// SPDX-License-Identifier: GPL-3.0-or-later
// The picture files ORBIT reads from its directory for each adapter (its two
// sprite sheets, their CGA mask sheets and the playfield layout), and the most
// it reads of each: one table for the game and for the disk builder, which
// checks that every file it writes fits.
//
// Who calls this: orbit/loading.cpp and assets/disk.cpp.
#pragma once

#include <cstdint>

namespace orbit {

struct sheet_files {
    const char* small;
    const char* small_mask;  // CGA only, else null
    const char* big;
    const char* big_mask;
    const char* layout;
    uint32_t limit;  // of every file of the set
};

constexpr sheet_files cga_sheet_files{"qzspr16.cga", "mqzspr16.iff", "qzspr32.cga", "mqzspr32.iff",
                                      "layout.cga",  16384};
constexpr sheet_files ega_sheet_files{"qzspr16.ega", nullptr, "qzspr32.ega", nullptr,
                                      "layout.ega",  32768};
constexpr sheet_files hgc_sheet_files{"sprhgc16.iff", nullptr, "sprhgc32.iff", nullptr,
                                      "layout.hgc",   32768};

}  // namespace orbit
