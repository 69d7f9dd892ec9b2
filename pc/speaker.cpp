// SPDX-License-Identifier: GPL-3.0-or-later
// Timer channel 2 and the speaker gate (ports 42h, 43h, 61h), and the run-time
// library's tone, silence and pause over them.
#include <algorithm>

#include "pc/machine_impl.h"

namespace pc {

namespace {
// A long pause is taken in pieces so the host sees the machine wait.
constexpr uint64_t delay_piece_us = 55000;
void speaker_changed(machine_impl& m) {
    speaker_state& sp = m.speaker;
    unsigned hz = 0;
    if ((sp.port61 & 3) == 3) {
        uint32_t divisor = sp.divisor ? sp.divisor : 65536;
        hz = static_cast<unsigned>((pit_hz + divisor / 2) / divisor);
    }
    if (hz == sp.hz) return;
    sp.hz = hz;
    uint64_t at = m.now_us;
    if (m.tick_time_us && m.tick_time_us < at) at = std::max(m.tick_time_us, sp.told_us);
    sp.told_us = at;
    if (m.host) m.host->on_speaker(at, hz);
}

// The counter of channel 2 as a program might read it back.
uint8_t channel2_read(machine_impl& m, uint16_t) {
    speaker_state& sp = m.speaker;
    uint8_t v =
        sp.low_byte_next ? static_cast<uint8_t>(sp.divisor >> 8) : static_cast<uint8_t>(sp.divisor);
    sp.low_byte_next = !sp.low_byte_next;
    return v;
}

void channel2_write(machine_impl& m, uint16_t, uint8_t value) {
    speaker_state& sp = m.speaker;
    if (sp.low_byte_next) {
        sp.latch = value;
        sp.low_byte_next = false;
    } else {
        sp.divisor = static_cast<uint16_t>(sp.latch | (value << 8));
        sp.low_byte_next = true;
        speaker_changed(m);
    }
}

// Channel 2 with low and high byte: the next two data writes load it.
void timer_control_write(machine_impl& m, uint16_t, uint8_t value) {
    if ((value & 0xC0) == 0x80) m.speaker.low_byte_next = true;
}

uint8_t gate_read(machine_impl& m, uint16_t) { return m.speaker.port61; }

void gate_write(machine_impl& m, uint16_t, uint8_t value) {
    m.speaker.port61 = value;
    speaker_changed(m);
}

}  // namespace

void map_speaker_ports(machine_impl& m) {
    m.map_ports({0x42, 0x42, channel2_read, channel2_write});
    m.map_ports({0x43, 0x43, nullptr, timer_control_write});
    m.map_ports({0x61, 0x61, gate_read, gate_write});
}

void sound(unsigned hz) {
    machine_impl& m = at_safe_point();
    if (hz < 19) return;
    uint32_t divisor = static_cast<uint32_t>(pit_hz / hz);
    if (divisor == 0) divisor = 1;
    m.out_port(0x43, 0xB6);
    m.out_port(0x42, static_cast<uint8_t>(divisor));
    m.out_port(0x42, static_cast<uint8_t>(divisor >> 8));
    m.out_port(0x61, static_cast<uint8_t>(m.speaker.port61 | 3));
}

void nosound() {
    machine_impl& m = at_safe_point();
    m.out_port(0x61, static_cast<uint8_t>(m.speaker.port61 & ~3));
}

void delay(unsigned milliseconds) {
    machine_impl& m = at_safe_point();
    if (milliseconds == 0) return;
    m.update_clock();  // from this moment
    uint64_t deadline = m.now_us + uint64_t{milliseconds} * 1000;
    uint64_t outer = m.wait_deadline_us;
    m.wait_deadline_us = deadline;
    while (m.now_us < deadline) {
        m.host_wait(wait_kind::delay);
        if (m.config.clock == clock_kind::headless && m.now_us < deadline)
            m.pass_time(std::min(deadline - m.now_us, delay_piece_us));
    }
    m.wait_deadline_us = outer;
    m.polls_since_delay = 0;
}

void idle_between_polls(unsigned milliseconds) {
    machine_impl& m = at_safe_point();
    if (m.config.clock == clock_kind::headless) delay(milliseconds);
}

}  // namespace pc
