// SPDX-License-Identifier: GPL-3.0-or-later
// The shop's numbers: the shelf's prices and the pocket money of each level,
// drawn in a fixed order from a generator, so a run meets the same shop every
// time, and each within what its level teaches.
#pragma once

#include <cstdint>

namespace ledger {

constexpr int16_t level_count = 4;
constexpr int16_t item_count = 8;

// A generator: 0 .. 32767 a call (the machine's pc::rtl_rand in a run).
using generator = int (*)();

// 0 .. n - 1 from one draw.
int16_t draw_below(generator next, int16_t n);
// Eight prices in item order for `level` (0..3).
void draw_shelf(generator next, int16_t level, int32_t* prices);
// The pocket money a page of level 4 starts with.
int32_t draw_balance(generator next);

// The bounds each level keeps to (ledger/design.md, "The shop and the draws").
struct price_range {
    int32_t lowest, highest, step;
};
price_range level_prices(int16_t level);
constexpr price_range balance_range{200, 1000, 25};

}  // namespace ledger
