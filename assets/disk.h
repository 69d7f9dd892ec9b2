// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the disk: every picture encoded, the font, the high-score
// table, the program stubs and the markers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "assets/art.h"
#include "pc/shipped_files.h"

namespace art {

struct disk_file {
    std::string name;  // path on the disk, '/' between directories
    bytes data;
    size_t limit = 0;  // most bytes the program reads (0: no limit)
};

std::vector<picture> all_pictures();
adapter picture_adapter(const picture& p);
bytes encode_picture(const picture& p);
size_t read_limit(const std::string& name);

// The 4096-byte Hercules text font: the 8x16 code page 437 glyphs.
bytes hgc_font_file();
// An empty high-score table: as the game starts without a file, so the first
// game's best scores are kept.
bytes empty_high_scores();

// The pictures encoded and every other file of the disk.
std::vector<disk_file> build_disk_files(const std::vector<picture>& pictures);
// Which disk of the 360 KB set holds a file (1 or 2), 0 for none.
int disk_of_360k_set(const std::string& name);
bool in_720k_set(const std::string& name);
// How the disk's list names a file: the suite's, a teacher's to edit, or kept
// up by its program.
pc::shipped_kind shipped_kind_of(const std::string& name);

}  // namespace art
