// SPDX-License-Identifier: GPL-3.0-or-later
// Flood fill against a plain breadth-first reference on the same screen,
// the hatch pattern's alignment, and the fill's recovery from a full stack.
#include <deque>
#include <random>

#include "pc/bgi/state.h"
#include "screen.h"

namespace bgi_test {
namespace {

const uint8_t hatch_rows[4] = {0xFF, 0x88, 0x88, 0x88};

// What a fill from (x, y) up to `border` should leave, clipped to the box.
picture reference_fill(const picture& before, int x, int y, int border, int style, int colour,
                       int bx1, int by1, int bx2, int by2) {
    picture after = before;
    auto inside = [&](int px, int py) { return px >= bx1 && px <= bx2 && py >= by1 && py <= by2; };
    if (!inside(x, y) || before.at(x, y) == border) return after;
    std::vector<char> seen(before.pixels.size(), 0);
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[static_cast<size_t>(y * before.width + x)] = 1;
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        int value = style == bgi::solid_fill ? colour
                    : style == bgi::hatch_fill
                        ? ((hatch_rows[py & 3] >> (7 - (px & 7))) & 1) * colour
                        : 0;
        after.pixels[static_cast<size_t>(py * before.width + px)] = static_cast<uint8_t>(value);
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : steps) {
            int nx = px + s[0], ny = py + s[1];
            if (!inside(nx, ny)) continue;
            size_t i = static_cast<size_t>(ny * before.width + nx);
            if (seen[i] || before.at(nx, ny) == border) continue;
            seen[i] = 1;
            queue.push_back({nx, ny});
        }
    }
    return after;
}

class fill_test : public card_test {
  protected:
    void TearDown() override {
        bgi::detail::set_fill_stack_limit(0);
        card_test::TearDown();
    }

    // Fills at (x, y) in the viewport and compares with the reference.
    void check_fill(int x, int y, int border, int style, int colour) {
        picture before = screen();
        bgi::setfillstyle(style, colour);
        bgi::floodfill(x, y, border);
        picture expected =
            reference_fill(before, x, y, border, style, colour, 0, 0, c.width - 1, c.height - 1);
        EXPECT_EQ(screen(), expected);
    }

    void nested_shapes() {
        bgi::cleardevice();
        bgi::setcolor(3);
        bgi::rectangle(20, 20, 200, 150);
        bgi::rectangle(60, 60, 120, 100);  // an island in the ring
        bgi::setcolor(2);
        bgi::line(25, 140, 55, 30);  // not the border: filled over
        bgi::setcolor(3);
        // A pocket reached only round the island's right end.
        bgi::line(121, 80, 180, 80);
        bgi::line(180, 80, 180, 120);
        bgi::line(180, 120, 140, 120);
    }

    // Walls of random pixels: many short spans in every direction.
    void maze(unsigned seed) {
        bgi::cleardevice();
        std::mt19937 random(seed);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (random() % 100 < 38) bgi::putpixel(x, y, 1);
    }
};

TEST_P(fill_test, nested_shapes_fill_the_ring_and_spare_the_island) {
    for (unsigned limit : {0u, 2u}) {
        SCOPED_TRACE(limit ? "stack of 2 spans" : "full stack");
        bgi::detail::set_fill_stack_limit(limit);
        nested_shapes();
        int border = 3 & ((1 << c.bits) - 1);
        check_fill(30, 30, border, bgi::solid_fill, c.bits == 1 ? 1 : 2);
        EXPECT_EQ(pixel(90, 80), 0) << "the island was filled";
    }
}

TEST_P(fill_test, random_walls_are_filled_exactly_as_a_plain_flood) {
    for (unsigned limit : {0u, 5u}) {
        SCOPED_TRACE(limit ? "stack of 5 spans" : "full stack");
        bgi::detail::set_fill_stack_limit(limit);
        maze(limit + 1);
        bgi::putpixel(100, 100, 0);
        check_fill(100, 100, 1, bgi::solid_fill, c.bits == 1 ? 1 : 2);
    }
}

TEST_P(fill_test, the_whole_screen_fills_without_running_out) {
    const std::pair<int, int> seeds[] = {{c.width / 2, c.height / 2}, {c.width - 1, c.height - 1}};
    for (unsigned limit : {0u, 1u})
        for (auto [x, y] : seeds) {
            SCOPED_TRACE(::testing::Message() << "limit " << limit << " seed " << x << "," << y);
            bgi::detail::set_fill_stack_limit(limit);
            bgi::cleardevice();
            bgi::setfillstyle(bgi::solid_fill, 1);
            bgi::floodfill(x, y, c.bits == 1 ? 1 : 3);
            picture p = screen();
            EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), 1),
                      static_cast<long>(c.width) * c.height);
        }
}

TEST_P(fill_test, hatch_is_aligned_to_the_screen_and_may_paint_the_border_colour) {
    // The drawing program's Hercules fill: hatch in colour 1 up to a border of 1.
    bgi::setcolor(1);
    bgi::rectangle(13, 9, 131, 77);
    bgi::setviewport(5, 3, c.width - 1, c.height - 1, 1);
    picture before = screen();
    bgi::setfillstyle(bgi::hatch_fill, 1);
    bgi::floodfill(50, 50, 1);
    EXPECT_EQ(screen(), reference_fill(before, 55, 53, 1, bgi::hatch_fill, 1, 5, 3, c.width - 1,
                                       c.height - 1));

    // A whole screen of hatch: rows of 0xFF then three of 0x88 on Hercules.
    if (c.bits == 1) {
        bgi::setviewport(0, 0, c.width - 1, c.height - 1, 1);
        bgi::cleardevice();
        bgi::floodfill(3, 3, 1);
        for (int y : {0, 1, 2, 3, 4, 5, 346, 347})
            for (int x : {0, 8, 88 * 8}) EXPECT_EQ(pc::peek(byte_address(x, y)), hatch_rows[y & 3]);
    }
}

TEST_P(fill_test, fill_stops_at_the_viewport_and_at_its_border) {
    bgi::setviewport(30, 20, 90, 60, 1);
    picture before = screen();
    bgi::setfillstyle(bgi::solid_fill, 1);
    bgi::floodfill(10, 10, 3);
    EXPECT_EQ(screen(), reference_fill(before, 40, 30, 3 & ((1 << c.bits) - 1), bgi::solid_fill, 1,
                                       30, 20, 90, 60));
    picture filled = screen();
    bgi::floodfill(-1, 10, 3);  // outside the viewport: nothing
    bgi::floodfill(10, 10, 1);  // on the border colour: nothing
    EXPECT_EQ(screen(), filled);
}

INSTANTIATE_TEST_SUITE_P(cards, fill_test, ::testing::Values(cga_card, herc_card), card_name);

}  // namespace
}  // namespace bgi_test
