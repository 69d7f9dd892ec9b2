// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS keyboard (interrupt 16h) with its 15-key buffer, the keys the
// host presses and releases, the controller's data port, and the console's
// getch/kbhit.
#include "pc/machine_impl.h"

namespace pc {

// ---- keys from the host ------------------------------------------------------------

void machine::key_input(const key_event& event) {
    impl_->keyboard.shifts = event.shifts;
    if (uint16_t code = translate_key(impl_->keyboard, event)) press_key(code);
}

void machine::hold_shifts(uint8_t shifts) { impl_->keyboard.shifts = shifts; }

void machine::forget_held_keys() { impl_->keyboard = keyboard_state{}; }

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

uint8_t bios_shift_flags() { return at_safe_point().keyboard.shifts; }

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
        case 0x12: r.ax = uint16_t((r.ax & 0xFF00) | bios_shift_flags()); break;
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
