// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap text: placement at the text cursor and at a position, the glyph
// drawers, the font widening and the file-name editor.
#include "lib/text.h"

#include <cstring>
#include <string>

#include "lib/display.h"
#include "lib/video.h"
#include "lib_fixture.h"

namespace {

// Draws text on emulated EGA, CGA and Hercules screens and checks the resulting pixels or video
// bytes, then feeds keys to the file-name editor. Tests choose an adapter with make_machine, start
// a mode, set colours, font or justification in lib::state, and then print. Cursor printing works
// from a cell counted from 1; position printing starts from text_x and text_y and leaves the
// cursor column as it was. The file_name fixture does the machine and mode setup itself, so its
// tests begin with the keys.
class text : public lib_test {
  protected:
    // The 8x8 glyph `c` shows at (x, y) in fg on bg.
    void expect_glyph(const pc::screen_image& image, int c, int x, int y, int fg, int bg) {
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                // Eight bytes a glyph, one a row, with the leftmost pixel in bit 7: column 0
                // shifts by 7, column 7 by 0.
                const bool set = (lib::font_8x8[c * 8 + row] >> (7 - col)) & 1;
                ASSERT_EQ(pixel(image, x + col, y + row), set ? fg : bg)
                    << "glyph " << c << " at " << x << "," << y << " pixel " << col << "," << row;
            }
    }
};

TEST_F(text, print_at_cursor_places_glyphs_by_cell_and_moves_the_cursor) {
    make_machine(pc::adapter_kind::ega);
    start_mode(lib::mode_ega);
    lib::state->text_fg = 14;
    lib::state->text_bg = 1;
    // Columns and rows count from 1, so column 3, row 2 begins at x = (3 - 1) * 8 = 16 and y = 8.
    // Two glyphs later the text ends at x = 32, which is column 5.
    lib::move_text_cursor(3, 2);
    lib::print_at_cursor("%s", "Ab");
    const pc::screen_image image = screen();
    expect_glyph(image, 'A', 16, 8, 14, 1);
    expect_glyph(image, 'b', 24, 8, 14, 1);
    EXPECT_EQ(pixel(image, 15, 8), 0);
    EXPECT_EQ(pixel(image, 32, 8), 0);
    EXPECT_EQ(lib::text_cursor_column(), 5);
    EXPECT_EQ(lib::text_cursor_row(), 2);
}

TEST_F(text, hercules_cells_use_the_same_arithmetic) {
    make_machine(pc::adapter_kind::hgc);
    start_mode(lib::mode_hgc);
    lib::move_text_cursor(3, 2);
    lib::print_text("x");
    // Cells are 16 by 14 pixels here: column 3 begins at 2 * 16 = 32, one glyph adds 16, and row 2
    // begins at 14.
    EXPECT_EQ(lib::state->text_x, 32 + 16);
    EXPECT_EQ(lib::state->text_y, 14);
    EXPECT_EQ(lib::text_cursor_column(), 4);
}

TEST_F(text, hercules_glyphs_opaque_inverted_and_ored) {
    make_machine(pc::adapter_kind::hgc);
    start_mode(lib::mode_hgc);
    static uint8_t source[4096], font[8192];
    // Sixteen bytes a glyph; 0x81 sets the outermost pixel on either side, and widening turns it
    // into 0xC0, 0x03.
    for (int row = 0; row < 16; ++row) source['A' * 16 + row] = 0x81;
    lib::double_font_width(font, source);
    lib::state->hgc_font = font;
    auto at = [](int x, int y) {
        // Rows lie in four banks of 8192 bytes, chosen by y & 3, with 90 bytes a row. For x = 16,
        // y = 14: bank 2, fourth row of the bank, 16384 + 270 + 2 = 16656.
        return lib::hgc_page_0 + uint32_t((y & 3) * 8192 + (y / 4) * 90 + x / 8);
    };
    for (uint32_t i = 0; i < 32768; ++i) pc::poke(lib::hgc_page_0 + i, 0);  // the text screen was here
    for (int y = 14; y < 28; ++y) pc::poke(at(32, y), 0x5A);

    lib::state->hgc_text_mode = 0;
    lib::draw_glyph_hgc('A', 16, 14);
    lib::state->hgc_text_mode = 4;
    lib::draw_glyph_hgc('A', 48, 14);
    lib::state->hgc_text_mode = -1;
    // 84 is 4 pixels into the byte that begins at 80, so 0xC0, 0x03 shifted right by 4 spreads
    // over three bytes: 0x0C, 0x00, 0x30.
    lib::draw_glyph_hgc('A', 84, 14);  // OR at an x inside a byte: 4 pixels in
    for (int y = 14; y < 28; ++y) {
        EXPECT_EQ(pc::peek(at(16, y)), 0xC0) << y;
        EXPECT_EQ(pc::peek(at(24, y)), 0x03) << y;
        EXPECT_EQ(pc::peek(at(32, y)), 0x5A) << y;  // the third byte is ORed with nothing
        EXPECT_EQ(pc::peek(at(48, y)), 0x3F) << y;
        EXPECT_EQ(pc::peek(at(56, y)), 0xFC) << y;
        EXPECT_EQ(pc::peek(at(80, y)), 0x0C) << y;
        EXPECT_EQ(pc::peek(at(88, y)), 0x00) << y;
        EXPECT_EQ(pc::peek(at(96, y)), 0x30) << y;
    }
    EXPECT_EQ(pc::peek(at(16, 28)), 0x00);  // rows 14 and 15 of the glyph are not drawn
}

// Off a byte column an opaque glyph, dark on light as well, covers its own 16
// pixels and no others: a light box around it stays light.
TEST_F(text, hercules_opaque_glyphs_off_a_byte_column_cover_only_their_pixels) {
    make_machine(pc::adapter_kind::hgc);
    start_mode(lib::mode_hgc);
    static uint8_t source[4096], font[8192];
    for (int row = 0; row < 16; ++row) source['A' * 16 + row] = 0x81;
    lib::double_font_width(font, source);
    lib::state->hgc_font = font;
    auto lit = [](int x, int y) {
        return (pc::peek(lib::hgc_page_0 + uint32_t((y & 3) * 8192 + (y / 4) * 90 + x / 8)) >>
                (7 - (x & 7))) & 1;
    };
    // 40 begins a byte; 43 and 45 begin 3 and 5 pixels into one, so the 16 pixels reach into a
    // third byte whose other pixels must survive.
    for (int mode : {0, 4})
        for (int x : {40, 43, 45}) {
            for (uint32_t i = 0; i < 32768; ++i) pc::poke(lib::hgc_page_0 + i, 0xFF);
            lib::state->hgc_text_mode = int16_t(mode);
            lib::draw_glyph_hgc('A', int16_t(x), 14);
            for (int y = 14; y < 28; ++y)
                for (int px = x - 8; px < x + 24; ++px) {
                    const int i = px - x;
                    // The pixels of the widened 0x81: 0 and 1 from its top bit, 14 and 15 from its
                    // lowest.
                    const bool glyph = i == 0 || i == 1 || i == 14 || i == 15;
                    int want = 1;  // the light box around the glyph
                    // Inside the cell mode 4 swaps light and dark, so a pixel is lit when exactly
                    // one of mode 4 and glyph holds.
                    if (i >= 0 && i < 16) want = (mode == 4) != glyph;
                    ASSERT_EQ(lit(px, y), want) << "mode " << mode << " x " << x << ": " << px;
                }
        }
}

TEST_F(text, glyphs_at_any_x_keep_the_pixels_beside_the_cell) {
    for (auto kind : {pc::adapter_kind::ega, pc::adapter_kind::cga}) {
        make_machine(kind);
        const int16_t mode = kind == pc::adapter_kind::ega ? lib::mode_ega : lib::mode_cga;
        start_mode(mode);
        const int fg = 3, bg = 2, around = 1;
        // With both colours the same, the five blanks paint a solid band 40 pixels wide for the
        // glyphs to be drawn into.
        lib::state->text_fg = around;
        lib::state->text_bg = around;
        for (int16_t x = 0; x < 40; x += 8) {
            if (mode == lib::mode_ega)
                lib::draw_glyph_ega(' ', x, 21);
            else
                lib::draw_glyph_cga(' ', x, 21);
        }
        lib::state->text_fg = fg;
        lib::state->text_bg = bg;
        for (int16_t x : {int16_t(5), int16_t(18)}) {
            if (mode == lib::mode_ega)
                lib::draw_glyph_ega('W', x, 21);
            else
                lib::draw_glyph_cga('W', x, 21);
        }
        const pc::screen_image image = screen();
        expect_glyph(image, 'W', 5, 21, fg, bg);
        expect_glyph(image, 'W', 18, 21, fg, bg);
        // The glyphs cover x 5 to 12 and 18 to 25, so 4, 13 and 26 lie just outside them.
        for (int row = 21; row < 29; ++row) {
            EXPECT_EQ(pixel(image, 4, row), around);
            EXPECT_EQ(pixel(image, 13, row), around);
            EXPECT_EQ(pixel(image, 26, row), around);
        }
    }
}

TEST_F(text, print_at_position_follows_the_justification) {
    make_machine(pc::adapter_kind::cga);
    start_mode(lib::mode_cga);
    struct {
        int16_t horiz, vert, x, y;
    } cases[] = {
        {0, 2, 100 + 40, 50},  // left, top: no change
        {1, 2, 100 - 20 + 40, 50}, {2, 2, 100 - 40 + 40, 50},
        {0, 0, 100 + 40, 42},      {0, 1, 100 + 40, 46},
    };
    // The text is 123ab, five glyphs or 40 pixels. horiz 1 moves the start left by half of that
    // and 2 by all of it; vert 0 moves it up by 8 and 1 by 4. text_x ends 40 past the start: 100 -
    // 20 + 40 = 120 when centred.
    for (auto& c : cases) {
        lib::state->text_settings.horiz = c.horiz;
        lib::state->text_settings.vert = c.vert;
        lib::state->text_x = 100;
        lib::state->text_y = 50;
        lib::move_text_cursor(7, 9);
        lib::print_at_position("%d%s", 123, "ab");
        EXPECT_EQ(lib::state->text_x, c.x) << c.horiz << "/" << c.vert;
        EXPECT_EQ(lib::state->text_y, c.y) << c.horiz << "/" << c.vert;
        EXPECT_EQ(lib::text_cursor_column(), 7);
    }
}

TEST_F(text, formatted_text_is_cut_at_97_characters) {
    make_machine(pc::adapter_kind::ega);
    start_mode(lib::mode_ega);
    lib::state->text_x = 0;
    lib::state->text_settings.vert = 2;
    const std::string long_text(150, 'x');
    lib::print_at_position("%s", long_text.c_str());
    EXPECT_EQ(lib::state->text_x, 97 * 8);
}

TEST_F(text, double_font_width_doubles_every_pixel_in_place) {
    static uint8_t block[8192];
    for (int i = 0; i < 4096; ++i) block[4096 + i] = uint8_t(i * 37);
    block[4096] = 0x81;
    block[4096 + 4095] = 0x5A;
    // Byte i is read at 4096 + i and its two halves go to 2i and 2i + 1, so a pass from the front
    // never overwrites a byte still to be read; for the last, 4095, source and second half share
    // 8191.
    lib::double_font_width(block, block + 4096);
    EXPECT_EQ(block[0], 0xC0);
    EXPECT_EQ(block[1], 0x03);
    EXPECT_EQ(block[8190], 0x33);  // 0x5A: 0101 1010
    EXPECT_EQ(block[8191], 0xCC);
    EXPECT_EQ(block[2 * 7], 0x00);  // 7 * 37 = 259 -> 0x03: 0000 0011
    EXPECT_EQ(block[2 * 7 + 1], 0x0F);
    EXPECT_EQ(block[2 * 9], 0x30);  // 9 * 37 = 333 -> 0x4D: 0100 1101
    EXPECT_EQ(block[2 * 9 + 1], 0xF3);
}

class file_name : public lib_test {
  protected:
    void SetUp() override {
        make_machine(pc::adapter_kind::ega);
        start_mode(lib::mode_ega);
        lib::move_text_cursor(4, 6);
    }
    // Scan code in the high byte, character in the low one, as the BIOS keyboard call returns
    // them.
    static constexpr uint16_t esc = 0x011B, backspace = 0x0E08, enter = 0x1C0D;
};

TEST_F(file_name, limits_of_the_name) {
    struct {
        const char* start;
        const char* typed;
        const char* result;
    } cases[] = {
        {"", "abcdefghi", "abcdefgh"},           // no ninth letter before a dot
        {"", "abcdefgh.xyz", "abcdefgh.xyz"},    // eight, a dot, three
        {"", "a.bcdefghijk", "a.bcdefghijk"},    // after the dot only the total counts
        {"", "ab.cdefghijklm", "ab.cdefghijk"},  // no thirteenth character
        {"", "ab.c.d", "ab.cd"},                 // one dot
        {"", "a-b c_d!", "abcd"},                // only letters, digits and the dot
        {"A.B", ".x", "A.B.x"},                  // the dot flag starts cleared
        {"", "MiXeD9", "MiXeD9"},                // no case change
    };
    for (auto& c : cases) {
        char buffer[16] = {};
        std::strcpy(buffer, c.start);
        // The keys are queued before the call, because the editor keeps reading until Enter.
        type_text(c.typed);
        type({enter});
        EXPECT_EQ(lib::edit_file_name(buffer), int16_t(std::strlen(c.result))) << c.typed;
        EXPECT_STREQ(buffer, c.result) << c.typed;
    }
}

TEST_F(file_name, backspace_over_the_dot_allows_a_new_one) {
    char buffer[16] = {};
    type_text("ab.");
    type({backspace});
    type_text("c.d");
    type({backspace, backspace, backspace, backspace, backspace});  // more than there is
    type_text("z");
    type({enter});
    EXPECT_EQ(lib::edit_file_name(buffer), 1);
    EXPECT_STREQ(buffer, "z");
}

TEST_F(file_name, esc_clears_the_text_and_its_cells) {
    lib::state->text_fg = 15;
    lib::state->text_bg = 0;
    char buffer[16] = "abcde";
    // Esc empties the text without leaving the editor; Enter is still needed and returns length 0.
    type({esc, enter});
    EXPECT_EQ(lib::edit_file_name(buffer), 0);
    EXPECT_EQ(buffer[0], 0);
    // The text and the cursor mark are gone: cells 4..9 of row 6 are background.
    const pc::screen_image image = screen();
    for (int x = 24; x < 24 + 6 * 8; ++x)
        for (int y = 40; y < 48; ++y) ASSERT_EQ(pixel(image, x, y), 0) << x << "," << y;
}

TEST_F(file_name, keys_are_told_apart_by_their_full_code) {
    char buffer[16] = {};
    // Keypad Enter (0xE00D) and Ctrl+H (0x2308) are not Enter and Backspace.
    type_text("ab");
    // Their low bytes, 0x0D and 0x08, equal those of Enter and Backspace, so a test of the
    // character alone would end the edit or delete a letter.
    type({0xE00D, 0x2308, enter});
    EXPECT_EQ(lib::edit_file_name(buffer), 2);
    EXPECT_STREQ(buffer, "ab");
}

}  // namespace
