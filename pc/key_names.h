// SPDX-License-Identifier: GPL-3.0-or-later
// The key names of scripts and typed characters: the presses and releases of
// PC keys they stand for, and the BIOS codes those give through the keyboard's
// translation table.
//
// Who calls this: host/script.cpp, and tests that press keys by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/key_table.h"

namespace pc {

// The presses and releases a script's key name stands for: a name (Enter Esc
// Space Backspace Tab Up Down Left Right Home End PgUp PgDn Ins Del F1-F10,
// KP0-KP9 with Num Lock on, KP. KP+ KP- KP* KP/ KPEnter), one character, each
// after any of "Shift+", "Ctrl+", "Alt+" (any case). False for an unknown name.
bool key_events_for_name(const std::string& name, std::vector<key_event>& events);

// A script's key name as the BIOS code it gives through the table, or a code
// written as 0xHHHH; 0 for an unknown name or a key that gives no code.
uint16_t key_code_for_name(const std::string& name);
// The shift states while the named key is down (`shift::` bits), 0 for an
// unknown name or a code written as 0xHHHH.
uint8_t key_shifts_for_name(const std::string& name);
// The BIOS code of a typed character: the US layout's key with Shift as the
// character needs it, Ctrl with a letter for the control characters 1-26, and
// Enter, Tab, Backspace and Esc for CR or LF, HT, BS and ESC; 0 when no key
// types it.
uint16_t key_code_for_char(char c);

}  // namespace pc
