// SPDX-License-Identifier: GPL-3.0-or-later
// The island maps: their cells, start cells and treasures, the eight compass
// points and the step rule every level walks by.
#pragma once

#include <cstdint>

namespace compass {

constexpr int16_t map_columns = 16, map_rows = 10;
constexpr int16_t map_count = 3;
constexpr int16_t treasures_per_map = 8;

// Cell kinds, in the order of the sheet's terrain pieces.
enum terrain : int8_t {
    cell_sea,
    cell_sand,
    cell_grass,
    cell_trees,
    cell_rocks,
    cell_river,
    cell_bridge_east_west,
    cell_bridge_north_south,
    cell_hut,
    cell_hill,
};

// Directions, clockwise from north.
enum direction : int8_t { north, north_east, east, south_east, south, south_west, west, north_west };
constexpr int16_t direction_count = 8;
extern const int8_t direction_dx[8];
extern const int8_t direction_dy[8];

struct cell {
    int8_t column, row;
};

struct island_map {
    const char* rows[map_rows];  // one letter a cell: see cell_kind
    cell start;
    cell treasures[treasures_per_map];
};

extern const island_map island_maps[map_count];

terrain cell_kind(const island_map& m, int16_t column, int16_t row);  // off the map: sea
bool walkable(terrain t);
bool walkable_at(const island_map& m, int16_t column, int16_t row);
// The cell one step from `from` in direction d, and whether the explorer may
// go there: false off the map and onto sea, river, trees, rocks or the hut;
// a bridge only along its length; a diagonal only with both cells beside it
// open.
bool step_to(const island_map& m, cell from, int16_t d, cell& to);

}  // namespace compass
