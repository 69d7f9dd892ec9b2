// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the first screen and the command loop: the top of the program.
#pragma once

namespace trace {

void trace_start_up();
void show_first_screen();

}  // namespace trace
