// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet of pieces the game cuts: each piece drawn alone stays inside its
// own box and fills it, so a cut piece carries nothing of its neighbours.
#include <gtest/gtest.h>

#include "assets/art.h"
#include "compass/sheet_layout.h"

namespace {

using namespace compass;

constexpr uint8_t untouched = 250;  // no ink of any adapter

TEST(sheet, every_piece_keeps_to_its_own_box) {
    for (art::adapter a : {art::cga, art::ega, art::hgc}) {
        const art::picture sheet = art::compass_sheet(a);
        const art::view v{a == art::hgc ? art::map_compass_hgc : art::map_logical};
        for (int16_t k = 0; k < piece_count; ++k) {
            art::canvas alone = art::make_canvas(sheet.image.width, sheet.image.height, untouched);
            art::compass_sheet_piece(alone, a, k);
            const piece_place at = place_of(k);
            const int x1 = v.dx(at.x), x2 = v.dx(at.x + at.w), y1 = v.dy(at.y), y2 = v.dy(at.y + at.h);
            int outside = 0, unpainted = 0, unlike = 0;
            for (int y = 0; y < alone.height; ++y)
                for (int x = 0; x < alone.width; ++x) {
                    const uint8_t p = art::get_pixel(alone, x, y);
                    const bool inside = x1 <= x && x < x2 && y1 <= y && y < y2;
                    if (!inside) {
                        outside += p != untouched;
                        continue;
                    }
                    unpainted += p == untouched;
                    unlike += p != art::get_pixel(sheet.image, x, y);
                }
            SCOPED_TRACE("adapter " + std::to_string(a) + " piece " + std::to_string(k));
            EXPECT_EQ(outside, 0) << "ink outside the box";
            EXPECT_EQ(unpainted, 0) << "the box not filled";
            EXPECT_EQ(unlike, 0) << "the sheet shows something else there";
        }
    }
}

}  // namespace
