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
    std::vector<std::string> speakers;  // a voice clip's: the programs that say it
};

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
// The diskette sets (the menu's table says which disk each program is on):
// five 360 KB disks, the menu and PHRASE on the first, the other programs
// on the second and their voices on the other three, for drive B (PHRASE's letters on its own disk); three 720 KB
// ones, where a program's voice clips lie in the root's voice folder of its
// own disk. A clip two programs say is on each of their disks.
enum class diskette_set { k360, k720 };
int disks_in_set(diskette_set set);
// The markers of the 360 KB set's voice disks ("voices.3" on the third), by
// which the menu knows the disk in drive B; on no other disk.
std::vector<disk_file> voice_disk_markers();
// The disks of `set` (from 1) that hold `f`; none for a file not in the set.
std::vector<int> disks_of(diskette_set set, const disk_file& f);
// The whole suite on one disk (the fixed disk's, one directory).
bool in_720k_set(const std::string& name);
// How the disk's list names a file: the suite's, a teacher's to edit, or kept
// up by its program.
pc::shipped_kind shipped_kind_of(const std::string& name);

}  // namespace art
