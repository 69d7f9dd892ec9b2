// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and amounts as the names of the number clips ("forty", "five",
// "dollars", "and", ...), so a program can say an amount inside a longer
// sequence ("forty-five cents", then "Pay it").
//
// Who calls this: LEDGER and COMPASS.
#pragma once

#include <cstdint>

namespace lib {

// The most parts an amount below $10,000 takes.
constexpr int16_t amount_parts_most = 12;

// Appends the parts of `n` (0..9999) to `parts` from place `at`, at most
// `most` in all; returns the new count.
int16_t number_parts(int32_t n, const char** parts, int16_t at, int16_t most);
// "one dollar and twenty-five cents", "forty-five cents", "two dollars".
int16_t cents_parts(int32_t cents, const char** parts, int16_t at, int16_t most);

}  // namespace lib
