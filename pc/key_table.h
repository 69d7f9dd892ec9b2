// SPDX-License-Identifier: GPL-3.0-or-later
// The PC keyboard as its BIOS reads it: the 83 keys by scan code, the shift
// states, and Alt with a number typed on the keypad, in one translation table.
// A front end that has keys of its own (the window's host keys, a browser's key
// events) turns them into PC key presses and releases and hands those to the
// machine; a script's key names (pc/key_names.h) become the same presses and
// releases.
//
// Who calls this: pc/keyboard.cpp (keys put into the machine), pc/key_names.cpp,
// host/window/keymap.cpp (host keys as PC keys), and tests.
#pragma once

#include <cstdint>

namespace pc {

// The shift states, bit for bit as the BIOS keeps them in its data area.
namespace shift {
constexpr uint8_t right_shift = 0x01;
constexpr uint8_t left_shift = 0x02;
constexpr uint8_t ctrl = 0x04;
constexpr uint8_t alt = 0x08;
constexpr uint8_t scroll_lock = 0x10;
constexpr uint8_t num_lock = 0x20;
constexpr uint8_t caps_lock = 0x40;
constexpr uint8_t either_shift = right_shift | left_shift;
}  // namespace shift

// Scan codes of the keys that only change the shift states.
namespace scan {
constexpr uint8_t ctrl = 0x1D;  // extended: the right Ctrl
constexpr uint8_t left_shift = 0x2A;
constexpr uint8_t right_shift = 0x36;
constexpr uint8_t alt = 0x38;  // extended: the right Alt
constexpr uint8_t caps_lock = 0x3A;
constexpr uint8_t num_lock = 0x45;
constexpr uint8_t scroll_lock = 0x46;
}  // namespace scan

// A key going down (or repeating) or coming up: its scan code (0x01..0x53),
// `extended` for the keys that a later keyboard added and sends after an 0xE0
// (the grey cursor keys, keypad Enter and /, the right Ctrl and Alt), and the
// shift states at that moment (`shift::` bits).
struct key_event {
    uint8_t scan = 0;
    bool extended = false;
    bool pressed = true;
    uint8_t shifts = 0;
};

// What the keyboard BIOS remembers between keys: the number being typed on the
// keypad while Alt is held (-1 when none).
struct keyboard_state {
    int alt_number = -1;
    uint8_t shifts = 0;  // the shift keys held and the locks on (interrupt 16h, 02h)
};

// The BIOS code (scan code high, character low) that a key event puts into
// the keyboard buffer, as the read function (interrupt 16h, function 00h)
// gives it; 0 when it gives none: a shift key, a combination only a later
// keyboard has a code for, a keypad digit that goes into an Alt number. Letting
// go of Alt after keypad digits gives the number as a character with scan
// code 0 (a number of 0 gives nothing, as the buffer cannot tell it from no key).
uint16_t translate_key(keyboard_state& state, const key_event& event);

// The scan code of the key that types `c` on the US layout, unshifted
// (`shifted` false) or with Shift (true); 0 when no key types it.
uint8_t scan_code_typing(char c, bool* shifted = nullptr);

}  // namespace pc
