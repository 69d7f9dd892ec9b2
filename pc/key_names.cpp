// SPDX-License-Identifier: GPL-3.0-or-later
// The key names of scripts and typed characters, as the presses and releases
// of PC keys that they stand for, read through the keyboard's translation
// table like keys from the window.
#include <cctype>
#include <cstdlib>

#include "pc/dos_names.h"
#include "pc/key_names.h"

namespace pc {
namespace {

struct pc_key {
    uint8_t scan = 0;
    bool extended = false;
    uint8_t locks = 0;  // lock states the name assumes (Num Lock for the keypad)
};

struct named_key {
    const char* name;
    pc_key key;
};

// Keys without a character of their own. The cursor keys are the grey ones,
// the keypad's keys read with Num Lock on.
const named_key named_keys[] = {
    {"enter", {0x1C}},
    {"return", {0x1C}},
    {"esc", {0x01}},
    {"escape", {0x01}},
    {"space", {0x39}},
    {"backspace", {0x0E}},
    {"tab", {0x0F}},
    {"up", {0x48, true}},
    {"down", {0x50, true}},
    {"left", {0x4B, true}},
    {"right", {0x4D, true}},
    {"home", {0x47, true}},
    {"end", {0x4F, true}},
    {"pgup", {0x49, true}},
    {"pgdn", {0x51, true}},
    {"ins", {0x52, true}},
    {"del", {0x53, true}},
    {"kp0", {0x52, false, shift::num_lock}},
    {"kp1", {0x4F, false, shift::num_lock}},
    {"kp2", {0x50, false, shift::num_lock}},
    {"kp3", {0x51, false, shift::num_lock}},
    {"kp4", {0x4B, false, shift::num_lock}},
    {"kp5", {0x4C, false, shift::num_lock}},
    {"kp6", {0x4D, false, shift::num_lock}},
    {"kp7", {0x47, false, shift::num_lock}},
    {"kp8", {0x48, false, shift::num_lock}},
    {"kp9", {0x49, false, shift::num_lock}},
    {"kp.", {0x53, false, shift::num_lock}},
    {"kp+", {0x4E, false, shift::num_lock}},
    {"kp-", {0x4A, false, shift::num_lock}},
    {"kp*", {0x37, false, shift::num_lock}},
    {"kp/", {0x35, true, shift::num_lock}},
    {"kpenter", {0x1C, true, shift::num_lock}},
};

constexpr uint8_t first_function_key_scan = 0x3B;

// The shift keys a name holds down, in the order they go down.
struct held_key {
    uint8_t flag, scan;
};
constexpr held_key held_keys[] = {
    {shift::ctrl, scan::ctrl}, {shift::alt, scan::alt}, {shift::left_shift, scan::left_shift}};

// The shift keys go down, the key goes down and up, the shift keys come up.
void press(const pc_key& key, uint8_t held, std::vector<key_event>& events) {
    uint8_t shifts = key.locks;
    for (const held_key& h : held_keys)
        if (held & h.flag) {
            shifts |= h.flag;
            events.push_back({h.scan, false, true, shifts});
        }
    events.push_back({key.scan, key.extended, true, shifts});
    events.push_back({key.scan, key.extended, false, shifts});
    for (int i = 2; i >= 0; --i)
        if (held & held_keys[i].flag) {
            shifts &= static_cast<uint8_t>(~held_keys[i].flag);
            events.push_back({held_keys[i].scan, false, false, shifts});
        }
}

// The key that types a character, and Shift when it needs it.
bool character_key(char c, pc_key& key, uint8_t& held) {
    bool shifted = false;
    key = {scan_code_typing(c, &shifted)};
    if (shifted) held |= shift::left_shift;
    return key.scan != 0;
}

bool events_for_char(char c, std::vector<key_event>& events) {
    pc_key key;
    uint8_t held = 0;
    switch (c) {
        case '\r':
        case '\n': key = {0x1C}; break;
        case '\t': key = {0x0F}; break;
        case '\b': key = {0x0E}; break;
        case 27: key = {0x01}; break;
        default: {
            unsigned char u = static_cast<unsigned char>(c);
            if (u >= 1 && u <= 26) {
                held = shift::ctrl;
                if (!character_key(static_cast<char>('a' + u - 1), key, held)) return false;
            } else if (!character_key(c, key, held)) {
                return false;
            }
        }
    }
    press(key, held, events);
    return true;
}

uint16_t code_of(const std::vector<key_event>& events) {
    keyboard_state state;
    uint16_t code = 0;
    for (const key_event& e : events)
        if (uint16_t c = translate_key(state, e)) code = c;
    return code;
}

}  // namespace

bool key_events_for_name(const std::string& full_name, std::vector<key_event>& events) {
    if (full_name.empty()) return false;
    if (full_name.size() == 1) return events_for_char(full_name[0], events);
    std::string name = lower_case(full_name);
    uint8_t held = 0;
    for (;;) {
        if (name.rfind("shift+", 0) == 0) {
            held |= shift::left_shift;
            name.erase(0, 6);
        } else if (name.rfind("ctrl+", 0) == 0) {
            held |= shift::ctrl;
            name.erase(0, 5);
        } else if (name.rfind("alt+", 0) == 0) {
            held |= shift::alt;
            name.erase(0, 4);
        } else {
            break;
        }
    }
    if (name.empty()) return false;
    pc_key key;
    if (name[0] == 'f' && name.size() >= 2 && name.size() <= 3 &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        if (n < 1 || n > 10 || name != "f" + std::to_string(n)) return false;
        key = {static_cast<uint8_t>(first_function_key_scan + n - 1)};
    } else if (name.size() == 1) {
        if (!character_key(full_name.back(), key, held)) return false;
    } else {
        const named_key* found = nullptr;
        for (const named_key& k : named_keys)
            if (name == k.name) found = &k;
        if (!found) return false;
        key = found->key;
    }
    press(key, held, events);
    return true;
}

uint16_t key_code_for_name(const std::string& name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        if (name.size() > 6) return 0;
        for (size_t i = 2; i < name.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
        return static_cast<uint16_t>(std::strtoul(name.c_str() + 2, nullptr, 16));
    }
    std::vector<key_event> events;
    return key_events_for_name(name, events) ? code_of(events) : 0;
}

uint8_t key_shifts_for_name(const std::string& name) {
    std::vector<key_event> events;
    if (name.rfind("0x", 0) == 0 || name.rfind("0X", 0) == 0 || !key_events_for_name(name, events))
        return 0;
    // The shift keys go down first; the last press is the key itself.
    uint8_t shifts = 0;
    for (const key_event& e : events)
        if (e.pressed) shifts = e.shifts;
    return shifts;
}

uint16_t key_code_for_char(char c) {
    std::vector<key_event> events;
    return events_for_char(c, events) ? code_of(events) : 0;
}

}  // namespace pc
