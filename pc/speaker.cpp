// The run-time library's tone, silence and pause, over timer channel 2 and the
// speaker gate at port 61h.
#include <algorithm>

#include "pc/machine_impl.h"

namespace pc {

namespace {
// A long pause is taken in pieces so the host sees the machine wait.
constexpr uint64_t delay_piece_us = 55000;
}  // namespace

void sound(unsigned hz) {
    machine_impl& m = cur();
    m.safe_point();
    if (hz < 19) return;
    uint32_t divisor = static_cast<uint32_t>(pit_hz / hz);
    if (divisor == 0) divisor = 1;
    m.out_port(0x43, 0xB6);
    m.out_port(0x42, static_cast<uint8_t>(divisor));
    m.out_port(0x42, static_cast<uint8_t>(divisor >> 8));
    m.out_port(0x61, static_cast<uint8_t>(m.speaker.port61 | 3));
}

void nosound() {
    machine_impl& m = cur();
    m.safe_point();
    m.out_port(0x61, static_cast<uint8_t>(m.speaker.port61 & ~3));
}

void delay(unsigned milliseconds) {
    machine_impl& m = cur();
    m.safe_point();
    if (milliseconds == 0) return;
    uint64_t deadline = m.now_us + uint64_t{milliseconds} * 1000;
    uint64_t outer = m.wait_deadline_us;
    m.wait_deadline_us = deadline;
    while (m.now_us < deadline) {
        m.host_wait(wait_kind::delay);
        if (m.config.clock == clock_kind::headless && m.now_us < deadline)
            m.pass_time(std::min(deadline - m.now_us, delay_piece_us));
    }
    m.wait_deadline_us = outer;
}

}  // namespace pc
