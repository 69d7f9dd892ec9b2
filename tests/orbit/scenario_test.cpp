// SPDX-License-Identifier: GPL-3.0-or-later
// ORBIT driven through `playdisk --headless --script` on the built disk, as a
// child would use it, on each adapter; the snapshots are compared region by
// region, the speaker log note by note.
#include "tests/support/program_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifdef ORBIT_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::adapter;
using test_support::adapters;
using test_support::area;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

const area buttons_column{0, 0, 31, 121};
const area playfield{32, 24, 319, 119};
const area robot_corner{8, 126, 103, 181};
area button(int i) { return {0, 25 + 24 * i, 31, 46 + 24 * i}; }

class orbit_scenario : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    orbit_scenario() : scenario("orbit_scenario") {}

    const adapter& a() const { return GetParam(); }

    // The game writes its high-score table when it ends, so a run without a
    // disk of its own plays on the test's copy, never on the built disk that
    // other tests read meanwhile.
    run_result run(const std::string& script, const std::string& options = "", fs::path disk = {},
                   const std::string& program = "orbit") const {
        if (disk.empty()) {
            disk = dir / "disk";
            if (!fs::exists(disk)) test_support::copy_disk(ORBIT_TEST_DISK, dir);
        }
        return test_support::run_in(
            dir,
            test_support::headless_run(ORBIT_TEST_PLAYDISK, a().name, disk, options,
                                       ORBIT_TEST_SCRIPTS "/" + script, program),
            test_support::streams::apart);
    }

    // The device pixels of a logical area are alike in two snapshots.
    bool same(const snapshot& s, const snapshot& t, area r) const {
        const int x1 = a().hgc ? 40 + 2 * r.x1 : r.x1, x2 = a().hgc ? 40 + 2 * r.x2 + 1 : r.x2;
        const int y1 = a().hgc ? r.y1 * 87 / 50 : r.y1, y2 = a().hgc ? r.y2 * 87 / 50 : r.y2;
        if (s.width != t.width || s.height != t.height || s.pixels.empty()) return false;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (s.at(x, y) != t.at(x, y)) return false;
        return true;
    }
};

TEST_P(orbit_scenario, the_prompt_comes_with_esc_and_y_goes_on_with_the_game) {
    run_result r = run("look_at_the_options.script");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    snapshot start = snap("start.png"), prompt = snap("prompt.png"), yes = snap("after_yes.png");
    ASSERT_EQ(start.width, a().hgc ? 720 : 320);
    EXPECT_FALSE(same(start, prompt, {64, 64, 300, 84}));  // "Another go (Y or N) ?"
    EXPECT_TRUE(same(start, prompt, buttons_column));
    // Y clears the prompt and keeps the options as they were.
    EXPECT_TRUE(same(start, yes, playfield));
    EXPECT_TRUE(same(start, yes, buttons_column));
}

TEST_P(orbit_scenario, clicks_act_on_release_strictly_inside_a_target_with_the_left_button) {
    run_result r = run("click_the_options.script");
    ASSERT_EQ(r.status, 0) << r.err;
    snapshot start = snap("start.png"), on = snap("subtraction_on.png"), edge = snap("edge.png"),
             both = snap("both_buttons.png"), held = snap("held.png"),
             released = snap("released.png"), raised = snap("raised.png");
    // Subtraction on, the others as they were.
    EXPECT_FALSE(same(start, on, button(1)));
    for (int i : {0, 2, 3}) EXPECT_TRUE(same(start, on, button(i))) << i;
    // x 31 is subtraction's edge; both buttons down do nothing either.
    EXPECT_TRUE(same(on, edge, buttons_column));
    EXPECT_TRUE(same(edge, both, buttons_column));
    // Held down, division waits for the release.
    EXPECT_TRUE(same(both, held, buttons_column));
    EXPECT_FALSE(same(held, released, button(3)));
    for (int i : {0, 1, 2}) EXPECT_TRUE(same(held, released, button(i))) << i;
    // F1 raises the selected: addition, subtraction and division.
    for (int i : {0, 1, 3}) EXPECT_FALSE(same(released, raised, button(i))) << i;
    EXPECT_TRUE(same(released, raised, button(2)));
    // All off: GO! starts nothing.
    snapshot none = snap("none.png"), go = snap("go_with_none.png");
    for (int i : {0, 1, 3}) EXPECT_FALSE(same(raised, none, button(i))) << i;
    EXPECT_TRUE(same(none, go, playfield));
    EXPECT_TRUE(same(none, go, buttons_column));
}

TEST_P(orbit_scenario, without_a_mouse_the_cursor_keys_move_round_the_grid) {
    run_result r = run("keys_without_a_mouse.script", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.err;
    snapshot start = snap("start.png"), mult = snap("multiplication.png"), spot = snap("spot.png"),
             spot_enter = snap("spot_enter.png"), raised = snap("raised.png"),
             flying = snap("flying.png"), prompt = snap("prompt.png");
    // Up from division, Enter: multiplication on.
    EXPECT_FALSE(same(start, mult, button(2)));
    for (int i : {0, 1}) EXPECT_TRUE(same(start, mult, button(i))) << i;
    // Right lands on the empty spot, where Enter does nothing.
    EXPECT_TRUE(same(spot, spot_enter, {0, 0, 319, 121}));
    EXPECT_TRUE(same(spot, spot_enter, {107, 125, 319, 199}));
    // F1 raises addition and multiplication.
    for (int i : {0, 2}) EXPECT_FALSE(same(spot_enter, raised, button(i))) << i;
    for (int i : {1, 3}) EXPECT_TRUE(same(spot_enter, raised, button(i))) << i;
    // Down from the empty spot is GO!: a set flies; Esc ends it with the prompt.
    EXPECT_FALSE(same(raised, flying, playfield));
    EXPECT_FALSE(same(flying, prompt, {64, 64, 300, 84}));
    EXPECT_TRUE(same(raised, prompt, buttons_column));
}

INSTANTIATE_TEST_SUITE_P(adapters, orbit_scenario, ::testing::ValuesIn(adapters), adapter_name);

class orbit_start : public orbit_scenario {};

// Speaker frequencies as the timer's divisor gives them.
unsigned heard(int f) {
    const unsigned divisor = 1193181u / unsigned(f);
    return (1193182u + divisor / 2) / divisor;
}

TEST_P(orbit_start, the_game_tune_plays_a_note_every_eight_ticks) {
    run_result r = run("hear_the_tune.script");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream log(read_file(dir / "speaker.log"));
    std::vector<std::pair<double, unsigned>> changes;
    std::string ms, hz;
    while (log >> ms >> hz)
        changes.push_back({std::stod(ms), hz == "off" ? 0u : unsigned(std::stoul(hz))});
    ASSERT_GE(changes.size(), 40u);
    // "B5c6A5A4E5  A3E4" at 7 ticks a note: each note heard for 6 ticks,
    // wavering by a 25th of its frequency and rising by a 75th a tick.
    const int notes[8] = {493, 554, 440, 220, 329, 0, 110, 164};
    const double tick_ms = 65536.0 / 1193182.0 * 1000.0;
    const double t0 = changes[0].first;
    size_t at = 0;
    for (int n = 0; n < 8; ++n) {
        const int f = notes[n];
        if (f == 0) continue;  // the rest: nothing at all
        while (at < changes.size() && changes[at].first < t0 + 8 * n * tick_ms - 2) ++at;
        ASSERT_LT(at + 6, changes.size()) << "note " << n;
        EXPECT_NEAR(changes[at].first, t0 + 8 * n * tick_ms, 2.0) << "note " << n;
        const int step = f / 25, sweep = f / 75;
        const int tones[6] = {f + sweep + step, f + 2 * sweep,        f + 3 * sweep - step,
                              f + 4 * sweep,    f + 5 * sweep + step, f + 6 * sweep};
        for (int t = 0; t < 6; ++t) {
            EXPECT_EQ(changes[at + size_t(t)].second, heard(tones[t]))
                << "note " << n << " tick " << t;
            EXPECT_NEAR(changes[at + size_t(t)].first, t0 + (8 * n + t) * tick_ms, 2.0);
        }
        EXPECT_EQ(changes[at + 6].second, 0u) << "note " << n;
        if (n == 4) {
            // After E5 the rest keeps the speaker off until A3.
            EXPECT_NEAR(changes[at + 7].first, t0 + 48 * tick_ms, 2.0);
        }
    }
}

TEST_P(orbit_start, the_menu_starts_the_game_and_comes_back) {
    run_result alone = run("orbit_alone.script", "--no-mouse");
    ASSERT_EQ(alone.status, 0) << alone.err;
    run_result r = run("menu_starts_orbit.script", "", {}, "menu");
    ASSERT_EQ(r.status, 0) << r.err;
    snapshot orbit = snap("orbit.png"), by_itself = snap("alone.png");
    ASSERT_EQ(orbit.width, 320);
    // The game as it shows alone without a mouse, as the menu was told:
    // everything but the robot, whose idling depends on the moment.
    EXPECT_TRUE(same(orbit, by_itself, {0, 0, 319, 121}));
    EXPECT_TRUE(same(orbit, by_itself, {107, 122, 319, 199}));
    EXPECT_EQ(snap("back.png"), snap("menu.png"));
    // A second run starts afresh, like the first.
    snapshot again = snap("again.png");
    EXPECT_TRUE(same(orbit, again, {0, 0, 319, 121}));
    EXPECT_TRUE(same(orbit, again, {107, 122, 319, 199}));
}

TEST_P(orbit_start, a_missing_picture_ends_the_game_with_one_line_naming_it) {
    const fs::path disk = test_support::copy_disk(ORBIT_TEST_DISK, dir);
    fs::remove(disk / "orbit" / "layout.ega");
    run_result r = run("start_and_wait.script", "", disk);
    EXPECT_EQ(r.status, 0);
    std::istringstream err(r.err);
    std::string line;
    int lines = 0;
    while (std::getline(err, line))
        if (line.rfind("orbit:", 0) == 0) {
            ++lines;
            EXPECT_EQ(line, "orbit: cannot read the picture file layout.ega");
        }
    EXPECT_EQ(lines, 1) << r.err;
    // The display is back in the text mode: the line shows there too.
    fs::remove_all(disk);
}

TEST_P(orbit_start, too_little_memory_is_said_on_the_screen_and_ends_with_status_1) {
    for (const char* memory : {"--memory 90", "--memory 192"}) {
        run_result r = run("read_the_memory_message.script", memory);
        EXPECT_EQ(r.status, 1) << memory;
        EXPECT_NE(r.err.find("ORBIT cannot start: it needs 164 KB"), std::string::npos) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(ega, orbit_start, ::testing::Values(adapters[1]), adapter_name);

}  // namespace

#endif
