// The keyboard BIOS's translation table of the US 83-key layout, and the way
// from a host key to a PC key. The read function (interrupt 16h, function 00h)
// drops the codes that only the enhanced keyboard makes, so those are 0 here.
#include "host/window/keymap.h"

#include <array>

namespace host {
namespace {

struct key_codes {
    uint16_t normal, shift, ctrl, alt;
};

// Indexed by the PC scan code. 0 = the combination gives no code.
constexpr std::array<key_codes, 0x54> pc_keys = {{
    {0, 0, 0, 0},                      // 00
    {0x011B, 0x011B, 0x011B, 0},       // 01 Esc
    {0x0231, 0x0221, 0, 0x7800},       // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},  // 03 2 @
    {0x0433, 0x0423, 0, 0x7A00},       // 04 3 #
    {0x0534, 0x0524, 0, 0x7B00},       // 05 4 $
    {0x0635, 0x0625, 0, 0x7C00},       // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},  // 07 6 ^
    {0x0837, 0x0826, 0, 0x7E00},       // 08 7 &
    {0x0938, 0x092A, 0, 0x7F00},       // 09 8 *
    {0x0A39, 0x0A28, 0, 0x8000},       // 0A 9 (
    {0x0B30, 0x0B29, 0, 0x8100},       // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // 0C - _
    {0x0D3D, 0x0D2B, 0, 0x8300},       // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, 0},       // 0E Backspace
    {0x0F09, 0x0F00, 0, 0},            // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},  // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},  // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},  // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},  // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},  // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},  // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},  // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},  // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},  // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},  // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0},       // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0},       // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0},       // 1C Enter
    {0, 0, 0, 0},                      // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},  // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},  // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},  // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},  // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},  // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},  // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},  // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},  // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},  // 26 l
    {0x273B, 0x273A, 0, 0},            // 27 ; :
    {0x2827, 0x2822, 0, 0},            // 28 ' "
    {0x2960, 0x297E, 0, 0},            // 29 ` ~
    {0, 0, 0, 0},                      // 2A left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0},       // 2B \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},  // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},  // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},  // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},  // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},  // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},  // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},  // 32 m
    {0x332C, 0x333C, 0, 0},            // 33 , <
    {0x342E, 0x343E, 0, 0},            // 34 . >
    {0x352F, 0x353F, 0, 0},            // 35 / ?
    {0, 0, 0, 0},                      // 36 right Shift
    {0x372A, 0x372A, 0, 0},            // 37 keypad *
    {0, 0, 0, 0},                      // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},  // 39 Space
    {0, 0, 0, 0},                      // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // 44 F10
    {0, 0, 0, 0},                      // 45 Num Lock
    {0, 0, 0, 0},                      // 46 Scroll Lock
    // The keypad: `normal` is the key's cursor meaning, `shift` its digit.
    {0x4700, 0x4737, 0x7700, 0},  // 47 keypad 7 / Home
    {0x4800, 0x4838, 0, 0},       // 48 keypad 8 / Up
    {0x4900, 0x4939, 0x8400, 0},  // 49 keypad 9 / PgUp
    {0x4A2D, 0x4A2D, 0, 0},       // 4A keypad -
    {0x4B00, 0x4B34, 0x7300, 0},  // 4B keypad 4 / Left
    {0, 0x4C35, 0, 0},            // 4C keypad 5
    {0x4D00, 0x4D36, 0x7400, 0},  // 4D keypad 6 / Right
    {0x4E2B, 0x4E2B, 0, 0},       // 4E keypad +
    {0x4F00, 0x4F31, 0x7500, 0},  // 4F keypad 1 / End
    {0x5000, 0x5032, 0, 0},       // 50 keypad 2 / Down
    {0x5100, 0x5133, 0x7600, 0},  // 51 keypad 3 / PgDn
    {0x5200, 0x5230, 0, 0},       // 52 keypad 0 / Ins
    {0x5300, 0x532E, 0, 0},       // 53 keypad . / Del
}};

bool is_keypad_digit_key(int scan) {
    return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E;
}

// How a host key reaches the PC: its scan code, and whether it is one of the
// grey cursor keys beside the keypad, which act as the keypad with Num Lock off.
struct pc_key {
    uint8_t scan = 0;
    bool grey = false;
    bool keypad = false;
};

pc_key pc_key_for_scancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        static constexpr uint8_t letters[26] = {
            0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
            0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        return {letters[sc - SDL_SCANCODE_A]};
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return {static_cast<uint8_t>(0x02 + (sc - SDL_SCANCODE_1))};
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return {static_cast<uint8_t>(0x3B + (sc - SDL_SCANCODE_F1))};
    switch (sc) {
        case SDL_SCANCODE_ESCAPE: return {0x01};
        case SDL_SCANCODE_MINUS: return {0x0C};
        case SDL_SCANCODE_EQUALS: return {0x0D};
        case SDL_SCANCODE_BACKSPACE: return {0x0E};
        case SDL_SCANCODE_TAB: return {0x0F};
        case SDL_SCANCODE_LEFTBRACKET: return {0x1A};
        case SDL_SCANCODE_RIGHTBRACKET: return {0x1B};
        case SDL_SCANCODE_RETURN: return {0x1C};
        case SDL_SCANCODE_SEMICOLON: return {0x27};
        case SDL_SCANCODE_APOSTROPHE: return {0x28};
        case SDL_SCANCODE_GRAVE: return {0x29};
        case SDL_SCANCODE_BACKSLASH: return {0x2B};
        case SDL_SCANCODE_NONUSBACKSLASH: return {0x2B};
        case SDL_SCANCODE_COMMA: return {0x33};
        case SDL_SCANCODE_PERIOD: return {0x34};
        case SDL_SCANCODE_SLASH: return {0x35};
        case SDL_SCANCODE_SPACE: return {0x39};
        case SDL_SCANCODE_KP_MULTIPLY: return {0x37};
        case SDL_SCANCODE_KP_MINUS: return {0x4A};
        case SDL_SCANCODE_KP_PLUS: return {0x4E};
        // The enhanced keyboard's extra keys as the read function reports them.
        case SDL_SCANCODE_KP_ENTER: return {0x1C};
        case SDL_SCANCODE_KP_DIVIDE: return {0x35};
        case SDL_SCANCODE_KP_7: return {0x47, false, true};
        case SDL_SCANCODE_KP_8: return {0x48, false, true};
        case SDL_SCANCODE_KP_9: return {0x49, false, true};
        case SDL_SCANCODE_KP_4: return {0x4B, false, true};
        case SDL_SCANCODE_KP_5: return {0x4C, false, true};
        case SDL_SCANCODE_KP_6: return {0x4D, false, true};
        case SDL_SCANCODE_KP_1: return {0x4F, false, true};
        case SDL_SCANCODE_KP_2: return {0x50, false, true};
        case SDL_SCANCODE_KP_3: return {0x51, false, true};
        case SDL_SCANCODE_KP_0: return {0x52, false, true};
        case SDL_SCANCODE_KP_PERIOD: return {0x53, false, true};
        case SDL_SCANCODE_HOME: return {0x47, true};
        case SDL_SCANCODE_UP: return {0x48, true};
        case SDL_SCANCODE_PAGEUP: return {0x49, true};
        case SDL_SCANCODE_LEFT: return {0x4B, true};
        case SDL_SCANCODE_RIGHT: return {0x4D, true};
        case SDL_SCANCODE_END: return {0x4F, true};
        case SDL_SCANCODE_DOWN: return {0x50, true};
        case SDL_SCANCODE_PAGEDOWN: return {0x51, true};
        case SDL_SCANCODE_INSERT: return {0x52, true};
        case SDL_SCANCODE_DELETE: return {0x53, true};
        default: return {};
    }
}

// A character key follows the host's layout: the key that types `a` on the
// host is the PC's `a` key, wherever it sits. Keys whose unshifted character the
// US layout does not have keep their position.
pc_key pc_key_for(SDL_Scancode sc, SDL_Keycode kc) {
    pc_key by_position = pc_key_for_scancode(sc);
    if (by_position.keypad || by_position.grey || kc < 0x21 || kc > 0x7E ||
        sc == SDL_SCANCODE_KP_DIVIDE || sc == SDL_SCANCODE_KP_MULTIPLY ||
        sc == SDL_SCANCODE_KP_MINUS || sc == SDL_SCANCODE_KP_PLUS)
        return by_position;
    for (int scan = 0x02; scan <= 0x35; ++scan)
        if ((pc_keys[scan].normal & 0xFF) == static_cast<unsigned>(kc))
            return {static_cast<uint8_t>(scan)};
    return by_position;
}

bool is_letter_key(int scan) {
    int ch = pc_keys[scan].normal & 0xFF;
    return ch >= 'a' && ch <= 'z';
}

}  // namespace

uint16_t bios_code(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers) {
    pc_key key = pc_key_for(scancode, keycode);
    if (key.scan == 0 || key.scan >= pc_keys.size()) return 0;
    const key_codes& codes = pc_keys[key.scan];
    bool shift = modifiers & KMOD_SHIFT;
    bool ctrl = modifiers & KMOD_CTRL;
    bool alt = modifiers & KMOD_ALT;
    bool num_lock = modifiers & KMOD_NUM;
    bool caps_lock = modifiers & KMOD_CAPS;
    // The BIOS looks at Alt first, then Ctrl, then Shift.
    if (alt) return codes.alt;
    if (ctrl) return codes.ctrl;
    if (key.grey) return codes.normal;
    if (key.keypad) return (num_lock != shift) ? codes.shift : codes.normal;
    if (is_letter_key(key.scan)) shift = shift != caps_lock;
    return shift ? codes.shift : codes.normal;
}

uint16_t key_down(key_state& state, SDL_Scancode scancode, SDL_Keycode keycode,
                  uint16_t modifiers) {
    pc_key key = pc_key_for_scancode(scancode);
    bool alt_alone = (modifiers & KMOD_ALT) && !(modifiers & KMOD_CTRL);
    if (alt_alone && key.keypad && is_keypad_digit_key(key.scan) && key.scan != 0x53) {
        int digit = (pc_keys[key.scan].shift & 0xFF) - '0';
        state.alt_number = ((state.alt_number < 0 ? 0 : state.alt_number) * 10 + digit) % 256;
        return 0;
    }
    // Any other key ends the number without a character.
    if (scancode != SDL_SCANCODE_LALT && scancode != SDL_SCANCODE_RALT) state.alt_number = -1;
    return bios_code(scancode, keycode, modifiers);
}

uint16_t key_up(key_state& state, SDL_Scancode scancode, uint16_t modifiers) {
    (void)modifiers;
    if (scancode != SDL_SCANCODE_LALT && scancode != SDL_SCANCODE_RALT) return 0;
    int number = state.alt_number;
    state.alt_number = -1;
    // A typed 0 gives nothing: the buffer cannot tell it from no key.
    return number > 0 ? static_cast<uint16_t>(number) : 0;
}

}  // namespace host
