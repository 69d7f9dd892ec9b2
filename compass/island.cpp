// SPDX-License-Identifier: GPL-3.0-or-later
// The three islands, drawn as rows of letters, with their start cells and
// treasures in the order they are dug up; the step rule.
#include "compass/island.h"

namespace compass {

const int8_t direction_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int8_t direction_dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// ~ sea  . sand  , grass  T trees  R rocks  r river  = bridge (walked east-west)
// H bridge (walked north-south)  h hut  ^ hill
const island_map island_maps[map_count] = {
    // A river from north to south with two bridges.
    {{"~~~~~~~~~~~~~~~~",
      "~~....,,,,r..~~~",
      "~..,,T,,,,=,,.~~",
      "~.,,TT,,h,r,R,.~",
      "~.,R,,,,,,r,,,.~",
      "~..,,^,,,,r,T,.~",
      "~~.,,,,,R,=,,..~",
      "~~..,,T,,,r,^,.~",
      "~~~....,,,r...~~",
      "~~~~~~~~~~~~~~~~"},
     {8, 4},
     {{4, 6}, {12, 4}, {2, 2}, {14, 7}, {6, 1}, {11, 8}, {3, 8}, {13, 2}}},
    // A river from west to east with two bridges, a hill on each side.
    {{"~~~~~~~~~~~~~~~~",
      "~~~..,,,,,,..~~~",
      "~~.,,T,^,,,R,.~~",
      "~.,,,,,,,T,,,,.~",
      "~rrrHrrrrrrHrrr~",
      "~.,,,,R,,,,,,,.~",
      "~..,T,,,h,,^,.~~",
      "~~.,,,,,,,,T,.~~",
      "~~~...,,,,...~~~",
      "~~~~~~~~~~~~~~~~"},
     {8, 5},
     {{7, 2}, {2, 6}, {13, 3}, {11, 6}, {3, 1}, {12, 8}, {1, 3}, {5, 8}}},
    // A bay in the north, rocks, and one bridge over the river.
    {{"~~~~~~~~~~~~~~~~",
      "~~..,,,,,~~...~~",
      "~..,RR,,,~r,,,.~",
      "~.,,R,,T,,r,R,.~",
      "~.,,,,^,,,r,R,.~",
      "~..T,,,,,,=,,,.~",
      "~.,,,RR,h,r,T,.~",
      "~.,^,,,,,,r,,..~",
      "~~...,,,,.r..~~~",
      "~~~~~~~~~~~~~~~~"},
     {8, 7},
     {{3, 7}, {13, 1}, {2, 2}, {14, 5}, {6, 4}, {12, 8}, {7, 1}, {11, 3}}},
};

terrain cell_kind(const island_map& m, int16_t column, int16_t row) {
    if (column < 0 || row < 0 || column >= map_columns || row >= map_rows) return cell_sea;
    switch (m.rows[row][column]) {
        case '.': return cell_sand;
        case ',': return cell_grass;
        case 'T': return cell_trees;
        case 'R': return cell_rocks;
        case 'r': return cell_river;
        case '=': return cell_bridge_east_west;
        case 'H': return cell_bridge_north_south;
        case 'h': return cell_hut;
        case '^': return cell_hill;
        default: return cell_sea;
    }
}

bool walkable(terrain t) {
    return t == cell_sand || t == cell_grass || t == cell_bridge_east_west ||
           t == cell_bridge_north_south || t == cell_hill;
}

bool walkable_at(const island_map& m, int16_t column, int16_t row) {
    if (column < 0 || row < 0 || column >= map_columns || row >= map_rows) return false;
    return walkable(cell_kind(m, column, row));
}

namespace {

// A bridge is walked along its length only: on, off and over it.
bool along_bridge(terrain t, int16_t d) {
    if (t == cell_bridge_east_west) return d == east || d == west;
    if (t == cell_bridge_north_south) return d == north || d == south;
    return true;
}

}  // namespace

bool step_to(const island_map& m, cell from, int16_t d, cell& to) {
    to.column = int8_t(from.column + direction_dx[d]);
    to.row = int8_t(from.row + direction_dy[d]);
    if (!walkable_at(m, to.column, to.row)) return false;
    if (!along_bridge(cell_kind(m, from.column, from.row), d) ||
        !along_bridge(cell_kind(m, to.column, to.row), d))
        return false;
    // A diagonal step needs both cells beside it open: no squeezing between
    // two blocked corners.
    if (direction_dx[d] != 0 && direction_dy[d] != 0)
        return walkable_at(m, to.column, from.row) && walkable_at(m, from.column, to.row);
    return true;
}

}  // namespace compass
