// SPDX-License-Identifier: GPL-3.0-or-later
// The maths game, as a program of the machine ("orbit").
#pragma once

namespace orbit {

// Runs ORBIT from start-up to the end; the exit status is 0 (1 when the
// display cannot start).
int orbit_main();
void orbit_start_up();
void game_loop();

}  // namespace orbit
