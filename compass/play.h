// SPDX-License-Identifier: GPL-3.0-or-later
// The levels' rules and the child's input: directions, GO, the back step,
// the route's slots, the level buttons and quitting, from keys and clicks.
#pragma once

#include <cstdint>

#include "compass/state.h"

namespace compass {

// The sounds of compass/design.md, "Sounds".
void sound_step();
void sound_not_that_way();
void sound_bump();
void sound_clue_done();

// Puts the explorer on the map's start and gets the first treasure's trail.
void start_map(int16_t map);
// The trail (or an empty route) from where the explorer stands.
void start_treasure();
void choose_level(int16_t level);
void press_direction(int16_t d);
void press_go();
void press_back_step();
void handle_key(uint16_t code);
// A press of the button at logical (x, y).
void handle_click(int16_t x, int16_t y);
// Keys and clicks until the child leaves.
void play_loop();

}  // namespace compass
