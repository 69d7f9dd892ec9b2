// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's loading on each adapter from the built disk: all 168 sprites
// cut, grid cells row by row, the CGA masks from the inverted mask sheets,
// and a picture file that cannot be read ending the game through its
// recovery path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/display.h"
#include "lib/ilbm.h"
#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/orbit.h"
#include "orbit/state.h"
#include "tests/orbit/orbit_unit.h"
#include "tests/support/run_playdisk.h"

namespace fs = std::filesystem;

namespace {

class loading : public orbit_unit {
  protected:
    // The disk's root as drive C, started in its ORBIT directory.
    void start_on(pc::adapter_kind adapter, const fs::path& disk = ORBIT_TEST_DISK) {
        make_machine(adapter, disk.string());
        ASSERT_EQ(pc::dos_change_directory("C:\\ORBIT"), 0);
    }
    // The start-up; the recovery code it went back with, or 0.
    int16_t start_up() {
        try {
            orbit::orbit_start_up();
        } catch (const orbit::orbit_recovery& r) {
            return r.code;
        }
        return 0;
    }
    static std::vector<uint8_t> file(const std::string& name) {
        const std::string bytes =
            test_support::read_file(fs::path(ORBIT_TEST_DISK) / "orbit" / name);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(loading, cga_cuts_the_grid_row_by_row_with_the_inverted_masks) {
    start_on(pc::adapter_kind::cga);
    ASSERT_EQ(start_up(), 0);
    for (int n = 0; n < orbit::sprite_count; ++n) ASSERT_NE(state->sprite_table[size_t(n)], nullptr) << n;
    // Sprite 21: the second cell of the second row, at (16, 24) of the sheet;
    // 16 by 24 pixels, rows of 4 bytes, then 6 bytes, then the mask.
    std::vector<uint8_t> sheet = file("qzspr16.cga"), mask = file("mqzspr16.iff");
    sheet.resize(std::max<size_t>(sheet.size(), 16384));
    mask.resize(std::max<size_t>(mask.size(), 16384));
    std::vector<uint8_t> scratch(16000);
    ASSERT_TRUE(
        lib::load_cga_picture(sheet.data(), uint32_t(file("qzspr16.cga").size()), scratch.data()));
    ASSERT_TRUE(
        lib::load_cga_picture(mask.data(), uint32_t(file("mqzspr16.iff").size()), scratch.data()));
    const uint8_t* sprite = state->sprite_table[21];
    for (int r = 0; r < 24; ++r)
        for (int b = 0; b < 4; ++b) {
            const size_t at = size_t((24 + r) * 80 + 4 + b);
            ASSERT_EQ(sprite[r * 4 + b], sheet[at]) << r << " " << b;
            ASSERT_EQ(sprite[96 + 6 + r * 4 + b], uint8_t(~mask[at])) << r << " " << b;
        }
    // Sprite 160 reaches the mask sheet's last row, which is not inverted.
    std::vector<uint8_t> big_mask = file("mqzspr32.iff");
    const uint32_t big_length = uint32_t(big_mask.size());
    big_mask.resize(16384);
    ASSERT_TRUE(lib::load_cga_picture(big_mask.data(), big_length, scratch.data()));
    const uint8_t* planet = state->sprite_table[160];
    const int size = 16 * 64 + 6;
    for (int b = 0; b < 16; ++b) {
        EXPECT_EQ(planet[size + 63 * 16 + b], big_mask[199 * 80 + b]) << b;
        EXPECT_EQ(planet[size + 62 * 16 + b], uint8_t(~big_mask[198 * 80 + b])) << b;
    }
}

TEST_F(loading, ega_and_hgc_cut_every_sprite) {
    for (auto adapter : {pc::adapter_kind::ega, pc::adapter_kind::hgc}) {
        start_on(adapter);
        ASSERT_EQ(start_up(), 0);
        for (int n = 0; n < orbit::sprite_count; ++n)
            ASSERT_NE(state->sprite_table[size_t(n)], nullptr) << n;
        EXPECT_NE(state->save_under_area, nullptr);
        EXPECT_NE(state->pointer_save, nullptr);
    }
    // The layout, loaded last, gives the EGA its colours.
    start_on(pc::adapter_kind::ega);
    ASSERT_EQ(start_up(), 0);
    uint8_t palette[16] = {};
    for (int i = 0; i < 16; ++i) palette[i] = lib::ega_200_line_palette[i];
    std::vector<uint8_t> layout = file("layout.ega");
    lib::palette_from_cmap(palette, layout.data(), uint32_t(layout.size()));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(library.program_palette[i], palette[i]) << i;
}

TEST_F(loading, a_picture_that_cannot_be_read_is_named_on_the_way_out) {
    const fs::path disk = test_support::fresh_test_dir("orbit_loading") / "disk";
    fs::copy(ORBIT_TEST_DISK, disk, fs::copy_options::recursive);
    fs::remove(disk / "orbit" / "layout.ega");
    std::ofstream(disk / "orbit" / "qzspr32.cga", std::ios::binary) << "FORM not a picture";
    struct {
        pc::adapter_kind adapter;
        const char* file;
    } cases[] = {{pc::adapter_kind::ega, "layout.ega"}, {pc::adapter_kind::cga, "qzspr32.cga"}};
    for (const auto& c : cases) {
        start_on(c.adapter, disk);
        EXPECT_EQ(start_up(), orbit::recover_picture_file);
        ASSERT_NE(state->unreadable_file, nullptr);
        EXPECT_STREQ(state->unreadable_file, c.file);
    }
    fs::remove_all(disk.parent_path());
}

}  // namespace

namespace {

// Without a usable adapter the display start-up ends the program with status
// 1; the timer and critical-error vectors must not point into the run.
TEST_F(loading, the_display_stop_takes_the_hooks_away) {
    start_on(pc::adapter_kind::none);
    const pc::interrupt_handler timer = pc::get_vector(0x1C), critical = pc::get_vector(0x24);
    int status = -1;
    try {
        orbit::orbit_main();
    } catch (const pc::program_exit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(pc::get_vector(0x1C), timer);
    EXPECT_EQ(pc::get_vector(0x24), critical);
}

}  // namespace
