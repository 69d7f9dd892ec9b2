// SPDX-License-Identifier: GPL-3.0-or-later
// The LZSS stream of the menu picture: groups, pairs, the window, and the
// bound on the output buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "menu/lzgk.h"

namespace {

using bytes = std::vector<uint8_t>;

struct decoded {
    std::string output;
    bool overflow = false;
};

decoded decode(const bytes& stream, size_t capacity = 4096) {
    std::vector<uint8_t> out(capacity + 64, 0xEE);
    decoded d;
    uint16_t n =
        menu::lzss_decode(out.data(), capacity, stream.data(), uint16_t(stream.size()), &d.overflow);
    d.output.assign(out.begin(), out.begin() + n);
    for (size_t i = capacity; i < out.size(); i++)
        EXPECT_EQ(out[i], 0xEE) << "written past the buffer at " << i;
    return d;
}

class lzss : public ::testing::Test {
  protected:
    void SetUp() override { menu::lzss_reset_window(); }
};

struct stream_case {
    const char* what;
    bytes stream;
    std::string expected;
};

TEST_F(lzss, stream_cases) {
    const stream_case cases[] = {
        {"a group of eight literals", {0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, "ABCDEFGH"},
        {"a pair from the blank window", {0x00, 0x00, 0x00}, "   "},
        {"a pair overtaking the write position", {0x01, 'A', 0xEE, 0xF2}, "AAAAAA"},
        {"the ninth item needs a new flag byte",
         {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, '9'},
         "123456789"},
        {"the longest pair", {0x00, 0x10, 0x0F}, std::string(18, ' ')},
        {"a stream ending inside a pair", {0x01, 'A', 0x05}, "A"},
        {"a stream ending right after a flag byte",
         {0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0xFF},
         "ABCDEFGH"},
        {"a lone flag byte", {0xFF}, ""},
        {"an empty stream", {}, ""},
        {"literals and pairs mixed", {0x05, 'x', 0xEE, 0xF0, 'y'}, "xxxxy"},
    };
    for (const stream_case& c : cases) {
        menu::lzss_reset_window();
        decoded d = decode(c.stream);
        EXPECT_EQ(d.output, c.expected) << c.what;
        EXPECT_FALSE(d.overflow) << c.what;
    }
}

TEST_F(lzss, window_positions_wrap_and_tail_carries_over) {
    // 18 literals fill the window's tail 4078..4095 and wrap the write
    // position to 0; a pair at 4094 of length 4 reads 4094, 4095, 0, 1.
    bytes first = {0xFF, 'a', 'b', 'c', 'd', 'e', 'f',  'g', 'h', 0xFF, 'i', 'j',
                   'k',  'l', 'm', 'n', 'o', 'p', 0x03, 'q', 'r', 0xFE, 0xF1};
    EXPECT_EQ(decode(first).output, "abcdefghijklmnopqrqrqr");
    // The next decode blanks 0..4077 but keeps the tail: a pair at 4078
    // reads what the last decode wrote there.
    EXPECT_EQ(decode({0x00, 0xEE, 0xF2}).output, "abcde");
}

TEST_F(lzss, output_is_bounded_by_the_buffer) {
    decoded d = decode({0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 5);
    EXPECT_EQ(d.output, "ABCDE");
    EXPECT_TRUE(d.overflow);

    // 64 KB of zero flags and pairs of three blanks decodes to about 90 KB.
    bytes hostile(65535, 0x00);
    d = decode(hostile, 32000);
    EXPECT_EQ(d.output.size(), 32000u);
    EXPECT_TRUE(d.overflow);

    // A stream that fills the buffer exactly is not an overflow.
    d = decode({0xFF, 'A', 'B', 'C', 'D'}, 4);
    EXPECT_EQ(d.output, "ABCD");
    EXPECT_FALSE(d.overflow);

    d = decode({0x00, 0x00, 0x00}, 0);
    EXPECT_EQ(d.output, "");
    EXPECT_TRUE(d.overflow);
}

TEST_F(lzss, random_streams_stay_inside_the_buffer) {
    std::mt19937 random(7);
    for (int round = 0; round < 500; round++) {
        bytes stream(random() % 600);
        for (uint8_t& b : stream) b = uint8_t(random());
        size_t capacity = random() % 1200;
        decoded d = decode(stream, capacity);
        ASSERT_LE(d.output.size(), capacity);
    }
}

}  // namespace
