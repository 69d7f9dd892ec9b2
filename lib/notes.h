// SPDX-License-Identifier: GPL-3.0-or-later
// Short tunes and sound effects played at once on the PC speaker: a list of
// notes, each a frequency (0: a rest) held for some milliseconds. The player
// waits while the notes sound, so keep a list to a few tenths of a second.
//
// Who calls this: COMPASS (footsteps, the bump, the chest's tune), LEDGER and
// PHRASE (the right and soft sounds, the ticks).
#pragma once

#include <cstdint>

namespace lib {

struct note {
    uint16_t hz;  // 0: silence
    uint16_t ms;  // 0 ends the list
};

// Plays the notes up to the first of length 0, then leaves the speaker off.
void play_notes(const note* notes);

}  // namespace lib
