// SPDX-License-Identifier: GPL-3.0-or-later
// Answer keys: the wait for one of a set of keys, and for released buttons.
#include "lib/keys.h"

#include "lib/mouse.h"
#include "pc/pc.h"

namespace lib {

int16_t choose_key(const char* keys, int16_t exact_case) {
    for (;;) {
        // A key without a character gives 0 and then its scan code, which is
        // compared like a character.
        int c = pc::dos_getch();
        if (exact_case == 0 && c >= 'a' && c <= 'z') c -= 'a' - 'A';
        state->last_key = int16_t(c);
        for (int16_t i = 0; keys[i]; ++i)
            if (uint8_t(keys[i]) == state->last_key) return i;
        if (state->last_key == 13) return -1;
    }
}

void wait_buttons_released() {
    while (state->pointer_buttons != 0 || state->last_key != 0) {
        state->last_key = 0;
        read_pointer();
    }
}

}  // namespace lib
