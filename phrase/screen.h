// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's drawing on the three adapters: logical 320x200 places turned into
// device pixels, boxes, keys, 8x8 text, big letters, blocks of the screen,
// and the pointer (the driver's, or the program's own on Hercules).
// Every routine here draws only; the caller hides the pointer around it.
#pragma once

#include <cstdint>

#include "lib/logical_screen.h"

namespace phrase {

using area = lib::screen_area;  // logical, corners included

// The inks of the adapter in use.
enum ink_name : int16_t { ink_wall, ink_paper, ink_ink, ink_key, ink_edge, ink_lit, ink_hole, ink_star, ink_focus };
int16_t ink(ink_name name);

using lib::device_x;
using lib::device_y;
using lib::fill_area;
using lib::frame_area;  // one device pixel wide
using lib::fill_device;
// A block cut from the screen (lib::cut_area) put back at the device's (x, y).
void put_device_block(int16_t x, int16_t y, const uint8_t* block);
// A key: its face, an edge and the label centred in 8x8 text.
void draw_key(const area& a, const char* label, bool pressed = false);
// 8x8 text (16 wide on Hercules) at a logical place, on the given background.
void put_text(int16_t x, int16_t y, const char* text, int16_t fg, int16_t bg);
void put_text_centred(const area& a, int16_t y, const char* text, int16_t fg, int16_t bg);
// A big letter in the cell of `w` by `h` logical pixels at (x, y).
void put_big(int16_t x, int16_t y, int16_t w, int16_t h, char c, int16_t colour);
// Around a lit big letter: on Hercules, where no colour tells it, a thick
// frame; elsewhere the letter's colour says it and nothing is drawn.
void lit_letter_box(const area& cell);

// What the screen needs beside the display (the Hercules text font); false
// without memory for it.
bool prepare_screen();
void put_away_screen();

void pointer_off();
void pointer_on();
void poll_pointer();  // reads the mouse; moves the Hercules pointer

}  // namespace phrase
