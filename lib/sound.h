// SPDX-License-Identifier: GPL-3.0-or-later
// The library's warning beep on the PC speaker.
//
// Who calls this: TRACE's file selector (trace/selector.cpp) and the
// grown-up's names screen (who/names.cpp).
#pragma once

namespace lib {

void beep();  // 300 Hz for 100 ms

}  // namespace lib
