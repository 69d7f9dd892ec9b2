// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own pointer (sprite 12, drawn over a saved background) and the
// keyboard cursor that moves it without a mouse.
//
// Who calls this: the options screen, the rules of a set, the high-score
// screen, the game loop.
#pragma once

namespace orbit {

void show_game_pointer();
void hide_game_pointer();
void poll_game_pointer();
void place_cursor();

}  // namespace orbit
