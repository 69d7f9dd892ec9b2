// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical retrace from the machine clock, and the status ports that
// programs poll for it.
#include <gtest/gtest.h>

#include "tests/video/card.h"

namespace {

using pc::adapter_kind;

struct timing_case {
    adapter_kind kind;
    int hz;
    uint16_t status;
    uint8_t bit;
    bool set_in_retrace;
};

const timing_case timings[] = {
    {adapter_kind::cga, 60, 0x3DA, 0x08, true},  {adapter_kind::ega, 60, 0x3DA, 0x08, true},
    {adapter_kind::vga, 70, 0x3DA, 0x08, true},  {adapter_kind::mcga, 70, 0x3DA, 0x08, true},
    {adapter_kind::hgc, 50, 0x3BA, 0x80, false},
};

TEST(retrace, frames_at_the_refresh_rate_with_a_short_retrace_each) {
    for (const auto& t : timings) {
        card c(t.kind);
        SCOPED_TRACE(t.hz);
        // Starts of 600 frames from a time inside a frame: no drift over ten seconds.
        uint64_t start = c.adapter->next_retrace_start(12345);
        const uint64_t first = start;
        for (int i = 0; i < 600; ++i) {
            const uint64_t next = c.adapter->next_retrace_start(start);
            EXPECT_NEAR(double(next - start), 1e6 / t.hz, 1.0);
            start = next;
        }
        EXPECT_NEAR(double(start - first), 600e6 / t.hz, 1.0);

        // The retrace lasts about 1 to 1.5 ms and only then.
        EXPECT_FALSE(c.adapter->in_vertical_retrace(start - 1));
        EXPECT_TRUE(c.adapter->in_vertical_retrace(start));
        uint64_t end = start;
        while (c.adapter->in_vertical_retrace(end)) ++end;
        EXPECT_GE(end - start, 900u);
        EXPECT_LE(end - start, 1500u);
        // During a retrace the next one is a frame away.
        EXPECT_GT(c.adapter->next_retrace_start(start + 10), end);
    }
}

TEST(retrace, the_library_wait_on_the_status_port_returns_in_the_retrace) {
    // Poll the way the library does (CGA/EGA until bit 3 is set, Hercules until
    // bit 7 is clear), moving the clock on between reads.
    for (const auto& t : timings) {
        card c(t.kind);
        SCOPED_TRACE(t.hz);
        int retraces_seen = 0;
        bool in_retrace = false;
        for (c.now_us = 0; c.now_us < 100000; c.now_us += 37) {
            const bool bit = (c.in(t.status) & t.bit) != 0;
            const bool says_retrace = bit == t.set_in_retrace;
            ASSERT_EQ(says_retrace, c.adapter->in_vertical_retrace(c.now_us)) << c.now_us;
            if (says_retrace && !in_retrace) ++retraces_seen;
            in_retrace = says_retrace;
        }
        EXPECT_NEAR(retraces_seen, t.hz / 10, 1);
    }
}

TEST(retrace, the_display_enable_bit_toggles_within_a_frame) {
    // Bit 0 of the colour status port is also set in the horizontal blank, so
    // programs waiting on it see it change well inside the active picture.
    card c(adapter_kind::cga);
    int changes = 0;
    uint8_t last = c.in(0x3DA) & 1;
    for (c.now_us = 0; c.now_us < 1000; ++c.now_us) {
        const uint8_t bit = c.in(0x3DA) & 1;
        changes += bit != last;
        last = bit;
    }
    EXPECT_GT(changes, 20);
}

}  // namespace
