// SPDX-License-Identifier: GPL-3.0-or-later
// Where each piece lies on COMPASS's sheet, in logical places (Hercules maps
// them as it maps the screen), said once for the game that cuts them and the
// disk builder that holds the sheet's picture to them.
//
// Who reads this: compass/pieces.cpp (cutting) and assets/layouts.cpp (the
// places a sheet's PNG must keep its pieces in).
#pragma once

#include <cstdint>

namespace compass {

// The pieces cut from the sheet, in the order of compass/design.md.
enum piece : int16_t {
    piece_terrain = 0,                  // 10 cells
    piece_explorer = 10,                // explorer, X, chest
    piece_explorer_mask = 13,           // their masks
    piece_footprint_empty = 16,
    piece_footprint_full,
    piece_tick,
    piece_small_star,
    piece_small_arrow = 20,             // 8 directions
    piece_small_digit = 28,             // 0..9
    piece_big_arrow = 38,               // 8 directions
    piece_big_letter = 46,              // N E S W
    piece_big_digit = 50,               // 0..9
    piece_corner_raised = 60,           // NE SE SW NW
    piece_corner_flat = 64,
    piece_big_star = 68,
    piece_not_saved = 69,
    piece_go = 70,                      // the planning level's two buttons
    piece_back_step = 71,
    piece_count = 72,
};

struct piece_place {
    int16_t x, y, w, h;
};

// The corners are 20 wide on a 24 stride: EGA blocks are whole bytes, so the
// four columns after a corner go with it and must be what the screen has
// there (the sheet copies them from the screen).
constexpr int16_t corner_stride = 24;

constexpr piece_place place_of(int16_t p) {
    if (p < piece_explorer) return {int16_t(16 * p), 0, 16, 16};
    if (p < piece_explorer_mask) return {int16_t(16 * (p - piece_explorer)), 16, 16, 16};
    if (p < piece_footprint_empty) return {int16_t(16 * (p - piece_explorer_mask)), 32, 16, 16};
    if (p < piece_small_arrow) return {int16_t(48 + 16 * (p - piece_footprint_empty)), 16, 16, 16};
    if (p < piece_small_digit) return {int16_t(16 * (p - piece_small_arrow)), 48, 16, 16};
    if (p < piece_big_arrow) return {int16_t(128 + 16 * (p - piece_small_digit)), 48, 16, 16};
    if (p < piece_big_letter) return {int16_t(32 * (p - piece_big_arrow)), 64, 32, 32};
    if (p < piece_big_digit) return {int16_t(24 * (p - piece_big_letter)), 96, 24, 32};
    if (p < piece_corner_raised) return {int16_t(96 + 16 * (p - piece_big_digit)), 96, 16, 32};
    if (p < piece_big_star)
        return {int16_t(corner_stride * (p - piece_corner_raised)), 128, 20, 20};
    if (p == piece_big_star) return {192, 128, 32, 32};
    if (p == piece_not_saved) return {224, 128, 80, 28};
    if (p == piece_go) return {112, 16, 56, 24};
    return {176, 16, 56, 20};
}

}  // namespace compass
