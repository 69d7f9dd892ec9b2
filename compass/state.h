// SPDX-License-Identifier: GPL-3.0-or-later
// COMPASS's run state: one record made fresh by each run, its member
// initialisers the start values.
#pragma once

#include <cstdint>

#include "compass/island.h"
#include "compass/sheet_layout.h"
#include "compass/trail.h"
#include "lib/drawn_pointer.h"
#include "lib/stars.h"

namespace compass {

constexpr int16_t level_count = 4;
constexpr const char* stars_file = "STARS.DAT";
constexpr const char* stars_magic = "CMPS";

struct compass_state {
    int16_t level = 1;     // 1..4
    int16_t map = 0;       // index into island_maps
    int16_t treasure = 0;  // the next treasure of the map
    cell explorer = {};
    cell came_from = {};   // the cell of the explorer's last step
    cell walk_start = {};  // the planning level: where GO walks from

    // Levels 1, 2 and 4: the trail to the treasure and how far along it.
    clue trail[trail_most] = {};
    int16_t trail_count = 0;
    int16_t trail_at = 0;     // the clue being followed
    int16_t trail_steps = 0;  // steps of it taken
    // Level 3: the child's list and the move that bumped (-1: none).
    route_list route;
    int16_t bumped = -1;

    uint16_t stars[level_count] = {};
    lib::stars_keeping keeping;  // the stars file's last write, and whether a refusal was told

    bool quit = false;
    bool button_was_down = false;
    // Hercules: the pointer this program draws, and where it is drawn.
    lib::drawn_pointer pointer;
    const char* missing_picture = nullptr;  // the picture the start-up could not read

    // The pieces, and the blank screen areas that are put back.
    uint8_t* pieces[piece_count] = {};
    uint8_t* blank_card = nullptr;
    uint8_t* blank_count = nullptr;
    uint8_t* blank_star = nullptr;  // the stars box's star, put back below 100
    uint8_t* blank_buttons = nullptr;  // where GO and the back step stand
    uint8_t* level_buttons[level_count] = {};
};

extern compass_state* game;  // the running program's record

}  // namespace compass
