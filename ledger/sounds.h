// SPDX-License-Identifier: GPL-3.0-or-later
// The program's sounds on the PC speaker: the tune for a right answer, the
// click of a piece into the tray and the soft sound of a try that did not fit.
#pragma once

namespace ledger {

void play_right();
void play_piece();
void play_soft();

}  // namespace ledger
