// SPDX-License-Identifier: GPL-3.0-or-later
// The hard-disk ready test.
//
// Who calls this: TRACE's file selector (trace/selector.cpp).
#pragma once

#include <cstdint>

namespace lib {

// 1 when hard disk n (0 = the first) is ready, else 0.
int16_t drive_ready(int16_t n);

}  // namespace lib
