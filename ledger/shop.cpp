// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing prices and balances: every amount is lowest + step * a draw.
#include "ledger/shop.h"

namespace ledger {

namespace {

// Turns generator draws into prices and balances: draw_in counts the steps in a range and
// draw_below scales one draw to a step. Each amount takes one draw, so call order matters. Level
// 2's range has 99 steps, both ends included.
int32_t draw_in(generator next, const price_range& r) {
    const int16_t steps = int16_t((r.highest - r.lowest) / r.step + 1);
    return r.lowest + r.step * draw_below(next, steps);
}

}  // namespace

int16_t draw_below(generator next, int16_t n) {
    int32_t r = next() & 0x7FFF;
    // The result stays below n: 8 * 32767 / 32768 gives 7.
    return int16_t(int32_t(n) * r / 32768);
}

price_range level_prices(int16_t level) {
    switch (level) {
        case 0: return {1, 50, 1};
        case 1: return {5, 100, 1};
        case 2: return {5, 495, 5};
        default: return {5, 300, 5};
    }
}

void draw_shelf(generator next, int16_t level, int32_t* prices) {
    const price_range r = level_prices(level);
    for (int16_t i = 0; i < item_count; ++i) prices[i] = draw_in(next, r);
}

int32_t draw_balance(generator next) { return draw_in(next, balance_range); }

}  // namespace ledger
