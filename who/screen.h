// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing for the children's screens on CGA, EGA and Hercules: the logical
// 320x200 mapped onto the device, inks by role, text in the PC font.
#pragma once

#include <cstdint>

namespace who {

struct area {
    int16_t x1, y1, x2, y2;
};

enum ink_name { ink_wall, ink_paper, ink_ink, ink_focus };
int16_t ink(ink_name name);

bool on_hgc();
bool on_ega();
int16_t device_x(int16_t x);
int16_t device_y(int16_t y);

void fill_area(const area& a, int16_t colour);
void frame_area(const area& a, int16_t colour);
// Text with its left edge at logical x, or centred on it.
void put_text(int16_t x, int16_t y, const char* text, int16_t fg, int16_t bg);
void put_text_centred(int16_t middle_x, int16_t y, const char* text, int16_t fg, int16_t bg);

void place_pointer(int16_t at_x, int16_t at_y, int16_t& x, int16_t& y);

// The display started (with the doubled font Hercules needs) and ended.
void screen_start();
void screen_end();

}  // namespace who
