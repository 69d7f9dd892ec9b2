// SPDX-License-Identifier: GPL-3.0-or-later
// The EGA's planes behind its registers: write modes, set/reset, the latches
// with their functions, the masks, both read modes, the attribute controller.
#include <gtest/gtest.h>

#include "tests/video/card.h"

namespace {

using pc::adapter_kind;

struct ega_card : card {
    ega_card(adapter_kind kind = adapter_kind::ega) : card(kind) { adapter->set_mode(0x0D); }
    void expect_planes(uint32_t offset, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        EXPECT_EQ(plane(0, offset), p0) << "plane 0";
        EXPECT_EQ(plane(1, offset), p1) << "plane 1";
        EXPECT_EQ(plane(2, offset), p2) << "plane 2";
        EXPECT_EQ(plane(3, offset), p3) << "plane 3";
    }
};

TEST(ega_write_mode_0, map_mask_chooses_the_planes_written) {
    ega_card ega;
    ega.set_planes(100, 0x11, 0x22, 0x33, 0x44);
    ega.seq(2, 0x05);
    ega.poke(0xA0000 + 100, 0xA5);
    ega.expect_planes(100, 0xA5, 0x22, 0xA5, 0x44);
}

TEST(ega_write_mode_0, set_reset_replaces_the_byte_on_enabled_planes_only) {
    ega_card ega;
    ega.gc(0, 0x05);  // set/reset: planes 0 and 2 set
    ega.gc(1, 0x03);  // enabled on planes 0 and 1
    ega.poke(0xA0000 + 7, 0x3C);
    // Plane 0 from set/reset (all set), plane 1 from set/reset (clear),
    // planes 2 and 3 take the processor's byte.
    ega.expect_planes(7, 0xFF, 0x00, 0x3C, 0x3C);
}

TEST(ega_write_mode_0, bit_mask_keeps_the_latched_bits_not_the_target_bytes) {
    ega_card ega;
    ega.set_planes(0, 0xF0, 0xF0, 0xF0, 0xF0);
    ega.set_planes(1, 0x00, 0x00, 0x00, 0x00);
    ega.peek(0xA0000 + 0);  // latches from byte 0
    ega.gc(8, 0x0F);
    ega.poke(0xA0000 + 1, 0x05);
    ega.gc(8, 0xFF);
    ega.expect_planes(1, 0xF5, 0xF5, 0xF5, 0xF5);
}

TEST(ega_write_mode_0, data_rotate_turns_the_processor_byte_right) {
    ega_card ega;
    ega.gc(3, 0x03);
    ega.poke(0xA0000, 0x81);  // 1000 0001 rotated right by 3: 0011 0000
    ega.gc(3, 0x00);
    ega.expect_planes(0, 0x30, 0x30, 0x30, 0x30);
}

TEST(ega_write_mode_0, functions_combine_with_the_latches) {
    struct {
        uint8_t select;
        uint8_t expected;
    } cases[] = {
        {0x00, 0xAA},  // replace
        {0x08, 0x88},  // AND
        {0x10, 0xEE},  // OR
        {0x18, 0x66},  // XOR
    };
    for (const auto& c : cases) {
        ega_card ega;
        ega.set_planes(0, 0xCC, 0xCC, 0xCC, 0xCC);
        ega.set_planes(1, 0x00, 0x00, 0x00, 0x00);
        ega.peek(0xA0000);
        ega.gc(3, c.select);
        ega.poke(0xA0000 + 1, 0xAA);
        ega.gc(3, 0x00);
        SCOPED_TRACE(c.select);
        ega.expect_planes(1, c.expected, c.expected, c.expected, c.expected);
    }
}

TEST(ega_write_mode_0, set_reset_line_with_xor_twice_restores_the_screen) {
    // What the library's XOR lines do: set/reset colour, read-then-write.
    ega_card ega;
    ega.set_planes(3, 0x0F, 0x33, 0x55, 0x00);
    for (int pass = 0; pass < 2; ++pass) {
        ega.gc(0, 0x0B);
        ega.gc(1, 0x0F);
        ega.gc(3, 0x18);
        ega.gc(8, 0x3C);
        ega.peek(0xA0000 + 3);
        ega.poke(0xA0000 + 3, 0x00);
        if (pass == 0) ega.expect_planes(3, 0x33, 0x0F, 0x55, 0x3C);
    }
    ega.gc(1, 0);
    ega.gc(3, 0);
    ega.gc(8, 0xFF);
    ega.expect_planes(3, 0x0F, 0x33, 0x55, 0x00);
}

TEST(ega_write_mode_1, copies_the_latches_under_the_map_mask) {
    ega_card ega;
    ega.set_planes(10, 0x12, 0x34, 0x56, 0x78);
    ega.set_planes(20, 0xEE, 0xEE, 0xEE, 0xEE);
    ega.gc(5, 0x01);
    ega.gc(8, 0x00);  // the bit mask does not apply to latch copies
    ega.peek(0xA0000 + 10);
    ega.seq(2, 0x0B);
    ega.poke(0xA0000 + 20, 0x00);
    ega.seq(2, 0x0F);
    ega.gc(5, 0x00);
    ega.gc(8, 0xFF);
    ega.expect_planes(20, 0x12, 0x34, 0xEE, 0x78);
}

TEST(ega_write_mode_2, spreads_the_colour_over_the_planes_under_the_bit_mask) {
    ega_card ega;
    ega.set_planes(0, 0x00, 0xFF, 0x00, 0xFF);
    ega.gc(5, 0x02);
    ega.gc(8, 0x81);
    ega.peek(0xA0000);
    ega.poke(0xA0000, 0x0B);  // colour 11: planes 0, 1, 3
    ega.gc(8, 0xFF);
    ega.gc(5, 0x00);
    ega.expect_planes(0, 0x81, 0xFF, 0x00, 0xFF);
    const auto image = ega.shown();
    EXPECT_EQ(pixel(image, 0, 0), 11);
    EXPECT_EQ(pixel(image, 1, 0), 10);
    EXPECT_EQ(pixel(image, 7, 0), 11);
}

TEST(ega_write_mode_2, each_pixel_of_a_glyph_row_in_its_own_colour) {
    // The glyph drawer: write mode 2, read mode 1 with colour don't care 0
    // (reads only load the latches), foreground under the glyph, background
    // under the rest.
    ega_card ega;
    ega.gc(5, 0x0A);
    ega.gc(7, 0x00);
    ega.gc(8, 0x3C);
    EXPECT_EQ(ega.peek(0xA0000 + 40), 0xFF);
    ega.poke(0xA0000 + 40, 14);
    ega.gc(8, 0xC3);
    ega.peek(0xA0000 + 40);
    ega.poke(0xA0000 + 40, 1);
    const auto image = ega.shown();
    const int expected[8] = {1, 1, 14, 14, 14, 14, 1, 1};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(image, x, 1), expected[x]) << x;
}

TEST(ega_read, read_map_select_chooses_the_plane_and_every_read_loads_all_latches) {
    ega_card ega;
    ega.set_planes(5, 0x01, 0x02, 0x04, 0x08);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(ega.plane(p, 5), 1 << p);
    // The read through plane 3 loaded the latches of all four: a latch copy
    // gives every plane back.
    ega.gc(5, 0x01);
    ega.poke(0xA0000 + 6, 0);
    ega.gc(5, 0x00);
    ega.expect_planes(6, 0x01, 0x02, 0x04, 0x08);
}

TEST(ega_read, read_mode_1_compares_colours_on_the_planes_that_count) {
    ega_card ega;
    // Pixels 0..7 in colours 0, 5, 5, 7, 13, 1, 5, 4.
    const int colours[8] = {0, 5, 5, 7, 13, 1, 5, 4};
    uint8_t planes[4] = {};
    for (int x = 0; x < 8; ++x)
        for (int p = 0; p < 4; ++p)
            if (colours[x] & (1 << p)) planes[p] |= uint8_t(0x80 >> x);
    ega.set_planes(0, planes[0], planes[1], planes[2], planes[3]);

    struct {
        uint8_t compare, dont_care, expected;
    } cases[] = {
        {5, 0x0F, 0x62},  // exactly colour 5
        {5, 0x07, 0x6A},  // 5 or 13
        {1, 0x01, 0x7E},  // every odd colour
        {0, 0x00, 0xFF},  // nothing counts: all match
        {2, 0x0F, 0x00},  // no pixel of colour 2
    };
    ega.gc(5, 0x08);
    for (const auto& c : cases) {
        ega.gc(2, c.compare);
        ega.gc(7, c.dont_care);
        EXPECT_EQ(ega.peek(0xA0000), c.expected)
            << "compare " << int(c.compare) << " don't care " << int(c.dont_care);
    }
}

TEST(ega_attribute, flip_flop_takes_index_then_data_and_a_status_read_resets_it) {
    ega_card ega;
    ega.set_planes(0, 0x80, 0x80, 0x00, 0x00);  // pixel (0, 0) in colour 3
    // Leave the flip-flop in the data state with a stray index write...
    ega.out(0x3C0, 0x05);
    // ...a status read puts it back to index, so 3 is the index and 0x3C the value.
    ega.palette(3, 0x3C);
    auto image = ega.shown();
    EXPECT_EQ(image.palette[3], 0xFF5555u);  // 0x3C: red with intensity in a 200-line mode
    EXPECT_EQ(image.palette[5], 0xAA00AAu);  // untouched by the stray write

    // Without the status read the second byte of a pair is data, not an index.
    ega.in(0x3DA);
    ega.out(0x3C0, 0x22);  // index 2, palette address source on
    ega.out(0x3C0, 0x04);  // data: palette 2 = red
    ega.out(0x3C0, 0x21);  // index again: 1
    ega.out(0x3C0, 0x06);  // palette 1 = brown
    image = ega.shown();
    EXPECT_EQ(image.palette[2], 0xAA0000u);
    EXPECT_EQ(image.palette[1], 0xAA5500u);
}

TEST(ega_attribute, clear_palette_address_source_blanks_the_screen) {
    ega_card ega;
    ega.set_planes(0, 0xFF, 0xFF, 0xFF, 0xFF);
    ega.in(0x3DA);
    ega.out(0x3C0, 0x0F);  // an index write without 0x20: the controller is loaded
    auto image = ega.shown();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(image, x, 0), 0);
    EXPECT_EQ(image.palette[0], 0u);
    EXPECT_EQ(image.palette[15], 0u);
    ega.out(0x3C0, 0x3F);  // data for 15
    ega.out(0x3C0, 0x20);
    image = ega.shown();
    EXPECT_EQ(pixel(image, 0, 0), 15);
    EXPECT_EQ(image.palette[15], 0xFFFFFFu);
}

TEST(ega_attribute, palette_values_by_mode) {
    struct {
        int mode;
        uint8_t value;
        uint32_t rgb;
    } cases[] = {
        {0x0D, 0x06, 0xAA5500}, {0x0D, 0x16, 0xFFFF55}, {0x0D, 0x10, 0x555555},
        {0x0D, 0x39, 0x5555FF}, {0x0D, 0x14, 0xFF5555}, {0x10, 0x14, 0xAA5500},
        {0x10, 0x38, 0x555555}, {0x10, 0x3F, 0xFFFFFF}, {0x10, 0x07, 0xAAAAAA},
        {0x10, 0x24, 0xFF0000},
    };
    for (const auto& c : cases) {
        ega_card ega;
        ega.adapter->set_mode(c.mode);
        ega.palette(9, c.value);
        EXPECT_EQ(ega.shown().palette[9], c.rgb) << "mode " << c.mode << " value " << int(c.value);
    }
}

TEST(ega_modes, a_mode_set_loads_the_default_palette_and_registers) {
    // The 16 colours, colour 6 brown, in the 200-line modes (registers 0..7,
    // 0x10..0x17) and in the 350-line mode (0..5, 0x14, 7, 0x38..0x3F) alike.
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    struct {
        int mode, width, height;
        uint8_t register_6;
    } cases[] = {{0x0D, 320, 200, 0x06}, {0x0E, 640, 200, 0x06}, {0x10, 640, 350, 0x14}};
    for (const auto& c : cases) {
        ega_card ega;
        ega.gc(5, 0x02);
        ega.gc(8, 0x00);
        ega.seq(2, 0x01);
        ega.palette(0, 0x3F);
        ASSERT_TRUE(ega.adapter->set_mode(c.mode));
        ega.poke(0xA0000, 0xFF);  // write mode 0, full mask, all planes again
        ega.expect_planes(0, 0xFF, 0xFF, 0xFF, 0xFF);
        const auto image = ega.shown();
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(image.palette[i], expected[i]) << "mode " << c.mode << " colour " << i;
        ega.out(0x3C0, 0x06 | 0x20);
        EXPECT_EQ(ega.in(0x3C1), c.register_6) << "mode " << c.mode;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.colours, 16);
    }
}

TEST(ega_modes, cga_modes_show_through_the_palette_registers) {
    for (auto kind : {adapter_kind::ega, adapter_kind::vga}) {
        card ega(kind);
        ASSERT_TRUE(ega.adapter->set_mode(4));
        ega.poke(0xB8000, 0x1B);  // colours 0, 1, 2, 3 from the left
        auto image = ega.shown();
        // Palette 1 at high intensity over black, as the BIOS leaves it.
        const uint32_t colours[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(pixel(image, x, 0), x);
            EXPECT_EQ(image.palette[x], colours[x]) << x;
        }
        // The colours are the attribute controller's, read as RGBI.
        ega.palette(0, 0x01);
        ega.palette(3, 0x06);
        image = ega.shown();
        EXPECT_EQ(image.palette[0], 0x0000AAu);
        EXPECT_EQ(image.palette[3], 0xAA5500u);
        // 32 KB at 0xB8000, not the CGA's 16 KB twice over; no planar window.
        ega.poke(0xBC000, 0xC0);
        EXPECT_EQ(ega.peek(0xB8000), 0x1B);
        EXPECT_EQ(ega.peek(0xBC000), 0xC0);
        uint8_t v;
        EXPECT_FALSE(ega.adapter->mem_read(0xA0000, v));
        EXPECT_EQ(ega.adapter->text_cells(), nullptr);

        ASSERT_TRUE(ega.adapter->set_mode(6));
        ega.poke(0xB8000 + 0x2000, 0x80);  // leftmost pixel of row 1
        image = ega.shown();
        ASSERT_EQ(image.width, 640);
        ASSERT_EQ(image.height, 200);
        EXPECT_EQ(image.colours, 2);
        EXPECT_EQ(pixel(image, 0, 1), 1);
        EXPECT_EQ(pixel(image, 0, 0), 0);
        EXPECT_EQ(image.palette[1], 0xFFFFFFu);
    }
}

TEST(ega_pages, the_start_address_chooses_the_page_shown) {
    ega_card ega;
    // A pixel of colour 9 at (17, 3) on page 1 and colour 4 there on page 0.
    const uint32_t offset = 3 * 40 + 17 / 8;
    const uint8_t bit = 0x80 >> (17 & 7);
    ega.set_planes(0x2000 + offset, bit, 0, 0, bit);
    ega.set_planes(offset, 0, 0, bit, 0);
    EXPECT_EQ(pixel(ega.shown(), 17, 3), 4);

    ega.adapter->select_page(1);
    EXPECT_EQ(pixel(ega.shown(), 17, 3), 9);

    ega.out(0x3D4, 0x0C);
    ega.out(0x3D5, 0x00);
    ega.out(0x3D4, 0x0D);
    ega.out(0x3D5, 0x00);
    EXPECT_EQ(pixel(ega.shown(), 17, 3), 4);
}

TEST(ega_modes, mode_10h_shows_640_by_350_with_80_byte_rows) {
    ega_card ega;
    ega.adapter->set_mode(0x10);
    ega.poke(0xA0000 + 349 * 80 + 79, 0x01);  // bottom right pixel, all planes
    const auto image = ega.shown();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 350);
    EXPECT_EQ(pixel(image, 639, 349), 15);
    EXPECT_EQ(pixel(image, 638, 349), 0);
}

TEST(ega_family, vga_reports_its_kind_and_behaves_as_ega) {
    ega_card vga(adapter_kind::vga);
    EXPECT_EQ(vga.adapter->kind(), adapter_kind::vga);
    vga.gc(0, 0x0C);
    vga.gc(1, 0x0F);
    vga.poke(0xA0000, 0x00);
    vga.gc(1, 0x00);
    EXPECT_EQ(pixel(vga.shown(), 0, 0), 12);
}

TEST(ega_memory, the_window_follows_the_mode) {
    ega_card ega;
    uint8_t value;
    EXPECT_TRUE(ega.adapter->mem_write(0xAFFFF, 1));
    EXPECT_FALSE(ega.adapter->mem_read(0xB8000, value));
    EXPECT_FALSE(ega.adapter->set_mode(7));  // no monochrome monitor
    EXPECT_EQ(ega.adapter->mode(), 0x0D);
    ASSERT_TRUE(ega.adapter->set_mode(3));
    EXPECT_FALSE(ega.adapter->mem_read(0xA0000, value));
    EXPECT_TRUE(ega.adapter->mem_read(0xB8000, value));
    EXPECT_EQ(value, 0x20);  // a cleared text screen
    EXPECT_NE(ega.adapter->text_cells(), nullptr);
}

}  // namespace
