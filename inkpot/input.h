// SPDX-License-Identifier: GPL-3.0-or-later
// The child's input: the pointer from the mouse or the arrow keys, the button
// from the mouse, Space (held until the next Space) or Enter (a click), and
// the other keys.
#pragma once

#include <cstdint>

namespace inkpot {

enum event_kind { event_none, event_key, event_press, event_hold, event_release };

struct input_event {
    event_kind kind = event_none;
    uint16_t key = 0;          // event_key: the BIOS key code
    int16_t x = 0, y = 0;      // the pointer, logical
};

// Key codes the program answers.
enum : uint16_t {
    code_up = 0x48, code_down = 0x50, code_left = 0x4B, code_right = 0x4D,  // scan codes
    code_ctrl_up = 0x8D, code_ctrl_down = 0x91, code_ctrl_left = 0x73, code_ctrl_right = 0x74,
    key_tab = 0x0F09, key_shift_tab = 0x0F00, key_page_up = 0x4900, key_page_down = 0x5100,
    key_escape = 0x011B, key_say_again = 0x4400,  // F10
    key_enter = 0x1C0D, key_space = 0x3920,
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
