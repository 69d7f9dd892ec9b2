// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking mouth of the "say it again" button, the same in every program
// that speaks, and its key: a child who cannot read knows an open mouth with
// sound coming out of it. Each program draws the rows in its own inks on its
// own button, so the picture reads on EGA, CGA and Hercules alike.
//
// Who calls this: COMPASS, LEDGER, PHRASE and INKPOT.
#pragma once

#include <cstdint>

namespace lib {

// F10 says the instruction again in every program (no program gives it
// another meaning, and the window keeps only Ctrl+F10 for itself).
constexpr uint16_t say_again_scan = 0x44;

// Logical pixels; '.' is the button's face, 'o' the outline and the sound,
// 'l' the lips, 'm' the open mouth, 't' the teeth.
constexpr int16_t mouth_width = 24, mouth_height = 14;
extern const char* const mouth_rows[mouth_height];

// Hands each row's runs of one part (never the face) to `fill` as logical
// corners, the picture's top left at (x, y); the program picks the ink.
using mouth_fill = void (*)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, char part);
void draw_mouth(int16_t x, int16_t y, mouth_fill fill);

}  // namespace lib
