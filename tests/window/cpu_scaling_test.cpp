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

}  // namespace
