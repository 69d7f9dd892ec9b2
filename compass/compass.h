// SPDX-License-Identifier: GPL-3.0-or-later
// The compass-and-map game, as a program of the machine ("compass").
#pragma once

namespace compass {

// Runs COMPASS until the child leaves; the exit status is 0 (1 when the
// display cannot start).
int compass_main();
// The start-up alone, on the running program's fresh states: the display,
// the pictures, the stars file and the first map drawn.
void compass_start_up();

}  // namespace compass
