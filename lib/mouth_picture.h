// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking mouth of the "say it again" button, the same in every program
// that speaks, and its key: a child who cannot read knows an open mouth with
// sound coming out of it. Each program draws the rows in its own inks on its
// own button, so the picture reads on EGA, CGA and Hercules alike.
//
// Who calls this: COMPASS, LEDGER, PHRASE and INKPOT.
#pragma once

#include <cstdint>

#include "lib/key_codes.h"

namespace lib {

// F10 says the instruction again in every program (no program gives it
// another meaning, and the window keeps only Ctrl+F10 for itself).
constexpr uint8_t say_again_scan = key::scan::f10;

// Logical pixels; '.' is the button's face, 'o' the outline and the sound,
// 'l' the lips, 'm' the open mouth, 't' the teeth. The button is at least
// mouth_width + 6 by mouth_height + 4.
constexpr int16_t mouth_width = 24, mouth_height = 14;
extern const char* const mouth_rows[mouth_height];

// The button in the logical rectangle (corners included): a key's face and
// edge with the mouth in its middle, in the default palette of the adapter in
// use (lips red on EGA, magenta on CGA, a fine hatch with the upper lip's dip on
// Hercules). `to_device_x`
// and `to_device_y` are the program's own logical-to-device mapping.
using logical_to_device = int16_t (*)(int16_t);
void draw_mouth_button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, logical_to_device to_device_x,
                       logical_to_device to_device_y);

}  // namespace lib
