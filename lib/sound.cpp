// SPDX-License-Identifier: GPL-3.0-or-later
// The warning beep: one tone on the PC speaker, then silence.
#include "lib/sound.h"

#include "pc/pc.h"

namespace lib {

void beep() {
    pc::sound(300);
    pc::delay(100);
    pc::nosound();
}

}  // namespace lib
