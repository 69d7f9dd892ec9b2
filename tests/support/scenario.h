// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of a test that drives the programs through playdisk: a fresh
// directory of the test's own (kept when the test fails, for a look at its
// snapshots), a copy of the disk that the test may spoil, the command line of
// a headless run with a script, and the speaker log read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_playdisk.h"
#include "tests/support/snapshot_png.h"

namespace test_support {

// `Base` is ::testing::Test, or ::testing::TestWithParam<...> for a test run
// on each adapter; `prefix` names the test's directory.
template <class Base = ::testing::Test>
class scenario : public Base {
  protected:
    explicit scenario(const char* prefix) : prefix(prefix) {}

    std::filesystem::path dir;

    void SetUp() override { dir = fresh_test_dir(prefix); }
    void TearDown() override {
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
    }

    snapshot snap(const std::string& name) const { return read_snapshot(dir / name); }

  private:
    const char* prefix;
};

// A copy of the disk `from` as `dir`/disk.
std::filesystem::path copy_disk(const std::filesystem::path& from,
                                const std::filesystem::path& dir);

// `playdisk` run headless on `adapter` with `disk`, its speaker log in
// speaker.log, `options`, then `script` and `program`.
std::string headless_run(const std::string& playdisk, const std::string& adapter,
                         const std::filesystem::path& disk, const std::string& options,
                         const std::filesystem::path& script, const std::string& program);

// When the speaker took the tone `hz` in the speaker log `log`, in milliseconds.
std::vector<int> tone_times(const std::filesystem::path& log, const std::string& hz);

// The voice log (`--voice-log`): each clip played, its start and end in
// machine milliseconds.
struct spoken {
    int start_ms = 0, end_ms = 0;
    std::string clip;
};
std::vector<spoken> voice_log(const std::filesystem::path& log);
// The names of the clips in order, blank-separated ("p_first log letter_a").
std::string clips_said(const std::vector<spoken>& said);

}  // namespace test_support
