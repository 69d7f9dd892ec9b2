// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking mouth's rows.
#include "lib/mouth_picture.h"

namespace lib {

const char* const mouth_rows[mouth_height] = {
    "....................o...",
    "...oooooooo....o.....o..",
    ".ooollllllooo...o.....o.",
    "ollllllllllllo...o....o.",
    "ollooooooooollo..o.....o",
    "olottttttttttoo...o....o",
    "olommmmmmmmmmmo...o....o",
    "olommmmmmmmmmmo...o....o",
    "olommmmmmmmmmoo...o....o",
    "ollooommmmooolo..o.....o",
    "ollllooooolllo...o....o.",
    ".ooollllllooo...o.....o.",
    "...oooooooo....o.....o..",
    "....................o...",
};

void draw_mouth(int16_t x, int16_t y, mouth_fill fill) {
    for (int16_t r = 0; r < mouth_height; ++r) {
        const char* row = mouth_rows[r];
        for (int16_t c = 0; c < mouth_width;) {
            int16_t e = c;
            while (e + 1 < mouth_width && row[e + 1] == row[c]) ++e;
            if (row[c] != '.') fill(int16_t(x + c), int16_t(y + r), int16_t(x + e), int16_t(y + r), row[c]);
            c = int16_t(e + 1);
        }
    }
}

}  // namespace lib
