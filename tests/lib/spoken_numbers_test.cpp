// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts as the number clips a program says: every shape of an amount the
// shop shows, the singulars, and a list too short for the whole amount.
#include <gtest/gtest.h>

#include <string>

#include "lib/spoken_numbers.h"

namespace {

// Joins the clip names that lib::cents_parts puts in a list into one spaced string, so amounts can
// be compared as plain words. The returned count marks the end of the list, and a count of 0
// becomes an empty string. The last test also calls lib::number_parts on a list that already holds
// an entry.
std::string said(int32_t cents, int16_t most = lib::amount_parts_most) {
    const char* parts[lib::amount_parts_most];
    const int16_t n = lib::cents_parts(cents, parts, 0, most);
    std::string s;
    for (int16_t k = 0; k < n; ++k) s += (k ? " " : "") + std::string(parts[k]);
    return s;
}

TEST(spoken_numbers, amounts_are_said_as_the_shop_writes_them) {
    const struct {
        int32_t cents;
        const char* words;
    } cases[] = {
        {0, "zero cents"},
        {1, "one cent"},
        {19, "nineteen cents"},
        {40, "forty cents"},
        {45, "forty five cents"},
        {100, "one dollar"},
        {101, "one dollar and one cent"},
        {125, "one dollar and twenty five cents"},
        {500, "five dollars"},
        {1999, "nineteen dollars and ninety nine cents"},
        {12345, "one hundred twenty three dollars and forty five cents"},
        {900000, "nine thousand dollars"},
        {999999, "nine thousand nine hundred ninety nine dollars and ninety nine cents"},
    };
    for (const auto& c : cases) EXPECT_EQ(said(c.cents), c.words) << c.cents;
}

TEST(spoken_numbers, out_of_range_says_nothing_and_a_short_list_is_never_overrun) {
    EXPECT_EQ(said(-1), "");
    EXPECT_EQ(said(1000000), "");
    // The whole amount takes six parts: one, dollar, and, twenty, five, cents. With room for
    // three, the list ends after the third.
    EXPECT_EQ(said(125, 3), "one dollar and");
    const char* parts[4] = {"a", nullptr, nullptr, nullptr};
    // The result is the new length of the list, not the number added: one entry before, one more,
    // 2.
    EXPECT_EQ(lib::number_parts(7, parts, 1, 2), 2);
    EXPECT_STREQ(parts[0], "a");
    EXPECT_STREQ(parts[1], "seven");
    EXPECT_EQ(parts[2], nullptr);
}

}  // namespace
