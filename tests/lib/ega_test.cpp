// SPDX-License-Identifier: GPL-3.0-or-later
// EGA primitives on an emulated EGA in mode 0x0D, checked against the shown
// picture and the planes as the card holds them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lib/display.h"
#include "lib/ilbm.h"
#include "lib/mouse.h"
#include "lib/shapes.h"
#include "lib/text.h"
#include "lib/video.h"
#include "lib_fixture.h"

namespace {

// Fixture for the tests below: each one starts on a new machine with a new library state, so no
// picture or register setting carries over from the test before.
class ega : public lib_test {
  protected:
    void SetUp() override {
        // The machine has to come first. It becomes the current one and `lib::state` is pointed at
        // the fixture's state, and `start_mode` needs both.
        make_machine(pc::adapter_kind::ega);
        start_mode(lib::mode_ega);
    }
    // A background of vertical and horizontal bands in several colours, so
    // raster operations have something to combine with.
    void paint_background() {
        // Whole rows are drawn with replace, so a repaint wipes out whatever the screen held.
        // Bands are 7 rows high and the colour wraps after 15: row 20 gets 2, row 112 gets 0
        // again.
        for (int16_t y = 0; y < 200; ++y)
            lib::ega_line(0, y, 319, y, int16_t((y / 7) % 16), lib::ega_replace);
        // XOR lets the band colour show through in the columns. At x 13 the colour is 2, so a band
        // of colour 2 becomes 0 there; the column at x 0 has colour 0 and changes nothing.
        for (int16_t x = 0; x < 320; x += 13) lib::ega_line(x, 0, x, 199, int16_t(x % 11), lib::ega_xor);
    }
    // Both images must have the same size, since the loop runs over the length of `a` and indexes
    // `b` with it.
    int changed_pixels(const pc::screen_image& a, const pc::screen_image& b) {
        int n = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    }
};

// With the registers at their defaults a processor write stores its byte in all
// four planes as it stands: no set/reset, no raster operation, every bit.
void expect_default_registers(const std::string& after) {
    const uint32_t probe = 0x1F00;  // above page 0's 8000 bytes
    // The second value is written over the first, which shows up a raster operation left behind:
    // on 0xA5, writing 0x3C would give 0xBD with OR, 0x99 with XOR and 0x24 with AND.
    for (uint8_t value : {uint8_t(0xA5), uint8_t(0x3C)}) {
        pc::poke(0xA0000 + probe, value);
        // Reading the planes moves the read map select and leaves it at plane 3, so the next
        // routine in the table does not start with plane 0 selected.
        for (int plane = 0; plane < 4; ++plane)
            EXPECT_EQ(ega_plane_byte(plane, probe), value)
                << "after " << after << ", plane " << plane;
    }
}

TEST_F(ega, registers_are_left_at_their_defaults_by_every_routine) {
    // Room for x 16 to 39 and y 20 to 29: a 4-byte header, then 4 planes of 3 bytes in 10 rows.
    // Being static, it can be used by the lambdas without a capture.
    static uint8_t block[4 + 4 * 3 * 10];
    static uint8_t image[lib::ega_image_bytes];
    // The entries run in this order on one machine, and the order matters: a block has to be read
    // before the entry that puts it.
    const std::pair<const char*, std::function<void()>> routines[] = {
        {"horizontal line", [] { lib::ega_line(3, 4, 200, 4, 9, lib::ega_xor); }},
        {"vertical line", [] { lib::ega_line(7, 150, 7, 3, 6, lib::ega_or); }},
        {"x-major line", [] { lib::ega_line(300, 10, 5, 60, 12, lib::ega_and); }},
        {"y-major line", [] { lib::ega_line(5, 190, 40, 2, 3, lib::ega_replace); }},
        {"put pixel", [] { lib::ega_put_pixel(17, 33, 11, lib::ega_xor); }},
        {"get pixel", [] { lib::ega_get_pixel(17, 33); }},
        {"copy page", [] { lib::ega_copy_page(1, 0); }},
        {"get block",
         [] {
             // This read is followed by an explicit reset, so the entry checks the two together.
             // `get_block` further down is called alone and has to leave the defaults itself.
             lib::ega_get_block(16, 20, 39, 29, block);
             lib::reset_ega_registers();
         }},
        {"put block", [] { lib::ega_put_block(64, 40, block, lib::ega_replace); }},
        {"get_block", [] { lib::get_block(16, 20, 39, 29, block); }},
        {"put_block", [] { lib::put_block(64, 40, block, 0); }},
        {"glyph",
         [] {
             // The glyph call takes no colours, so they are set in the library state beforehand.
             // They stay set for the text printed by the next entry.
             lib::state->text_fg = 14;
             lib::state->text_bg = 1;
             lib::draw_glyph_ega('A', 13, 50);
         }},
        {"print_at_cursor",
         [] {
             lib::move_text_cursor(2, 3);
             lib::print_at_cursor("Hi %d", 7);
         }},
        {"show_picture", [] { lib::show_picture(image); }},
        {"rectangle", [] { lib::ega_rectangle(10, 10, 100, 80, 5, lib::ega_xor); }},
        {"filled rectangle", [] { lib::ega_filled_rectangle(10, 10, 100, 80, 5, lib::ega_replace); }},
        {"fill", [] { lib::ega_fill(150, 150, 2); }},
        {"mouse",
         [] {
             // The reset comes first because it finds out whether there is a mouse; without one,
             // show, read and hide do not reach the driver.
             lib::reset_mouse();
             lib::show_pointer();
             lib::read_pointer();
             lib::hide_pointer();
         }},
    };
    for (const auto& [name, routine] : routines) {
        routine();
        expect_default_registers(name);
    }
}

TEST_F(ega, lines_drawn_twice_with_xor_leave_the_screen_as_it_was) {
    paint_background();
    const pc::screen_image before = screen();
    // Both diagonals, flat and steep slopes in both directions, a single point, exact verticals
    // and horizontals, 45 degrees, and two lines that step sideways just once.
    const int16_t lines[][4] = {
        {0, 0, 319, 199},  {319, 0, 0, 199}, {5, 100, 300, 90},    {300, 110, 5, 100},
        {50, 5, 60, 195},  {60, 195, 50, 5}, {100, 100, 100, 100}, {7, 3, 7, 180},
        {3, 9, 250, 9},    {250, 11, 3, 11}, {10, 10, 40, 40},     {40, 10, 10, 40},
        {12, 20, 13, 150}, {0, 50, 319, 51},
    };
    for (const auto& l : lines) {
        // XOR with 15 flips all four bits, so a pixel changes whatever its background colour. One
        // hit twice would turn back and make the count too low.
        lib::ega_line(l[0], l[1], l[2], l[3], 15, lib::ega_xor);
        const pc::screen_image once = screen();
        // The longer axis moves one pixel per step: 0,0 to 319,199 gives 319 steps and 320 pixels,
        // and the single point gives 0 steps and 1 pixel.
        const int major = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        // Every pixel of the line is written exactly once.
        EXPECT_EQ(changed_pixels(before, once), major + 1)
            << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
        lib::ega_line(l[0], l[1], l[2], l[3], 15, lib::ega_xor);
        EXPECT_EQ(changed_pixels(before, screen()), 0);
    }
}

TEST_F(ega, a_line_given_right_to_left_draws_the_same_pixels) {
    // The third line has exact ties: 15 across in 180 down is half a pixel after 6 rows. A tie
    // broken by the drawing direction would give different pixels there.
    const int16_t lines[][4] = {
        {10, 20, 200, 90}, {10, 190, 300, 20}, {30, 10, 45, 190}, {5, 5, 17, 5}};
    for (const auto& l : lines) {
        lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace);
        lib::ega_line(l[0], l[1], l[2], l[3], 9, lib::ega_replace);
        const pc::screen_image forward = screen();
        // Without this second clear, pixels missed by the reversed line would still be lit from
        // the forward one and the images would match anyway.
        lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace);
        lib::ega_line(l[2], l[3], l[0], l[1], 9, lib::ega_replace);
        EXPECT_EQ(forward.pixels, screen().pixels);
    }
}

// On a tie the line could stay or step. From 0,0 to 4,2 the exact y at x 1 is 0.5, and the
// expected pixel is 1,1 rather than 1,0.
TEST_F(ega, steep_and_flat_lines_take_the_diagonal_step_on_ties) {
    struct {
        int16_t x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;
    } cases[] = {
        // x-major, e = 0 at the first pixel and again at the third.
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // y-major, the same line mirrored.
        {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        // Upward, and crossing a byte boundary within one row (x 6..9 at y 1).
        {4, 2, 11, 0, {{4, 2}, {5, 2}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 0}, {11, 0}}},
    };
    lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace);
    for (const auto& c : cases) {
        // The cases share one window of 16 by 8 pixels, the same one that is scanned below, so it
        // is emptied before each.
        lib::ega_filled_rectangle(96, 100, 111, 107, 0, lib::ega_replace);
        // At x 96, a byte boundary: x 8 of the case is the first pixel of a byte.
        lib::ega_line(int16_t(c.x1 + 96), int16_t(c.y1 + 100), int16_t(c.x2 + 96), int16_t(c.y2 + 100),
                 7, lib::ega_replace);
        const pc::screen_image image = screen();
        std::vector<std::pair<int, int>> lit;
        for (int y = 100; y < 108; ++y)
            for (int x = 96; x < 112; ++x)
                if (pixel(image, x, y) == 7) lit.push_back({x - 96, y - 100});
        std::vector<std::pair<int, int>> expected = c.pixels;
        // The scan collects pixels row by row from the top, while the cases list them along the
        // line. The upward case starts at y 2, so it has to be sorted before comparing.
        auto by_row = [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        };
        std::sort(expected.begin(), expected.end(), by_row);
        EXPECT_EQ(lit, expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(ega, horizontal_lines_write_whole_bytes_and_masked_ends) {
    // A row is 40 bytes and the leftmost pixel is the top bit. Pixels 9 to 13 are bits 6 down to 2
    // of byte 1, which is 0x7C; the bytes on either side must stay 0.
    lib::ega_line(9, 10, 13, 10, 15, lib::ega_replace);  // inside one byte
    EXPECT_EQ(ega_plane_byte(0, 10 * 40 + 1), 0x7C);
    EXPECT_EQ(ega_plane_byte(3, 10 * 40 + 0), 0x00);
    EXPECT_EQ(ega_plane_byte(3, 10 * 40 + 2), 0x00);

    // Colour 10 is binary 1010, so planes 1 and 3 are filled across all 40 bytes and plane 0 stays
    // clear.
    lib::ega_line(0, 20, 319, 20, 10, lib::ega_replace);
    for (int b = 0; b < 40; ++b) {
        EXPECT_EQ(ega_plane_byte(1, 20 * 40 + b), 0xFF);
        EXPECT_EQ(ega_plane_byte(3, 20 * 40 + b), 0xFF);
        EXPECT_EQ(ega_plane_byte(0, 20 * 40 + b), 0x00);
    }

    // Pixels 6 and 7 are the low two bits of byte 0, 8 to 15 fill byte 1, and 16 and 17 are the
    // top two bits of byte 2.
    lib::ega_line(6, 30, 17, 30, 1, lib::ega_replace);  // a masked byte at each end
    EXPECT_EQ(ega_plane_byte(0, 30 * 40 + 0), 0x03);
    EXPECT_EQ(ega_plane_byte(0, 30 * 40 + 1), 0xFF);
    EXPECT_EQ(ega_plane_byte(0, 30 * 40 + 2), 0xC0);

    lib::ega_line(100, 40, 100, 40, 4, lib::ega_replace);  // both ends equal: one pixel
    const pc::screen_image image = screen();
    int lit = 0;
    // Colour 4 is used by none of the lines above, so counting it over the whole screen finds just
    // this pixel.
    for (uint8_t p : image.pixels) lit += p == 4;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(pixel(image, 100, 40), 4);
}

TEST_F(ega, pixels_are_set_with_raster_operations_and_read_back) {
    lib::ega_put_pixel(33, 44, 9, lib::ega_replace);
    EXPECT_EQ(lib::ega_get_pixel(33, 44), 9);
    // The operations build on each other: 9 XOR 3 is 10, then 10 OR 6 is 14.
    lib::ega_put_pixel(33, 44, 3, lib::ega_xor);
    EXPECT_EQ(lib::ega_get_pixel(33, 44), 10);
    lib::ega_put_pixel(33, 44, 6, lib::ega_or);
    EXPECT_EQ(lib::ega_get_pixel(33, 44), 14);
    EXPECT_EQ(pixel(screen(), 33, 44), 14);
    // Pixels 32 and 34 share a byte with 33, so a write that was not masked to one bit would show
    // here.
    EXPECT_EQ(lib::ega_get_pixel(32, 44), 0);
    EXPECT_EQ(lib::ega_get_pixel(34, 44), 0);
}

TEST_F(ega, block_sizes_and_row_bytes) {
    EXPECT_EQ(lib::block_size(0, 0, 319, 199), 32822);
    static uint8_t block[4 + 4 * 2 * 5];
    // The header is two little-endian words: bytes per row of one plane, then rows. Pixels 8 to 16
    // spill into a second byte, while 8 to 15 below fit in one.
    lib::ega_get_block(8, 0, 16, 4, block);  // 9 pixels wide
    EXPECT_EQ(block[0] | block[1] << 8, 2);
    EXPECT_EQ(block[2] | block[3] << 8, 5);
    lib::ega_get_block(8, 0, 15, 4, block);
    EXPECT_EQ(block[0] | block[1] << 8, 1);
    // The size may be larger than the block needs but not smaller, or a buffer allocated by it
    // would be overrun.
    EXPECT_GE(lib::block_size(8, 0, 16, 4), 4 + 4 * 2 * 5);
}

TEST_F(ega, a_block_saved_and_put_elsewhere_reproduces_the_area) {
    paint_background();
    static uint8_t block[4 + 4 * 5 * 30];
    lib::get_block(24, 40, 63, 69, block);
    EXPECT_EQ(block[0], 5);
    const pc::screen_image source = screen();
    // The target, x 200 to 239 and y 100 to 129, does not overlap the source. Operation 0 has to
    // overwrite the background there, not mix with it.
    lib::put_block(200, 100, block, 0);
    const pc::screen_image copy = screen();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(pixel(copy, 200 + x, 100 + y), pixel(source, 24 + x, 40 + y))
                << x << "," << y;
}

// A block put with a raster operation combines with what the screen holds,
// on a byte boundary and off one alike.
TEST_F(ega, a_block_put_with_and_or_xor_combines_with_the_screen) {
    static uint8_t block[4 + 4 * 3 * 16];
    // The colour moves by 1 per pixel and 3 per row, so a block put one pixel or one row out of
    // place would not match.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) lib::ega_put_pixel(int16_t(x), int16_t(100 + y), uint8_t((x + 3 * y) & 15), lib::ega_replace);
    lib::get_block(0, 100, 23, 115, block);
    struct {
        int16_t op;
        int (*combine)(int, int);
    } ops[] = {{lib::ega_and, [](int a, int b) { return a & b; }},
               {lib::ega_or, [](int a, int b) { return a | b; }},
               {lib::ega_xor, [](int a, int b) { return a ^ b; }}};
    // At x 64 the 24 pixels fill 3 whole bytes; at 67 they are shifted by 3 bits and spread over
    // 4.
    for (const auto& o : ops)
        for (int16_t x : {int16_t(64), int16_t(67)}) {
            // Each round needs a new background, as the one before left its combined block on the
            // screen. The saved block is in memory and is not affected.
            paint_background();
            const pc::screen_image before = screen();
            lib::put_block(x, 20, block, o.op);
            const pc::screen_image after = screen();
            // For example, at x 64 the pixel with i 3 and y 0 lands on colour 2 and carries 3, so
            // AND gives 2, OR gives 3 and XOR gives 1.
            for (int y = 0; y < 16; ++y)
                for (int i = 0; i < 24; ++i)
                    ASSERT_EQ(pixel(after, x + i, 20 + y),
                              o.combine(pixel(before, x + i, 20 + y), (i + 3 * y) & 15))
                        << "op " << o.op << " at x " << x << ": " << i << "," << y;
        }
}

// A block that reaches past the right end of the rows is cut there: nothing
// of it comes out at the start of the rows below.
TEST_F(ega, a_block_past_the_right_edge_stops_at_the_end_of_each_row) {
    static uint8_t block[4 + 4 * 4 * 10];
    for (int y = 0; y < 10; ++y) lib::ega_line(0, int16_t(150 + y), 31, int16_t(150 + y), 15, lib::ega_replace);
    lib::get_block(0, 150, 31, 159, block);
    // The block is 32 pixels wide, so 8 are cut at x 296 and 10 at x 298, the second case off a
    // byte boundary.
    for (int16_t op : {int16_t(lib::ega_replace), int16_t(lib::ega_xor)})
        for (int16_t x : {int16_t(296), int16_t(298)}) {
            paint_background();
            const pc::screen_image before = screen();
            lib::put_block(x, 20, block, op);
            const pc::screen_image after = screen();
            // The byte after a row's last is the first of the next row, so an overrun from rows 20
            // to 29 would appear in rows 21 to 30, no further right than x 9.
            for (int y = 20; y < 32; ++y)
                for (int i = 0; i < 16; ++i)
                    ASSERT_EQ(pixel(after, i, y), pixel(before, i, y))
                        << "op " << op << " at x " << x << ": " << i << "," << y;
            // The background here is 2, so the solid block gives 15 with replace and 13 with XOR.
            // This keeps a put that draws nothing from passing.
            EXPECT_NE(pixel(after, 319, 20), pixel(before, 319, 20)) << "the block itself is put";
        }
}

TEST_F(ega, a_page_copied_away_and_back_restores_the_screen) {
    paint_background();
    const pc::screen_image before = screen();
    // The page written comes first and the page read second. Page 0 is the one shown, and filling
    // it in between proves that the picture comes back from page 1.
    lib::ega_copy_page(1, 0);
    lib::ega_filled_rectangle(0, 0, 319, 199, 3, lib::ega_replace);
    lib::ega_copy_page(0, 1);
    EXPECT_EQ(before.pixels, screen().pixels);
}

}  // namespace
