// SPDX-License-Identifier: GPL-3.0-or-later
// Clues: a direction and a number of steps. The trail from the explorer to a
// treasure with the fewest clues, and the route list a child builds.
#pragma once

#include <cstdint>

#include "compass/island.h"

namespace compass {

constexpr int16_t clue_most_steps = 9;
constexpr int16_t trail_most = 24;  // clues a trail may hold
constexpr int16_t route_most = 8;   // moves in a route list

struct clue {
    int8_t direction = 0;
    int8_t steps = 0;
};

// The path from `from` to `to` with the fewest clues (each at most 9 steps,
// four points, or eight with `eight_points`), then the fewest steps, into
// `trail`. Returns the number of clues; 0 when `from` is `to`, -1 when no
// path leads there.
int16_t plan_trail(const island_map& m, cell from, cell to, bool eight_points, clue* trail);

// The route list of the planning level, edited a step at a time.
struct route_list {
    clue moves[route_most];
    int16_t count = 0;
};
// A step in direction d: onto the last move when it goes that way and has
// fewer than 9 steps, else a new move. False when the list is full.
bool add_step(route_list& r, int16_t d);
// One step off the last move (the move goes at 0). False when empty.
bool take_back_step(route_list& r);
// Removes move k. False when there is no move k.
bool remove_move(route_list& r, int16_t k);

}  // namespace compass
