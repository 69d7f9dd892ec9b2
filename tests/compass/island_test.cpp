// SPDX-License-Identifier: GPL-3.0-or-later
// The islands and the trail planner: every treasure can be reached at every
// level from anywhere the explorer can stand, by trails the card can show and
// routes the list can hold; and the route list's editing rules.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "compass/island.h"
#include "compass/trail.h"

namespace {

using namespace compass;

// The cells reachable from the map's start by four-point steps.
std::vector<cell> reachable_cells(const island_map& m) {
    std::vector<cell> out{m.start};
    std::set<std::pair<int, int>> seen{{m.start.column, m.start.row}};
    for (size_t i = 0; i < out.size(); ++i)
        for (int16_t d = 0; d < direction_count; d += 2) {
            cell next;
            if (step_to(m, out[i], d, next) && seen.insert({next.column, next.row}).second)
                out.push_back(next);
        }
    return out;
}

// Walks the trail by the game's own step rule; false at a bump.
bool walk(const island_map& m, cell from, const clue* trail, int16_t n, cell& at) {
    at = from;
    for (int16_t i = 0; i < n; ++i) {
        if (trail[i].steps < 1 || trail[i].steps > clue_most_steps) return false;
        for (int s = 0; s < trail[i].steps; ++s)
            if (!step_to(m, at, trail[i].direction, at)) return false;
    }
    return true;
}

TEST(island, every_map_has_its_treasures_on_land_and_apart) {
    for (int16_t k = 0; k < map_count; ++k) {
        const island_map& m = island_maps[k];
        SCOPED_TRACE(k);
        for (const char* row : m.rows) ASSERT_EQ(std::string(row).size(), size_t(map_columns));
        EXPECT_TRUE(walkable_at(m, m.start.column, m.start.row));
        std::set<std::pair<int, int>> spots{{m.start.column, m.start.row}};
        for (const cell& t : m.treasures) {
            EXPECT_TRUE(walkable_at(m, t.column, t.row)) << int(t.column) << "," << int(t.row);
            EXPECT_TRUE(spots.insert({t.column, t.row}).second) << "two on one cell";
        }
    }
}

TEST(island, every_treasure_is_reached_at_every_level_from_wherever_the_explorer_stands) {
    for (int16_t k = 0; k < map_count; ++k) {
        const island_map& m = island_maps[k];
        const std::vector<cell> cells = reachable_cells(m);
        for (const cell& t : m.treasures) {
            bool found = false;
            for (const cell& c : cells) found |= c.column == t.column && c.row == t.row;
            ASSERT_TRUE(found) << "map " << k << ": treasure " << int(t.column) << ","
                               << int(t.row) << " cannot be reached";
            for (const cell& from : cells) {
                if (from.column == t.column && from.row == t.row) continue;
                for (bool eight : {false, true}) {
                    clue trail[trail_most];
                    const int16_t n = plan_trail(m, from, t, eight, trail);
                    ASSERT_GT(n, 0) << "map " << k;
                    cell at;
                    ASSERT_TRUE(walk(m, from, trail, n, at)) << "map " << k << " bumps";
                    EXPECT_TRUE(at.column == t.column && at.row == t.row);
                    if (eight) continue;
                    for (int16_t i = 0; i < n; ++i) EXPECT_EQ(trail[i].direction % 2, 0);
                    // The planning level's list must hold the four-point trail.
                    EXPECT_LE(n, route_most)
                        << "map " << k << " from " << int(from.column) << "," << int(from.row)
                        << " to " << int(t.column) << "," << int(t.row);
                }
            }
        }
    }
}

TEST(island, a_diagonal_needs_both_cells_beside_it_open_and_a_bridge_is_walked_along) {
    // Sand round an east-west bridge and a north-south one, open on every side,
    // so only the bridge rule stops a diagonal there.
    const island_map bridges{{"~~~~~~~~~~~~~~~~", "~.....~.....~~~~", "~..=..~..H..~~~~",
                              "~.....~.....~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
                              "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
                              "~~~~~~~~~~~~~~~~"},
                             {1, 1},
                             {}};
    struct step_case {
        const island_map& m;
        cell from;
        int16_t d;
        bool open;
        const char* what;
    };
    const island_map& m0 = island_maps[0];
    const step_case cases[] = {
        {m0, {4, 4}, north_west, false, "between the rocks at 3,4 and the trees at 4,3"},
        {m0, {3, 3}, south_east, false, "the same gap the other way"},
        {m0, {8, 4}, south_west, true, "open grass"},
        {m0, {9, 1}, south_east, false, "onto the bridge past the river"},
        {bridges, {2, 1}, south_east, false, "onto an east-west bridge from a corner"},
        {bridges, {3, 2}, north_east, false, "off it by a corner"},
        {bridges, {3, 2}, north, false, "off its side"},
        {bridges, {2, 2}, east, true, "onto it along its length"},
        {bridges, {3, 2}, west, true, "off it along its length"},
        {bridges, {8, 1}, south_east, false, "onto a north-south bridge from a corner"},
        {bridges, {9, 1}, south, true, "onto it along its length"},
        {bridges, {9, 2}, east, false, "off its side"},
    };
    for (const step_case& c : cases) {
        cell to;
        EXPECT_EQ(step_to(c.m, c.from, c.d, to), c.open) << c.what;
    }
}

TEST(trail, fewest_clues_first_and_no_clue_longer_than_nine) {
    // A strip of sand: twelve steps east are two clues, 9 and 3.
    const island_map strip{{"~~~~~~~~~~~~~~~~", "~..............~", "~~~~~~~~~~~~~~~~",
                            "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
                            "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
                            "~~~~~~~~~~~~~~~~"},
                           {1, 1},
                           {}};
    clue trail[trail_most];
    ASSERT_EQ(plan_trail(strip, {1, 1}, {13, 1}, false, trail), 2);
    EXPECT_EQ(trail[0].direction, east);
    EXPECT_EQ(trail[0].steps + trail[1].steps, 12);
    EXPECT_EQ(std::max(trail[0].steps, trail[1].steps), 9);
    EXPECT_EQ(plan_trail(strip, {13, 1}, {10, 1}, false, trail), 1);
    EXPECT_EQ(trail[0].direction, west);
    EXPECT_EQ(trail[0].steps, 3);
    EXPECT_EQ(plan_trail(strip, {3, 1}, {3, 1}, false, trail), 0);
    EXPECT_EQ(plan_trail(strip, {3, 1}, {3, 5}, false, trail), -1) << "across the sea";
    // On open land the eight points go straight along the diagonal.
    const island_map& m = island_maps[0];
    ASSERT_EQ(plan_trail(m, {6, 4}, {4, 6}, true, trail), 1);
    EXPECT_EQ(trail[0].direction, south_west);
    EXPECT_EQ(trail[0].steps, 2);
}

TEST(route, steps_join_the_last_move_until_nine_and_the_list_holds_eight) {
    route_list r;
    EXPECT_FALSE(take_back_step(r));
    EXPECT_TRUE(add_step(r, north));
    EXPECT_TRUE(add_step(r, north));
    EXPECT_TRUE(add_step(r, east));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.moves[0].steps, 2);
    EXPECT_EQ(r.moves[1].direction, east);
    for (int i = 0; i < 9; ++i) add_step(r, east);
    ASSERT_EQ(r.count, 3) << "a tenth step east starts a new move";
    EXPECT_EQ(r.moves[1].steps, 9);
    EXPECT_EQ(r.moves[2].steps, 0 + 1);
    // Backspace takes single steps off the end; a move at 0 goes.
    EXPECT_TRUE(take_back_step(r));
    EXPECT_EQ(r.count, 2);
    EXPECT_TRUE(take_back_step(r));
    EXPECT_EQ(r.moves[1].steps, 8);
    // A click removes a whole move from the middle.
    add_step(r, south);
    EXPECT_TRUE(remove_move(r, 1));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.moves[1].direction, south);
    EXPECT_FALSE(remove_move(r, 2));
    EXPECT_FALSE(remove_move(r, -1));
    // Eight moves of one step each fill the list; a ninth direction is refused.
    route_list full;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(add_step(full, i % 2 ? north : east));
    EXPECT_FALSE(add_step(full, south));
    EXPECT_TRUE(add_step(full, north)) << "the last move still takes steps";
    EXPECT_EQ(full.count, 8);
}

}  // namespace
