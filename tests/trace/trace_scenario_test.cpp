// SPDX-License-Identifier: GPL-3.0-or-later
// TRACE driven through `playdisk --headless --script` on the built disk, as a
// child would use it, on each adapter; the snapshots are read pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_scenario.h"

#ifdef TRACE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

// What differs between the adapters: the name, the colours and the scaling
// of logical positions to the screen.
struct adapter {
    const char* name;
    int robot_colour;
    bool hgc;
    // Robot positions and fill seeds: integer scaling on Hercules.
    int x(int lx) const { return hgc ? lx * 72 / 32 : lx; }
    int y(int ly) const { return hgc ? ly * 87 / 50 : ly; }
    // A point of the outline: unscaled offsets from the scaled position.
    int ox(int base, int dx) const { return x(base) + dx; }
    int oy(int base, int dy) const { return y(base) + dy; }
    // Panel columns begin at logical 192.
    int panel_left() const { return x(192); }
    // Clearing the field takes column 192 with it on CGA and EGA; on
    // Hercules the field ends before the panel.
    int panel_kept_left() const { return hgc ? x(192) : 193; }
};

const adapter adapters[] = {
    {"cga", 3, false},
    {"ega", 15, false},
    {"hgc", 1, true},
};
constexpr int pen = 1;  // the pen colour at start on every adapter

void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

class trace_scenario : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    trace_scenario() : scenario("trace_scenario") {}

    const adapter& a() const { return GetParam(); }

    // A copy of the disk that a test may spoil.
    fs::path copy_disk() const { return test_support::copy_disk(TRACE_TEST_DISK, dir); }

    run_result run(const std::string& script, const std::string& options = "",
                   const fs::path& disk = TRACE_TEST_DISK) const {
        return test_support::run_in(
            dir,
            test_support::headless_run(TRACE_TEST_PLAYDISK, a().name, disk, options,
                                       TRACE_TEST_SCRIPTS "/" + script, "trace"),
            test_support::streams::together);
    }

    // The speaker log holds a 70 Hz tone for every refusal beep.
    int refusals() const { return int(test_support::tone_times(dir / "speaker.log", "70").size()); }
};

// Forward 50 from the start: the trail from (100, 100) to (150, 100) in the pen
// colour, the robot's outline moved to (149, 99) and gone from its old place.
TEST_P(trace_scenario, forward_50_draws_the_trail_and_moves_the_robot) {
    run_result r = run("forward_50.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot start = snap("start.png"), after = snap("after.png");

    // At the start the robot faces right at (100, 100): tip (107, 100), tail (93, 108).
    EXPECT_EQ(start.at(a().ox(100, 7), a().oy(100, 0)), a().robot_colour);
    EXPECT_EQ(start.at(a().ox(100, -7), a().oy(100, 8)), a().robot_colour);
    EXPECT_EQ(start.at(a().x(120), a().y(100)), 0);

    // The trail: on Hercules from x 225 to 337 on row 174.
    int trail_end = a().hgc ? 337 : 150;
    for (int x = a().x(100); x <= a().x(140); ++x)
        EXPECT_EQ(after.at(x, a().y(100)), pen) << "x " << x;
    EXPECT_EQ(after.at(trail_end, a().y(100)), pen);
    if (!a().hgc) {  // the outline crosses there on Hercules
        EXPECT_EQ(after.at(trail_end + 1, a().y(100)), 0);
    }
    EXPECT_EQ(after.at(a().x(120), a().y(100) + 1), 0);
    // The old tail is gone; the new outline is at (149, 99): tip (156, 99), tail (142, 107).
    EXPECT_EQ(after.at(a().ox(100, -7), a().oy(100, 8)), 0);
    EXPECT_EQ(after.at(a().ox(149, 7), a().oy(99, 0)), a().robot_colour);
    EXPECT_EQ(after.at(a().ox(149, -7), a().oy(99, 8)), a().robot_colour);
    // The panel is untouched.
    for (int y = 0; y < start.height; ++y)
        for (int x = a().panel_left(); x < start.width; ++x)
            ASSERT_EQ(start.at(x, y), after.at(x, y)) << x << ", " << y;
}

// The runner lets the program answer each input before the next line: a click
// during start-up waits for the program's mouse, the digits reach the dialog
// the click opened, and a snap straight after Enter shows the finished trail.
TEST_P(trace_scenario, a_quick_child_needs_no_pauses) {
    run_result r = run("forward_without_pauses.script");
    ASSERT_EQ(r.status, 0) << r.out;
    // The snap straight after the click already shows the dialog's top border.
    snapshot dialog = snap("dialog.png"), after = snap("after.png");
    EXPECT_EQ(dialog.at(a().x(100), a().y(64)), a().robot_colour);
    for (int x = a().x(100); x <= a().x(140); ++x)
        EXPECT_EQ(after.at(x, a().y(100)), pen) << "x " << x;
    EXPECT_EQ(after.at(a().ox(149, 7), a().oy(99, 0)), a().robot_colour);
    // The snap after the refused move waits out the beep: the robot is back.
    EXPECT_EQ(snap("refused.png"), after);
}

// Facing right, 92 units would pass x 191 and are refused with the beep;
// 91 are carried out and the trail ends at column 191.
TEST_P(trace_scenario, forward_91_is_carried_out_and_92_refused) {
    run_result r = run("forward_92_then_91.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot refused = snap("refused.png"), moved = snap("moved.png");
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(refused.at(a().x(120), a().y(100)), 0);
    EXPECT_EQ(refused.at(a().ox(100, 7), a().oy(100, 0)), a().robot_colour);

    int last = a().hgc ? 429 : 191;  // 190.99999 scaled and truncated
    for (int x = a().x(101); x <= a().x(170); ++x)
        EXPECT_EQ(moved.at(x, a().y(100)), pen) << "x " << x;
    EXPECT_EQ(moved.at(last, a().y(100)), pen);
    EXPECT_EQ(moved.at(a().ox(190, -7), a().oy(99, 8)), a().robot_colour);  // at (190, 99)
}

// A closed square of trail with the robot moved inside: the fill covers the
// inside and stops at the trail.
TEST_P(trace_scenario, fill_closes_on_the_trail) {
    run_result r = run("fill_a_square.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot s = snap("filled.png");
    // Inside the square (100..140, 100..140), away from the robot at (114, 114).
    int inside_lit = 0, inside = 0;
    for (int y = a().y(126); y <= a().y(137); ++y)
        for (int x = a().x(103); x <= a().x(137); ++x) {
            ++inside;
            inside_lit += s.at(x, y) == pen;
        }
    if (a().hgc)
        EXPECT_GT(inside_lit, inside / 8) << "hatched inside";  // a hatch, not solid
    else
        EXPECT_EQ(inside_lit, inside);
    // Nothing outside the square.
    for (int y = a().y(80); y <= a().y(160); ++y) {
        EXPECT_EQ(s.at(a().x(95), y), 0) << "left of the square, y " << y;
        EXPECT_EQ(s.at(a().x(146), y), 0) << "right of the square, y " << y;
    }
    for (int x = a().x(90); x <= a().x(150); ++x) {
        EXPECT_EQ(s.at(x, a().y(95)), 0) << "above, x " << x;
        EXPECT_EQ(s.at(x, a().y(146)), 0) << "below, x " << x;
    }
}

// Clear asks first; no keeps the drawing, yes clears the field and brings
// the robot home facing right; the panel stays whole.
TEST_P(trace_scenario, clear_asks_clears_and_sends_the_robot_home) {
    run_result r = run("clear_the_screen.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot drawn = snap("drawn.png"), asking = snap("asking.png"), kept = snap("kept.png"),
             cleared = snap("cleared.png");
    EXPECT_NE(asking, drawn);
    EXPECT_EQ(kept, drawn);
    EXPECT_EQ(cleared.at(a().x(120), a().y(100)), 0);
    EXPECT_EQ(cleared.at(a().x(140), a().y(100)), 0);
    EXPECT_EQ(cleared.at(a().ox(100, 7), a().oy(100, 0)), a().robot_colour);
    EXPECT_EQ(cleared.at(a().ox(100, -7), a().oy(100, 8)), a().robot_colour);
    EXPECT_EQ(cleared.at(a().ox(149, -7), a().oy(99, 8)), 0);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = a().panel_kept_left(); x < drawn.width; ++x)
            ASSERT_EQ(cleared.at(x, y), drawn.at(x, y)) << x << ", " << y;
}

// Escape asks "Are you sure ?": no returns with the screen as it was, yes ends
// the program with status 0.
TEST_P(trace_scenario, escape_and_yes_end_the_program) {
    run_result r = run("quit_or_not.script");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(snap("asking.png"), snap("start.png"));
    EXPECT_EQ(snap("stayed.png"), snap("start.png"));
}

// A click on a button's border, a right-button click and a click beside the
// buttons choose nothing: no box opens.
TEST_P(trace_scenario, clicks_beside_the_buttons_do_nothing) {
    run_result r = run("clicks_that_miss.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(snap("after.png"), snap("start.png"));
}

// Without a mouse the frame marks the chosen command: it starts on Colour,
// Up there changes nothing, Down moves it and Enter runs the framed command.
TEST_P(trace_scenario, keyboard_alone_chooses_and_runs_commands) {
    run_result with_mouse = run("quit_or_not.script");  // its pointer waits in the field
    ASSERT_EQ(with_mouse.status, 0) << with_mouse.out;
    snapshot mouse_start = snap("start.png");
    run_result r = run("keys_only.script", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot start = snap("start.png"), after = snap("after.png");

    EXPECT_EQ(snap("after_up.png"), start);
    // The frame on entry 1 (222, 9)-(287, 21): only there do the screens differ.
    int frame_pixels = 0;
    // (Rows above the robot: the Hercules pointer of the mouse run is below.)
    for (int y = 0; y < a().y(80); ++y)
        for (int x = 0; x < start.width; ++x)
            if (start.at(x, y) != mouse_start.at(x, y)) {
                ++frame_pixels;
                ASSERT_GE(x, a().x(221) - 2);
                ASSERT_LE(x, a().x(288) + 2);
                ASSERT_LE(y, a().y(22) + 2);
            }
    EXPECT_GT(frame_pixels, 100);
    // Forward 50 was run from the keys.
    EXPECT_EQ(after.at(a().x(120), a().y(100)), pen);
    EXPECT_EQ(after.at(a().ox(149, 7), a().oy(99, 0)), a().robot_colour);
    // The frame moved to entry 9 (y 105..117) and is gone from entry 1.
    EXPECT_NE(after.at(a().x(254), a().y(105)), start.at(a().x(254), a().y(105)));
    EXPECT_EQ(after.at(a().x(254), a().y(9)), mouse_start.at(a().x(254), a().y(9)));
}

// The number dialogs keep their box open for numbers out of range, clear the
// field and accept only digits.
TEST_P(trace_scenario, dialogs_keep_numbers_in_range) {
    run_result r = run("dialog_ranges.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot start = snap("start.png"), open = snap("speed_open.png");
    EXPECT_NE(open, start);
    EXPECT_EQ(snap("speed_empty.png"), open);  // nothing typed: 0 is below 1
    EXPECT_EQ(snap("speed_51.png"), open);     // cleared again
    EXPECT_EQ(snap("speed_done.png"), start);  // 50 accepted, the box gone
    EXPECT_EQ(snap("clicked_beside.png"), snap("typed.png"));
    EXPECT_NE(snap("left_361.png"), start);

    // Left 90, then Forward 25 (from "9", two Backspaces and "2-5;"): a trail
    // up from (100, 100) to (100, 75), and nothing drawn to the right.
    snapshot s = snap("forward_25.png");
    for (int y = a().y(85); y <= a().y(99); ++y) EXPECT_EQ(s.at(a().x(100), y), pen) << "y " << y;
    EXPECT_EQ(s.at(a().x(100), a().y(72)), 0);
    EXPECT_EQ(s.at(a().x(120), a().y(100)), 0);
    // The robot faces up at (100, 75): tip (100, 67), tail corners (92, 83) and (108, 83).
    EXPECT_EQ(s.at(a().ox(100, 0), a().oy(75, -8)), a().robot_colour);
    EXPECT_EQ(s.at(a().ox(100, 8), a().oy(75, 8)), a().robot_colour);
    // The box closed on 999 and the move was refused: one beep, nothing changed.
    EXPECT_EQ(snap("backward_999.png"), s);
    EXPECT_EQ(refusals(), 1);
}

// The colour box: a cell sets the pen colour; the field below the cells
// switches random colours on, on CGA as on EGA (the first number of the
// generator gives colour 1 on both).
TEST_P(trace_scenario, colour_box_sets_the_pen_or_random_colours) {
    if (a().hgc) GTEST_SKIP() << "no colour box on Hercules";
    run_result r = run("colour_box.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(snap("box.png").at(60, 20), 0);  // the box is over the field
    snapshot s = snap("coloured.png");
    int cell_colour = a().name == std::string("ega") ? 6 : 2;
    for (int x = 101; x <= 116; ++x) EXPECT_EQ(s.at(x, 100), cell_colour) << "x " << x;
    for (int y = 103; y <= 110; ++y) EXPECT_EQ(s.at(120, y), 1) << "y " << y;
    EXPECT_EQ(s.at(60, 20), 0);  // the box has gone
}

// The colour box from the keys: Right, Down to the field below, Up back to
// the same cell, Enter.
TEST_P(trace_scenario, colour_box_from_the_keys) {
    if (a().hgc) GTEST_SKIP() << "no colour box on Hercules";
    run_result r = run("colour_keys.script", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot s = snap("coloured.png");
    for (int x = 101; x <= 110; ++x) EXPECT_EQ(s.at(x, 100), 2) << "x " << x;  // short of the robot
}

// On Hercules the Colour command only says that it is not available.
TEST_P(trace_scenario, colour_is_not_available_in_mono) {
    if (!a().hgc) GTEST_SKIP() << "Hercules only";
    run_result r = run("colour_in_mono.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(snap("notice.png"), snap("start.png"));
    EXPECT_EQ(snap("after.png"), snap("start.png"));
}

// With too little memory for its blocks (the program's image and the graphics
// library take the rest) the program shows the error, waits for a key and
// still ends with status 0.
TEST_P(trace_scenario, no_memory_gives_the_error_message) {
    run_result r = run("error_message.script", "--memory 104");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string& text : {read_file(dir / "error.txt"), r.out}) {
        EXPECT_NE(text.find("an error has occured..PRESS ANY KEY!"), std::string::npos) << text;
        EXPECT_NE(text.find("1 malloc error no more core.."), std::string::npos) << text;
    }
}

// A missing second picture and a cut first one leave blank images, but the
// program starts, draws and quits.
TEST_P(trace_scenario, missing_or_short_pictures_do_not_stop_the_program) {
    fs::path disk = copy_disk();
    fs::remove(disk / "trace" / (std::string("traceb.") + a().name));
    fs::resize_file(disk / "trace" / (std::string("tracea.") + a().name), 100);
    run_result r = run("forward_50.script", "", disk);
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot after = snap("after.png");
    EXPECT_EQ(after.at(a().x(120), a().y(100)), pen);
    EXPECT_EQ(after.at(a().ox(149, 7), a().oy(99, 0)), a().robot_colour);
}

// Escape and the palette field keep the colour box open (on CGA that spot
// is no field at all); the random field closes it, and each line then takes
// its own number from the generator: 1 + (colours - 1) * r / 32767.
TEST_P(trace_scenario, colour_box_stays_open_until_a_choice) {
    if (a().hgc) GTEST_SKIP() << "no colour box on Hercules";
    run_result r = run("colour_box_stays_open.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot box = snap("box.png");
    EXPECT_NE(box.at(60, 20), 0);
    EXPECT_EQ(snap("after_escape.png"), box);
    EXPECT_EQ(snap("after_palette.png"), box);

    int colours = a().name == std::string("ega") ? 12 : 4;
    uint32_t state = 1;
    snapshot s = snap("drawn.png");
    for (int line = 0; line < 3; ++line) {  // the fourth took the robot off the third
        state = state * 22695477u + 1u;
        int32_t random = int32_t((state >> 16) & 0x7FFF);
        int colour = 1 + (colours - 1) * random / 32767;
        for (int x = 101 + 10 * line; x <= 109 + 10 * line; ++x)
            EXPECT_EQ(s.at(x, 100), colour) << "line " << line << " x " << x;
    }
    EXPECT_EQ(s.at(60, 20), 0);
}

// Hidden, the robot still moves and draws; shown again it stands at its new
// place with the trail under it whole. With the pen up it moves and draws
// nothing. Each toggle changes its own button on the panel and nothing else.
TEST_P(trace_scenario, robot_hidden_moved_and_shown_again) {
    run_result r = run("hide_move_show.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot start = snap("start.png"), hidden = snap("hidden.png"), moved = snap("moved.png"),
             shown = snap("shown.png"), pen_up = snap("pen_up.png");
    // The panel differs from the start only inside the button at (224, y),
    // 64 by 10, where it must differ.
    auto only_button_changed = [&](const snapshot& s, int button_y, const char* label) {
        int changed = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = a().panel_left(); x < s.width; ++x) {
                if (s.at(x, y) == start.at(x, y)) continue;
                ++changed;
                ASSERT_TRUE(x >= a().x(224) && x < a().x(288) && y >= a().y(button_y) &&
                            y < a().y(button_y + 10))
                    << label << " " << x << ", " << y;
            }
        EXPECT_GT(changed, 20) << label;
    };

    EXPECT_EQ(hidden.at(a().ox(100, 7), a().oy(100, 0)), 0);
    EXPECT_EQ(hidden.at(a().ox(100, -7), a().oy(100, 8)), 0);
    only_button_changed(hidden, 46, "hidden");

    // Forward 30 unseen: the trail, but no outline at (129, 99).
    EXPECT_EQ(moved.at(a().x(120), a().y(100)), pen);
    EXPECT_EQ(moved.at(a().ox(129, -7), a().oy(99, 8)), 0);

    EXPECT_EQ(shown.at(a().ox(129, -7), a().oy(99, 8)), a().robot_colour);
    EXPECT_EQ(shown.at(a().x(120), a().y(100)), pen);
    for (int y = 0; y < start.height; ++y)
        for (int x = a().panel_left(); x < start.width; ++x)
            ASSERT_EQ(shown.at(x, y), start.at(x, y)) << "shown " << x << ", " << y;

    // Pen up, Forward 30: the robot at (159, 99), nothing drawn on the way.
    for (int x = a().x(132); x <= a().x(150); ++x)
        EXPECT_EQ(pen_up.at(x, a().y(100)), 0) << "x " << x;
    EXPECT_EQ(pen_up.at(a().ox(129, -7), a().oy(99, 8)), 0);
    EXPECT_EQ(pen_up.at(a().ox(159, -7), a().oy(99, 8)), a().robot_colour);
    EXPECT_EQ(pen_up.at(a().x(120), a().y(100)), pen);
    only_button_changed(pen_up, 34, "pen up");
}

// At the field's left edge (Backward 100 from the start) and one unit inside
// it (Backward 99) part of the robot's outline lies left of the field: those
// lines are clipped away, and nothing lands anywhere else, the panel least
// of all.
TEST_P(trace_scenario, robot_at_the_left_edge_draws_nothing_beyond_it) {
    run_result r = run("backward_to_the_left_edge.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot start = snap("start.png");
    for (const char* name : {"edge.png", "inside.png"}) {
        snapshot s = snap(name);
        int robot_x = std::string(name) == "edge.png" ? 0 : 1;
        // Facing right: the tip 7 to the right, the trail behind it.
        EXPECT_EQ(s.at(a().ox(robot_x, 7), a().oy(100, 0)), a().robot_colour) << name;
        EXPECT_EQ(s.at(a().x(50), a().y(100)), pen) << name;
        for (int y = 0; y < s.height; ++y)
            for (int x = a().panel_left(); x < s.width; ++x)
                ASSERT_EQ(s.at(x, y), start.at(x, y)) << name << " " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(adapters, trace_scenario, ::testing::ValuesIn(adapters), adapter_name);

// Hercules needs its font: without it the program ends through the error branch.
TEST(trace_hgc, missing_font_is_a_file_error) {
    fs::path dir = test_support::fresh_test_dir("trace_font");
    test_support::copy_disk(TRACE_TEST_DISK, dir);
    fs::remove(dir / "disk" / "trace" / "hgc.fnt");
    run_result r =
        test_support::run_in(dir,
                             "'" TRACE_TEST_PLAYDISK
                             "' --headless --adapter hgc --disk disk --script '" TRACE_TEST_SCRIPTS
                             "/error_message.script' trace",
                             test_support::streams::together);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("4 file error"), std::string::npos) << r.out;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace

#endif
