// SPDX-License-Identifier: GPL-3.0-or-later
// The tunes, as lists of notes for lib's note player.
#include "ledger/sounds.h"

#include "lib/notes.h"

namespace ledger {

namespace {

constexpr lib::note right_tune[] = {{523, 90}, {659, 90}, {784, 160}, {0, 0}};
constexpr lib::note piece_tune[] = {{880, 20}, {0, 0}};
constexpr lib::note soft_tune[] = {{330, 80}, {262, 120}, {0, 0}};

}  // namespace

void play_right() { lib::play_notes(right_tune); }
void play_piece() { lib::play_notes(piece_tune); }
void play_soft() { lib::play_notes(soft_tune); }

}  // namespace ledger
