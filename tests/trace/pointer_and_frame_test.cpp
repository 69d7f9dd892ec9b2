// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing over the panel leaves behind: the program's own pointer on
// Hercules, and the keyboard's highlight frame on every adapter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_playdisk.h"
#include "tests/support/snapshot_png.h"

#ifdef TRACE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::read_snapshot;
using test_support::snapshot;

// Runs a script in a fresh directory; the snapshots land there.
fs::path run_trace(const std::string& adapter, const std::string& script,
                   const std::string& options) {
    fs::path dir = test_support::fresh_test_dir("trace_panel_" + adapter + "_" + script);
    test_support::run_result r = test_support::run_in(
        dir,
        "'" TRACE_TEST_PLAYDISK "' --headless --adapter " + adapter + " " + options +
            " --disk '" TRACE_TEST_DISK "' --script '" TRACE_TEST_SCRIPTS "/" + script + "' trace",
        test_support::streams::together);
    EXPECT_EQ(r.status, 0) << "in " << dir << "\n" << r.out;
    return dir;
}

// The pointer saves what lies under it and puts it back when it moves: after
// a trip over the buttons it leaves the screen as it was. At the far right it
// stops at mouse x 620, physical column 697.
TEST(hercules_pointer, moves_without_a_trace_and_stops_at_620) {
    fs::path dir = run_trace("hgc", "pointer_over_the_panel.script", "");
    snapshot field = read_snapshot(dir / "field.png"), button = read_snapshot(dir / "button.png"),
             corner = read_snapshot(dir / "corner.png"), back = read_snapshot(dir / "back.png");
    ASSERT_EQ(field.width, 720);
    EXPECT_EQ(back.pixels, field.pixels);
    EXPECT_NE(button.pixels, field.pixels);

    // Between the field and the corner only the two pointer areas differ:
    // at mouse (100, 150) from physical (112, 261), near the corner (639, 190) from (697, 330),
    // each as wide as the arrow with its halo.
    int at_corner = 0;
    for (int y = 0; y < field.height; ++y)
        for (int x = 0; x < field.width; ++x) {
            if (corner.at(x, y) == field.at(x, y)) continue;
            bool old_place = x >= 112 && x <= 137 && y >= 261 && y <= 290;
            bool new_place = x >= 697 && y >= 330;
            EXPECT_TRUE(old_place || new_place) << x << ", " << y;
            at_corner += new_place;
        }
    EXPECT_GT(at_corner, 0);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The frame is drawn with exclusive-or: moving it, redrawing the button under
// it twice and moving the robot leave no trace of it on the panel.
TEST(highlight_frame, comes_back_to_colour_without_leaving_a_trace) {
    for (const char* adapter : {"cga", "ega", "hgc"}) {
        fs::path dir = run_trace(adapter, "frame_round_trip.script", "--no-mouse");
        snapshot start = read_snapshot(dir / "start.png"), back = read_snapshot(dir / "back.png");
        ASSERT_GT(start.width, 0) << adapter;
        int panel_left = start.width == 720 ? 432 : 193;
        int differ = 0;
        for (int y = 0; y < start.height; ++y)
            for (int x = panel_left; x < start.width; ++x)
                differ += start.at(x, y) != back.at(x, y);
        EXPECT_EQ(differ, 0) << adapter;
        // The move was made: the field has changed.
        EXPECT_NE(start.pixels, back.pixels) << adapter;
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
}

}  // namespace

#endif
