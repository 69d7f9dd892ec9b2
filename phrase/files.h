// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's files on the disk and the most of each the program reads.
//
// Who reads this: phrase/ and the disk builder (assets/disk.cpp).
#pragma once

#include <cstdint>

namespace phrase {

constexpr const char* words_file = "words.txt";
constexpr const char* words_report_file = "words.log";  // what the reading skipped, for the teacher
constexpr const char* cga_sheet = "pictures.cga";
constexpr const char* ega_sheet = "pictures.ega";
constexpr const char* hgc_sheet = "pictures.hgc";
constexpr uint32_t sheet_file_limit = 32768;

// The sheet: 48 pictures of 40x32 logical pixels, 8 a row, picture i at
// (40 * (i % 8), 32 * (i / 8)).
constexpr int16_t picture_width = 40, picture_height = 32;

}  // namespace phrase
