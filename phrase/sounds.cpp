// SPDX-License-Identifier: GPL-3.0-or-later
// The tunes, as lists of notes for lib's note player.
#include "phrase/sounds.h"

#include "lib/notes.h"

namespace phrase {

namespace {

constexpr lib::note right_tune[] = {{523, 90}, {659, 90}, {784, 160}, {0, 0}};
constexpr lib::note tick_tune[] = {{880, 30}, {0, 0}};
constexpr lib::note soft_tune[] = {{330, 80}, {262, 120}, {0, 0}};

}  // namespace

void play_right() { lib::play_notes(right_tune); }
void play_tick() { lib::play_notes(tick_tune); }
void play_soft() { lib::play_notes(soft_tune); }

}  // namespace phrase
