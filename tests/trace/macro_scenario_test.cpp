// SPDX-License-Identifier: GPL-3.0-or-later
// TRACE's macros driven through `playdisk --headless --script` on the built
// disk, on each adapter: recording, playing, the name box, the editor with its
// step list (read back from the snapshots), and macros that reach themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_scenario.h"
#include "tests/trace/screen_text.h"

#ifdef TRACE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::run_result;
using test_support::snapshot;
using lines = std::vector<std::string>;

struct adapter {
    const char* name;
    int robot_colour;
    int text_colour;  // the step list's and the dialogs' text
    bool hgc;
    int x(int lx) const { return hgc ? lx * 72 / 32 : lx; }
    int y(int ly) const { return hgc ? ly * 87 / 50 : ly; }
    int ox(int base, int dx) const { return x(base) + dx; }
    int oy(int base, int dy) const { return y(base) + dy; }
    // The first screen column that nothing on the field may touch.
    int panel_kept_left() const { return hgc ? x(192) : 193; }
};

const adapter adapters[] = {
    {"cga", 3, 2, false},
    {"ega", 15, 15, false},
    {"hgc", 1, 1, true},
};
constexpr int pen = 1;

void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

class macro_scenario : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    macro_scenario() : scenario("macro_scenario") {}

    const adapter& a() const { return GetParam(); }

    run_result run(const std::string& script, const std::string& options = "") const {
        return test_support::run_in(
            dir,
            test_support::headless_run(TRACE_TEST_PLAYDISK, a().name, TRACE_TEST_DISK, options,
                                       TRACE_TEST_SCRIPTS "/" + script, "trace"),
            test_support::streams::together);
    }

    // When each refusal beep began (its 70 Hz tone), in milliseconds.
    std::vector<int> refusal_times() const {
        return test_support::tone_times(dir / "speaker.log", "70");
    }
    int refusals() const { return int(refusal_times().size()); }

    // The editor's step list as it reads, up to the first empty row.
    lines step_list(const snapshot& s) const {
        lines rows;
        for (int row = 0; row < 16; ++row) {
            std::string line =
                screen_text::line_at(s, 208, 8 + 8 * row, 13, a().text_colour, a().hgc);
            if (line.empty()) break;
            rows.push_back(line);
        }
        return rows;
    }
    // The row of the cursor mark, -1 for none.
    int marker_row(const snapshot& s) const {
        for (int row = 0; row < 16; ++row)
            if (screen_text::line_at(s, 200, 8 + 8 * row, 1, a().text_colour, a().hgc) == "\x10")
                return row;
        return -1;
    }
    std::string macro_name(const snapshot& s) const {
        return screen_text::line_at(s, 224, 174, 8, a().robot_colour, a().hgc);
    }
    std::string dialog_prompt(const snapshot& s) const {
        return screen_text::line_at(s, 42, 74, 20, a().text_colour, a().hgc);
    }
    // The panel's columns, which a drawing on the field never reaches.
    void expect_same_panel(const snapshot& s, const snapshot& t, const char* what) const {
        ASSERT_EQ(s.width, t.width) << what;
        for (int y = 0; y < s.height; ++y)
            for (int x = a().panel_kept_left(); x < s.width; ++x)
                ASSERT_EQ(s.at(x, y), t.at(x, y)) << what << " " << x << ", " << y;
    }
};

// Forward 20, Right 90, Forward 20 recorded facing right and played facing up
// from another place: the same corner there, turned; the editor lists the
// three steps and "End"; leaving it puts the screen back.
TEST_P(macro_scenario, a_recorded_corner_plays_turned_from_another_place) {
    run_result r = run("record_and_play_a_corner.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot recorded = snap("recorded.png"), played = snap("played.png");
    EXPECT_EQ(recorded.at(a().x(110), a().y(100)), pen);
    EXPECT_EQ(recorded.at(a().x(120), a().y(110)), pen);
    EXPECT_EQ(recorded.at(a().x(60), a().y(50)), 0);
    // From (50, 50) facing up: up to (50, 30), then right to (70, 30).
    EXPECT_EQ(played.at(a().x(50), a().y(40)), pen);
    EXPECT_EQ(played.at(a().x(60), a().y(30)), pen);
    EXPECT_EQ(played.at(a().x(60), a().y(50)), 0);  // not the recorded heading
    EXPECT_EQ(played.at(a().x(40), a().y(30)), 0);
    EXPECT_EQ(macro_name(played), "corner");
    EXPECT_EQ(refusals(), 0);

    snapshot editor = snap("editor.png");
    EXPECT_EQ(step_list(editor), (lines{"Forward 20", "Right 90", "Forward 20", "End"}));
    EXPECT_EQ(marker_row(editor), 0);
    EXPECT_EQ(snap("left.png"), played);
}

TEST_P(macro_scenario, a_refused_forward_leaves_no_step) {
    run_result r = run("refused_forward_is_not_recorded.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(step_list(snap("editor.png")), (lines{"Forward 10", "End"}));
}

// Stopped at once: a defined macro without steps, which plays nothing and
// whose editor shows only "End".
TEST_P(macro_scenario, a_recording_stopped_at_once_is_an_empty_macro) {
    run_result r = run("empty_macro.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot stopped = snap("stopped.png");
    EXPECT_EQ(snap("played.png"), stopped);
    EXPECT_EQ(macro_name(stopped), "empty");
    snapshot editor = snap("editor.png");
    EXPECT_EQ(step_list(editor), (lines{"End"}));
    EXPECT_EQ(marker_row(editor), 0);
    EXPECT_EQ(refusals(), 0);
}

// A cancelled name, or one that starts with a blank, changes nothing: the
// button, the name box and the slot stay as they were.
TEST_P(macro_scenario, a_cancelled_or_blank_name_changes_nothing) {
    run_result r = run("name_cancelled_or_blank.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot start = snap("start.png");
    EXPECT_EQ(macro_name(start), "macro 1");
    EXPECT_EQ(snap("cancelled.png"), start);
    EXPECT_EQ(snap("blank.png"), start);
    // The Forward after it was not recorded anywhere: the slot is still empty.
    EXPECT_EQ(dialog_prompt(snap("not_defined.png")), "  Macro not defined");
    EXPECT_EQ(refusals(), 0);
}

TEST_P(macro_scenario, the_name_box_runs_from_macro_1_to_macro_20) {
    run_result r = run("next_to_the_last_macro.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(macro_name(snap("first.png")), "macro 1");
    snapshot twentieth = snap("twentieth.png");
    EXPECT_EQ(macro_name(twentieth), "macro 20");
    EXPECT_EQ(snap("still_twentieth.png"), twentieth);
    EXPECT_EQ(refusals(), 2);  // Previous at the first, Next at the last
}

// The 99th step beeps and ends the recording (the button shows it); the
// editor steps through exactly 99 steps to "End".
TEST_P(macro_scenario, the_99th_step_ends_the_recording) {
    run_result r = run("ninety_nine_steps.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(refusals(), 1);
    snapshot start = snap("start.png"), stopped = snap("stopped.png");
    for (int y = a().y(82); y < a().y(92); ++y)
        for (int x = a().x(224); x < a().x(288); ++x)
            ASSERT_EQ(stopped.at(x, y), start.at(x, y)) << "record button " << x << ", " << y;

    lines first16;
    for (int i = 0; i < 16; ++i) first16.push_back(i % 2 == 0 ? "Pen up" : "Pen down");
    snapshot editor = snap("editor.png");
    EXPECT_EQ(step_list(editor), first16);
    EXPECT_EQ(marker_row(editor), 0);

    // Steps 84..98, then the end step at 99, with the cursor on it.
    lines last;
    for (int i = 84; i < 99; ++i) last.push_back(i % 2 == 0 ? "Pen up" : "Pen down");
    last.push_back("End");
    snapshot at_end = snap("at_the_end.png");
    EXPECT_EQ(step_list(at_end), last);
    EXPECT_EQ(marker_row(at_end), 15);
    EXPECT_EQ(dialog_prompt(snap("end_of_macro.png")), "   End of macro !");
}

// A macro that played another holds the step (14, slot), shown by the other's
// name, and follows the other's later changes.
TEST_P(macro_scenario, a_macro_that_plays_another_follows_its_changes) {
    run_result r = run("macro_plays_another.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(step_list(snap("editor.png")), (lines{"line", "End"}));
    EXPECT_EQ(snap("played.png").at(a().x(102), a().y(100)), pen);
    EXPECT_EQ(step_list(snap("deleted.png")), (lines{"End"}));
    EXPECT_EQ(snap("played_again.png"), snap("cleared.png"));
    EXPECT_EQ(refusals(), 0);
}

// Next step carries out the step it passes; insert puts the next command's
// step at the cursor (the list still ends with "End"); delete takes the step
// at the cursor; leaving puts the screen and the robot back.
TEST_P(macro_scenario, the_editor_steps_inserts_deletes_and_leaves) {
    run_result r = run("edit_delete_insert_next.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot before = snap("before.png"), opened = snap("opened.png");
    EXPECT_EQ(step_list(opened), (lines{"Forward 20", "Right 90", "Forward 20", "End"}));
    EXPECT_EQ(marker_row(opened), 0);
    EXPECT_EQ(opened.at(a().x(110), a().y(100)), 0);  // the field replayed to the cursor

    snapshot next = snap("next.png");
    EXPECT_EQ(marker_row(next), 1);
    EXPECT_EQ(next.at(a().x(110), a().y(100)), pen);

    // For the insert the command panel is back, as it was before the editor.
    expect_same_panel(snap("inserting.png"), before, "inserting");

    snapshot inserted = snap("inserted.png");
    EXPECT_EQ(step_list(inserted),
              (lines{"Forward 20", "Left 45", "Right 90", "Forward 20", "End"}));
    EXPECT_EQ(marker_row(inserted), 2);
    snapshot deleted = snap("deleted.png");
    EXPECT_EQ(step_list(deleted), (lines{"Forward 20", "Left 45", "Forward 20", "End"}));
    EXPECT_EQ(marker_row(deleted), 2);

    EXPECT_EQ(snap("left.png"), before);
    EXPECT_EQ(refusals(), 0);
}

// The same from the keys alone: the editor's menu frame moves with Up and
// Down, and the insert chooses its command with the panel's frame.
TEST_P(macro_scenario, the_editor_works_from_the_keys) {
    run_result r = run("editor_from_the_keys.script", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot opened = snap("opened.png"), next = snap("next.png"), inserted = snap("inserted.png");
    EXPECT_EQ(step_list(opened), (lines{"Forward 30", "End"}));
    EXPECT_EQ(marker_row(opened), 0);
    EXPECT_EQ(marker_row(next), 1);
    EXPECT_EQ(step_list(inserted), (lines{"Forward 30", "Right 90", "End"}));
    EXPECT_EQ(marker_row(inserted), 2);
    EXPECT_NE(inserted, next);
    EXPECT_EQ(snap("left.png"), snap("before.png"));
    EXPECT_EQ(refusals(), 0);
}

// Two macros that play each other, and a macro made to play itself by an
// insert: every playback ends, with a beep where a macro reaches itself
// (once while recording, once for each of the two plays).
TEST_P(macro_scenario, macros_that_reach_themselves_end) {
    run_result r = run("macros_that_reach_themselves.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot inserted = snap("inserted.png");
    EXPECT_EQ(step_list(inserted), (lines{"self", "End"}));
    EXPECT_EQ(marker_row(inserted), 1);
    EXPECT_EQ(refusals(), 3);
}

// After a macro played inside another, the outer macro's later steps are
// still clipped to the field: the robot at the right edge stays off the panel.
// (On Hercules the columns it would reach are the panel's lit border.)
TEST_P(macro_scenario, steps_after_a_nested_macro_stay_on_the_field) {
    run_result r = run("nested_macro_at_the_right_edge.script");
    ASSERT_EQ(r.status, 0) << r.out;
    snapshot played = snap("played.png");
    EXPECT_EQ(played.at(a().ox(190, -7), a().oy(99, 8)), a().robot_colour);  // at (190, 99)
    expect_same_panel(played, snap("cleared.png"), "played");
}

// Speed 50 pauses a second after each move a played macro carries out, also
// a refused one; speed 1 does not pause. (Between two steps the playback
// looks for Esc, a key poll of a millisecond.)
TEST_P(macro_scenario, speed_pauses_between_played_moves) {
    run_result r = run("speed_pauses_played_steps.script");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<int> t = refusal_times();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[1] - t[0], 200 + 1000 + 1, 1);
    EXPECT_NEAR(t[3] - t[2], 200 + 1, 1);
}

INSTANTIATE_TEST_SUITE_P(adapters, macro_scenario, ::testing::ValuesIn(adapters), adapter_name);

}  // namespace

#endif
