// SPDX-License-Identifier: GPL-3.0-or-later
// Clipping, rectangles and the span fills.
#include "lib/shapes.h"

#include <array>
#include <string>
#include <vector>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/video.h"
#include "lib_fixture.h"

namespace {

// Runs without a machine: lib::state points at a local library_state for the length of the test.
// The ends go in by reference, so each case checks two things, the verdict and the coordinates
// left behind, since a rejected line may still have been moved.
TEST(clip_line, cases) {
    lib::library_state state;
    lib::state = &state;
    struct {
        // Both arrays hold x1, y1, x2, y2. In the truncation case the line from (-1, 10) to (2, 0)
        // meets x = 0 at 10 + (-10 * 1) / 3 = 10 - 3 = 7; rounding down would give 6.
        int16_t in[4];
        int16_t out[4];
        const char* what;
    } cases[] = {
        {{-10, 5, 10, 5}, {0, 5, 10, 5}, "left end moved"},
        {{10, 5, -10, 5}, {10, 5, 0, 5}, "ends keep their order"},
        {{-20, 5, -10, 5}, {-20, 5, -10, 5}, "wholly left: unchanged"},
        {{5, 5, 100, 100}, {5, 5, 100, 100}, "inside"},
        {{-10, -10, 10, 10}, {0, 0, 10, 10}, "through a corner"},
        {{-10, 100, 330, 100}, {0, 100, 319, 100}, "both ends"},
        {{50, -20, 50, 250}, {50, 0, 50, 199}, "vertical"},
        {{-1, 10, 2, 0}, {0, 7, 2, 0}, "division truncates toward zero"},
        {{-10, 10, 10, -30}, {0, -10, 10, -30}, "rejected after one move: written back"},
    };
    // Matched to the cases by index, so a new case needs its entry at the same place here. The
    // last case is rejected late: moving its left end to x = 0 gives y = 10 - 40 * 10 / 20 = -10,
    // and then both ends lie above the rectangle.
    const bool accepted[] = {true, true, false, true, true, true, true, true, false};
    lib::set_clip_rectangle(0, 0, 319, 199);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        int16_t x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        EXPECT_EQ(lib::clip_line(x1, y1, x2, y2), accepted[i]) << c.what;
        // Comparing whole arrays shows all four coordinates when one of them is wrong.
        EXPECT_EQ((std::array<int16_t, 4>{x1, y1, x2, y2}),
                  (std::array<int16_t, 4>{c.out[0], c.out[1], c.out[2], c.out[3]}))
            << c.what;
    }
    // The state is a local of this test; the global pointer must not outlive it.
    lib::state = nullptr;
}

// An EGA screen in its graphics mode with the clip rectangle opened to the full 320x200. Tests
// that need a narrower rectangle set their own after this.
class shapes : public lib_test {
  protected:
    void SetUp() override {
        // The machine has to exist before a mode can be set on it.
        make_machine(pc::adapter_kind::ega);
        start_mode(lib::mode_ega);
        lib::set_clip_rectangle(0, 0, 319, 199);
    }
    // Counts over the whole screen, so a pixel painted anywhere it should not be shows up in the
    // total as well.
    int count(const pc::screen_image& image, int colour) {
        int n = 0;
        for (uint8_t p : image.pixels) n += p == colour;
        return n;
    }
};

TEST_F(shapes, rectangles_drawn_twice_with_xor_vanish) {
    // Rows of colours 3 to 7 give the XOR something to restore. Colour 15 flips all four bits, 3
    // becoming 12 for example, so every pixel the outline touches differs from before.
    for (int16_t y = 0; y < 200; ++y) lib::ega_line(0, y, 319, y, int16_t(y % 5 + 3), lib::ega_replace);
    const pc::screen_image before = screen();
    const int16_t rectangles[][4] = {{10, 10, 100, 80}, {200, 50, 203, 52}, {250, 150, 319, 199}};
    for (const auto& r : rectangles) {
        lib::ega_rectangle(r[0], r[1], r[2], r[3], 15, lib::ega_xor);
        int changed = 0;
        const pc::screen_image once = screen();
        for (size_t i = 0; i < once.pixels.size(); ++i)
            changed += once.pixels[i] != before.pixels[i];
        const int w = std::abs(r[2] - r[0]) + 1, h = std::abs(r[3] - r[1]) + 1;
        // Each outline pixel must be drawn exactly once: a corner drawn by both of its sides would
        // be XORed back and go missing from the count. The small rectangle is 4 wide and 3 high,
        // which makes 2 * 4 + 2 * 1 = 10 pixels.
        EXPECT_EQ(changed, 2 * w + 2 * (h - 2));
        lib::ega_rectangle(r[0], r[1], r[2], r[3], 15, lib::ega_xor);
        EXPECT_EQ(before.pixels, screen().pixels);
    }
}

TEST_F(shapes, polyline_is_clipped_to_the_rectangle) {
    lib::set_clip_rectangle(0, 0, 192, 199);
    lib::set_drawing_colour(12);
    // Pairs of x and y: right along row 50, down at x = 300, back along row 60. The right edge of
    // the clip rectangle, x = 192, cuts both long segments.
    const int16_t points[] = {100, 50, 300, 50, 300, 60, 100, 60};
    lib::draw_polyline(4, points);
    const pc::screen_image image = screen();
    EXPECT_EQ(pixel(image, 192, 50), 12);
    EXPECT_EQ(pixel(image, 193, 50), 0);
    EXPECT_EQ(pixel(image, 100, 60), 12);
    // The segment wholly right of the rectangle is rejected and not drawn.
    EXPECT_EQ(pixel(image, 300, 55), 0);
    // Columns 100 to 192 are 93 pixels on each of two rows. The line is not closed: a segment from
    // the last point back to the first would add pixels in column 100.
    EXPECT_EQ(count(image, 12), 2 * 93);
}

// A line wholly left of the rectangle keeps its negative x once rejected: it
// is not drawn, so nothing wraps onto the end of the row above.
TEST_F(shapes, polyline_left_of_the_rectangle_draws_nothing) {
    lib::set_clip_rectangle(0, 0, 192, 199);
    lib::set_drawing_colour(15);
    // The first segment lies wholly left of x = 0 and is rejected; the second enters the rectangle
    // and is cut to start at x = 0.
    const int16_t points[] = {-8, 92, -1, 100, 5, 100};
    lib::draw_polyline(3, points);
    const pc::screen_image image = screen();
    EXPECT_EQ(count(image, 15), 6);  // (0, 100) to (5, 100)
    // Counted along the rows, x = -1 in row 100 is the same place as (319, 99), and x = -8 in row
    // 92 is (312, 91), so a wrapped line would show in this strip.
    for (int y = 90; y <= 100; ++y)
        for (int x = 300; x < 320; ++x) EXPECT_EQ(pixel(image, x, y), 0) << x << ", " << y;
}

TEST_F(shapes, filled_rectangle_covers_its_rows) {
    // Both corners belong to the rectangle: columns 10 to 29 are 20 and rows 20 to 24 are 5, which
    // makes 100 pixels.
    lib::ega_filled_rectangle(10, 20, 29, 24, 6, lib::ega_replace);
    const pc::screen_image image = screen();
    EXPECT_EQ(count(image, 6), 20 * 5);
    EXPECT_EQ(pixel(image, 10, 20), 6);
    EXPECT_EQ(pixel(image, 29, 24), 6);
}

// Walls in colour 1 drawn from rows of text: '#' a wall, '.' open.
void draw_walls(const std::vector<std::string>& rows, int16_t left, int16_t top) {
    // Open cells are not written, so the area must already hold the background the fill is to
    // spread over.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#')
                lib::ega_put_pixel(int16_t(left + c), int16_t(top + r), 1, lib::ega_replace);
}

TEST_F(shapes, fill_reaches_pockets_behind_both_ends_of_a_span) {
    // The fill starts in the left room of the middle row; the pocket on that
    // row is reached only from the row below, past the right end of the
    // span it came from (and, mirrored, past the left end).
    const std::vector<std::string> room = {
        "##############################",
        "#........########.....########",
        "#.........................####",
        "##############################",
    };
    std::vector<std::string> mirrored;
    // Each row reversed, so the pocket lies to the left of the room instead of the right.
    for (const std::string& row : room) mirrored.emplace_back(row.rbegin(), row.rend());
    draw_walls(room, 10, 10);
    draw_walls(mirrored, 100, 10);
    // The seed is column 2 of the room's second row. Columns 1 to 8 are open there, and the pocket
    // at columns 17 to 21 is joined to them only by the row below, open from 1 to 25.
    lib::ega_fill(12, 11, 2);
    // Column 27 of the mirrored room, the mirror image of column 2, in a colour of its own so that
    // the two fills can be told apart.
    lib::ega_fill(100 + 29 - 2, 11, 3);
    const pc::screen_image image = screen();
    for (size_t r = 0; r < room.size(); ++r)
        for (size_t c = 0; c < room[r].size(); ++c) {
            const int expected = room[r][c] == '#' ? 1 : 2;
            ASSERT_EQ(pixel(image, int(10 + c), int(10 + r)), expected) << c << "," << r;
            ASSERT_EQ(pixel(image, int(100 + room[r].size() - 1 - c), int(10 + r)),
                      expected == 2 ? 3 : 1)
                << "mirrored " << c << "," << r;
        }
    // Each room has 8 + 5 + 25 = 38 open cells. A leak out of one room alone would upset this
    // balance.
    EXPECT_EQ(count(image, 2), count(image, 3));
    EXPECT_EQ(count(image, 0) + count(image, 1) + count(image, 2) + count(image, 3), 64000);
}

TEST_F(shapes, fill_of_a_one_pixel_hole_paints_that_pixel_only) {
    lib::ega_filled_rectangle(0, 0, 319, 199, 5, lib::ega_replace);
    // One hole in the open and two in opposite corners of the screen, where the neighbours to look
    // at lie off the screen.
    for (auto [x, y] : {std::pair{100, 100}, std::pair{0, 0}, std::pair{319, 199}}) {
        lib::ega_put_pixel(int16_t(x), int16_t(y), 0, lib::ega_replace);
        lib::ega_fill(int16_t(x), int16_t(y), 9);
        const pc::screen_image image = screen();
        EXPECT_EQ(pixel(image, x, y), 9);
        EXPECT_EQ(count(image, 9), 1);
        // Closes the hole again, so the next round starts from a solid screen and its count of 1
        // holds.
        lib::ega_put_pixel(int16_t(x), int16_t(y), 5, lib::ega_replace);
    }
}

TEST_F(shapes, fill_with_the_colour_under_the_seed_changes_nothing) {
    // The line puts something other than background on the screen, so the comparison is not of two
    // empty images.
    lib::ega_line(0, 100, 319, 100, 4, lib::ega_replace);
    const pc::screen_image before = screen();
    // Seed colour and fill colour are both 0: painted pixels would look the same as unpainted
    // ones, so the fill has nothing to mark its progress by and must leave the screen alone.
    lib::ega_fill(50, 50, 0);
    EXPECT_EQ(before.pixels, screen().pixels);
}

TEST_F(shapes, fill_of_the_whole_screen_and_of_a_long_winding_path) {
    lib::ega_fill(160, 100, 7);
    EXPECT_EQ(count(screen(), 7), 64000);

    // One-pixel corridors joined alternately at the bottom and the top: every
    // span is reached from the one before, a chain of thousands of spans.
    lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace);
    // Walls stand on the odd columns. Those at x = 1, 5, 9 and so on leave row 199 open, those at
    // x = 3, 7, 11 leave row 0 open, so the way runs down one corridor and up the next.
    for (int16_t x = 1; x < 320; x += 2)
        lib::ega_line(x, x % 4 == 1 ? 0 : 1, x, x % 4 == 1 ? 198 : 199, 1, lib::ega_replace);
    lib::ega_fill(0, 0, 6);
    const pc::screen_image image = screen();
    EXPECT_EQ(count(image, 0), 0);
    // Together with the line above: nothing open was missed, and no colour but the fill and the
    // walls is on the screen.
    EXPECT_EQ(count(image, 6) + count(image, 1), 64000);
}

// The same full-screen clip rectangle on a CGA machine, brought up through display_start so that
// the graphics_ calls can be used.
class cga_shapes : public lib_test {
  protected:
    void SetUp() override {
        make_machine(pc::adapter_kind::cga);
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_EQ(lib::display_start(lib::default_display_settings, 0, ""), 1);
        lib::set_clip_rectangle(0, 0, 319, 199);
    }
    void TearDown() override {
        // Undone in the reverse order: the display goes before the base fixture clears up.
        lib::display_shutdown();
        lib_test::TearDown();
    }
};

TEST_F(cga_shapes, fill_spreads_over_the_seed_colour_up_to_the_walls) {
    // The frame and the wall are drawn in the colour set here; the fill takes the one from
    // set_drawing_colour.
    lib::graphics_set_colour(1);
    lib::graphics_rectangle(20, 20, 120, 90);
    lib::graphics_line(70, 20, 70, 60);  // a wall with a way round below it
    lib::set_drawing_colour(2);
    lib::cga_fill(30, 30, 2);
    const pc::screen_image image = screen();
    EXPECT_EQ(pixel(image, 30, 30), 2);
    EXPECT_EQ(pixel(image, 110, 30), 2);  // round the wall
    EXPECT_EQ(pixel(image, 70, 80), 2);
    EXPECT_EQ(pixel(image, 70, 40), 1);
    EXPECT_EQ(pixel(image, 10, 10), 0);  // outside the frame
    // One pixel right of the frame's edge at x = 120.
    EXPECT_EQ(pixel(image, 121, 50), 0);

    // The spans come in the drawing colour, over the seed pixel too.
    lib::cga_fill(5, 5, 3);
    EXPECT_EQ(pixel(screen(), 200, 150), 2);
    EXPECT_EQ(pixel(screen(), 5, 5), 2);
    EXPECT_EQ(pixel(screen(), 30, 30), 2);
}

TEST_F(cga_shapes, fill_of_the_whole_screen) {
    lib::set_drawing_colour(3);
    lib::cga_fill(160, 100, 3);
    int lit = 0;
    for (uint8_t p : screen().pixels) lit += p == 3;
    EXPECT_EQ(lit, 64000);
}

TEST_F(cga_shapes, frame_sits_one_row_higher_and_large_colours_become_zero) {
    lib::graphics_set_background(0);
    // A screen full of colour 3 makes a frame drawn in colour 0 visible.
    for (int16_t y = 0; y < 200; ++y) {
        lib::graphics_set_colour(3);
        lib::graphics_line(0, y, 319, y);
    }
    lib::frame_rectangle(10, 20, 50, 40, 15, 0);
    lib::frame_rectangle(100, 20, 140, 40, 2, 0);
    const pc::screen_image image = screen();
    // The frame asked for at rows 20 to 40 is drawn at 19 to 39, and colour 15, past the four CGA
    // colours, comes out as 0. Rows 20 and 40 therefore still show 3 in the middle of the frame.
    EXPECT_EQ(pixel(image, 30, 19), 0);
    EXPECT_EQ(pixel(image, 30, 39), 0);
    EXPECT_EQ(pixel(image, 10, 30), 0);
    EXPECT_EQ(pixel(image, 30, 20), 3);
    EXPECT_EQ(pixel(image, 30, 40), 3);
    // Colour 2 is within range and is kept; only the shift by one row applies.
    EXPECT_EQ(pixel(image, 120, 19), 2);
    EXPECT_EQ(pixel(image, 140, 38), 2);
}

}  // namespace
