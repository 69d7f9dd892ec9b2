// SPDX-License-Identifier: GPL-3.0-or-later
// The PC keyboard from both sides: a key pressed in the window (as the SDL
// events the window gets) and the same key named in a script give the same
// BIOS code through the machine's one translation table.
#include <gtest/gtest.h>

#include <vector>

#include "host/window/keymap.h"
#include "pc/key_names.h"
#include "pc/key_table.h"

namespace {

struct key_case {
    const char* what;
    const char* script;  // the script's name for it, null when a script has none
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    uint16_t modifiers;  // held shift keys and the lock states
    uint16_t code;       // 0: no code reaches the program
};

constexpr uint16_t none = KMOD_NONE;

const key_case key_cases[] = {
    // The keys the programs test by their full code.
    {"Esc", "Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, none, 0x011B},
    {"Enter", "Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, none, 0x1C0D},
    {"keypad Enter reads as Enter", "KPEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, 0x1C0D},
    {"Ctrl+Enter", "Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
    {"Alt+Enter is a later keyboard's code", "Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN,
     KMOD_LALT, 0},
    {"Backspace", "Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, none, 0x0E08},
    {"Ctrl+Backspace", "Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_RCTRL,
     0x0E7F},
    {"Tab", "Tab", SDL_SCANCODE_TAB, SDLK_TAB, none, 0x0F09},
    {"Shift+Tab", "Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0x0F00},
    {"Ctrl+Tab gives nothing", "Ctrl+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL, 0},
    {"Space", "Space", SDL_SCANCODE_SPACE, SDLK_SPACE, none, 0x3920},
    {"Alt+Space", "Alt+Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT, 0x3920},
    {"F1", "F1", SDL_SCANCODE_F1, SDLK_F1, none, 0x3B00},
    {"Shift+F1", "Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, 0x5400},
    {"Ctrl+F4", "Ctrl+F4", SDL_SCANCODE_F4, SDLK_F4, KMOD_LCTRL, 0x6100},
    {"Ctrl+F10", "Ctrl+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, 0x6700},
    {"Alt+F10", "Alt+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, 0x7100},
    // Grey cursor keys: the keypad's cursor meaning whatever Shift and Num Lock say.
    {"Up", "Up", SDL_SCANCODE_UP, SDLK_UP, none, 0x4800},
    {"Down with Num Lock", "Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NUM, 0x5000},
    {"Shift+Left", "Shift+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, 0x4B00},
    {"Right", "Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, none, 0x4D00},
    {"PgUp", "PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, none, 0x4900},
    {"PgDn", "PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, none, 0x5100},
    {"Home", "Home", SDL_SCANCODE_HOME, SDLK_HOME, none, 0x4700},
    {"End", "End", SDL_SCANCODE_END, SDLK_END, none, 0x4F00},
    {"Ins", "Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, none, 0x5200},
    {"Del", "Del", SDL_SCANCODE_DELETE, SDLK_DELETE, none, 0x5300},
    {"Ctrl+Left", "Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, 0x7300},
    {"Ctrl+PgUp", "Ctrl+PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, 0x8400},
    {"Ctrl+Up is a later keyboard's code", "Ctrl+Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, 0},
    {"Alt+Up likewise", "Alt+Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, 0},
    // The keypad: Num Lock gives digits, Shift turns it round.
    {"keypad 8 without Num Lock", nullptr, SDL_SCANCODE_KP_8, SDLK_KP_8, none, 0x4800},
    {"keypad 8 with Num Lock", "KP8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 0x4838},
    {"Shift+keypad 8", nullptr, SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT, 0x4838},
    {"Shift+keypad 8 with Num Lock", "Shift+KP8", SDL_SCANCODE_KP_8, SDLK_KP_8,
     KMOD_LSHIFT | KMOD_NUM, 0x4800},
    {"Ctrl+keypad 8", "Ctrl+KP8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LCTRL | KMOD_NUM, 0},
    {"keypad 0 with Num Lock", "KP0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 0x5230},
    {"keypad 2 with Num Lock", "KP2", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, 0x5032},
    {"keypad 3 with Num Lock", "KP3", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM, 0x5133},
    {"keypad 9 with Num Lock", "KP9", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 0x4939},
    {"keypad 0 without Num Lock", nullptr, SDL_SCANCODE_KP_0, SDLK_KP_0, none, 0x5200},
    {"keypad . with Num Lock", "KP.", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 0x532E},
    {"keypad 5 gives nothing without Num Lock", nullptr, SDL_SCANCODE_KP_5, SDLK_KP_5, none, 0},
    {"keypad 5 with Num Lock", "KP5", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 0x4C35},
    {"keypad -", "KP-", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NUM, 0x4A2D},
    {"keypad +", "KP+", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM, 0x4E2B},
    {"keypad *", "KP*", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NUM, 0x372A},
    {"keypad / reads as /", "KP/", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NUM, 0x352F},
    {"Shift+keypad / is still /", "Shift+KP/", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE,
     KMOD_LSHIFT | KMOD_NUM, 0x352F},
    {"Ctrl+keypad 7", "Ctrl+KP7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_LCTRL | KMOD_NUM, 0x7700},
    {"Alt+keypad 9 types character 9", "Alt+KP9", SDL_SCANCODE_KP_9, SDLK_KP_9,
     KMOD_LALT | KMOD_NUM, 0x0009},
    {"Alt+keypad 0 types nothing", "Alt+KP0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_LALT | KMOD_NUM,
     0},
    // Letters: Shift and Caps Lock cancel, Ctrl gives control characters, Alt
    // the scan code alone.
    {"a", "a", SDL_SCANCODE_A, SDLK_a, none, 0x1E61},
    {"Shift+a", "A", SDL_SCANCODE_A, SDLK_a, KMOD_RSHIFT, 0x1E41},
    {"Caps Lock a", nullptr, SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 0x1E41},
    {"Caps Lock Shift+a", nullptr, SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_LSHIFT, 0x1E61},
    {"z", "z", SDL_SCANCODE_Z, SDLK_z, none, 0x2C7A},
    {"Ctrl+c", "Ctrl+c", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, 0x2E03},
    {"Ctrl+Shift+h", "Ctrl+Shift+h", SDL_SCANCODE_H, SDLK_h, KMOD_LCTRL | KMOD_LSHIFT, 0x2308},
    {"Alt+x", "Alt+x", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 0x2D00},
    {"Alt wins over Ctrl", "Ctrl+Alt+x", SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LCTRL, 0x2D00},
    // Digits and punctuation: Caps Lock leaves them alone.
    {"1", "1", SDL_SCANCODE_1, SDLK_1, none, 0x0231},
    {"0", "0", SDL_SCANCODE_0, SDLK_0, none, 0x0B30},
    {"Caps Lock 1", nullptr, SDL_SCANCODE_1, SDLK_1, KMOD_CAPS, 0x0231},
    {"Shift+1", "!", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, 0x0221},
    {"Shift+2", "Shift+2", SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, 0x0340},
    {"Ctrl+2 is NUL", "Ctrl+2", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, 0x0300},
    {"Alt+1", "Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, 0x7800},
    {"Alt+Shift+1 is Alt+1", "Alt+!", SDL_SCANCODE_1, SDLK_1, KMOD_LALT | KMOD_LSHIFT, 0x7800},
    {"Alt+0", "Alt+0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, 0x8100},
    {"Shift+=", "+", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT, 0x0D2B},
    {".", ".", SDL_SCANCODE_PERIOD, SDLK_PERIOD, none, 0x342E},
    {"Shift+/", "?", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, 0x353F},
    {"Ctrl+[ is ESC", "Ctrl+[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL, 0x1A1B},
    {"Ctrl+; gives nothing", "Ctrl+;", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LCTRL, 0},
    // Another layout: the key that types z is the PC's z key.
    {"z where the US y is", nullptr, SDL_SCANCODE_Y, SDLK_z, none, 0x2C7A},
    {"a non-US character keeps its place", nullptr, SDL_SCANCODE_SEMICOLON, 0xF6, none, 0x273B},
    // Keys that give no code.
    {"Shift alone", nullptr, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0},
    {"Ctrl alone", nullptr, SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, 0},
    {"F11 is not on the PC keyboard", nullptr, SDL_SCANCODE_F11, SDLK_F11, none, 0},
    {"Alt+Esc", "Alt+Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT, 0},
    {"a media key", nullptr, SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, none, 0},
};

// The shift keys that the modifiers of a case hold down, as the window sees them.
struct held_key {
    uint16_t modifier;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
};
const held_key held_keys[] = {
    {KMOD_LCTRL, SDL_SCANCODE_LCTRL, SDLK_LCTRL},
    {KMOD_RCTRL, SDL_SCANCODE_RCTRL, SDLK_RCTRL},
    {KMOD_LALT, SDL_SCANCODE_LALT, SDLK_LALT},
    {KMOD_LSHIFT, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
    {KMOD_RSHIFT, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
};

// The codes a case gives from the window: its shift keys go down, the key goes
// down and up, the shift keys come up, each event with the modifiers SDL
// reports at that moment.
std::vector<uint16_t> window_codes(const key_case& c) {
    pc::keyboard_state state;
    std::vector<uint16_t> codes;
    auto send = [&](SDL_Scancode sc, SDL_Keycode kc, uint16_t mod, bool pressed) {
        if (auto e = host::pc_key_event(sc, kc, mod, pressed))
            if (uint16_t code = pc::translate_key(state, *e)) codes.push_back(code);
    };
    uint16_t mod = c.modifiers & (KMOD_NUM | KMOD_CAPS);
    for (const held_key& h : held_keys)
        if ((c.modifiers & h.modifier) && h.scancode != c.scancode) {
            mod |= h.modifier;
            send(h.scancode, h.keycode, mod, true);
        }
    send(c.scancode, c.keycode, c.modifiers, true);
    send(c.scancode, c.keycode, c.modifiers, false);
    for (auto h = std::rbegin(held_keys); h != std::rend(held_keys); ++h)
        if ((c.modifiers & h->modifier) && h->scancode != c.scancode) {
            mod &= static_cast<uint16_t>(~h->modifier);
            send(h->scancode, h->keycode, mod, false);
        }
    return codes;
}

std::vector<uint16_t> script_codes(const char* name) {
    std::vector<pc::key_event> events;
    EXPECT_TRUE(pc::key_events_for_name(name, events)) << name;
    pc::keyboard_state state;
    std::vector<uint16_t> codes;
    for (const pc::key_event& e : events)
        if (uint16_t code = pc::translate_key(state, e)) codes.push_back(code);
    return codes;
}

TEST(keyboard_paths, window_and_script_give_the_same_bios_codes) {
    for (const key_case& c : key_cases) {
        std::vector<uint16_t> expected;
        if (c.code) expected.push_back(c.code);
        EXPECT_EQ(window_codes(c), expected) << "window: " << c.what;
        if (!c.script) continue;
        EXPECT_EQ(script_codes(c.script), expected) << "script: " << c.what;
        EXPECT_EQ(pc::key_code_for_name(c.script), c.code) << "script: " << c.what;
    }
}

TEST(keyboard_paths, alt_and_keypad_digits_type_a_character) {
    pc::keyboard_state state;
    auto key = [&](SDL_Scancode sc, uint16_t mod, bool pressed = true) {
        auto e = host::pc_key_event(sc, SDLK_UNKNOWN, mod, pressed);
        return e ? pc::translate_key(state, *e) : uint16_t{0xFFFF};
    };
    EXPECT_EQ(key(SDL_SCANCODE_LALT, KMOD_LALT), 0);
    EXPECT_EQ(key(SDL_SCANCODE_KP_6, KMOD_LALT), 0);
    EXPECT_EQ(key(SDL_SCANCODE_KP_5, KMOD_LALT), 0);
    EXPECT_EQ(key(SDL_SCANCODE_KP_5, KMOD_LALT, false), 0);
    EXPECT_EQ(key(SDL_SCANCODE_LALT, none, false), 0x0041);  // 65 = 'A'
    // Alt alone again gives nothing, and the number is counted modulo 256.
    EXPECT_EQ(key(SDL_SCANCODE_LALT, none, false), 0);
    for (SDL_Scancode sc : {SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0})
        key(sc, KMOD_RALT);
    EXPECT_EQ(key(SDL_SCANCODE_RALT, none, false), 300 % 256);
    // Another key in between drops the number and gives its own code.
    key(SDL_SCANCODE_KP_1, KMOD_LALT);
    EXPECT_EQ(key(SDL_SCANCODE_X, KMOD_LALT), 0x2D00);
    EXPECT_EQ(key(SDL_SCANCODE_LALT, none, false), 0);
    // The grey cursor keys are not the keypad's digits.
    key(SDL_SCANCODE_UP, KMOD_LALT);
    EXPECT_EQ(key(SDL_SCANCODE_LALT, none, false), 0);
    // Without Alt the keypad is the keypad.
    EXPECT_EQ(key(SDL_SCANCODE_KP_4, KMOD_NUM), 0x4B34);
}

}  // namespace
