// SPDX-License-Identifier: GPL-3.0-or-later
// What COMPASS says: each clue as it shows ("north, three steps"), the
// level's instruction, the treasure. Nothing here waits.
#pragma once

namespace compass {

void say_instruction();  // the level's instruction, then the clue in force (the mouth button, F10)
void say_clue();         // the clue being followed, levels 1, 2 and 4
void say_treasure();
void say_not_kept();

}  // namespace compass
