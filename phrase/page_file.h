// SPDX-License-Identifier: GPL-3.0-or-later
// The child's page (level 5) as a plain DOS text file: CP437 rows ending in
// CR LF, and a last line naming the stamped picture ("[PICTURE 7]",
// "[PICTURE ZEBRA.IFF]"), so any editor opens it.
#pragma once

#include <cstdint>

#include "phrase/words.h"

namespace phrase {

constexpr int16_t page_rows = 4;
constexpr int16_t page_columns = 16;
constexpr uint32_t page_file_limit = 4096;
constexpr uint32_t page_text_most = page_rows * (page_columns + 2) + 32;

struct page {
    char rows[page_rows][page_columns + 1] = {};  // blanks are spaces, each row ends in 0
    picture_ref stamp;                            // none, a shipped picture or a teacher's file
};

void clear_page(page& p);
// No letter on it and no stamp.
bool page_empty(const page& p);
// True for the characters the page shows: A..Z, 0..9, space and . , ? ! ' -
bool page_character(char c);
// The file's bytes; returns the length (at most page_text_most).
uint32_t page_to_text(const page& p, char* out);
// Any bytes, any line ends: long lines cut, rows past the fifth dropped,
// letters upper-cased, anything else the page cannot show a space.
void page_from_text(const uint8_t* text, uint32_t length, int16_t pictures, page& p);

}  // namespace phrase
