// SPDX-License-Identifier: GPL-3.0-or-later
// The compass-and-map game, as a program of the machine ("compass").
#pragma once

namespace compass {

// Runs COMPASS until the child leaves; the exit status is 0 (1 when the
// memory is too little or a picture file cannot be read).
int compass_main();
// The start-up alone, on the running program's fresh states: the display,
// the pictures, the stars file and the first map drawn. False when a
// picture file cannot be read (told on the text screen, the display ended).
bool compass_start_up();

}  // namespace compass
