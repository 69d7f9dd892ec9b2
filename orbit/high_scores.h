// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the eight best scores, its file, and the title and high-score
// screen at the end of every game.
//
// Who calls this: the game loop.
#pragma once

namespace orbit {

void read_high_scores();
void write_high_scores();
void high_score_screen();

}  // namespace orbit
