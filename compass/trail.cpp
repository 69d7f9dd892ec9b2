// SPDX-License-Identifier: GPL-3.0-or-later
// Planning a trail with the fewest clues, and editing the route list.
#include "compass/trail.h"

#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace compass {

namespace {

// A walker's state: the cell it stands on, the way it went there and the
// steps of its current clue so far (1..9).
constexpr int32_t cells = map_columns * map_rows;
// Run 0 never occurs, but keeping a slot for it lets the run be the plain last digit of a state
// number.
constexpr int32_t state_count = cells * direction_count * (clue_most_steps + 1);
// Two clues with 12 steps cost 2012 and beat three clues with 5 steps at 3005, so one sum orders
// by clues first, then steps.
constexpr int32_t clue_cost = 1000;  // a clue weighs more than any number of steps

// Packs cell, direction and run as mixed digits. With 8 directions, row 0, column 2, direction 3,
// run 4 gives (2 * 8 + 3) * 10 + 4 = 194, which the three functions below take apart again.
int32_t state_of(cell c, int16_t d, int16_t run) {
    return ((c.row * map_columns + c.column) * direction_count + d) * (clue_most_steps + 1) + run;
}

cell cell_of(int32_t s) {
    const int32_t i = s / (direction_count * (clue_most_steps + 1));
    return {int8_t(i % map_columns), int8_t(i / map_columns)};
}
int16_t direction_of(int32_t s) {
    return int16_t(s / (clue_most_steps + 1) % direction_count);
}
int16_t run_of(int32_t s) { return int16_t(s % (clue_most_steps + 1)); }

}  // namespace

// Dijkstra's search over states rather than cells, because the price of the next step depends on
// the direction and run so far. A path needing more than trail_most clues also gives -1, and
// `trail` is written only on success.
int16_t plan_trail(const island_map& m, cell from, cell to, bool eight_points, clue* trail) {
    if (from.column == to.column && from.row == to.row) return 0;
    const int16_t step = eight_points ? 1 : 2;
    std::vector<int32_t> cost(state_count, INT32_MAX);
    std::vector<int32_t> parent(state_count, -1);
    using entry = std::pair<int32_t, int32_t>;  // cost, state
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> open;
    auto offer = [&](int32_t s, int32_t c, int32_t p) {
        if (c >= cost[size_t(s)]) return;
        cost[size_t(s)] = c;
        parent[size_t(s)] = p;
        open.push({c, s});
    };
    // The start cell has no direction yet, so each possible first step is seeded as a new clue at
    // cost 1001, with parent -1 ending the walk back.
    for (int16_t d = 0; d < direction_count; d = int16_t(d + step)) {
        cell next;
        if (step_to(m, from, d, next)) offer(state_of(next, d, 1), clue_cost + 1, -1);
    }
    int32_t goal = -1;
    while (!open.empty()) {
        const auto [c, s] = open.top();
        open.pop();
        // A state offered again at a lower cost leaves its older entry in the queue, which is
        // skipped here.
        if (c != cost[size_t(s)]) continue;
        const cell here = cell_of(s);
        // Every step adds cost, so the first goal state taken out is the cheapest, whatever its
        // direction or run.
        if (here.column == to.column && here.row == to.row) {
            goal = s;
            break;
        }
        const int16_t d = direction_of(s), run = run_of(s);
        for (int16_t e = 0; e < direction_count; e = int16_t(e + step)) {
            cell next;
            if (!step_to(m, here, e, next)) continue;
            // Going straight past nine steps also starts a clue: 12 steps one way become clues of
            // 9 and 3.
            if (e == d && run < clue_most_steps)
                offer(state_of(next, e, int16_t(run + 1)), c + 1, s);
            else
                offer(state_of(next, e, 1), c + clue_cost + 1, s);
        }
    }
    if (goal < 0) return -1;
    // Back from the goal: each state whose run is 1 begins a clue.
    int16_t n = 0;
    for (int32_t s = goal; s >= 0; s = parent[size_t(s)])
        if (run_of(s) == 1) ++n;
    // Checked before anything is written, since the caller's array need hold only trail_most
    // clues.
    if (n > trail_most) return -1;
    // Forward along the path: each state whose run is 1 begins a clue.
    std::vector<int32_t> path;
    for (int32_t s = goal; s >= 0; s = parent[size_t(s)]) path.push_back(s);
    int16_t k = 0;
    // The path was gathered goal first, so it is read from its end. Its first state has run 1, so
    // k is at least 1 before k - 1 is used.
    for (size_t i = path.size(); i-- > 0;) {
        const int32_t s = path[i];
        if (run_of(s) == 1) {
            trail[k].direction = int8_t(direction_of(s));
            trail[k].steps = 0;
            ++k;
        }
        trail[k - 1].steps = int8_t(trail[k - 1].steps + 1);
    }
    return n;
}

// A full list can still grow: with eight moves, the last of 4 steps, another step that way makes
// it 5, while a turn is refused.
bool add_step(route_list& r, int16_t d) {
    if (r.count > 0) {
        clue& last = r.moves[r.count - 1];
        if (last.direction == d && last.steps < clue_most_steps) {
            last.steps = int8_t(last.steps + 1);
            return true;
        }
    }
    if (r.count >= route_most) return false;
    r.moves[r.count] = {int8_t(d), 1};
    ++r.count;
    return true;
}

bool take_back_step(route_list& r) {
    if (r.count == 0) return false;
    clue& last = r.moves[r.count - 1];
    last.steps = int8_t(last.steps - 1);
    if (last.steps <= 0) --r.count;
    return true;
}

bool remove_move(route_list& r, int16_t k) {
    if (k < 0 || k >= r.count) return false;
    // Later moves close the gap in order, and neighbours are not merged: taking out the middle of
    // north 3, east 2, north 1 leaves two north moves.
    for (int16_t i = k; i + 1 < r.count; ++i) r.moves[i] = r.moves[i + 1];
    --r.count;
    return true;
}

}  // namespace compass
