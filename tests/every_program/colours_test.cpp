// SPDX-License-Identifier: GPL-3.0-or-later
// Every program whose art is drawn in the 16 standard colours shows each on
// EGA as the art means it: the colour numbers of the 200-line mode are RGBI,
// 6 is brown. (MENU, TRACE and ORBIT take a palette of their own from their pictures.)
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scenario.h"

#ifdef EVERY_PROGRAM_TEST_PLAYDISK

namespace {

using test_support::snapshot;

const uint32_t rgbi[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class colours : public test_support::scenario<::testing::TestWithParam<const char*>> {
  protected:
    colours() : scenario("colours") {}
};

TEST_P(colours, every_colour_shown_on_ega_is_the_rgbi_colour_of_its_number) {
    const std::string program = GetParam();
    test_support::copy_disk(EVERY_PROGRAM_TEST_DISK, dir);
    const auto script = dir / "look.script";
    std::ofstream(script) << "wait 1500\nsnap look.png\n";
    const auto r = test_support::run_in(
        dir, test_support::headless_run(EVERY_PROGRAM_TEST_PLAYDISK, "ega", dir / "disk",
                                        "--mouse yes", script, program));
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot s = snap("look.png");
    ASSERT_EQ(s.width, 320);
    bool used[16] = {};
    for (uint8_t p : s.pixels) used[p & 15] = true;
    int shown = 0;
    for (int i = 0; i < 16; ++i) {
        if (!used[i]) continue;
        ++shown;
        EXPECT_EQ(s.palette[size_t(i)], rgbi[i]) << program << ": colour " << i;
    }
    EXPECT_GE(shown, 4) << "the screen shows its art";
}

INSTANTIATE_TEST_SUITE_P(programs, colours,
                         ::testing::Values("inkpot", "compass", "ledger", "phrase"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace

#endif
