// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts of money in cents: how they are shown and typed, the coins and
// notes of the purse, and the fewest pieces that make an amount.
#pragma once

#include <cstdint>

namespace ledger {

constexpr int16_t piece_kinds = 6;
// The purse's pieces, smallest first: 1c, 5c, 10c, 25c, $1, $5.
extern const int32_t piece_cents[piece_kinds];
constexpr int32_t most_cents = 99999;
constexpr int16_t answer_length = 7;  // the most characters typed

// "75¢" below a dollar (the cent sign is character 0x9B), "$1.25" from one
// dollar on; `minus` puts "-" first. `out` holds 12 bytes.
void format_amount(char* out, int32_t cents, bool minus = false);
// The cents of a typed amount, or -1 when it is not one: "125" and "1.25" and
// "$1.25" are all 125; "$5" is 500; "75¢" is 75.
int32_t parse_amount(const char* typed);
// The fewest pieces that make `cents`.
int16_t fewest_pieces(int32_t cents);

}  // namespace ledger
