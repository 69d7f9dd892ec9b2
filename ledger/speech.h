// SPDX-License-Identifier: GPL-3.0-or-later
// What LEDGER says: the price of an item picked, what to pay or type, a
// coin's value as it goes into the tray, the praise, "Too much!". An amount
// and the words after it are one sequence, so neither cuts the other short.
// Nothing here waits.
#pragma once

#include <cstdint>

namespace ledger {

constexpr int32_t no_amount = -1;

// `cents` (or none), then the clips `first` and `second` (either may be null).
void say_amount(int32_t cents, const char* first = nullptr, const char* second = nullptr);
// What the round asks now: pick, pay (and how much) or type.
void say_instruction();
const char* pick_clip();  // "Pick one" or "Pick two"
const char* type_clip();  // what the typing is of, by level

}  // namespace ledger
