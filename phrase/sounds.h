// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's sounds on the speaker: the right tune, a right letter's tick and
// the soft sound of a wrong try.
#pragma once

namespace phrase {

void play_right();
void play_tick();
void play_soft();

}  // namespace phrase
