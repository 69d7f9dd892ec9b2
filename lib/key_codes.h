// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the programs answer, by name: the BIOS code (scan code high,
// character low) each gives through the PC's keyboard table (pc/key_table.h),
// and its scan code alone for the keys a program tells apart by scan code.
// The table's own test checks every code here against the keyboard table.
//
// Who calls this: every program's key handling, lib's dialogs and text input.
#pragma once

#include <cstdint>

namespace lib {
namespace key {

constexpr uint16_t escape = 0x011B;
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t tab = 0x0F09;
constexpr uint16_t shift_tab = 0x0F00;
constexpr uint16_t space = 0x3920;
constexpr uint16_t backspace = 0x0E08;
constexpr uint16_t up = 0x4800;
constexpr uint16_t down = 0x5000;
constexpr uint16_t left = 0x4B00;
constexpr uint16_t right = 0x4D00;
constexpr uint16_t page_up = 0x4900;
constexpr uint16_t page_down = 0x5100;
constexpr uint16_t home = 0x4700;
constexpr uint16_t end = 0x4F00;
// Ctrl with Up or Down: a later keyboard's codes, which the 83-key table
// never gives (a press from such a keyboard still works).
constexpr uint16_t ctrl_up = 0x8D00;
constexpr uint16_t ctrl_down = 0x9100;
constexpr uint16_t ctrl_left = 0x7300;
constexpr uint16_t ctrl_right = 0x7400;
// The keypad's arrows and page keys with Num Lock on give their digits.
constexpr uint16_t keypad_2 = 0x5032;
constexpr uint16_t keypad_3 = 0x5133;
constexpr uint16_t keypad_8 = 0x4838;
constexpr uint16_t keypad_9 = 0x4939;
constexpr uint16_t f1 = 0x3B00;
constexpr uint16_t f6 = 0x4000;
constexpr uint16_t f7 = 0x4100;
constexpr uint16_t f8 = 0x4200;
constexpr uint16_t f9 = 0x4300;
constexpr uint16_t f10 = 0x4400;
constexpr uint16_t digit_1 = 0x0231;
constexpr uint16_t digit_4 = 0x0534;

// The scan code a BIOS code carries.
constexpr uint8_t scan_of(uint16_t code) { return uint8_t(code >> 8); }

// The scan codes of the keys a program tells apart whatever the character
// (a keypad arrow with Num Lock on is still an arrow).
namespace scan {
constexpr uint8_t up = scan_of(key::up), down = scan_of(key::down), left = scan_of(key::left),
                  right = scan_of(key::right);
constexpr uint8_t home = scan_of(key::home), end = scan_of(key::end),
                  page_up = scan_of(key::page_up), page_down = scan_of(key::page_down);
constexpr uint8_t ctrl_up = scan_of(key::ctrl_up), ctrl_down = scan_of(key::ctrl_down),
                  ctrl_left = scan_of(key::ctrl_left), ctrl_right = scan_of(key::ctrl_right);
constexpr uint8_t shift_tab = scan_of(key::shift_tab);
constexpr uint8_t f1 = scan_of(key::f1), f6 = scan_of(key::f6), f7 = scan_of(key::f7),
                  f8 = scan_of(key::f8), f9 = scan_of(key::f9), f10 = scan_of(key::f10);
constexpr uint8_t digit_1 = scan_of(key::digit_1), digit_4 = scan_of(key::digit_4);
}  // namespace scan

// Every name above beside the script's name of the same key, for the test
// that holds them to the keyboard table.
struct named_key {
    const char* script_name;
    uint16_t code;
};
constexpr named_key all[] = {
    {"Esc", escape},          {"Enter", enter},           {"Tab", tab},
    {"Shift+Tab", shift_tab}, {"Space", space},           {"Backspace", backspace},
    {"Up", up},               {"Down", down},             {"Left", left},
    {"Right", right},         {"PgUp", page_up},          {"PgDn", page_down},
    {"Home", home},           {"End", end},               {"Ctrl+Left", ctrl_left},
    {"Ctrl+Right", ctrl_right}, {"KP2", keypad_2},        {"KP3", keypad_3},
    {"KP8", keypad_8},        {"KP9", keypad_9},          {"F1", f1},
    {"F6", f6},               {"F7", f7},                 {"F8", f8},               {"F9", f9},
    {"F10", f10},             {"1", digit_1},             {"4", digit_4},
};

}  // namespace key
}  // namespace lib
