// SPDX-License-Identifier: GPL-3.0-or-later
// A word's picture fitted to its box and its colours to the adapter's paints:
// a picture of the box's size is shown as it is, a painting is cut to what is
// painted and shrunk keeping its shape and its outlines, and a picture from
// another adapter keeps its colours apart.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "lib/ilbm.h"
#include "lib/paints.h"
#include "lib/state.h"
#include "phrase/picture_fit.h"

namespace {

using phrase::fit_picture;

std::vector<uint8_t> fitted(const std::vector<uint8_t>& paints, int w, int h, int dw, int dh) {
    std::vector<uint8_t> out(size_t(dw * dh), 0xEE);
    fit_picture(paints.data(), int16_t(w), int16_t(h), 40, 32, int16_t(dw), int16_t(dh), out.data());
    return out;
}

TEST(picture_fit, a_picture_of_the_box_or_smaller_is_shown_as_it_is) {
    std::vector<uint8_t> box(40 * 32);
    for (size_t i = 0; i < box.size(); ++i) box[i] = uint8_t(i % 7);
    EXPECT_EQ(fitted(box, 40, 32, 40, 32), box) << "pixel for pixel on CGA and EGA";
    // On Hercules each device pixel shows the logical pixel its middle lies in.
    const std::vector<uint8_t> wide = fitted(box, 40, 32, 90, 56);
    for (int j = 0; j < 56; ++j)
        for (int i = 0; i < 90; ++i)
            ASSERT_EQ(wide[j * 90 + i], box[((2 * j + 1) * 32 / 112) * 40 + (2 * i + 1) * 40 / 180]) << i << "," << j;
    // A small one in the middle, paper round it.
    const std::vector<uint8_t> small(10 * 8, 3);
    const std::vector<uint8_t> out = fitted(small, 10, 8, 40, 32);
    EXPECT_EQ(out[12 * 40 + 15], 3);
    EXPECT_EQ(out[12 * 40 + 24], 3);
    EXPECT_EQ(out[12 * 40 + 14], 0);
    EXPECT_EQ(out[12 * 40 + 25], 0);
    EXPECT_EQ(out[11 * 40 + 20], 0);
    EXPECT_EQ(out[12 * 40 + 20], 3);
}

TEST(picture_fit, a_painting_is_cut_to_what_is_painted_and_shrunk_keeping_its_shape) {
    // INKPOT's page: a 160x64 red box (paint 4) at (50, 60) with a one-pixel
    // black outline, and nothing else.
    std::vector<uint8_t> page(280 * 184, 0);
    for (int y = 60; y < 124; ++y)
        for (int x = 50; x < 210; ++x)
            page[y * 280 + x] = (y == 60 || y == 123 || x == 50 || x == 209) ? 1 : 4;
    const std::vector<uint8_t> out = fitted(page, 280, 184, 40, 32);
    // 160x64 shrinks by 4 to 40x16, in the middle rows 8..23.
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(out[7 * 40 + x], 0) << x;
        EXPECT_EQ(out[24 * 40 + x], 0) << x;
        EXPECT_EQ(out[8 * 40 + x], 1) << "the outline, a quarter of its pixels, kept over the red " << x;
    }
    EXPECT_EQ(out[15 * 40 + 0], 1);
    EXPECT_EQ(out[15 * 40 + 20], 4);
    // Only paper: nothing shown.
    EXPECT_EQ(fitted(std::vector<uint8_t>(280 * 184, 0), 280, 184, 40, 32), std::vector<uint8_t>(40 * 32, 0));
}

lib::ilbm_picture_info painted_on(int16_t mode) {
    lib::ilbm_picture_info info;
    lib::nominal_colours(mode, info.colours);
    info.colour_count = 16;
    return info;
}

TEST(picture_fit, colours_become_this_adapters_paints_and_stay_apart) {
    const int16_t modes[] = {lib::mode_cga, lib::mode_ega, lib::mode_hgc};
    for (int16_t on : modes) {
        SCOPED_TRACE(on);
        uint8_t paint_of[256];
        // Painted on this adapter: every paint is itself.
        phrase::picture_paints(painted_on(on), on, paint_of);
        for (int p = 0; p < 16; ++p) EXPECT_EQ(paint_of[p], p);
        // Painted on another: paper stays paper, black black, and the other
        // colours keep apart in most paints of this adapter.
        for (int16_t from : modes) {
            if (from == on) continue;
            phrase::picture_paints(painted_on(from), on, paint_of);
            EXPECT_EQ(paint_of[0], 0);
            EXPECT_EQ(paint_of[1], 1);
            const std::set<int> kinds(paint_of, paint_of + 16);
            EXPECT_GE(kinds.size(), 15u) << from;
        }
        // A colour map's missing entries are black.
        lib::ilbm_picture_info none;
        phrase::picture_paints(none, on, paint_of);
        EXPECT_EQ(paint_of[7], 1);
    }
}

}  // namespace
