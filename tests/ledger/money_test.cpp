// SPDX-License-Identifier: GPL-3.0-or-later
// Money as the child sees and types it, the fewest pieces, and the shop's
// draws staying inside what each level teaches over many shelves.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ledger/money.h"
#include "ledger/shop.h"

namespace {

using namespace ledger;

// Checks money text, piece counts and random shop draws against fixed tables and bounds. The money
// tests pass literal cases through format_amount, parse_amount and fewest_pieces. The shop tests
// hand plain functions to draw_shelf and draw_balance as their source of numbers, and compare the
// results with level_prices. Those functions take no arguments, so their state lives in variables
// beside them and carries over from call to call unless a test resets it.
std::string shown(int32_t cents, bool minus = false) {
    char text[12];
    format_amount(text, cents, minus);
    return text;
}

TEST(ledger_money, amounts_show_in_cents_below_a_dollar_and_in_dollars_from_one) {
    // Byte 0x9B is the cent sign in code page 437. Being a std::string, it lets "0" + cent join
    // text.
    const std::string cent = "\x9b";
    EXPECT_EQ(shown(0), "0" + cent);
    EXPECT_EQ(shown(5), "5" + cent);
    EXPECT_EQ(shown(75), "75" + cent);
    EXPECT_EQ(shown(99), "99" + cent);
    EXPECT_EQ(shown(100), "$1.00");
    EXPECT_EQ(shown(125), "$1.25");
    EXPECT_EQ(shown(1005), "$10.05");
    EXPECT_EQ(shown(75, true), "-75" + cent);
    EXPECT_EQ(shown(250, true), "-$2.50");
}

TEST(ledger_money, typed_amounts_in_every_accepted_form_and_the_rest_refused) {
    // Bare digits count as cents, while a dollar sign or a point makes them dollars: "125" is 125
    // but "$5" is 500, and "1.5" is 150. Refusal is -1, since 0 is a valid amount. The literal
    // "5\x9b" "5" is split because the hex escape would otherwise swallow the second 5.
    const struct {
        const char* typed;
        int32_t cents;
    } cases[] = {
        {"125", 125},   {"1.25", 125},  {"$1.25", 125}, {"75", 75},     {"5", 5},
        {"0", 0},       {"$5", 500},    {"1.5", 150},   {".75", 75},    {"3.", 300},
        {"75\x9b", 75}, {"$10.00", 1000}, {"007", 7},
        {"", -1},       {"$", -1},      {".", -1},      {"1.2.3", -1},  {"1.255", -1},
        {"1$", -1},     {"$1\x9b", -1}, {"1.5\x9b", -1}, {"5\x9b" "5", -1}, {"12a", -1},
        {"100000", -1}, {"-5", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_amount(c.typed), c.cents) << '"' << c.typed << '"';
}

TEST(ledger_money, fewest_pieces_takes_the_largest_that_fits) {
    const struct {
        int32_t cents;
        int16_t pieces;
    } cases[] = {{0, 0}, {1, 1}, {4, 4}, {30, 2}, {41, 4}, {99, 9}, {100, 1}, {599, 10}, {1000, 2}};
    // Worked through, 41 is 25 + 10 + 5 + 1, four pieces; 599 is a five, three quarters, two dimes
    // and four cents, ten pieces.
    for (const auto& c : cases) EXPECT_EQ(fewest_pieces(c.cents), c.pieces) << c.cents;
}

// The ends of the generator's range, then an ordinary stream.
int edge_draws = 0;
// The count's parity picks the end: 0 on the first call, 32767 on the second, and so on.
int edges() { return (edge_draws++ % 2) ? 32767 : 0; }
std::mt19937 twister(29);
// The mask keeps 15 bits, so values span 0 to 32767 as in edges; the fixed seed repeats the stream
// on every run.
int ordinary() { return int(twister() & 0x7FFF); }

TEST(ledger_shop, every_level_draws_within_its_bounds) {
    for (generator next : {edges, ordinary}) {
        for (int16_t level = 0; level < level_count; ++level) {
            const price_range r = level_prices(level);
            // Both start outside the price range, so the first price replaces them.
            int32_t low = 99999, high = -1;
            for (int n = 0; n < 5000; ++n) {
                int32_t prices[item_count];
                draw_shelf(next, level, prices);
                for (int32_t p : prices) {
                    ASSERT_GE(p, r.lowest);
                    ASSERT_LE(p, r.highest);
                    ASSERT_EQ((p - r.lowest) % r.step, 0);
                    low = std::min(low, p);
                    high = std::max(high, p);
                }
            }
            // The ends must be reached, not just respected: a draw that never gave the highest
            // price would pass the checks above and fail here.
            EXPECT_EQ(low, r.lowest) << level;
            EXPECT_EQ(high, r.highest) << level;
        }
        for (int n = 0; n < 5000; ++n) {
            const int32_t b = draw_balance(next);
            ASSERT_GE(b, 200);
            ASSERT_LE(b, 1000);
            ASSERT_EQ(b % 25, 0);
        }
    }
    // What the levels teach: one price to 50c, two to $2.00, change from $5,
    // a purse to $10.00.
    EXPECT_LE(level_prices(0).highest, 50);
    EXPECT_LE(2 * level_prices(1).highest, 200);
    // Strictly less, so a five-dollar piece leaves some change at any price of this level.
    EXPECT_LT(level_prices(2).highest, 500);
    EXPECT_LE(balance_range.highest, 1000);
}

int counter_state = 0;
// Gives 0, 4099, 8198 and so on, wrapping below 32768: the ninth call gives 32792 - 32768 = 24.
int counter() { return counter_state++ * 4099 % 32768; }

TEST(ledger_shop, the_same_draws_give_the_same_shelf) {
    int32_t first[item_count], second[item_count];
    counter_state = 0;
    draw_shelf(counter, 2, first);
    // Rewinding replays the same numbers, so a difference could only come from something
    // draw_shelf kept between calls.
    counter_state = 0;
    draw_shelf(counter, 2, second);
    for (int i = 0; i < item_count; ++i) EXPECT_EQ(first[i], second[i]);
}

}  // namespace
