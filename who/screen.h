// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing for the children's screens on CGA, EGA and Hercules: the logical
// 320x200 mapped onto the device, inks by role, text in the PC font.
#pragma once

#include <cstdint>

#include "lib/logical_screen.h"

namespace who {

using area = lib::screen_area;

enum ink_name { ink_wall, ink_paper, ink_ink, ink_focus };
int16_t ink(ink_name name);

bool on_hgc();
bool on_ega();
using lib::device_x;
using lib::device_y;
using lib::fill_area;
// Its sides one logical pixel wide (two device rows or columns, at places,
// on Hercules).
void logical_frame(const area& a, int16_t colour);
// Text with its left edge at logical x, or centred on it.
void put_text(int16_t x, int16_t y, const char* text, int16_t fg, int16_t bg);
void put_text_centred(int16_t middle_x, int16_t y, const char* text, int16_t fg, int16_t bg);

using lib::place_pointer;

// The display started (with the doubled font Hercules needs) and ended.
void screen_start();
void screen_end();

}  // namespace who
