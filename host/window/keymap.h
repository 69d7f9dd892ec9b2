// SPDX-License-Identifier: GPL-3.0-or-later
// Host keys as the keys of a PC keyboard: the scan code of the PC key that a
// host key stands for, pressed or released, with the shift states of the
// moment. The machine's keyboard turns them into BIOS codes.
//
// Who calls this: host/window/window.cpp for every key event, and its unit test.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <optional>

#include "pc/key_table.h"

namespace host {

// The PC key press or release of a host key event, or none for a key the PC
// keyboard does not have (F11, a media key). A character key follows the
// host's layout: the key that types `a` on the host is the PC's `a` key.
std::optional<pc::key_event> pc_key_event(SDL_Scancode scancode, SDL_Keycode keycode,
                                          uint16_t modifiers, bool pressed);

}  // namespace host
