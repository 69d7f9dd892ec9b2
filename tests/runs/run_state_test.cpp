// SPDX-License-Identifier: GPL-3.0-or-later
// A run's state lives exactly as long as the run: from the menu into each
// program and back (INKPOT, TRACE, ORBIT), each program's own state and its library state are gone
// when it ends, the menu has its own library state back, and nothing is left
// pointing into a finished run once the menu ends. Run in the sanitizer build
// too, where a pointer left behind into a freed run is a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/script.h"
#include "lib/state.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "orbit/orbit.h"
#include "orbit/state.h"
#include "pc/machine.h"
#include "tests/support/scenario.h"
#include "trace/state.h"
#include "trace/trace.h"
#ifdef PLAYDISK_HAVE_INKPOT
#include "inkpot/inkpot.h"
#include "inkpot/state.h"
#endif

namespace fs = std::filesystem;

namespace pc {
// The test's line in a listing names its adapter.
void PrintTo(adapter_kind k, std::ostream* os) {
    *os << (k == adapter_kind::cga ? "cga" : k == adapter_kind::ega ? "ega" : "hgc");
}
}  // namespace pc

namespace {

// What one program run found before it started and left after it ended.
struct run_seen {
    std::string program;
    lib::library_state* library_before = nullptr;
    lib::library_state* library_after = nullptr;
    bool own_state_left = true;
};
std::vector<run_seen> runs;

// A program run through its entry point, noting what it found and left.
template <const char* name, int (*entry)(), auto* own_state>
int probed() {
    run_seen seen{name, lib::state};
    const int status = entry();
    seen.library_after = lib::state;
    seen.own_state_left = *own_state != nullptr;
    runs.push_back(seen);
    return status;
}

constexpr char trace_name[] = "trace", orbit_name[] = "orbit";
#ifdef PLAYDISK_HAVE_INKPOT
constexpr char inkpot_name[] = "inkpot";
#endif

// The menu's way into each program and back: INKPOT (Esc with nothing
// painted), TRACE (its quit asked with Esc and answered with Enter), ORBIT
// (Esc, no other go, past the high scores); then out.
const char* const journey =
    "key n\nwait 100\n"
#ifdef PLAYDISK_HAVE_INKPOT
    "key Enter\nwait 1000\nkey Esc\nwait 500\n"
#endif
    "key Space Enter\nwait 500\nkey Esc\nwait 100\nkey Enter\nwait 100\n"
    "key Space Space Enter\nwait 2000\nkey Esc\nwait 500\nkey n\nwait 3000\nkey Space\n"
    "wait 500\nkey Esc\n";
const std::vector<std::string> journey_programs = {
#ifdef PLAYDISK_HAVE_INKPOT
    "inkpot",
#endif
    "trace", "orbit"};

// The machine of one test on a copy of the built disk, played by `script`.
class run_state : public test_support::scenario<::testing::TestWithParam<pc::adapter_kind>> {
  protected:
    run_state() : scenario("run_state") {}

    void SetUp() override {
        scenario::SetUp();
        pc::register_program("menu", menu::menu_main);
        pc::register_program("trace", probed<trace_name, trace::trace_main, &trace::trace>);
        pc::register_program("orbit", probed<orbit_name, orbit::orbit_main, &orbit::orbit>);
#ifdef PLAYDISK_HAVE_INKPOT
        pc::register_program("inkpot", probed<inkpot_name, inkpot::inkpot_main, &inkpot::ink>);
#endif
        runs.clear();
        disk = test_support::copy_disk(RUNS_TEST_DISK, dir);
    }

    // Runs `program` from `directory` to its end; whether the script's end
    // switched the machine off. `played_ms`: how long the run took.
    bool run(const char* directory, const char* program, const char* script,
             int expected_status) {
        std::vector<host::script_line> lines;
        std::string error;
        EXPECT_TRUE(host::parse_script(script, 0, lines, error)) << error;
        pc::machine_config config;
        config.adapter = GetParam();
        config.mouse = false;
        config.echo_output = false;
        config.drives[2] = disk.string();
        pc::machine machine(config);
        host::script_player player(machine, lines, {});
        machine.attach_host(&player);
        pc::machine* const previous = pc::current();
        pc::set_current(&machine);
        EXPECT_EQ(pc::dos_change_directory(directory), 0);
        pc::set_current(previous);
        const int status = machine.run(program);
        played_ms = machine.time_us() / 1000;
        if (!machine.powered_off()) {
            EXPECT_EQ(status, expected_status) << program;
        }
        return machine.powered_off();
    }

    // Nothing points into a run that has ended.
    static void expect_nothing_left(const menu::menu_state* standing_menu) {
        EXPECT_EQ(lib::state, nullptr);
        EXPECT_EQ(trace::trace, nullptr);
        EXPECT_EQ(orbit::orbit, nullptr);
#ifdef PLAYDISK_HAVE_INKPOT
        EXPECT_EQ(inkpot::ink, nullptr);
#endif
        EXPECT_EQ(menu::menu, standing_menu);
    }

    fs::path disk;
    uint64_t played_ms = 0;
};

TEST_P(run_state, no_pointer_outlives_its_run_from_the_menu_through_each_program) {
    if (GetParam() == pc::adapter_kind::hgc) GTEST_SKIP() << "the menu takes CGA and EGA";
    const menu::menu_state* const standing_menu = menu::menu;
    EXPECT_FALSE(run("C:\\", "MENU.EXE", journey, 0));
    std::vector<std::string> programs;
    for (const run_seen& seen : runs) programs.push_back(seen.program);
    EXPECT_EQ(programs, journey_programs);
    for (const run_seen& seen : runs) {
        // Started from the menu, each came back to the menu's own library state.
        EXPECT_NE(seen.library_before, nullptr) << seen.program;
        EXPECT_EQ(seen.library_after, seen.library_before) << seen.program;
        EXPECT_FALSE(seen.own_state_left) << seen.program;
    }
    for (const run_seen& seen : runs) EXPECT_EQ(seen.library_before, runs[0].library_before);
    expect_nothing_left(standing_menu);
}

// Started alone, each program leaves nothing behind, whether it ends by its
// own quit or the machine is switched off under it.
TEST_P(run_state, a_program_started_alone_leaves_nothing_behind_however_it_ends) {
    const menu::menu_state* const standing_menu = menu::menu;
    struct {
        const char* directory;
        const char* program;
        const char* script;
        bool switched_off;
    } cases[] = {
        {"C:\\TRACE", "TRACE.EXE", "wait 500\nkey Esc\nwait 100\nkey Enter\n", false},
        {"C:\\ORBIT", "ORBIT.EXE",
         "wait 2000\nkey Esc\nwait 500\nkey n\nwait 3000\nkey Space\n", false},
        {"C:\\TRACE", "TRACE.EXE", "wait 500\n", true},
        {"C:\\ORBIT", "ORBIT.EXE", "wait 2000\n", true},
    };
    for (const auto& c : cases) {
        runs.clear();
        EXPECT_EQ(run(c.directory, c.program, c.script, 0), c.switched_off) << c.script;
        // Each went as far as its script: none stopped early at its start-up.
        EXPECT_GE(played_ms, c.program[0] == 'O' ? 2000u : 500u) << c.script;
        EXPECT_EQ(runs.size(), c.switched_off ? 0u : 1u) << c.script;
        expect_nothing_left(standing_menu);
    }
}

INSTANTIATE_TEST_SUITE_P(adapters, run_state,
                         ::testing::Values(pc::adapter_kind::cga, pc::adapter_kind::ega,
                                           pc::adapter_kind::hgc),
                         [](const auto& info) {
                             return info.param == pc::adapter_kind::cga   ? "cga"
                                    : info.param == pc::adapter_kind::ega ? "ega"
                                                                          : "hgc";
                         });

}  // namespace
