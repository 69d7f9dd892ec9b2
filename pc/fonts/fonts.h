// SPDX-License-Identifier: GPL-3.0-or-later
// The character generator of the emulated PC: the code page 437 glyphs in
// 8x8 and 8x16 cells, one byte a row, top row first, leftmost pixel in bit 7.
// Made at build time from the console fonts of Debian's console-data.
#pragma once

#include <cstdint>

extern const uint8_t rom_font_8x8[256 * 8];
extern const uint8_t rom_font_8x16[256 * 16];
