// SPDX-License-Identifier: GPL-3.0-or-later
// The child's input: the pointer from the mouse or the arrow keys, the button
// from the mouse, Space (held until the next Space) or Enter (a click), and
// the other keys.
#pragma once

#include <cstdint>

#include "lib/key_codes.h"

namespace inkpot {

enum event_kind { event_none, event_key, event_press, event_hold, event_release };

struct input_event {
    event_kind kind = event_none;
    uint16_t key = 0;          // event_key: the BIOS key code
    int16_t x = 0, y = 0;      // the pointer, logical
};

inline char key_char(uint16_t code) { return char(code & 0xFF); }

void input_start();  // the pointer where the state says, on the driver too
// One look at the keys and the mouse; the next event, or event_none after a
// wait for the next frame when nothing happened. Pointer keys and the button
// keys are answered here and come out as presses and releases.
input_event next_event();
// A press at the pointer now and its release at the next look (Enter's click).
void click_now();
// Forgets a held Space, so that a box's click does not go on into the canvas.
void let_go();

}  // namespace inkpot
