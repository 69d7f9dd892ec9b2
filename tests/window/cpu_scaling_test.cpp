// SPDX-License-Identifier: GPL-3.0-or-later
// The picture scaled on the processor: crisp where the scale is whole, every
// screen pixel's own colour at its middle, and a frame that changes a few
// rows gives the same picture as scaling it whole.
#include "host/window/cpu_scaling.h"

#include <gtest/gtest.h>

#include <random>

namespace {

pc::screen_image random_screen(int w, int h, unsigned seed) {
    pc::screen_image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h);
    std::mt19937 random(seed);
    for (auto& p : image.pixels) p = static_cast<uint8_t>(random() % 16);
    for (int i = 0; i < 16; ++i) image.palette[static_cast<size_t>(i)] = random() & 0xFFFFFF;
    image.colours = 16;
    return image;
}

std::vector<uint32_t> scaled_whole(const pc::screen_image& image, int out_w, int out_h) {
    host::cpu_scaler scaler;
    std::vector<uint32_t> out(static_cast<size_t>(out_w) * out_h);
    host::scale_on_cpu(scaler, image, out_w, out_h, out.data(), out_w * 4);
    return out;
}

TEST(cpu_scaling, whole_multiples_are_plain_copies_and_middles_keep_their_colour) {
    struct size {
        int sw, sh, ow, oh;
    };
    for (const size& z : {size{320, 200, 960, 600}, size{320, 200, 960, 720},
                          size{640, 400, 1440, 1080}, size{720, 348, 1440, 1080}}) {
        pc::screen_image image = random_screen(z.sw, z.sh, 5);
        std::vector<uint32_t> out = scaled_whole(image, z.ow, z.oh);
        const bool whole = z.ow % z.sw == 0 && z.oh % z.sh == 0;
        int wrong = 0;
        for (int y = 0; y < z.oh; ++y)
            for (int x = 0; x < z.ow; ++x) {
                const int sx = x * z.sw / z.ow, sy = y * z.sh / z.oh;
                // At a whole scale every output pixel, else (two or more
                // output pixels to a screen pixel) the one at each screen
                // pixel's middle, shows that pixel's own colour.
                const bool middle = x == static_cast<int>((sx + 0.5) * z.ow / z.sw) &&
                                    y == static_cast<int>((sy + 0.5) * z.oh / z.sh);
                if (!whole && !middle) continue;
                const uint32_t want =
                    0xFF000000u | image.palette[image.pixels[static_cast<size_t>(sy) * z.sw + sx]];
                if (out[static_cast<size_t>(y) * z.ow + x] != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << z.sw << "x" << z.sh << " to " << z.ow << "x" << z.oh;
    }
}

TEST(cpu_scaling, a_frame_that_changes_rows_or_the_palette_matches_scaling_it_whole) {
    const int ow = 960, oh = 720;
    pc::screen_image image = random_screen(320, 200, 7);
    host::cpu_scaler scaler;
    std::vector<uint32_t> shown(static_cast<size_t>(ow) * oh);
    auto show = [&] {
        int first = 0, last = -1;
        bool changed = host::scale_prepare(scaler, image, ow, oh, first, last);
        if (changed)
            host::scale_rows(scaler, first, last, &shown[static_cast<size_t>(first) * ow], ow * 4);
        return changed;
    };
    ASSERT_TRUE(show());
    EXPECT_EQ(shown, scaled_whole(image, ow, oh));
    EXPECT_FALSE(show()) << "nothing changed";

    for (int y : {0, 57, 58, 199}) image.pixels[static_cast<size_t>(y) * 320 + 100] ^= 3;
    ASSERT_TRUE(show());
    EXPECT_EQ(shown, scaled_whole(image, ow, oh));

    image.palette[2] ^= 0x00FF00;
    ASSERT_TRUE(show());
    EXPECT_EQ(shown, scaled_whole(image, ow, oh));
}

// Only the parts the window sends on: written alone over the last picture,
// they give the whole new picture, and they stay around what changed.
TEST(cpu_scaling, the_changed_parts_alone_make_the_new_picture) {
    struct change {
        const char* what;
        std::vector<std::pair<int, int>> pixels;  // x, y flipped
        size_t parts;                             // rectangles at most
    };
    const std::vector<change> changes = {
        {"one pixel", {{100, 57}}, 1},
        {"the corners", {{0, 0}, {319, 0}, {0, 199}, {319, 199}}, 2},
        {"two places far apart", {{20, 10}, {21, 11}, {300, 150}}, 2},
        {"a whole row", {{0, 80}, {319, 80}}, 1},
    };
    for (auto [ow, oh] : {std::pair{960, 600}, std::pair{1000, 700}}) {
        pc::screen_image image = random_screen(320, 200, 11);
        host::cpu_scaler scaler;
        std::vector<uint32_t> shown(static_cast<size_t>(ow) * oh);
        int first = 0, last = -1;
        ASSERT_TRUE(host::scale_prepare(scaler, image, ow, oh, first, last));
        host::scale_rows(scaler, first, last, shown.data(), ow * 4);
        for (const change& c : changes) {
            for (auto [x, y] : c.pixels) image.pixels[static_cast<size_t>(y) * 320 + x] ^= 5;
            ASSERT_TRUE(host::scale_prepare(scaler, image, ow, oh, first, last)) << c.what;
            const auto parts = host::changed_rects(scaler, first, last);
            EXPECT_LE(parts.size(), c.parts) << c.what;
            long area = 0;
            for (const host::scale_rect& r : parts) {
                area += long(r.w) * r.h;
                host::scale_part(scaler, r, &shown[static_cast<size_t>(r.y) * ow + r.x], ow * 4);
            }
            EXPECT_EQ(shown, scaled_whole(image, ow, oh)) << c.what << " at " << ow << "x" << oh;
            if (c.pixels.size() == 1) {
                EXPECT_LE(area, 6L * 6) << c.what;
            }
        }
    }
}

}  // namespace
