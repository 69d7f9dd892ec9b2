// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer: the driver's on CGA and EGA, the program's own on Hercules.
#pragma once

namespace trace {

void pointer_on();
void pointer_off();
void poll_pointer();
void wait_button_release();
void hide_pointer_or(void (*routine)());
void show_pointer_or(void (*routine)());

}  // namespace trace
