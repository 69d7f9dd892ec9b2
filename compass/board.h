// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of the game: the map's cells with the explorer, the
// X and the chest, the clue card of each level, the rose's corners, the level
// buttons and the stars count.
#pragma once

#include <cstdint>

#include "compass/state.h"

namespace compass {

// Logical places (compass/design.md, "Screens").
constexpr int16_t cell_size = 16;
// The speaking mouth, on the sea at the map's top left (sea on every island).
constexpr int16_t mouth_x1 = 1, mouth_y1 = 2, mouth_x2 = 30, mouth_y2 = 21;
constexpr int16_t card_x1 = 0, card_y1 = 162, card_x2 = 191, card_y2 = 199;

// The rose's button of direction d: its top-left corner.
int16_t rose_x(int16_t d);
int16_t rose_y(int16_t d);

bool x_shown();  // the X is on the map at this level and moment
void draw_cell(cell c);
void draw_map();
void draw_card();
void draw_rose();
void draw_buttons();  // GO and the back step, at the planning level only
void draw_levels();
void draw_stars();
// The whole screen as the state says (the picture itself is already shown).
void draw_everything();
// The reward: the open chest on the X (the explorer beside it) and the big
// star on the card.
void draw_reward();
// The card that says the stars could not be kept.
void draw_not_saved();

}  // namespace compass
