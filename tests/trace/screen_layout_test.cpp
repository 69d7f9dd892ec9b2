// SPDX-License-Identifier: GPL-3.0-or-later
// Hercules positions and the lines of the step list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "trace/screen.h"
#include "trace/state.h"

namespace {

TEST(screen_layout, hercules_positions) {
    EXPECT_EQ(trace::hgc_x(191), 429);  // the field's last column
    EXPECT_EQ(trace::hgc_y(199), 346);
    EXPECT_EQ(trace::hgc_x(192), 432);  // the panel's first column
    EXPECT_EQ(trace::hgc_text_y(174), 302);
    EXPECT_EQ(trace::hgc_x(319), 717);
}

TEST(screen_layout, step_lines) {
    trace::trace_state state;
    trace::trace = &state;
    struct line {
        int16_t type, value;
        const char* text;
    };
    // The last rows: slots that do not exist, and numbers too long for the
    // panel, which only a macro file brings.
    const line lines[] = {
        {0, 7, "End"},
        {1, 5, "Colour 5"},
        {2, 3, "Fill"},
        {3, 1, "Pen down"},
        {3, 0, "Pen up"},
        {4, 1, "show"},
        {4, 0, "hide"},
        {6, 2, "N/A22"},
        {9, 50, "Forward 50"},
        {10, -3, "Backward -3"},
        {11, 360, "Left 360"},
        {12, 90, "Right 90"},
        {13, 4, "N/A54"},
        {14, 11, "macro 12"},
        {14, 0, "macro 1 "},
        {15, 9, "? 9"},
        {14, 20, "? 20"},
        {14, -1, "? -1"},
        {14, 19, "macro 20"},
        {10, -32768, "Back. -32768"},
        {9, -32768, "Forw. -32768"},
        {1, -32768, "Colo. -32768"},
        {11, -32768, "Left -32768"},
        {12, -32768, "Right -32768"},
        {10, 999, "Backward 999"},
    };
    for (const line& l : lines) {
        char text[32];
        trace::format_step(text, sizeof text, l.type, l.value);
        EXPECT_EQ(std::string(text), l.text) << l.type << " " << l.value;
        EXPECT_LE(std::strlen(text), 12u) << text;  // the panel's room
    }
    trace::trace = nullptr;
}

}  // namespace
