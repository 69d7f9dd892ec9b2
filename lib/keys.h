// SPDX-License-Identifier: GPL-3.0-or-later
// Answer keys: waiting for one of a set of keys, and for the buttons and the
// last key to be let go.
//
// Who calls this: TRACE's file selector (trace/selector.cpp).
#pragma once

#include <cstdint>

#include "lib/state.h"

namespace lib {

// Waits for one of `keys` and returns its index; -1 for Enter when Enter is not
// in `keys`. With exact_case 0 the key is upper-cased first. Sets state->last_key.
int16_t choose_key(const char* keys, int16_t exact_case);
// Returns once pointer_buttons and last_key are both 0.
void wait_buttons_released();

}  // namespace lib
