// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, thick lines, clipping, rectangles in XOR, pixels, text and clearing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "pc/fonts/fonts.h"
#include "screen.h"

namespace bgi_test {
namespace {

using point = std::pair<int, int>;

// Draws through the bgi calls on a simulated card, reads the whole screen back and compares it
// with pixels worked out independently or with an earlier snapshot. Shape tests start from a blank
// screen and compare sets of lit points, while the XOR and clearing tests start from scribble()
// and compare colours pixel by pixel. Drawing state such as colour, line width, write mode and
// viewport carries over between calls, so each test sets what it needs before it draws. The suite
// at the end runs every test on both a CGA and a Hercules card.
class draw_test : public card_test {
  protected:
    // Collects every pixel that is not 0, whatever its colour, in absolute screen coordinates even
    // while a viewport is set. As a set it ignores drawing order, and its size is the number of
    // distinct pixels.
    std::set<point> lit() const {
        std::set<point> out;
        picture p = screen();
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y)) out.insert({x, y});
        return out;
    }
    // Gives a colour that is not 0 at the card's depth. The 2 used on CGA is binary 10, which
    // would have no bit left on a one-bit card.
    int colour() const { return c.bits == 1 ? 1 : 2; }
};

TEST_P(draw_test, lines_of_every_octant_hold_both_ends_and_follow_the_ideal_line) {
    const int cx = 150, cy = 100;
    // The eight octants come first, then the axes, two diagonals, a single step, a line of no
    // length and one more slope.
    const point ends[] = {{40, 13},  {13, 40},  {-13, 40}, {-40, 13}, {-40, -13}, {-13, -40},
                          {13, -40}, {40, -13}, {40, 0},   {0, 40},   {-40, 0},   {0, -40},
                          {37, 37},  {-37, 37}, {1, 0},    {0, 0},    {41, 20}};
    bgi::setcolor(colour());
    for (auto [dx, dy] : ends) {
        SCOPED_TRACE(::testing::Message() << "to " << dx << "," << dy);
        bgi::cleardevice();
        bgi::line(cx, cy, cx + dx, cy + dy);
        std::set<point> forward = lit();
        EXPECT_TRUE(forward.count({cx, cy}));
        EXPECT_TRUE(forward.count({cx + dx, cy + dy}));
        int major = std::max(std::abs(dx), std::abs(dy));
        // One pixel for each step plus the starting one: (41, 20) gives 42 pixels, and (0, 0)
        // gives a single one.
        EXPECT_EQ(static_cast<int>(forward.size()), major + 1);
        for (auto [x, y] : forward) {
            EXPECT_EQ(pixel(x, y), colour());
            // One pixel per step of the major axis, within half a pixel of the line.
            if (std::abs(dx) >= std::abs(dy)) {
                // The line of no length also takes this branch, so dx is tested before the
                // division. In the other branch dy cannot be 0, being larger than dx in size.
                double ideal = cy + (dx ? double(dy) * (x - cx) / dx : 0);
                // Exact ties are allowed either way: for (40, 13) the ideal line is at 6.5 after
                // 20 steps, so 6 and 7 both pass.
                EXPECT_LE(std::fabs(y - ideal), 0.5 + 1e-9) << x << "," << y;
            } else {
                double ideal = cx + double(dx) * (y - cy) / dy;
                EXPECT_LE(std::fabs(x - ideal), 0.5 + 1e-9) << x << "," << y;
            }
        }
        bgi::cleardevice();
        bgi::line(cx + dx, cy + dy, cx, cy);
        // Ties must also round to the same side from both ends, or a line drawn back over itself
        // in XOR would leave pixels behind.
        EXPECT_EQ(lit(), forward) << "the reversed line differs";
    }
}

TEST_P(draw_test, thick_lines_are_three_pixels_across_the_minor_axis) {
    bgi::setcolor(colour());
    bgi::setlinestyle(bgi::solid_line, 0, bgi::thick_width);
    bgi::line(10, 50, 60, 50);
    std::set<point> expected;
    // The extra width goes only across the line: rows 49 to 51 are lit, but the ends stay at x 10
    // and 60.
    for (int x = 10; x <= 60; ++x)
        for (int y = 49; y <= 51; ++y) expected.insert({x, y});
    EXPECT_EQ(lit(), expected);

    bgi::cleardevice();
    bgi::line(30, 10, 41, 90);  // steep: spread along x
    std::set<point> pixels = lit();
    // Rows 10 to 90 are 81 steps of the major axis, each three pixels wide, 243 in all.
    EXPECT_EQ(pixels.size(), 81u * 3);
    for (int y = 10; y <= 90; ++y) {
        std::vector<int> xs;
        for (auto [x, yy] : pixels)
            if (yy == y) xs.push_back(x);
        ASSERT_EQ(xs.size(), 3u) << y;
        // The set is ordered by x first, so xs is ascending, and three distinct values with a span
        // of 2 must be neighbours.
        EXPECT_EQ(xs[2] - xs[0], 2) << y;
    }

    // In XOR every pixel of the thick line changes once: twice is nothing.
    scribble(7);
    picture before = screen();
    bgi::setwritemode(bgi::xor_put);
    for (int i = 0; i < 2; ++i) {
        bgi::line(5, 5, 150, 77);
        bgi::line(200, 190, 190, 3);
    }
    EXPECT_EQ(screen(), before);
    bgi::setlinestyle(bgi::solid_line, 0, bgi::norm_width);
    // Read before the next call, so that the error below can only come from the width of 2.
    EXPECT_EQ(bgi::graphresult(), bgi::gr_ok);
    bgi::setlinestyle(bgi::solid_line, 0, 2);
    EXPECT_EQ(bgi::graphresult(), bgi::gr_error);
}

TEST_P(draw_test, clipping_keeps_exactly_the_pixels_inside_the_viewport) {
    const int vx1 = 40, vy1 = 30, vx2 = 120, vy2 = 90;
    struct seg {
        int x1, y1, x2, y2;
    };
    const seg lines[] = {
        {-50, -20, 60, 40},   // in from the top left
        {10, 50, 300, 57},    // through both side edges
        {70, -500, 75, 500},  // through top and bottom, far off screen
        {-10, -10, -1, 80},   // wholly left
        {0, 0, 80, 0},        // along the top edge
        {80, 60, 200, 200},   // out at the bottom right
    };
    bgi::setcolor(colour());
    for (int thickness : {bgi::norm_width, bgi::thick_width}) {
        bgi::setlinestyle(bgi::solid_line, 0, thickness);
        for (const seg& s : lines) {
            SCOPED_TRACE(::testing::Message() << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2
                                              << " thickness " << thickness);
            // A viewport over the whole screen makes coordinates absolute, so this line shows what
            // the segment looks like uncut.
            bgi::setviewport(0, 0, c.width - 1, c.height - 1, 1);
            bgi::cleardevice();
            bgi::line(vx1 + s.x1, vy1 + s.y1, vx1 + s.x2, vy1 + s.y2);
            std::set<point> whole = lit(), inside;
            // Filtering the uncut line gives the expected result, so a clipper that moved an end
            // point and changed the rounding along the way would fail. The thick line along the
            // top edge covers rows 29 to 31 uncut, and only 30 and 31 may remain.
            for (auto [x, y] : whole)
                if (x >= vx1 && x <= vx2 && y >= vy1 && y <= vy2) inside.insert({x, y});

            bgi::cleardevice();
            bgi::setviewport(vx1, vy1, vx2, vy2, 1);
            bgi::line(s.x1, s.y1, s.x2, s.y2);
            EXPECT_EQ(lit(), inside);

            bgi::cleardevice();
            // With the last argument 0 the viewport still moves the origin but no longer cuts the
            // line.
            bgi::setviewport(vx1, vy1, vx2, vy2, 0);
            bgi::line(s.x1, s.y1, s.x2, s.y2);
            EXPECT_EQ(lit(), whole) << "clipping off draws beyond the viewport";
        }
    }
    bgi::setviewport(vx1, vy1, vx2, vy2, 1);
    bgi::cleardevice();
    bgi::putpixel(-1, 0, colour());
    // The viewport includes its right edge, so it is 81 pixels wide and x 81 is the first column
    // outside.
    bgi::putpixel(vx2 - vx1 + 1, 0, colour());
    bgi::putpixel(0, 0, colour());
    EXPECT_EQ(lit(), (std::set<point>{{vx1, vy1}}));
    EXPECT_EQ(bgi::getpixel(0, 0), colour());
    // Viewport x -41 is screen x -1, which reads as 0.
    EXPECT_EQ(bgi::getpixel(-vx1 - 1, 0), 0) << "off the screen";
}

TEST_P(draw_test, xor_rectangles_change_each_frame_pixel_once) {
    struct box {
        int x1, y1, x2, y2;
    };
    const box boxes[] = {{10, 10, 50, 30}, {60, 20, 60, 20}, {5, 40, 25, 40}, {5, 50, 25, 51},
                         {70, 70, 72, 72}, {90, 80, 80, 60}, {-5, -5, 30, 8}};
    bgi::setcolor(3);
    bgi::setwritemode(bgi::xor_put);
    for (int thickness : {bgi::norm_width, bgi::thick_width}) {
        bgi::setlinestyle(bgi::solid_line, 0, thickness);
        int d = thickness == bgi::thick_width ? 1 : 0;
        for (const box& b : boxes) {
            SCOPED_TRACE(::testing::Message() << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2
                                              << " thickness " << thickness);
            // The seed can be negative for the last box, and the cast wraps it to a valid unsigned
            // value.
            scribble(static_cast<unsigned>(b.x1 * 31 + b.y2 + thickness));
            picture before = screen();
            bgi::rectangle(b.x1, b.y1, b.x2, b.y2);
            picture once = screen();
            int left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
            int top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
            // Colour 3 is cut to the card's depth: it flips both bits of a CGA pixel and the
            // single bit on Hercules.
            int xor_value = 3 & ((1 << c.bits) - 1);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    bool outer = x >= left - d && x <= right + d && y >= top - d && y <= bottom + d;
                    // The frame is outer without inner. For the box 70 to 72 a thin frame leaves
                    // only (71, 71) alone, while a thick one has no inner part and flips all 25
                    // pixels. A box one row high has no inner part either, and drawing its top and
                    // bottom separately would flip that row back.
                    bool inner = x > left + d && x < right - d && y > top + d && y < bottom - d;
                    int expected = before.at(x, y) ^ (outer && !inner ? xor_value : 0);
                    ASSERT_EQ(once.at(x, y), expected) << x << "," << y;
                }
            bgi::rectangle(b.x1, b.y1, b.x2, b.y2);
            EXPECT_EQ(screen(), before);
        }
    }
}

TEST_P(draw_test, polyline_joins_its_points_in_the_drawing_colour) {
    const int points[] = {10, 10, 50, 10, 50, 40, 10, 40};
    bgi::setcolor(colour());
    // The count is of points, not of ints, and the outline is not closed: column 10 stays dark
    // between its two corners.
    bgi::drawpoly(4, points);
    std::set<point> expected;
    for (int x = 10; x <= 50; ++x) expected.insert({x, 10}), expected.insert({x, 40});
    for (int y = 10; y <= 40; ++y) expected.insert({50, y});
    EXPECT_EQ(lit(), expected);
    EXPECT_EQ(bgi::getcolor(), colour());
}

TEST_P(draw_test, text_draws_the_glyphs_lit_pixels_and_leaves_out_clipped_characters) {
    scribble(3);
    bgi::setviewport(0, 0, 100, 100, 1);
    // Blanks only the viewport, so the scribble beyond x 100 remains.
    bgi::clearviewport();
    bgi::setcolor(colour());
    bgi::outtextxy(10, 20, "Ab");
    bgi::outtextxy(90, 50, "X");  // would reach x 97: fits
    bgi::outtextxy(95, 60, "Y");  // would reach x 102: left out
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // The font has 8 bytes per character, top row first, with the leftmost pixel in bit 7.
            int a = (rom_font_8x8['A' * 8 + row] >> (7 - col)) & 1;
            int b = (rom_font_8x8['b' * 8 + row] >> (7 - col)) & 1;
            EXPECT_EQ(pixel(10 + col, 20 + row), a ? colour() : 0);
            EXPECT_EQ(pixel(18 + col, 20 + row), b ? colour() : 0);
        }
    int x_pixels = 0, y_pixels = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            x_pixels += pixel(90 + col, 50 + row) != 0;
            // Stops at x 100, since the columns beyond still hold scribble. Not even the part of
            // the Y that would fit may be drawn.
            if (95 + col <= 100) y_pixels += pixel(95 + col, 60 + row) != 0;
        }
    EXPECT_GT(x_pixels, 0);
    EXPECT_EQ(y_pixels, 0);
}

TEST_P(draw_test, clearing_fills_the_viewport_or_the_screen_with_the_background) {
    scribble(11);
    picture before = screen();
    // Neither 13 nor 70 falls on a byte edge on either card, so the pixels sharing those bytes
    // must survive the clearing.
    bgi::setviewport(13, 7, 70, 33, 0);
    bgi::clearviewport();
    picture after = screen();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            bool inside = x >= 13 && x <= 70 && y >= 7 && y <= 33;
            ASSERT_EQ(after.at(x, y), inside ? 0 : before.at(x, y)) << x << "," << y;
        }
    // The last valid column is c.width - 1, so this right edge is one too far. The next call has
    // its left edge past its right.
    bgi::setviewport(0, 0, c.width, 0, 1);
    EXPECT_EQ(bgi::graphresult(), bgi::gr_error) << "a viewport past the screen";
    bgi::setviewport(10, 0, 9, 5, 1);
    EXPECT_EQ(bgi::graphresult(), bgi::gr_error);
    bgi::cleardevice();
    // cleardevice blanks the whole screen, including what lay outside the viewport cleared above.
    EXPECT_TRUE(lit().empty());
}

INSTANTIATE_TEST_SUITE_P(cards, draw_test, ::testing::Values(cga_card, herc_card), card_name);

}  // namespace
}  // namespace bgi_test
