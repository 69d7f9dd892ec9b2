// SPDX-License-Identifier: GPL-3.0-or-later
// Host keys to PC keys: the scan code of each host key on the PC keyboard, the
// host's layout for the character keys, and SDL's modifier states as the
// BIOS's shift states.
#include "host/window/keymap.h"

namespace host {
namespace {

// Turns one SDL key event into the PC key event that the machine's keyboard takes. The key's
// position on the keyboard gives a first scan code, which the host's layout may then replace for
// character keys. The modifier bits are translated separately and join the result at the end.
// Nothing is kept between calls, so each event is worked out from its arguments alone, and a scan
// code of 0 means that the PC has no such key.
pc::key_event pc_key_at(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // Indexed by the alphabet, as SDL numbers its letters, while the PC's codes run along the
        // rows of keys: Q is entry 16 and gives 0x10, its neighbour W is entry 22 and gives 0x11.
        static constexpr uint8_t letters[26] = {
            0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
            0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        return {letters[sc - SDL_SCANCODE_A]};
    }
    // SDL puts 0 after 9, as the PC's row does, so one offset serves all ten: 1 gives 0x02 and 0
    // gives 0x02 + 9 = 0x0B.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return {static_cast<uint8_t>(0x02 + (sc - SDL_SCANCODE_1))};
    // F1 gives 0x3B and F10 gives 0x3B + 9 = 0x44. F11 and F12 are left to the default below.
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
        case SDL_SCANCODE_LCTRL: return {pc::scan::ctrl};
        case SDL_SCANCODE_RCTRL: return {pc::scan::ctrl, true};
        case SDL_SCANCODE_SEMICOLON: return {0x27};
        case SDL_SCANCODE_APOSTROPHE: return {0x28};
        case SDL_SCANCODE_GRAVE: return {0x29};
        case SDL_SCANCODE_LSHIFT: return {pc::scan::left_shift};
        case SDL_SCANCODE_BACKSLASH: return {0x2B};
        // The extra key of ISO keyboards shares the backslash's code; the host's layout may still
        // move it to another key.
        case SDL_SCANCODE_NONUSBACKSLASH: return {0x2B};
        case SDL_SCANCODE_COMMA: return {0x33};
        case SDL_SCANCODE_PERIOD: return {0x34};
        case SDL_SCANCODE_SLASH: return {0x35};
        case SDL_SCANCODE_RSHIFT: return {pc::scan::right_shift};
        case SDL_SCANCODE_KP_MULTIPLY: return {0x37};
        case SDL_SCANCODE_LALT: return {pc::scan::alt};
        case SDL_SCANCODE_RALT: return {pc::scan::alt, true};
        case SDL_SCANCODE_SPACE: return {0x39};
        case SDL_SCANCODE_CAPSLOCK: return {pc::scan::caps_lock};
        case SDL_SCANCODE_NUMLOCKCLEAR: return {pc::scan::num_lock};
        case SDL_SCANCODE_SCROLLLOCK: return {pc::scan::scroll_lock};
        case SDL_SCANCODE_KP_7: return {0x47};
        case SDL_SCANCODE_KP_8: return {0x48};
        case SDL_SCANCODE_KP_9: return {0x49};
        case SDL_SCANCODE_KP_MINUS: return {0x4A};
        case SDL_SCANCODE_KP_4: return {0x4B};
        case SDL_SCANCODE_KP_5: return {0x4C};
        case SDL_SCANCODE_KP_6: return {0x4D};
        case SDL_SCANCODE_KP_PLUS: return {0x4E};
        case SDL_SCANCODE_KP_1: return {0x4F};
        case SDL_SCANCODE_KP_2: return {0x50};
        case SDL_SCANCODE_KP_3: return {0x51};
        case SDL_SCANCODE_KP_0: return {0x52};
        case SDL_SCANCODE_KP_PERIOD: return {0x53};
        // The later keyboard's keys, which send 0xE0 before the code of the key
        // they copy.
        case SDL_SCANCODE_KP_ENTER: return {0x1C, true};
        case SDL_SCANCODE_KP_DIVIDE: return {0x35, true};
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
// host is the PC's `a` key, wherever it sits. The keypad, and keys whose
// unshifted character the US layout does not have, keep their position.
uint8_t scan_for_layout(SDL_Keycode kc, const pc::key_event& by_position) {
    // 0x37 is the keypad's multiply key, which lies apart from the rest of the keypad at 0x47 and
    // up.
    const bool keypad = by_position.scan == 0x37 || by_position.scan >= 0x47;
    // Space, Enter, Tab, Escape and Backspace have key codes below 0x21; function and modifier
    // keys have SDL codes far above 0x7E. The range also keeps the cast to char below from losing
    // bits.
    if (by_position.extended || keypad || kc < 0x21 || kc > 0x7E) return by_position.scan;
    bool shifted = false;
    uint8_t scan = pc::scan_code_typing(static_cast<char>(kc), &shifted);
    // On a German host the key in the US Y position types `z` and becomes the PC's Z. On a French
    // one the 1 key types `&`, which needs shift on the US layout, so it stays 0x02.
    return (scan && !shifted) ? scan : by_position.scan;
}

uint8_t shift_states(uint16_t mod) {
    uint8_t s = 0;
    if (mod & KMOD_LSHIFT) s |= pc::shift::left_shift;
    if (mod & KMOD_RSHIFT) s |= pc::shift::right_shift;
    // KMOD_CTRL and KMOD_ALT each cover the left and right key, so either one sets the single
    // state; the two shifts stay apart.
    if (mod & KMOD_CTRL) s |= pc::shift::ctrl;
    if (mod & KMOD_ALT) s |= pc::shift::alt;
    if (mod & KMOD_SCROLL) s |= pc::shift::scroll_lock;
    if (mod & KMOD_NUM) s |= pc::shift::num_lock;
    if (mod & KMOD_CAPS) s |= pc::shift::caps_lock;
    return s;
}

}  // namespace

std::optional<pc::key_event> pc_key_event(SDL_Scancode scancode, SDL_Keycode keycode,
                                          uint16_t modifiers, bool pressed) {
    pc::key_event e = pc_key_at(scancode);
    e.scan = scan_for_layout(keycode, e);
    // Tested after the layout step, so a key with no position in the table still counts if the
    // character it types has a PC key.
    if (e.scan == 0) return std::nullopt;
    e.pressed = pressed;
    e.shifts = shift_states(modifiers);
    return e;
}

}  // namespace host
