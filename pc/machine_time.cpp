// SPDX-License-Identifier: GPL-3.0-or-later
// Machine time that a program spends working rather than waiting: a program
// can charge what its work would have cost on the machines it was made for,
// and the clock goes on by that much, in the headless clock and in real time
// alike, whatever the host's own speed.
#include <algorithm>

#include "pc/machine_impl.h"
#include "pc/pc.h"

namespace pc {

namespace {
// The longest piece of a headless charge between two looks at the host.
constexpr uint64_t spend_piece_us = 55000;
}  // namespace

void spend_machine_time(uint64_t microseconds) {
    machine_impl& m = at_safe_point();
    if (microseconds == 0) return;
    const uint64_t deadline = m.now_us + microseconds;
    const uint64_t outer = m.wait_deadline_us;
    m.wait_deadline_us = deadline;
    while (m.now_us < deadline) {
        m.host_wait(wait_kind::delay);
        if (m.config.clock == clock_kind::headless && m.now_us < deadline)
            m.pass_time(std::min(deadline - m.now_us, spend_piece_us));
    }
    m.wait_deadline_us = outer;
}

}  // namespace pc
