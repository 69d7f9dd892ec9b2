// The host keyboard as the programs see it through the BIOS read function.
#include "host/window/keymap.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a key press as SDL reports it and the code the program should read for it.
// The code's high byte is the PC's scan code and its low byte the character, so 0x1E61 is key 0x1E
// with 'a' (0x61). A code of 0 means that the press gives the program nothing.
struct key_case {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    uint16_t modifiers;
    uint16_t code;
};

constexpr uint16_t none = KMOD_NONE;

// Rows don't depend on each other, so a new case needs only a new row. The layout rows show which
// input decides: scancode Y with keycode z must give 0x2C7A, the place and letter of the PC's z,
// so the keycode comes first. Keycode 0xF6 has no PC key of its own, so the scancode decides and
// the semicolon's 0x273B comes out.
const key_case key_cases[] = {
    // The keys the programs test by their full code.
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, none, 0x011B},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, none, 0x1C0D},
    {"keypad Enter reads as Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, 0x1C0D},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, none, 0x0E08},
    {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_RCTRL, 0x0E7F},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, none, 0x0F09},
    {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0x0F00},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, none, 0x3920},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, none, 0x3B00},
    {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, 0x5400},
    {"Ctrl+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, 0x6700},
    {"Alt+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, 0x7100},
    // Grey cursor keys: the keypad's cursor meaning whatever Shift and Num Lock say.
    {"Up", SDL_SCANCODE_UP, SDLK_UP, none, 0x4800},
    {"Down with Num Lock", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NUM, 0x5000},
    {"Shift+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, 0x4B00},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, none, 0x4D00},
    {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, none, 0x4900},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, none, 0x5100},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, none, 0x4700},
    {"End", SDL_SCANCODE_END, SDLK_END, none, 0x4F00},
    {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, none, 0x5200},
    {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, none, 0x5300},
    {"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, 0x7300},
    {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, 0x8400},
    {"Ctrl+Up is an enhanced-only code", SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, 0},
    // The keypad: Num Lock gives digits, Shift turns it round.
    {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, none, 0x4800},
    {"keypad 8 with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 0x4838},
    {"Shift+keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT, 0x4838},
    {"Shift+keypad 8 with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT | KMOD_NUM, 0x4800},
    {"keypad 2 with Num Lock", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, 0x5032},
    {"keypad 9 with Num Lock", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 0x4939},
    {"keypad 3 with Num Lock", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM, 0x5133},
    {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, none, 0x5200},
    {"keypad . with Num Lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 0x532E},
    {"keypad 5 gives nothing without Num Lock", SDL_SCANCODE_KP_5, SDLK_KP_5, none, 0},
    {"keypad 5 with Num Lock", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 0x4C35},
    {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, none, 0x4A2D},
    {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM, 0x4E2B},
    {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, none, 0x372A},
    {"keypad / reads as /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, none, 0x352F},
    {"Ctrl+keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_LCTRL, 0x7700},
    // Letters: Shift and Caps Lock cancel, Ctrl gives control characters, Alt
    // the scan code alone.
    {"a", SDL_SCANCODE_A, SDLK_a, none, 0x1E61},
    {"Shift+a", SDL_SCANCODE_A, SDLK_a, KMOD_RSHIFT, 0x1E41},
    {"Caps Lock a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 0x1E41},
    {"Caps Lock Shift+a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_LSHIFT, 0x1E61},
    {"Ctrl+c", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, 0x2E03},
    {"Ctrl+Shift+h", SDL_SCANCODE_H, SDLK_h, KMOD_LCTRL | KMOD_LSHIFT, 0x2308},
    {"Alt+x", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 0x2D00},
    {"Alt wins over Ctrl", SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LCTRL, 0x2D00},
    // Digits and punctuation: Caps Lock leaves them alone.
    {"1", SDL_SCANCODE_1, SDLK_1, none, 0x0231},
    {"Caps Lock 1", SDL_SCANCODE_1, SDLK_1, KMOD_CAPS, 0x0231},
    {"Shift+2", SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, 0x0340},
    {"Ctrl+2 is NUL", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, 0x0300},
    {"Alt+0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, 0x8100},
    {"Shift+=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT, 0x0D2B},
    {".", SDL_SCANCODE_PERIOD, SDLK_PERIOD, none, 0x342E},
    {"Shift+/", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, 0x353F},
    {"Ctrl+[ is ESC", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL, 0x1A1B},
    {"Ctrl+; gives nothing", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LCTRL, 0},
    // Another layout: the key that types z is the PC's z key.
    {"z where the US y is", SDL_SCANCODE_Y, SDLK_z, none, 0x2C7A},
    {"a non-US character keeps its place", SDL_SCANCODE_SEMICOLON, 0xF6, none, 0x273B},
    // Keys that give no code.
    {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0},
    {"Ctrl alone", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, 0},
    {"F11 is not on the PC keyboard", SDL_SCANCODE_F11, SDLK_F11, none, 0},
    {"Alt+Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT, 0},
    {"a media key", SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, none, 0},
};

// bios_code takes no key_state, so each row is checked by itself, whatever was pressed before.
// Codes that need a history, such as Alt with keypad digits, belong in the next test.
TEST(keymap, table_gives_the_bios_codes) {
    for (const key_case& c : key_cases) {
        // An expectation rather than an assertion, so one wrong row doesn't hide those after it.
        // The second call runs only on a failure, to print the code in hex as the table writes it.
        EXPECT_EQ(host::bios_code(c.scancode, c.keycode, c.modifiers), c.code)
            << c.what << ": got 0x" << std::hex
            << host::bios_code(c.scancode, c.keycode, c.modifiers);
    }
}

TEST(keymap, alt_and_keypad_digits_type_a_character) {
    // One state goes through the whole test, because the number being typed lives in it between
    // calls. The order of the calls below therefore matters.
    host::key_state state;
    EXPECT_EQ(host::key_down(state, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), 0);
    // With Alt held a keypad digit gives no code of its own but joins the number: 6 and then 5
    // make 65. Num Lock is off here, so the digits count without it.
    EXPECT_EQ(host::key_down(state, SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_LALT), 0);
    EXPECT_EQ(host::key_down(state, SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_LALT), 0);
    // Letting go of a digit must not end the number. Only the release of Alt does.
    EXPECT_EQ(host::key_up(state, SDL_SCANCODE_KP_5, KMOD_LALT), 0);
    // The modifiers no longer hold Alt at its own release, so the scancode has to tell that Alt
    // went up. The scan byte of the result is 0, which sets it apart from a typed 'A', 0x1E41.
    EXPECT_EQ(host::key_up(state, SDL_SCANCODE_LALT, KMOD_NONE), 0x0041);  // 65 = 'A'
    // Alt alone again gives nothing, and the number is counted modulo 256.
    EXPECT_EQ(host::key_up(state, SDL_SCANCODE_LALT, KMOD_NONE), 0);
    // The keycode is SDLK_KP_0 for all three presses, so 300 comes out only if the digits are
    // taken from the scancodes. No press of Alt comes first either: the Alt modifier on each digit
    // is enough.
    for (SDL_Scancode sc : {SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0})
        host::key_down(state, sc, SDLK_KP_0, KMOD_LALT);
    // The digits were typed under the left Alt and the right one is released, so either key ends
    // the number. 300 - 256 leaves 44, the code of a comma.
    EXPECT_EQ(host::key_up(state, SDL_SCANCODE_RALT, KMOD_NONE), 300 % 256);
    // Another key in between drops the number and gives its own code.
    host::key_down(state, SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_LALT);
    // The 1 typed just before is still waiting here. Alt+x must come through as it does in the
    // table, with no trace of that digit.
    EXPECT_EQ(host::key_down(state, SDL_SCANCODE_X, SDLK_x, KMOD_LALT), 0x2D00);
    // If the 1 had been kept, this release would give 0x0001 instead of nothing.
    EXPECT_EQ(host::key_up(state, SDL_SCANCODE_LALT, KMOD_NONE), 0);
    // Without Alt the keypad is the keypad.
    EXPECT_EQ(host::key_down(state, SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), 0x4B34);
}

}  // namespace
