// SPDX-License-Identifier: GPL-3.0-or-later
// Macro files that hold what no child can record, driven through
// `playdisk --headless --script` on a copy of the built disk, on each
// adapter: slots that play each other for hours and are stopped with Esc,
// slot numbers that do not exist and values too long for the step list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    int adapter_code;
    int text_colour;  // the step list's
    bool hgc;
    int x(int lx) const { return hgc ? lx * 72 / 32 : lx; }
    int y(int ly) const { return hgc ? ly * 87 / 50 : ly; }
};

const adapter adapters[] = {
    {"cga", 1, 2, false},
    {"ega", 3, 15, false},
    {"hgc", 7, 1, true},
};

void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

struct step {
    int type, value;
};

void put16(std::string& s, int v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

// A macro file whose first slots hold `slots`, each recorded at (100, 100)
// facing right under `adapter_code`; the other slots hold no macro.
std::string macro_file(int adapter_code, const std::vector<std::vector<step>>& slots) {
    std::string f;
    put16(f, 1234);
    put16(f, 0);
    for (size_t k = 0; k < 20; ++k) {
        f += std::string(4, '\0');
        std::string name = "slot" + std::to_string(k + 1);
        name.resize(9, '\0');
        f += name;
        const bool used = k < slots.size();
        for (int v : {100, 100, used ? adapter_code : 0, 90, used ? int(slots[k].size()) : 0})
            put16(f, v);
        f += std::string(4, '\0');
    }
    for (size_t k = 0; k < 20; ++k)
        for (size_t n = 0; n < 100; ++n) {
            const step s = k < slots.size() && n < slots[k].size() ? slots[k][n] : step{0, 0};
            put16(f, s.type);
            put16(f, s.value);
        }
    return f;
}

class macro_file_scenario : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    macro_file_scenario() : scenario("macro_file_scenario") {}

    fs::path disk;

    void SetUp() override {
        scenario::SetUp();
        disk = test_support::copy_disk(TRACE_TEST_DISK, dir);
    }

    const adapter& a() const { return GetParam(); }

    void put_macros(const std::vector<std::vector<step>>& slots) const {
        std::ofstream(disk / "trace" / "odd.mac", std::ios::binary)
            << macro_file(a().adapter_code, slots);
    }

    run_result run(const std::string& script) const {
        return test_support::run_in(
            dir,
            test_support::headless_run(TRACE_TEST_PLAYDISK, a().name, disk, "",
                                       TRACE_TEST_SCRIPTS "/" + script, "trace"),
            test_support::streams::together);
    }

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
};

}  // namespace

// Slot 1 plays slot 2 99 times, which plays slot 3 99 times, which plays slot
// 4 (one turn) 99 times: nearly a million steps. Esc stops the playback at
// once, is taken (no Quit question follows) and nothing moves afterwards; a
// second playback and the editor's next step (slot 2, 9,801 turns) are
// stopped the same way.
TEST_P(macro_file_scenario, esc_stops_a_playback_at_any_depth) {
    std::vector<std::vector<step>> slots(5);
    for (int k = 0; k < 3; ++k) slots[size_t(k)].assign(99, step{14, k + 1});
    slots[3] = {{12, 1}};
    slots[4] = {{12, 99 * 99 % 360}};  // where slot 2's 9,801 turns end
    put_macros(slots);
    run_result r = run("esc_stops_a_long_playback.script");
    ASSERT_EQ(r.status, 0) << r.out;  // the last Esc and Enter quit: every other Esc was taken
    // Only the robot has changed on the field (it turns in place): no Quit
    // question came up.
    const snapshot before = snap("before.png"), stopped = snap("stopped.png");
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < a().x(190); ++x) {
            const bool robot =
                x >= a().x(86) && x <= a().x(114) && y >= a().y(86) && y <= a().y(114);
            if (robot) continue;
            ASSERT_EQ(stopped.at(x, y), before.at(x, y)) << x << ", " << y;
        }
    EXPECT_NE(stopped, before);
    EXPECT_EQ(snap("still_stopped.png"), stopped);
    EXPECT_NE(snap("stopped_again.png"), stopped);  // the robot turned on, then stopped
    // The editor's step stopped before its 9,801 turns were done: the robot
    // does not face where they end.
    const snapshot editor_stopped = snap("editor_stopped.png"),
                   whole_turn = snap("editor_whole_turn.png");
    int differing = 0;
    for (int y = 0; y < whole_turn.height; ++y)
        for (int x = 0; x < a().x(190); ++x)
            differing += editor_stopped.at(x, y) != whole_turn.at(x, y);
    EXPECT_GT(differing, 0);
}

// Steps that only a file brings: slots outside 1..20 show as "?" and their
// number and play nothing; long numbers keep the line inside the panel, whose
// right edge looks as it does beside short steps.
TEST_P(macro_file_scenario, odd_steps_keep_to_the_step_list) {
    put_macros({{{10, -32768}, {14, 25}, {14, -1}, {9, -32768}, {1, -32768}, {11, 90}},
                {{9, 20}, {12, 90}}});
    run_result r = run("long_and_foreign_steps.script");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot long_steps = snap("long_steps.png"), short_steps = snap("short_steps.png");
    EXPECT_EQ(step_list(long_steps), (lines{"Back. -32768", "? 25", "? -1", "Forw. -32768",
                                            "Colo. -32768", "Left 90", "End"}));
    EXPECT_EQ(step_list(short_steps), (lines{"Forward 20", "Right 90", "End"}));
    for (int y = 0; y < long_steps.height; ++y)
        for (int x = a().x(208 + 8 * 12); x < long_steps.width; ++x)
            ASSERT_EQ(long_steps.at(x, y), short_steps.at(x, y)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(adapters, macro_file_scenario, ::testing::ValuesIn(adapters),
                         adapter_name);

#endif
