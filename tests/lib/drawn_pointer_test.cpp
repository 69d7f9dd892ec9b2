// SPDX-License-Identifier: GPL-3.0-or-later
// The arrow a program draws itself: the same lit and dark pixels over
// every background, so it never melts into a hatch or a stripe, and gone
// without a trace when it is taken off.
#include "lib/drawn_pointer.h"

#include <vector>

#include "lib/video.h"
#include "lib_fixture.h"

namespace {

class drawn_pointer : public lib_test {
  protected:
    // Paints the whole screen in pattern `kind`: 0 dark, 1 lit, 2 a
    // checkerboard, 3 columns, 4 rows, 5 a sparse hatch.
    void paint(int kind, int lit) {
        const int w = state.video_mode == lib::mode_hgc ? 720 : 320;
        const int h = state.video_mode == lib::mode_hgc ? 348 : 200;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool on = kind == 1 || (kind == 2 && (x + y) % 2) || (kind == 3 && x % 2) ||
                                (kind == 4 && y % 2) || (kind == 5 && x % 4 == 0 && y % 2);
                put(x, y, on ? lit : 0);
            }
    }
    void put(int x, int y, int colour) {
        switch (state.video_mode) {
            case lib::mode_ega: lib::ega_put_pixel(int16_t(x), int16_t(y), int16_t(colour), lib::ega_replace); break;
            case lib::mode_cga: {
                const uint32_t a = lib::cga_memory + uint32_t((y & 1) * 8192 + (y / 2) * 80 + x / 4);
                const int s = (3 - x % 4) * 2;
                pc::poke(a, uint8_t((pc::peek(a) & ~(3 << s)) | colour << s));
                break;
            }
            default: {
                const uint32_t a = lib::hgc_page_0 + uint32_t((y & 3) * 8192 + (y / 4) * 90 + x / 8);
                const uint8_t bit = uint8_t(0x80 >> (x % 8));
                pc::poke(a, uint8_t(colour ? pc::peek(a) | bit : pc::peek(a) & ~bit));
            }
        }
    }
};

TEST_F(drawn_pointer, the_arrow_looks_the_same_over_every_background_and_leaves_no_trace) {
    const struct {
        pc::adapter_kind adapter;
        int16_t mode;
        int lit;
    } kinds[] = {{pc::adapter_kind::cga, lib::mode_cga, 3},
                 {pc::adapter_kind::ega, lib::mode_ega, 15},
                 {pc::adapter_kind::hgc, lib::mode_hgc, 1}};
    for (const auto& k : kinds) {
        make_machine(k.adapter);
        start_mode(k.mode);
        const int16_t tip_x = 101, tip_y = 53;
        // The arrow's window drawn over a background.
        auto window = [&](int background, pc::screen_image& before) {
            paint(background, k.lit);
            before = screen();
            lib::arrow_under under;
            lib::draw_arrow(under, tip_x, tip_y);
            const pc::screen_image drawn = screen();
            std::vector<int> w;
            const bool hgc = k.mode == lib::mode_hgc;
            for (int y = tip_y; y < tip_y + (hgc ? lib::hgc_arrow_height : lib::arrow_height); ++y)
                for (int x = tip_x; x < tip_x + (hgc ? lib::hgc_arrow_width : lib::arrow_width); ++x)
                    w.push_back(pixel(drawn, x, y));
            lib::erase_arrow(under);
            EXPECT_EQ(screen().pixels, before.pixels) << "mode " << k.mode << " background " << background;
            return w;
        };
        pc::screen_image before;
        // Over dark the arrow's lit pixels show, over lit its dark ones.
        const std::vector<int> over_dark = window(0, before), over_lit = window(1, before);
        int inside = 0, outline = 0;
        for (size_t i = 0; i < over_dark.size(); ++i) {
            inside += over_dark[i] == k.lit;
            outline += over_lit[i] == 0;
        }
        EXPECT_GT(inside, 40) << "mode " << k.mode;
        EXPECT_GT(outline, 30) << "mode " << k.mode;
        // Over every pattern both are whole.
        for (int background = 2; background < 6; ++background) {
            const std::vector<int> w = window(background, before);
            for (size_t i = 0; i < w.size(); ++i) {
                if (over_dark[i] == k.lit) {
                    ASSERT_EQ(w[i], k.lit) << "mode " << k.mode << " background " << background;
                }
                if (over_lit[i] == 0) {
                    ASSERT_EQ(w[i], 0) << "mode " << k.mode << " background " << background;
                }
            }
        }
    }
}

// At the screen's right and bottom edges the arrow is cut, and still put back whole.
TEST_F(drawn_pointer, the_arrow_is_clipped_at_the_edges) {
    make_machine(pc::adapter_kind::hgc);
    start_mode(lib::mode_hgc);
    paint(2, 1);
    const pc::screen_image before = screen();
    lib::arrow_under under;
    lib::draw_arrow(under, 712, 340);
    EXPECT_NE(screen().pixels, before.pixels);
    lib::erase_arrow(under);
    EXPECT_EQ(screen().pixels, before.pixels);
}

}  // namespace
