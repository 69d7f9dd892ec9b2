// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse layer over the driver's service (interrupt 33h). Every routine does
// nothing without a mouse; the pointer state is in lib (have_mouse,
// pointer_shown, pointer_x, pointer_y, pointer_buttons).
#pragma once

#include "lib/state.h"

namespace lib {

void reset_mouse();   // sets have_mouse; pointer_shown is left as it was
void show_pointer();  // reaches the driver only when the pointer is hidden
void hide_pointer();  // reaches the driver only when the pointer is shown
void read_pointer();

}  // namespace lib
