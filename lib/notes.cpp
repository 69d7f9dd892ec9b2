// SPDX-License-Identifier: GPL-3.0-or-later
// The note player: each note's tone for its time, then silence.
#include "lib/notes.h"

#include "pc/pc.h"

namespace lib {

void play_notes(const note* notes) {
    for (const note* n = notes; n->ms != 0; ++n) {
        if (n->hz != 0)
            pc::sound(n->hz);
        else
            pc::nosound();
        pc::delay(n->ms);
    }
    pc::nosound();
}

}  // namespace lib
