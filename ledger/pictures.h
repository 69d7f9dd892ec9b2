// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on the screen: reading the screen and the sheet, the pieces
// and blank parts cut from them, frames, text in the PC font, and the pointer
// this program draws on Hercules. Places are logical (320x200).
#pragma once

#include <cstdint>

#include "lib/logical_screen.h"

namespace ledger {

using lib::device_x;
using lib::device_y;

// Reads and shows the sheet, cuts its pieces, then shows the screen and cuts
// its blank parts. A picture that cannot be read leaves its pieces or the
// screen blank, and the shop still works; false only without memory.
bool load_pictures();
void free_pictures();

void put_piece(int16_t p, int16_t x, int16_t y);
// A block cut at start-up back at logical (x, y).
void put_blank(const uint8_t* block, int16_t x, int16_t y);
// An XOR frame `width` pixels wide just inside the logical rectangle.
void flip_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width);

// Where text is written: on paper (dark on light) or in the tray (light on dark).
enum ink_place { on_paper, on_tray };
// Text with its top left at logical (x, y).
void put_text(int16_t x, int16_t y, const char* text, ink_place place);
// Text ending at the logical column `right` (its last pixel).
void put_text_right(int16_t right, int16_t y, const char* text, ink_place place);
// Text centred between logical columns x1 and x2.
void put_text_centred(int16_t x1, int16_t x2, int16_t y, const char* text, ink_place place);

// A star count in block digits (each 6x10, 7 apart; from 1000 on 5x10, 6
// apart) in dark ink, its last column at logical `right`, its top at y;
// nothing is drawn between the blocks.
int16_t count_width(uint16_t n);
void put_count(int16_t right, int16_t y, uint16_t n);

// The pointer: the driver's on CGA and EGA, this program's own on Hercules.
// Anything drawn goes between pointer_off and pointer_on.
void pointer_off();
void pointer_on();
// Reads the mouse; moves the Hercules pointer when it moved.
void poll_pointer();

}  // namespace ledger
