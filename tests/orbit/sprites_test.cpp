// SPDX-License-Identifier: GPL-3.0-or-later
// The block routines on each adapter: sprites through their masks (CGA,
// Hercules) or with colour 0 transparent (EGA), saved backgrounds put back
// exactly, the Hercules clipping, and the routines that must leave a page be.
#include "orbit/sprites.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/state.h"
#include "orbit/state.h"
#include "tests/orbit/orbit_unit.h"

namespace {

class sprites : public orbit_unit {
  protected:
    std::vector<uint8_t> cga_page = std::vector<uint8_t>(16384);

    void use_cga() {
        make_machine(pc::adapter_kind::cga);
        pc::bios_set_mode(4);
        lib::state->video_mode = lib::mode_cga;
        state->cga_work_memory = cga_page.data();
    }
    void use_ega() {
        make_machine(pc::adapter_kind::ega);
        pc::bios_set_mode(0x0D);
        lib::state->video_mode = lib::mode_ega;
    }
    void use_hgc() {
        make_machine(pc::adapter_kind::hgc);
        pc::port_out(0x3BF, 0x03);
        pc::port_out(0x3B8, 0x0A);
        lib::state->video_mode = lib::mode_hgc;
    }
    // A CGA pixel of the linear work page.
    int cga_pixel(int x, int y) const {
        return cga_page[size_t(y * 80 + x / 4)] >> (6 - 2 * (x % 4)) & 3;
    }
    // An EGA pixel of the work page: plane k lies 8000 k bytes on.
    static int ega_work_pixel(int x, int y) {
        int colour = 0;
        for (int k = 0; k < 4; ++k)
            if (pc::peek(0xA2000 + uint32_t(8000 * k + y * 40 + x / 8)) & (0x80 >> (x % 8)))
                colour |= 1 << k;
        return colour;
    }
    static int ega_screen_pixel(int x, int y) {
        int colour = 0;
        for (int k = 0; k < 4; ++k) {
            pc::port_out16(0x3CE, uint16_t(k << 8 | 4));
            if (pc::peek(0xA0000 + uint32_t(y * 40 + x / 8)) & (0x80 >> (x % 8))) colour |= 1 << k;
        }
        pc::port_out16(0x3CE, 0x0004);
        return colour;
    }
};

TEST_F(sprites, cga_draws_through_the_mask_and_puts_back_what_it_saved) {
    use_cga();
    std::fill(cga_page.begin(), cga_page.end(), 0x55);  // colour 1 everywhere
    // 8 pixels by 1 row: its first and last pixel in colour 3, the six
    // between them kept by the mask.
    const uint8_t image[2 + 6 + 2] = {0xC0, 0x03, 0, 0, 0, 0, 0, 0, 0x3F, 0xFC};
    uint8_t save[6] = {};
    const orbit::page_address at = orbit::draw_masked_saving(3, 5, 1, 1, image, save, orbit::back_page);
    EXPECT_EQ(at, orbit::back_page | (5 * 80));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(cga_pixel(x, 5), x == 3 || x == 10 ? 3 : 1) << x;
    // Shifted 6 bits, the last pixel lands in the byte after the sprite's
    // two, which the save holds too.
    EXPECT_EQ(cga_page[5 * 80 + 2], 0x5D);
    orbit::put_saved_block(at, 2, 1, save);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(cga_pixel(x, 5), 1) << x;
    for (uint8_t b : cga_page) ASSERT_EQ(b, 0x55);
}

TEST_F(sprites, ega_keeps_the_background_under_colour_0) {
    use_ega();
    // The work page in colour 5: planes 0 and 2 set.
    std::vector<uint8_t> plane(8000, 0xFF), clear(8000, 0);
    orbit::write_page(orbit::back_page, plane.data(), 8000);
    orbit::write_page(orbit::back_page + 8000, clear.data(), 8000);
    orbit::write_page(orbit::back_page + 16000, plane.data(), 8000);
    orbit::write_page(orbit::back_page + 24000, clear.data(), 8000);
    // One group: pixel 0 colour 15, pixel 1 colour 2, the rest colour 0.
    const uint8_t image[4] = {0x80, 0xC0, 0x80, 0x80};
    uint8_t save[8];
    const orbit::page_address at = orbit::draw_masked_saving(5, 10, 1, 1, image, save, orbit::back_page);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(ega_work_pixel(x, 10), x == 5 ? 15 : x == 6 ? 2 : 5) << x;
    EXPECT_EQ(ega_work_pixel(5, 11), 5);
    // Shown on the screen plane by plane.
    orbit::copy_block(orbit::pixel_address(0, 10, orbit::back_page), orbit::pixel_address(0, 10, orbit::visible_page), 1, 1);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(ega_screen_pixel(x, 10), x == 5 ? 15 : x == 6 ? 2 : 5) << x;
    EXPECT_EQ(ega_screen_pixel(16, 10), 0);  // one unit is 16 pixels
    orbit::put_saved_block(at, 2, 1, save);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(ega_work_pixel(x, 10), 5) << x;
    // Inverting is not for EGA.
    orbit::invert_block(orbit::back_page, 40, 200);
    EXPECT_EQ(ega_work_pixel(0, 0), 5);
}

TEST_F(sprites, hgc_draws_through_the_mask_inside_the_bounds_and_by_or_outside) {
    use_hgc();
    const orbit::page_address row = orbit::pixel_address(-40, 9, orbit::back_page);  // the row's first byte
    std::vector<uint8_t> pattern(90, 0xAA);
    orbit::write_page(row, pattern.data(), 90);
    // One byte by one row: bits 7 and 0 lit, the six between kept by the
    // mask, which follows w x h + 6 bytes after the image.
    const uint8_t image[1 + 6 + 1] = {0x81, 0, 0, 0, 0, 0, 0, 0x7E};
    orbit::draw_masked(67, 9, 1, 1, image, orbit::back_page);  // 3 bits into byte 8 (+5)
    uint8_t got[90];
    orbit::read_page(row, got, 90);
    // Bit 7 of the image at pixel 67: byte 8 (+5) bit 4; bit 0 at pixel 74:
    // byte 9 (+5) bit 5; around them the pattern stays.
    EXPECT_EQ(got[13], 0xBA);  // 1010 1010 with bit 4 set
    EXPECT_EQ(got[14], 0xAA);  // bit 5 is already lit in the pattern
    EXPECT_EQ(got[12], 0xAA);
    // The mask clears what it does not keep: in a lit row the six kept
    // pixels stay lit, the two drawn ones are lit by the image.
    std::vector<uint8_t> lit(90, 0xFF);
    orbit::write_page(row, lit.data(), 90);
    const uint8_t hole[1 + 6 + 1] = {0x00, 0, 0, 0, 0, 0, 0, 0x7E};
    orbit::draw_masked(67, 9, 1, 1, hole, orbit::back_page);
    orbit::read_page(row, got, 90);
    EXPECT_EQ(got[13], 0xEF);  // pixel 67 cleared
    EXPECT_EQ(got[14], 0xDF);  // pixel 74 cleared

    // Left of the bound the cut-off byte is skipped and the rest is ORed in
    // without the mask.
    std::vector<uint8_t> dark(90, 0);
    orbit::write_page(row, dark.data(), 90);
    state->clip_left = 72;
    const uint8_t wide[2 * 1 + 6 + 2] = {0xFF, 0x81, 0, 0, 0, 0, 0, 0, 0x00, 0x00};
    EXPECT_EQ(orbit::draw_masked_saving(67, 9, 2, 1, wide, nullptr, orbit::back_page), row + 14);
    orbit::read_page(row, got, 90);
    EXPECT_EQ(got[13], 0x00);
    EXPECT_EQ(got[14], 0xE0 | 0x10);  // the cut byte's last bits, then 0x81 >> 3
    EXPECT_EQ(got[15], 0x20);
    // Wholly left of the bound: nothing.
    EXPECT_EQ(orbit::draw_masked_saving(40, 9, 2, 1, wide, nullptr, orbit::back_page), orbit::no_address);
}

TEST_F(sprites, narrow_clears_clear_nothing) {
    use_cga();
    std::fill(cga_page.begin(), cga_page.end(), 0xFF);
    orbit::clear_rectangle(40, 10, 47, 20, orbit::back_page);  // 7 pixels: no unit
    for (uint8_t b : cga_page) ASSERT_EQ(b, 0xFF);
    orbit::clear_rectangle(40, 10, 48, 12, orbit::back_page);  // one unit, rows 10 and 11
    EXPECT_EQ(cga_page[10 * 80 + 10], 0);
    EXPECT_EQ(cga_page[11 * 80 + 11], 0);
    EXPECT_EQ(cga_page[11 * 80 + 12], 0xFF);
    EXPECT_EQ(cga_page[12 * 80 + 10], 0xFF);
}

TEST_F(sprites, pixel_addresses_by_adapter) {
    use_cga();
    EXPECT_EQ(orbit::pixel_address(9, 3, orbit::visible_page), orbit::visible_page | (8192 + 80 + 2));
    EXPECT_EQ(orbit::pixel_address(9, 3, orbit::back_page), orbit::back_page | (240 + 2));
    use_ega();
    EXPECT_EQ(orbit::pixel_address(17, 3, orbit::back_page), orbit::back_page | (120 + 2));
    use_hgc();
    EXPECT_EQ(orbit::pixel_address(17, 6, orbit::visible_page), orbit::visible_page | (2 * 8192 + 90 + 2 + 5));
}

}  // namespace
