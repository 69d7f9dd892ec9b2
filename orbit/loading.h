// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the sprite sheets and the layout and cutting them into the sprite
// table.
//
// Who calls this: the start-up and the game loop (the layout before each game
// but the first).
#pragma once

#include <cstdint>

namespace orbit {

void load_sheet(const char* file);
void load_mask_sheet(const char* file);  // CGA only
int16_t cut_sheet(int16_t first, int16_t columns, int16_t rows, int16_t w, int16_t h,
                  int16_t masks);
int16_t cut_piece(int16_t number, int16_t x, int16_t y, int16_t w, int16_t h, int16_t masks);
void make_hgc_mask(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image);
void load_layout();
// All sheets and the layout, into sprites 0..167, in the start-up order.
void load_sprites();

}  // namespace orbit
