// The BIOS keyboard (interrupt 16h) with its 15-key buffer, the controller's
// data port, the key codes of a PC keyboard for script names and characters,
// and the console's getch/kbhit.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "pc/machine_impl.h"

namespace pc {

namespace {

struct named_key {
    const char* name;
    uint16_t plain, shift, ctrl, alt;
};

// Keys without a character of their own: plain, Shift, Ctrl and Alt forms.
const named_key named_keys[] = {
    {"enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"return", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"escape", 0x011B, 0x011B, 0x011B, 0x0100},
    {"space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"end", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"pgup", 0x4900, 0x4900, 0x8400, 0x9900},
    {"pgdn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"del", 0x5300, 0x5300, 0x9300, 0xA300},
    // The keypad as it reads with NumLock on: its scan code and the digit.
    {"kp0", 0x5230, 0x5200, 0x9200, 0x0000},
    {"kp1", 0x4F31, 0x4F00, 0x7500, 0x0000},
    {"kp2", 0x5032, 0x5000, 0x9100, 0x0000},
    {"kp3", 0x5133, 0x5100, 0x7600, 0x0000},
    {"kp4", 0x4B34, 0x4B00, 0x7300, 0x0000},
    {"kp5", 0x4C35, 0x4C00, 0x8F00, 0x0000},
    {"kp6", 0x4D36, 0x4D00, 0x7400, 0x0000},
    {"kp7", 0x4737, 0x4700, 0x7700, 0x0000},
    {"kp8", 0x4838, 0x4800, 0x8D00, 0x0000},
    {"kp9", 0x4939, 0x4900, 0x8400, 0x0000},
    {"kp.", 0x532E, 0x5300, 0x9300, 0x0000},
    {"kp+", 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {"kp-", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {"kp*", 0x372A, 0x372A, 0x9600, 0x3700},
    {"kp/", 0x352F, 0x352F, 0x9500, 0xA400},
    {"kpenter", 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
};

// Scan codes of the character keys, by the unshifted and shifted character.
struct char_key {
    char plain, shifted;
    uint8_t scan;
};

const char_key char_keys[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19},  {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20},  {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25},  {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},  {' ', ' ', 0x39},
};

const char_key* find_char_key(char c) {
    for (const char_key& k : char_keys)
        if (k.plain == c || k.shifted == c) return &k;
    return nullptr;
}

// Alt with a digit or a letter: the digit row has codes of its own.
uint16_t alt_of(char c) {
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + (c - '1')) << 8);
    if (c == '0') return 0x8100;
    if (c == '-') return 0x8200;
    if (c == '=') return 0x8300;
    const char_key* k = find_char_key(c);
    return k ? static_cast<uint16_t>(k->scan << 8) : 0;
}

uint16_t ctrl_of(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char_key* k = find_char_key(c);
    if (!k) return 0;
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>((k->scan << 8) | (c - 'a' + 1));
    switch (c) {
        case '[': return 0x1A1B;
        case '\\': return 0x2B1C;
        case ']': return 0x1B1D;
        case '6': return 0x071E;
        case '-': return 0x0C1F;
        case '2': return 0x0300;
        default: return 0;
    }
}

uint16_t function_key(int n, int modifier) {
    // modifier: 0 plain, 1 shift, 2 ctrl, 3 alt
    static const uint8_t base[4] = {0x3B, 0x54, 0x5E, 0x68};
    return static_cast<uint16_t>((base[modifier] + n - 1) << 8);
}

}  // namespace

uint16_t key_code_for_char(char c) {
    switch (c) {
        case '\r':
        case '\n': return 0x1C0D;
        case '\t': return 0x0F09;
        case '\b': return 0x0E08;
        case 27: return 0x011B;
        default: break;
    }
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 1 && u <= 26) return ctrl_of(static_cast<char>('a' + u - 1));
    const char_key* k = find_char_key(c);
    if (!k) return 0;
    return static_cast<uint16_t>((k->scan << 8) | u);
}

uint16_t key_code_for_name(const std::string& full_name) {
    if (full_name.empty()) return 0;
    if (full_name.size() == 1) return key_code_for_char(full_name[0]);
    std::string name = lower_case(full_name);
    if (name.size() > 2 && name[0] == '0' && name[1] == 'x') {
        if (name.size() > 6) return 0;
        char* end = nullptr;
        unsigned long v = std::strtoul(name.c_str() + 2, &end, 16);
        return (*end == 0) ? static_cast<uint16_t>(v) : 0;
    }
    int modifier = 0;
    for (;;) {
        if (name.rfind("shift+", 0) == 0) {
            modifier = 1;
            name.erase(0, 6);
        } else if (name.rfind("ctrl+", 0) == 0) {
            modifier = 2;
            name.erase(0, 5);
        } else if (name.rfind("alt+", 0) == 0) {
            modifier = 3;
            name.erase(0, 4);
        } else
            break;
    }
    if (name.empty()) return 0;
    if (name[0] == 'f' && name.size() >= 2 && name.size() <= 3 &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 10 && name == "f" + std::to_string(n)) return function_key(n, modifier);
        return 0;
    }
    for (const named_key& k : named_keys) {
        if (name != k.name) continue;
        switch (modifier) {
            case 1: return k.shift;
            case 2: return k.ctrl;
            case 3: return k.alt;
            default: return k.plain;
        }
    }
    if (name.size() == 1) {
        char c = full_name.back();
        switch (modifier) {
            case 1: {
                const char_key* k = find_char_key(c);
                return k ? static_cast<uint16_t>((k->scan << 8) |
                                                 static_cast<unsigned char>(k->shifted))
                         : 0;
            }
            case 2: return ctrl_of(c);
            case 3: return alt_of(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            default: return key_code_for_char(c);
        }
    }
    return 0;
}

// ---- the keyboard controller's data port -------------------------------------------

namespace {
// The scan code of the key at the front of the buffer (0 when none waits).
uint8_t data_port_read(machine_impl& m, uint16_t) {
    return m.keys.empty() ? 0 : static_cast<uint8_t>(m.keys.front() >> 8);
}
}  // namespace

void map_keyboard_ports(machine_impl& m) { m.map_ports({0x60, 0x60, data_port_read, nullptr}); }

// ---- interrupt 16h ---------------------------------------------------------------

bool bios_key_ready(uint16_t* code) {
    machine_impl& m = at_safe_point();
    if (m.keys.empty()) {
        if (m.poll_in_frame()) return false;
        // The poll answers for the moment it was made: a key that arrives while
        // it waits is found by the next test, as on the PC, so input fed here
        // is not taken by a poll that was not looking for it yet.
        m.host_wait(wait_kind::key_poll);
        if (m.keys.empty() && m.config.clock == clock_kind::headless) m.pass_time(poll_step_us);
        return false;
    }
    if (code) *code = m.keys.front();
    return true;
}

uint16_t bios_read_key() {
    machine_impl& m = at_safe_point();
    while (m.keys.empty()) {
        m.host_wait(wait_kind::key_read);
        if (m.keys.empty() && m.config.clock == clock_kind::headless) m.pass_time(poll_step_us);
    }
    uint16_t code = m.keys.front();
    m.keys.pop_front();
    return code;
}

void bios_keyboard_service(regs& r) {
    switch (r.ax >> 8) {
        case 0x00:
        case 0x10: r.ax = bios_read_key(); break;
        case 0x01:
        case 0x11: {
            uint16_t code = 0;
            if (bios_key_ready(&code)) {
                r.ax = code;
                r.flags &= static_cast<uint16_t>(~0x40);
            } else {
                r.flags |= 0x40;  // zero flag: nothing waiting
            }
            break;
        }
        case 0x02:
        case 0x12: r.ax = r.ax & 0xFF00; break;
        default: break;
    }
}

// ---- console input -----------------------------------------------------------------

int dos_getch() {
    machine_impl& m = at_safe_point();
    if (m.pending_scan >= 0) {
        int scan = m.pending_scan;
        m.pending_scan = -1;
        return scan;
    }
    const bool first = !m.console_read_seen;
    m.console_read_seen = true;
    uint16_t code = first && m.console_type_ahead ? m.console_type_ahead : bios_read_key();
    int ch = code & 0xFF;
    if (ch == 0 || (ch == 0xE0 && (code >> 8) != 0)) {
        m.pending_scan = code >> 8;
        return 0;
    }
    if (m.host) m.host->on_console_read(ch);
    return ch;
}

bool dos_kbhit() {
    machine_impl& m = at_safe_point();
    if (m.pending_scan >= 0) return true;
    return bios_key_ready(nullptr);
}

}  // namespace pc
