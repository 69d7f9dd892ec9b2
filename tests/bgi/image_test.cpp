// SPDX-License-Identifier: GPL-3.0-or-later
// Image size, the image layout, and get/put round trips with each operation.
#include "screen.h"

namespace bgi_test {
namespace {

// Copies screen areas into memory with getimage, puts them back with putimage and checks both the
// pixels and the stored bytes. The tests take their images through get(), which sizes the buffer
// with imagesize and watches for writes past its end. Expected pixels come from a snapshot of the
// scribbled screen taken before the put, so that snapshot has to come first. Most tests run on
// both cards, while a small separate fixture pins down the bit order on CGA alone.
class image_test : public card_test {
  protected:
    std::vector<uint8_t> get(int x1, int y1, int x2, int y2) {
        unsigned size = bgi::imagesize(x1, y1, x2, y2);
        // 0xFFFF is the answer for an image too large to measure, not a usable size.
        EXPECT_LT(size, 0xFFFFu);
        std::vector<uint8_t> image(size + 16, 0xEE);  // the tail shows any overrun
        bgi::getimage(x1, y1, x2, y2, image.data());
        for (size_t i = size; i < image.size(); ++i)
            EXPECT_EQ(image[i], 0xEE) << "overrun at " << i;
        // Drops the guard bytes, so callers can compare image.size() with the exact size.
        image.resize(size);
        return image;
    }
};

TEST_P(image_test, put_combines_each_pixel_with_each_operation) {
    const int mask = (1 << c.bits) - 1;
    auto apply = [&](int op, int screen_value, int image_value) {
        switch (op) {
            case bgi::xor_put: return screen_value ^ image_value;
            case bgi::or_put: return screen_value | image_value;
            case bgi::and_put: return screen_value & image_value;
            // The complement also sets the bits above the pixel's depth, so it is masked: on CGA,
            // 1 becomes 2.
            case bgi::not_put: return ~image_value & mask;
            default: return image_value;
        }
    };
    // Source and target at odd pixel positions, so rows are shifted both ways.
    const int sx = 13, sy = 7, w = 37, h = 21;
    for (int op : {bgi::copy_put, bgi::xor_put, bgi::or_put, bgi::and_put, bgi::not_put}) {
        // 101 starts inside a byte, 96 on a byte edge, and c.width - 20 leaves room for only 20 of
        // the 37 columns, so the rest must be cut at the screen edge.
        for (int tx : {101, 96, c.width - 20}) {
            SCOPED_TRACE(::testing::Message() << "operation " << op << " at x " << tx);
            scribble(static_cast<unsigned>(op * 7 + tx));
            picture before = screen();
            std::vector<uint8_t> image = get(sx, sy, sx + w - 1, sy + h - 1);
            const int ty = 150;
            bgi::putimage(tx, ty, image.data(), op);
            picture after = screen();
            // Looks 2 rows and 3 columns past the image, where a wrong edge mask would spoil
            // neighbours in the same byte.
            for (int y = ty - 2; y < ty + h + 2; ++y)
                for (int x = tx - 3; x < std::min(tx + w + 3, c.width); ++x) {
                    bool inside = x >= tx && x < tx + w && y >= ty && y < ty + h;
                    // A target pixel maps back to the source by its offset in the image: with tx
                    // 101, x 105 takes its value from x 17.
                    int expected =
                        inside ? apply(op, before.at(x, y), before.at(sx + x - tx, sy + y - ty))
                               : before.at(x, y);
                    ASSERT_EQ(after.at(x, y), expected) << x << "," << y;
                }
        }
    }
}

TEST_P(image_test, an_image_put_back_where_it_was_taken_restores_the_area) {
    scribble(5);
    picture original = screen();
    std::vector<uint8_t> whole = get(0, 0, c.width - 1, c.height - 1);
    // On a 720 by 348 screen this is 90 * 348 + 6 = 31326 bytes.
    EXPECT_EQ(whole.size(), static_cast<size_t>(c.width * c.bits / 8 * c.height + 6));
    // Changes the screen first, so a putimage that did nothing would fail.
    scribble(6);
    bgi::putimage(0, 0, whole.data(), bgi::copy_put);
    EXPECT_EQ(screen(), original);

    // Relative to the viewport, and cut at its edge when clipping is on.
    bgi::setviewport(50, 40, 99, 79, 1);
    std::vector<uint8_t> piece = get(0, 0, 29, 19);
    // The viewport starts at (50, 40), so the image goes to (90, 70) and is cut after (99, 79).
    bgi::putimage(40, 30, piece.data(), bgi::xor_put);  // only 10 x 10 of it lands
    picture after = screen();
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 160; ++x) {
            bool lands = x >= 90 && x <= 99 && y >= 70 && y <= 79;
            // The piece came from (50, 40) and lands at (90, 70), hence the shift of 40 and 30.
            int expected =
                lands ? original.at(x, y) ^ original.at(x - 40, y - 30) : original.at(x, y);
            ASSERT_EQ(after.at(x, y), expected) << x << "," << y;
        }
}

TEST_P(image_test, image_layout_is_header_rows_of_screen_bits_and_two_more_bytes) {
    scribble(9);
    // 20 pixels wide, 3 rows, from a byte boundary and from an odd pixel.
    for (int x1 : {8 * 4, 8 * 4 + 3}) {
        SCOPED_TRACE(x1);
        std::vector<uint8_t> image = get(x1, 4, x1 + 19, 6);
        // Each row is rounded up to whole bytes: 20 pixels take 5 bytes on CGA and 3 on Hercules.
        size_t row_bytes = static_cast<size_t>((20 * c.bits + 7) / 8);
        ASSERT_EQ(image.size(), 4 + row_bytes * 3 + 2);
        // The header is two words, low byte first, holding width - 1 and height - 1.
        EXPECT_EQ(image[0], 19);
        EXPECT_EQ(image[1], 0);
        EXPECT_EQ(image[2], 2);
        EXPECT_EQ(image[3], 0);
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < static_cast<int>(row_bytes) * 8 / c.bits; ++i) {
                const uint8_t* bytes = &image[4 + row_bytes * static_cast<size_t>(row)];
                int bit = i * c.bits;
                // Pixels run from the high bits down: CGA pixel 5 starts at bit 10, so it is in
                // byte 1, shifted right by 4.
                int value = (bytes[bit / 8] >> (8 - c.bits - bit % 8)) & ((1 << c.bits) - 1);
                // A Hercules row has room for 24 pixels, and the 4 beyond the image must be 0.
                ASSERT_EQ(value, i < 20 ? pixel(x1 + i, 4 + row) : 0) << row << " " << i;
            }
        EXPECT_EQ(image[image.size() - 2], 0);
        EXPECT_EQ(image[image.size() - 1], 0);
        if (x1 % 8 == 0 && c.bits == 1) {
            // Whole screen bytes as they stand, as the maths game reads them.
            EXPECT_EQ(image[4], pc::peek(byte_address(x1, 4)));
            EXPECT_EQ(image[5], pc::peek(byte_address(x1 + 8, 4)));
            // The last 4 of the 20 pixels fill the high half of this byte, and the screen's next 4
            // are masked away.
            EXPECT_EQ(image[6], pc::peek(byte_address(x1 + 16, 4)) & 0xF0);
        }
    }
}

TEST_P(image_test, image_size_counts_whole_bytes_and_stops_below_64_kb) {
    const int per_byte = 8 / c.bits;
    struct row {
        int x1, y1, x2, y2;
        long expected;
    };
    // Rows of 3 bytes: 3 * 21842 + 6 = 65532 fits, one row more does not.
    const int w3 = 3 * per_byte;
    // Corners may come in either order. With 21843 rows the size would be 65529 + 6 = 65535, which
    // is the too-large value itself, so 65532 is the largest that fits with 3-byte rows.
    const row rows[] = {
        {0, 0, c.width - 1, c.height - 1, static_cast<long>(c.width / per_byte) * c.height + 6},
        {5, 5, 5, 5, 7},
        {c.width - 1, c.height - 1, 0, 0, static_cast<long>(c.width / per_byte) * c.height + 6},
        {0, 0, per_byte, 0, 2 + 6},
        {0, 0, w3 - 1, 21841, 65532},
        {0, 0, w3 - 1, 21842, 0xFFFF},
        {0, 0, 719, 32000, 0xFFFF},
    };
    for (const row& r : rows)
        EXPECT_EQ(bgi::imagesize(r.x1, r.y1, r.x2, r.y2), static_cast<unsigned>(r.expected))
            << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    // An image too large to measure is not written.
    std::vector<uint8_t> small(16, 0xEE);
    bgi::getimage(0, 0, w3 - 1, 21842, small.data());
    // getimage refuses the area and reports through graphresult, leaving the 16 bytes as they
    // were.
    EXPECT_EQ(bgi::graphresult(), bgi::gr_error);
    EXPECT_EQ(small, std::vector<uint8_t>(16, 0xEE));
}

// Starts the CGA card directly instead of taking it as a parameter, since the byte values below
// hold only for two bits per pixel.
class cga_image : public screen_fixture, public ::testing::Test {
  protected:
    void SetUp() override { start(cga_card); }
    void TearDown() override { stop(); }
};

TEST_F(cga_image, the_leftmost_pixel_is_in_the_top_two_bits) {
    for (int x = 0; x < 4; ++x) bgi::putpixel(x, 0, (x + 1) & 3);  // 1, 2, 3, 0
    uint8_t image[4 + 1 + 2];
    bgi::getimage(0, 0, 3, 0, image);
    // Pixels 1, 2, 3, 0 are 01 10 11 00 in binary, which is 0x6C, both after the four header bytes
    // and at the start of CGA memory.
    EXPECT_EQ(image[4], 0x6C);
    EXPECT_EQ(pc::peek(0xB8000), 0x6C);
}

INSTANTIATE_TEST_SUITE_P(cards, image_test, ::testing::Values(cga_card, herc_card), card_name);

}  // namespace
}  // namespace bgi_test
