// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture that the programs' scenario tests share: a program run headless
// with a script on each adapter on a copy of the built disk, its tones counted
// in the speaker log, and a logical box of its snapshots looked at (on
// Hercules the programs scale x by 9/4 and y by 87/50).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/support/scenario.h"

namespace test_support {

// An adapter a program runs on; a test that needs more of it (a colour
// number, a size) keeps a table of its own with `name` and `hgc`.
struct adapter {
    const char* name;
    bool hgc;
};
inline constexpr adapter adapters[] = {{"cga", false}, {"ega", false}, {"hgc", true}};

// A parameterised test's name: the adapter's (of any table with `name`).
inline constexpr auto adapter_name = [](const auto& info) { return std::string(info.param.name); };
inline void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

// A click at a logical point (the script driver's x is doubled).
inline std::string click(int x, int y) {
    return "click " + std::to_string(2 * x) + " " + std::to_string(y) + "\n";
}

// A logical rectangle, corners included.
struct area {
    int x1, y1, x2, y2;
};

template <class Adapter = adapter>
class program_scenario : public scenario<::testing::TestWithParam<Adapter>> {
  protected:
    // `lead` goes before every script (a wait for the first screen, as a rule).
    program_scenario(const char* prefix, const char* playdisk, const char* built_disk,
                     const char* program, const char* lead = "")
        : scenario<::testing::TestWithParam<Adapter>>(prefix),
          playdisk(playdisk), built_disk(built_disk), program(program), lead(lead) {}

    const Adapter& a() const { return this->GetParam(); }
    std::filesystem::path disk() const { return this->dir / "disk"; }

    // The test's own disk, copied from the built one at its first use.
    std::filesystem::path own_disk() const {
        if (!std::filesystem::exists(disk())) copy_disk(built_disk, this->dir);
        return disk();
    }

    run_result run(const std::string& script, const std::string& options = "",
                   const std::string& other_program = "") {
        own_disk();
        std::ofstream(this->dir / "script") << lead << script;
        return run_in(this->dir,
                      headless_run(playdisk, a().name, disk(), options, this->dir / "script",
                                   other_program.empty() ? program : other_program),
                      streams::apart);
    }

    // How often the speaker took the tone `hz`.
    int tones(const char* hz) const { return int(tone_times(this->dir / "speaker.log", hz).size()); }

    // The device pixels of a logical box.
    area device(area r) const {
        if (!a().hgc) return r;
        return {r.x1 * 9 / 4, r.y1 * 87 / 50, (r.x2 + 1) * 9 / 4 - 1, (r.y2 + 1) * 87 / 50 - 1};
    }
    // The colour at a logical point (its first device pixel).
    int colour_at(const snapshot& s, int x, int y) const {
        return a().hgc ? s.at(x * 9 / 4, y * 87 / 50) : s.at(x, y);
    }
    // Device pixels of the logical box that differ between two snapshots.
    int changes(const snapshot& s, const snapshot& t, area r) const {
        const area d = device(r);
        int n = 0;
        for (int y = d.y1; y <= d.y2; ++y)
            for (int x = d.x1; x <= d.x2; ++x) n += s.at(x, y) != t.at(x, y);
        return n;
    }
    // Device pixels of the logical box that are not `colour`.
    int other_than(const snapshot& s, area r, int colour) const {
        const area d = device(r);
        int n = 0;
        for (int y = d.y1; y <= d.y2; ++y)
            for (int x = d.x1; x <= d.x2; ++x) n += s.at(x, y) != colour;
        return n;
    }

  private:
    const char *playdisk, *built_disk, *program, *lead;
};

}  // namespace test_support
