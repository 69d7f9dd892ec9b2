// SPDX-License-Identifier: GPL-3.0-or-later
// Reads text back from a snapshot: each character cell that the program wrote
// is matched against the machine's font (8x8 on CGA and EGA, the widened 8x16
// font in 18-pixel cells on Hercules), so a test can compare what a line says.
#pragma once

#include <string>

#include "pc/fonts/fonts.h"
#include "tests/support/snapshot_png.h"

namespace screen_text {

// Whether the cell at (x, y) shows glyph c in colour `ink` and nothing else.
inline bool cell_shows(const test_support::snapshot& s, int x, int y, int c, int ink, bool hgc) {
    const int rows = hgc ? 14 : 8, width = hgc ? 16 : 8;
    for (int r = 0; r < rows; ++r) {
        const uint8_t bits = hgc ? rom_font_8x16[16 * c + r] : rom_font_8x8[8 * c + r];
        for (int i = 0; i < width; ++i) {
            const bool lit = (bits & (0x80 >> (hgc ? i / 2 : i))) != 0;
            if ((s.at(x + i, y + r) == ink) != lit) return false;
        }
    }
    return true;
}

// Up to `length` characters of the line the program wrote at logical (x, y)
// in colour `ink`, ending at the first cell that shows no character (the
// line's own background ends there too), trailing blanks dropped.
inline std::string line_at(const test_support::snapshot& s, int x, int y, int length, int ink,
                           bool hgc) {
    const int px = hgc ? x * 72 / 32 : x, py = hgc ? y * 35 / 20 - 2 : y;
    const int advance = hgc ? 18 : 8;
    std::string line;
    for (int k = 0; k < length; ++k) {
        int found = -1;
        for (int c : {int(' '), 16}) {  // a blank and the cursor mark first
            if (found < 0 && cell_shows(s, px + advance * k, py, c, ink, hgc)) found = c;
        }
        for (int c = 33; c < 127 && found < 0; ++c)
            if (cell_shows(s, px + advance * k, py, c, ink, hgc)) found = c;
        if (found < 0) break;
        line += char(found);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace screen_text
