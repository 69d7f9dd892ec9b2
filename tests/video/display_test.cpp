// SPDX-License-Identifier: GPL-3.0-or-later
// CGA and Hercules memory as the picture shows it, the display switches, the
// text screens, and the change count the window redraws by.
#include <gtest/gtest.h>

#include "pc/fonts/fonts.h"
#include "tests/video/card.h"

namespace {

using pc::adapter_kind;

// Even rows fill the first 8 KB bank and odd rows the second, 80 bytes a row and four pixels a
// byte. (161, 1) gives 0xB8000 + 8192 + 0 + 40 = 0xBA028.
uint32_t cga_address(int x, int y) { return 0xB8000 + (y & 1) * 8192 + (y / 2) * 80 + x / 4; }
// Four 8 KB banks taken in turn by row, 90 bytes a row and eight pixels a byte; page 1 starts
// 0x8000 higher. (355, 3) on page 0 gives 0xB0000 + 0x6000 + 0 + 44 = 0xB602C.
uint32_t hgc_address(int x, int y, int page) {
    return 0xB0000 + page * 0x8000 + (y & 3) * 8192 + (y / 4) * 90 + x / 8;
}

TEST(cga, a_pixel_written_at_its_address_appears_at_its_place) {
    struct {
        // Opposite corners and rows of both banks. The first two points share a byte, so the
        // second write must keep the first.
        int x, y, colour;
    } points[] = {{0, 0, 1}, {3, 0, 2}, {319, 199, 3}, {161, 1, 2}, {6, 198, 1}};
    // The EGA and VGA show the CGA's mode in its layout as well.
    for (auto kind :
         {adapter_kind::cga, adapter_kind::mcga, adapter_kind::ega, adapter_kind::vga}) {
        card cga(kind);
        ASSERT_TRUE(cga.adapter->set_mode(4)) << int(kind);
        for (const auto& p : points) {
            const uint32_t a = cga_address(p.x, p.y);
            // The leftmost pixel sits in bits 7-6, hence the shift of 6, 4, 2 or 0. At 0xB8000
            // colour 1 at x 0 gives 0x40, then colour 2 at x 3 makes it 0x42.
            cga.poke(a, uint8_t(cga.peek(a) | p.colour << (6 - 2 * (p.x & 3))));
        }
        const auto image = cga.shown();
        ASSERT_EQ(image.width, 320);
        ASSERT_EQ(image.height, 200);
        // Counting the whole picture catches a pixel that also shows up somewhere it should not;
        // the check of each point alone would miss that.
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) lit += pixel(image, x, y) != 0;
        EXPECT_EQ(lit, 5);
        for (const auto& p : points)
            EXPECT_EQ(pixel(image, p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST(cga, memory_repeats_at_0xBC000) {
    card cga(adapter_kind::cga);
    cga.adapter->set_mode(4);
    // Byte 81 is byte 1 of the second row in the even bank, so its pixels start at (4, 2); 0xC0
    // puts colour 3 in the first of them.
    cga.poke(0xBC000 + 81, 0xC0);
    EXPECT_EQ(cga.peek(0xB8000 + 81), 0xC0);
    EXPECT_EQ(pixel(cga.shown(), 4, 2), 3);
    uint8_t v;
    EXPECT_FALSE(cga.adapter->mem_read(0xA0000, v));
    EXPECT_FALSE(cga.adapter->mem_read(0xB0000, v));
}

TEST(cga, colour_select_gives_the_background_and_the_palette) {
    card cga(adapter_kind::cga);
    cga.adapter->set_mode(4);
    auto image = cga.shown();
    // As the BIOS leaves mode 4: palette 1, bright, over black.
    EXPECT_EQ(image.colours, 4);
    EXPECT_EQ(image.palette[0], 0x000000u);
    EXPECT_EQ(image.palette[1], 0x55FFFFu);
    EXPECT_EQ(image.palette[2], 0xFF55FFu);
    EXPECT_EQ(image.palette[3], 0xFFFFFFu);

    cga.out(0x3D9, 0x21);  // palette 1, normal intensity, blue background
    image = cga.shown();
    EXPECT_EQ(image.palette[0], 0x0000AAu);
    EXPECT_EQ(image.palette[1], 0x00AAAAu);
    EXPECT_EQ(image.palette[3], 0xAAAAAAu);

    cga.out(0x3D9, 0x10);  // palette 0, bright
    image = cga.shown();
    EXPECT_EQ(image.palette[1], 0x55FF55u);
    EXPECT_EQ(image.palette[2], 0xFF5555u);
    EXPECT_EQ(image.palette[3], 0xFFFF55u);

    cga.adapter->set_mode(5);  // the mono bit: cyan, red, white
    image = cga.shown();
    EXPECT_EQ(image.palette[1], 0x55FFFFu);
    EXPECT_EQ(image.palette[2], 0xFF5555u);
    EXPECT_EQ(image.palette[3], 0xFFFFFFu);
}

TEST(cga, mode_control_switches_the_picture_off_and_on) {
    card cga(adapter_kind::cga);
    cga.adapter->set_mode(4);
    cga.poke(0xB8000, 0xFF);
    // 0x08 is the video bit: 0x02 leaves it out and 0x0A puts it back. Memory is not touched, so
    // the pixel returns without being written again.
    cga.out(0x3D8, 0x02);
    auto image = cga.shown();
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(pixel(image, 0, 0), 0);
    EXPECT_EQ(image.palette[0], 0u);
    EXPECT_EQ(image.palette[3], 0u);
    cga.out(0x3D8, 0x0A);
    image = cga.shown();
    EXPECT_EQ(pixel(image, 0, 0), 3);
    EXPECT_EQ(image.palette[3], 0xFFFFFFu);
}

TEST(cga, mode_6_shows_640_by_200_in_two_colours) {
    card cga(adapter_kind::cga);
    ASSERT_TRUE(cga.adapter->set_mode(6));
    // Row 1 lies in the odd bank, 8192 bytes up; byte 79 is its last, and bit 0 is that byte's
    // rightmost pixel.
    cga.poke(0xB8000 + 8192 + 79, 0x01);  // row 1, x 639
    const auto image = cga.shown();
    ASSERT_EQ(image.width, 640);
    EXPECT_EQ(pixel(image, 639, 1), 1);
    EXPECT_EQ(pixel(image, 638, 1), 0);
    EXPECT_EQ(image.palette[1], 0xFFFFFFu);
    // A mode the adapter refuses must leave the current one in force.
    EXPECT_FALSE(cga.adapter->set_mode(0x0D));
    EXPECT_EQ(cga.adapter->mode(), 6);
}

TEST(hgc, a_pixel_written_at_its_address_appears_at_its_place_on_either_page) {
    struct {
        // The rows reach all four banks, and row 4 is back in the first one, 90 bytes on.
        int x, y;
    } points[] = {{0, 0}, {719, 347}, {9, 1}, {100, 2}, {355, 3}, {8, 4}};
    for (int page = 0; page < 2; ++page) {
        card hgc(adapter_kind::hgc);
        hgc.out(0x3B8, uint8_t(0x0A | (page ? 0x80 : 0)));
        // Both pages are cleared, since the count of lit pixels below holds only if nothing else
        // is set.
        for (uint32_t a = 0xB0000; a < 0xC0000; ++a)  // the mode set left text there
            hgc.poke(a, 0);
        for (const auto& p : points) {
            const uint32_t a = hgc_address(p.x, p.y, page);
            // The shift binds tighter than the OR: for (9, 1) the mask is 0x80 >> 1 = 0x40, added
            // to what the byte holds.
            hgc.poke(a, uint8_t(hgc.peek(a) | 0x80 >> (p.x & 7)));
        }
        const auto image = hgc.shown();
        ASSERT_EQ(image.width, 720);
        ASSERT_EQ(image.height, 348);
        EXPECT_EQ(image.colours, 2);
        EXPECT_EQ(image.palette[1], 0xFFFFFFu);
        int lit = 0;
        // Pixels are 0 or 1 here, so their sum is the number lit.
        for (uint8_t v : image.pixels) lit += v;
        EXPECT_EQ(lit, 6) << "page " << page;
        for (const auto& p : points) EXPECT_EQ(pixel(image, p.x, p.y), 1) << p.x << "," << p.y;
    }
}

TEST(hgc, page_bit_and_video_bit_of_mode_control) {
    card hgc(adapter_kind::hgc);
    hgc.out(0x3B8, 0x0A);
    hgc.poke(0xB8000, 0x80);  // page 1 only
    EXPECT_EQ(pixel(hgc.shown(), 0, 0), 0);
    hgc.out(0x3B8, 0x8A);
    EXPECT_EQ(pixel(hgc.shown(), 0, 0), 1);
    // Graphics and page 1 stay selected and only 0x08 is dropped: the picture keeps its size but
    // goes black.
    hgc.out(0x3B8, 0x82);
    const auto image = hgc.shown();
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(pixel(image, 0, 0), 0);
    EXPECT_EQ(image.palette[1], 0u);
}

TEST(text, a_cell_shows_its_glyph_in_its_colours) {
    // The low four bits of the attribute are the foreground and bits 4-6 the background: 0x9A
    // gives 10 on 1, its top bit left out.
    struct {
        adapter_kind kind;
        int mode;
        uint32_t base;
        uint8_t attr;
        int fg, bg;
    } cases[] = {
        {adapter_kind::cga, 3, 0xB8000, 0x1E, 14, 1}, {adapter_kind::ega, 3, 0xB8000, 0x4F, 15, 4},
        {adapter_kind::cga, 3, 0xB8000, 0x9A, 10, 1},  // the blink bit is not background
        {adapter_kind::hgc, 7, 0xB0000, 0x07, 7, 0},  {adapter_kind::hgc, 7, 0xB0000, 0x0F, 15, 0},
        {adapter_kind::hgc, 7, 0xB0000, 0x70, 0, 7},
    };
    for (const auto& c : cases) {
        card screen(c.kind);
        ASSERT_TRUE(screen.adapter->set_mode(c.mode));
        const int row = 2, column = 5;
        const uint8_t ch = 'A';
        // Each cell is a character byte followed by its attribute. Row 2, column 5 is cell 165, at
        // byte offset 330.
        screen.poke(c.base + (row * 80 + column) * 2, ch);
        screen.poke(c.base + (row * 80 + column) * 2 + 1, c.attr);
        const auto image = screen.shown();
        ASSERT_EQ(image.width, 640);
        ASSERT_EQ(image.height, 400);
        EXPECT_FALSE(image.graphics);
        SCOPED_TRACE(int(c.attr));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                // A glyph is 16 bytes, one per row from the top, with bit 7 leftmost; 'A' is 65,
                // so its rows start at byte 1040.
                const bool on = rom_font_8x16[ch * 16 + y] & (0x80 >> x);
                ASSERT_EQ(pixel(image, column * 8 + x, row * 16 + y), on ? c.fg : c.bg)
                    << x << "," << y;
            }
        // A cleared cell is a space in light grey on black: all background.
        EXPECT_EQ(pixel(image, 0, 0), 0);
        EXPECT_EQ(image.palette[7], 0xAAAAAAu);
        EXPECT_EQ(image.palette[14], 0xFFFF55u);
    }
}

TEST(text, hercules_underline_and_text_cells_of_the_shown_page) {
    card hgc(adapter_kind::hgc);
    uint8_t* cells = hgc.adapter->text_cells();
    ASSERT_NE(cells, nullptr);
    // A space has no lit pixels of its own, so what shows on row 14 can only be the underline that
    // attribute 0x01 asks for.
    cells[0] = ' ';
    cells[1] = 0x01;
    auto image = hgc.shown();
    EXPECT_EQ(pixel(image, 3, 14), 7);
    EXPECT_EQ(pixel(image, 3, 13), 0);
    hgc.out(0x3B8, 0x0A);
    EXPECT_EQ(hgc.adapter->text_cells(), nullptr);

    card cga(adapter_kind::cga);
    // No mode is set first: the test counts on the card starting in a text mode. Page 1 begins
    // 4096 bytes after page 0.
    cga.adapter->select_page(1);
    uint8_t* page1 = cga.adapter->text_cells();
    page1[0] = 'Z';
    EXPECT_EQ(cga.peek(0xB9000), 'Z');
    // The mask applies before the ?: does. 0x40 is pixel 1 of glyph row 4; the attribute was not
    // written, so the cleared cell's 7 on 0 still holds.
    EXPECT_EQ(pixel(cga.shown(), 1, 4), rom_font_8x16['Z' * 16 + 4] & 0x40 ? 7 : 0);
}

TEST(generation, changes_with_memory_registers_and_mode_but_not_with_idle_writes) {
    card ega(adapter_kind::ega);
    ega.adapter->set_mode(0x0D);
    // The lambda reads this pointer by reference, so it can be turned to the second card later.
    const card* watched = &ega;
    auto last = ega.adapter->generation();
    // Each call also moves the mark forward, so a check covers just the steps since the one before
    // it.
    auto changed = [&] {
        const auto now = watched->adapter->generation();
        const bool c = now != last;
        last = now;
        return c;
    };
    ega.poke(0xA0000, 0x00);
    EXPECT_FALSE(changed()) << "same byte again";
    ega.poke(0xA0000, 0x01);
    EXPECT_TRUE(changed()) << "memory";
    // The bit mask affects later writes, not the picture as it stands.
    ega.gc(8, 0x0F);
    EXPECT_FALSE(changed()) << "a register that shows nothing";
    ega.palette(1, 0x3F);
    EXPECT_TRUE(changed()) << "palette";
    ega.adapter->select_page(2);
    EXPECT_TRUE(changed()) << "page";
    // Setting the mode already in force has to count as a change too.
    ega.adapter->set_mode(0x0D);
    EXPECT_TRUE(changed()) << "mode";

    card cga(adapter_kind::cga);
    watched = &cga;
    // The mark must be taken afresh from the new card; against the EGA's count the check could
    // pass without any change.
    last = cga.adapter->generation();
    // 0x21 lacks the video bit 0x08, so this switches the display off.
    cga.out(0x3D8, 0x21);
    EXPECT_TRUE(changed()) << "display switch";
}

TEST(no_adapter, decodes_nothing_and_shows_black) {
    card none(adapter_kind::none);
    uint8_t v;
    EXPECT_FALSE(none.adapter->mem_write(0xB8000, 1));
    EXPECT_FALSE(none.adapter->mem_read(0xA0000, v));
    EXPECT_FALSE(none.adapter->port_read(0x3DA, v, 0));
    EXPECT_FALSE(none.adapter->port_write(0x3D8, 0));
    EXPECT_FALSE(none.adapter->set_mode(3));
    EXPECT_EQ(none.adapter->text_cells(), nullptr);
    // Rendering must still give a picture of usable size, with a black palette, when there is no
    // adapter.
    const auto image = none.shown();
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.palette[7], 0u);
}

}  // namespace
