// Host keys to the BIOS codes of a PC keyboard (scan code high, character low),
// with Shift, Ctrl, Alt, Caps Lock and the keypad as the BIOS read function
// gives them.
//
// Who calls this: host/window/window.cpp for every key event, and its unit test.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace host {

// What the keyboard BIOS remembers between keys: the number being typed on the
// keypad while Alt is held (-1 when none).
struct key_state {
    int alt_number = -1;
};

// A key went down (or repeats). Returns the BIOS code to put into the keyboard
// buffer, or 0 when the key gives none (a modifier, a key the read function
// drops, or a keypad digit that goes into an Alt number).
uint16_t key_down(key_state& state, SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers);

// A key came up. Letting go of Alt after keypad digits gives the typed number
// as a character with scan code 0; every other release gives 0.
uint16_t key_up(key_state& state, SDL_Scancode scancode, uint16_t modifiers);

// The code of a key without the Alt-number state: the table alone.
uint16_t bios_code(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers);

}  // namespace host
