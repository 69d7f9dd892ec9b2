// SPDX-License-Identifier: GPL-3.0-or-later
// The tunes as lists of notes, each held for its length, then silence.
#include "ledger/sounds.h"

#include <cstdint>

#include "pc/pc.h"

namespace ledger {

namespace {

struct note {
    uint16_t hz, ms;  // a list ends with ms 0
};

constexpr note right_tune[] = {{523, 90}, {659, 90}, {784, 160}, {0, 0}};
constexpr note piece_tune[] = {{880, 20}, {0, 0}};
constexpr note soft_tune[] = {{330, 80}, {262, 120}, {0, 0}};

void play(const note* notes) {
    for (const note* n = notes; n->ms != 0; ++n) {
        pc::sound(n->hz);
        pc::delay(n->ms);
    }
    pc::nosound();
}

}  // namespace

void play_right() { play(right_tune); }
void play_piece() { play(piece_tune); }
void play_soft() { play(soft_tune); }

}  // namespace ledger
