// SPDX-License-Identifier: GPL-3.0-or-later
// The painting operations on a picture of paint numbers: the fill, shapes at
// and past the edges, dabs and stamps.
#include "inkpot/picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace inkpot;

struct picture_grid {
    std::vector<uint8_t> cells = std::vector<uint8_t>(size_t(picture_bytes), paper);
    uint8_t* data() { return cells.data(); }
    uint8_t at(int x, int y) const { return cells[size_t(y * picture_width + x)]; }
    long count(uint8_t paint) const { return std::count(cells.begin(), cells.end(), paint); }
};

TEST(picture, a_fill_of_the_white_page_paints_all_of_it) {
    picture_grid p;
    area changed;
    EXPECT_TRUE(fill_area(p.data(), 100, 100, 4, changed));
    EXPECT_EQ(p.count(4), picture_bytes);
    EXPECT_EQ(changed.x1, 0);
    EXPECT_EQ(changed.y1, 0);
    EXPECT_EQ(changed.x2, picture_width - 1);
    EXPECT_EQ(changed.y2, picture_height - 1);
    // The same paint again changes nothing.
    area none;
    EXPECT_FALSE(fill_area(p.data(), 5, 5, 4, none));
    EXPECT_TRUE(is_empty(none));
    EXPECT_FALSE(fill_area(p.data(), -1, 5, 1, none));
}

TEST(picture, a_fill_stays_inside_an_outline_and_goes_round_corners) {
    picture_grid p;
    area a;
    draw_box(p.data(), 10, 10, 60, 40, false, 1, a);
    // A wall inside with a gap at the bottom: the fill must go round it.
    draw_line(p.data(), 30, 10, 30, 38, 1, a);
    area changed;
    fill_area(p.data(), 20, 20, 8, changed);
    EXPECT_EQ(p.at(20, 20), 8);
    EXPECT_EQ(p.at(50, 20), 8) << "round the wall through the gap";
    EXPECT_EQ(p.at(5, 5), paper) << "outside the box";
    EXPECT_EQ(p.at(10, 10), 1);
    EXPECT_EQ(p.count(8), 49L * 29 - 28);
    EXPECT_EQ(changed.x1, 11);
    EXPECT_EQ(changed.x2, 59);
}

TEST(picture, a_fill_of_a_maze_with_more_branches_than_its_stack_still_fills_it_all) {
    // Every odd row is a dark dot at every odd column: each white row touches
    // 140 runs above and 140 below, far more seeds than the stack holds.
    picture_grid p;
    for (int y = 1; y < picture_height; y += 2)
        for (int x = 1; x < picture_width; x += 2) p.cells[size_t(y * picture_width + x)] = 1;
    const long white = p.count(paper);
    area changed;
    fill_area(p.data(), 0, 0, 5, changed);
    EXPECT_EQ(p.count(5), white);
    EXPECT_EQ(p.count(paper), 0);
}

TEST(picture, shapes_past_the_edges_are_clipped) {
    picture_grid p;
    area a;
    draw_box(p.data(), -20, -20, 400, 300, true, 3, a);
    EXPECT_EQ(p.count(3), picture_bytes);
    EXPECT_EQ(a.x1, 0);
    EXPECT_EQ(a.x2, picture_width - 1);
    picture_grid q;
    area b;
    draw_ring(q.data(), 0, 0, 30, 20, false, 2, b);
    dab_line(q.data(), -10, 100, 300, 100, 8, false, 2, b);
    put_stamp(q.data(), std::vector<uint8_t>(size_t(sheet_width) * sheet_height, 3).data(), 0,
              picture_width - 1, picture_height - 1, b);
    EXPECT_EQ(q.at(30, 0), 2);
    EXPECT_EQ(q.at(0, 20), 2);
    EXPECT_EQ(q.at(279, 100), 2);
    EXPECT_EQ(q.at(279, 183), 2) << "the stamp's corner on the picture";
    EXPECT_EQ(b.x2, picture_width - 1);
    EXPECT_EQ(b.y2, picture_height - 1);
}

TEST(picture, outlines_are_one_pixel_and_filled_shapes_solid) {
    picture_grid p;
    area a;
    draw_ring(p.data(), 100, 100, 10, 6, false, 1, a);
    EXPECT_EQ(p.at(110, 100), 1);
    EXPECT_EQ(p.at(90, 100), 1);
    EXPECT_EQ(p.at(100, 94), 1);
    EXPECT_EQ(p.at(100, 106), 1);
    EXPECT_EQ(p.at(100, 100), paper);
    EXPECT_EQ(p.at(109, 100), paper);
    draw_ring(p.data(), 200, 100, 10, 6, true, 1, a);
    EXPECT_EQ(p.at(200, 100), 1);
    EXPECT_EQ(p.at(209, 100), 1);
    EXPECT_EQ(p.at(211, 100), paper);
    // A ring dragged to no size is a dot; a box of one row a line.
    draw_ring(p.data(), 50, 150, 0, 0, false, 6, a);
    EXPECT_EQ(p.at(50, 150), 6);
    draw_box(p.data(), 10, 170, 20, 170, false, 6, a);
    EXPECT_EQ(p.at(15, 170), 6);
    draw_box(p.data(), 10, 175, 20, 180, false, 7, a);
    EXPECT_EQ(p.at(15, 177), paper);
    EXPECT_EQ(p.at(20, 177), 7);
}

TEST(picture, dabs_have_their_size_and_stamps_leave_their_clear_pixels) {
    picture_grid p;
    area a;
    for (int size : {2, 4, 8}) {
        picture_grid q;
        area b;
        put_dab(q.data(), 50, 50, size, false, 1, b);
        EXPECT_EQ(b.x2 - b.x1 + 1, size);
        EXPECT_EQ(q.at(50, 50), 1);
        EXPECT_EQ(q.at(50 - size / 2, 50), 1);
        EXPECT_EQ(q.at(50 + size / 2, 50), paper);
    }
    put_dab(p.data(), 50, 50, 8, true, 9, a);
    EXPECT_EQ(p.count(9), 64);

    std::vector<uint8_t> sheet(size_t(sheet_width) * sheet_height, 0);
    sheet[size_t(0 * sheet_width + 3 * sheet_cell + 5)] = 1 + 12;  // stamp 3, pixel (5, 0)
    picture_grid s;
    s.cells[size_t(88 * picture_width + 93)] = 4;
    put_stamp(s.data(), sheet.data(), 3, 100, 100, a);
    EXPECT_EQ(s.at(93, 88), 12);
    EXPECT_EQ(s.count(paper), picture_bytes - 1);
}

}  // namespace
