// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap text: glyph drawers for the three display kinds, text output and the
// file-name line editor.
#include "lib/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "lib/display.h"
#include "lib/ega_ports.h"
#include "lib/key_codes.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace lib {

// Draws characters as pixels on CGA, EGA and Hercules screens, and builds text output and a
// file-name editor on that. The printing routines end in draw_glyphs, which has draw_glyph pick
// the drawer by state->video_mode and then moves text_x one cell on. Text at the cursor takes its
// pixel place from the BIOS cursor and moves it afterwards; the two position routines leave that
// cursor alone. Colours, cell size, justification and the Hercules font come from the shared
// state, which must be set up before anything here is called.
const uint8_t cga_colour_bytes[4] = {0x00, 0x55, 0xAA, 0xFF};

namespace {

constexpr int text_limit = 97;  // formatted texts are cut to this many characters

// Each bit doubled: bit 7 into bits 15 and 14.
uint16_t doubled(uint8_t b) {
    // For example 0x81 becomes 0xC003.
    uint16_t out = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) out = uint16_t(out | 3 << (2 * i));
    return out;
}

void draw_glyph(int16_t c, int16_t x, int16_t y) {
    switch (state->video_mode) {
        case mode_cga: draw_glyph_cga(c, x, y); break;
        case mode_ega: draw_glyph_ega(c, x, y); break;
        case mode_hgc:
            if (state->settings->accepts_hgc) draw_glyph_hgc(c, x, y);
            break;
        default: break;
    }
}

// The glyphs of `text` from (text_x, text_y) on, one cell apart.
void draw_glyphs(const char* text) {
    // Control codes are not acted on: a newline is drawn as the glyph of code 10, and long text is
    // not wrapped.
    for (const char* p = text; *p; ++p) {
        reset_ega_registers();
        draw_glyph(int16_t(uint8_t(*p)), state->text_x, state->text_y);
        reset_ega_registers();
        state->text_x = int16_t(state->text_x + state->cell_width);
    }
}

void draw_at_cursor(const char* text) {
    // Cursor cells count from 1, so with 8-pixel cells column 3 starts at pixel 16. Two glyphs
    // later text_x is 32, and the cursor goes to column 5.
    state->text_x = int16_t(state->cell_width * (text_cursor_column() - 1));
    state->text_y = int16_t(state->cell_height * (text_cursor_row() - 1));
    draw_glyphs(text);
    // Cell sizes are 0 in a fresh state; the test avoids dividing by them.
    if (state->cell_width > 0 && state->cell_height > 0)
        move_text_cursor(int16_t(state->text_x / state->cell_width + 1),
                         int16_t(state->text_y / state->cell_height + 1));
}

}  // namespace

void move_text_cursor(int16_t column, int16_t row) { pc::bios_set_cursor(row - 1, column - 1); }

int16_t text_cursor_column() {
    int row = 0, column = 0;
    pc::bios_get_cursor(row, column);
    return int16_t(column + 1);
}

int16_t text_cursor_row() {
    int row = 0, column = 0;
    pc::bios_get_cursor(row, column);
    return int16_t(row + 1);
}

void draw_glyph_cga(int16_t c, int16_t x, int16_t y) {
    // Colours beyond 3 have no colour byte; they are taken modulo 4.
    const uint16_t f = uint16_t(cga_colour_bytes[state->text_fg & 3] * 0x101);
    // Multiplying by 0x101 repeats the colour byte in both halves of the word: colour 2 gives
    // 0xAAAA, eight pixels of that colour.
    const uint16_t b = uint16_t(cga_colour_bytes[state->text_bg & 3] * 0x101);
    int32_t offset = int32_t(pc::cga_row_offset(y)) + x / 4;
    bool odd = (y & 1) != 0;
    // A byte holds four pixels of two bits each, so x = 13 falls in byte 3 with a shift of 2 bits.
    const int s = 2 * (x & 3);
    const uint8_t* glyph = font_8x8 + 8 * (c & 0xFF);
    for (int row = 0; row < 8; ++row) {
        const uint16_t spread = doubled(glyph[row]);
        // Both bits of a pixel are set or clear together in `spread`, so each pixel takes either
        // the whole foreground or the whole background colour.
        const uint16_t pixels = uint16_t((spread & f) | (~spread & b));
        const uint32_t address = cga_memory + uint32_t(offset & 0xFFFF);
        if (s == 0) {
            pc::poke(address, uint8_t(pixels >> 8));
            pc::poke(address + 1, uint8_t(pixels));
        } else {
            const uint32_t wide = uint32_t(pixels) << 8 >> s;  // three bytes
            // Marks the bits left of the glyph in the first byte; the same mask marks the glyph's
            // tail in the third. With s = 2 it is 0xC0: one old pixel is kept on the left, and
            // three on the right.
            const uint8_t keep_left = uint8_t(0xFF << (8 - s));
            pc::poke(address,
                     uint8_t((pc::peek(address) & keep_left) | (uint8_t(wide >> 16) & ~keep_left)));
            pc::poke(address + 1, uint8_t(wide >> 8));
            pc::poke(address + 2,
                     uint8_t((uint8_t(wide) & keep_left) | (pc::peek(address + 2) & ~keep_left)));
        }
        // Even and odd rows lie in separate banks. An even row steps forward one bank; an odd row
        // steps back one bank and on by one row of bytes.
        offset += odd ? pc::cga_row_bytes - int32_t(pc::cga_bank_bytes) : int32_t(pc::cga_bank_bytes);
        odd = !odd;
    }
}

void draw_glyph_ega(int16_t c, int16_t x, int16_t y) {
    int32_t offset = y * ega_row_bytes + x / 8;
    const int s = x & 7;
    // Write mode 2 with read mode 1 and no colour cared about: every read
    // answers 0xFF and only loads the latches.
    graphics_controller(gc_mode, 0x0A);
    graphics_controller(gc_colour_dont_care, 0);
    graphics_controller(gc_function_select, 0);
    // In write mode 2 the written byte is a colour number, one bit for each plane, and the bit
    // mask picks the pixels that take it.
    const uint8_t fg = uint8_t(state->text_fg);
    const uint8_t bg = uint8_t(state->text_bg);
    const uint8_t* glyph = font_8x8 + 8 * (c & 0xFF);
    for (int row = 0; row < 8; ++row, offset += ega_row_bytes) {
        const uint8_t g = glyph[row];
        if (s == 0) {
            masked_write(offset, g, fg);
            masked_write(offset, uint8_t(~g), bg);
        } else {
            // The glyph row straddles two bytes: g = 0xFF with s = 3 gives 0x1F and 0xE0. The
            // background masks are limited to those same bits, so neighbouring pixels keep their
            // colour.
            const uint8_t left = uint8_t(g >> s);
            const uint8_t right = uint8_t(g << (8 - s));
            masked_write(offset, left, fg);
            masked_write(offset, uint8_t((0xFF >> s) & ~left), bg);
            masked_write(offset + 1, right, fg);
            masked_write(offset + 1, uint8_t((0xFF << (8 - s)) & ~right), bg);
        }
    }
    // Back to write mode 0 with every bit open; otherwise later plain writes would be taken as
    // colour numbers or be masked.
    graphics_controller(gc_bit_mask, 0xFF);
    graphics_controller(gc_mode, 0);
    graphics_controller(gc_function_select, 0);
    graphics_controller(gc_colour_dont_care, 0x0F);
}

void draw_glyph_hgc(int16_t c, int16_t x, int16_t y) {
    // Nothing is drawn until a doubled font has been set.
    if (!state->hgc_font) return;
    int32_t offset = int32_t(pc::hgc_row_offset(y)) + x / 8;
    const int s = x & 7;
    const uint8_t* glyph = state->hgc_font + 32 * (c & 0xFF);
    const bool opaque = state->hgc_text_mode == 0 || state->hgc_text_mode == 4;
    // The glyph's 16 pixels over three screen bytes, and which of their bits
    // are the glyph's: an opaque glyph off a byte column leaves its
    // neighbours' pixels as they were.
    const uint32_t cover = 0xFFFF00u >> s;
    // Each glyph has 16 rows of two bytes in the font, but the last two rows are not drawn.
    for (int row = 0; row < 14; ++row) {
        uint32_t bits = uint32_t(glyph[2 * row] << 16 | glyph[2 * row + 1] << 8) >> s;
        // Limited to `cover`, because the inversion would otherwise also set bits outside the
        // glyph, in its neighbours' pixels.
        if (state->hgc_text_mode == 4) bits = ~bits & cover;
        const uint32_t address = hgc_page_0 + uint32_t(offset & 0xFFFF);
        for (int k = 0; k < 3; ++k) {
            const uint8_t value = uint8_t(bits >> (16 - 8 * k));
            const uint8_t mask = uint8_t(cover >> (16 - 8 * k));
            // A glyph on a byte boundary fills two bytes, so the third is left alone.
            if (mask == 0) continue;
            const uint8_t old = pc::peek(address + uint32_t(k));
            pc::poke(address + uint32_t(k), opaque ? uint8_t((old & ~mask) | value) : uint8_t(old | value));
        }
        // Past the fourth bank: back to the first, one row of bytes on.
        offset += pc::hgc_bank_bytes;
        if (offset >= int32_t(pc::hgc_page_bytes))
            offset = offset - int32_t(pc::hgc_page_bytes) + pc::hgc_row_bytes;
    }
}

void print_at_cursor(const char* format, ...) {
    char text[text_limit + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    draw_at_cursor(text);
}

int16_t print_text(const char* text) {
    draw_at_cursor(text);
    return 0;
}

void print_at_position(const char* format, ...) {
    char text[text_limit + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    const int n = int(std::strlen(text));
    // For five glyphs of 8 pixels, 2 moves the start 40 pixels left, so the text ends at text_x; 1
    // moves it 20, centring it.
    switch (state->text_settings.horiz) {
        case 2: state->text_x = int16_t(state->text_x - n * state->cell_width); break;
        case 1: state->text_x = int16_t(state->text_x - uint16_t(n * state->cell_width) / 2); break;
        default: break;
    }
    // With 0, text_y is the bottom edge of the text; with 1 its middle; otherwise its top.
    switch (state->text_settings.vert) {
        case 0: state->text_y = int16_t(state->text_y - state->cell_height); break;
        case 1: state->text_y = int16_t(state->text_y - state->cell_height / 2); break;
        default: break;
    }
    draw_glyphs(text);
}

void print_at_pixel(int16_t x, int16_t y, const char* text) {
    const int16_t kept_x = state->text_x, kept_y = state->text_y;
    state->text_x = x;
    state->text_y = y;
    draw_glyphs(text);
    state->text_x = kept_x;
    state->text_y = kept_y;
}

void double_font_width(uint8_t* destination, const uint8_t* source) {
    // In order, each source byte read before its two bytes are stored, so the
    // source may be the upper half of the destination.
    for (int i = 0; i < 4096; ++i) {
        // Step i stores up to byte 2i + 1, while an overlapping source is next read at 4096 + i +
        // 1, so no unread byte is overwritten.
        const uint16_t wide = doubled(source[i]);
        destination[2 * i] = uint8_t(wide >> 8);
        destination[2 * i + 1] = uint8_t(wide);
    }
}

int16_t edit_file_name(char* buffer, bool every_dos_character) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.";
    static const char dos_characters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.!#$%&'()-@^_`{}~";
    const char* const allowed = every_dos_character ? dos_characters : letters;
    int16_t n = int16_t(std::strlen(buffer));
    bool dot_typed = false;
    const int16_t column = text_cursor_column();
    const int16_t row = text_cursor_row();
    auto space_at = [&](int at) {
        move_text_cursor(int16_t(at), row);
        print_text(" ");
    };
    uint16_t key = 0;
    do {
        move_text_cursor(column, row);
        print_text(buffer);
        move_text_cursor(int16_t(column + n), row);
        if (n < 12) {
            // Any value but 0 and 4 makes draw_glyph_hgc OR the underscore onto the screen; 0 then
            // brings back opaque text.
            state->hgc_text_mode = 0x10;
            print_text("_");
            state->hgc_text_mode = 0;
            move_text_cursor(int16_t(column + n), row);
        }
        key = pc::bios_read_key();
        // Escape empties the name but does not leave the loop; only Enter does. The blanks cover
        // the name and the underscore after it: six for five characters.
        if (key == key::escape) {
            char spaces[14] = {};
            std::memset(spaces, ' ', size_t(n < 13 ? n + 1 : 13));
            move_text_cursor(column, row);
            print_text(spaces);
            std::memset(buffer, 0, size_t(n + 1));
            n = 0;
            dot_typed = false;
        } else if (key == key::backspace) {
            if (n > 0) {
                if (buffer[n - 1] == '.') dot_typed = false;
                --n;
                buffer[n] = 0;
                // The underscore stood one cell past the deleted character. A full name of 12
                // showed none, so at a new length of 11 there is nothing to wipe there.
                if (n < 11) space_at(column + n + 1);
                if (n < 12) space_at(column + n);
                move_text_cursor(int16_t(column + n), row);
            }
        } else if (key == key::enter) {
            if (n < 12) space_at(column + n);
        } else {
            const char c = char(key & 0xFF);
            const bool is_dot = c == '.';
            // The zero test is needed because strchr also finds the string's terminator, which
            // would let keys without a character through.
            const bool known = c != 0 && std::strchr(allowed, c) != nullptr;
            // Twelve characters leave the 13th byte for the terminator. After eight without a
            // typed dot only a dot is taken: "DRAWINGS" refuses "X" but accepts ".", and then "X".
            if (known && n < 12 && (n != 8 || is_dot || dot_typed) && !(is_dot && dot_typed)) {
                buffer[n++] = c;
                if (is_dot) dot_typed = true;
            }
        }
        buffer[n] = 0;
    } while (key != key::enter);
    return n;
}

}  // namespace lib
