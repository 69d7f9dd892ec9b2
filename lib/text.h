// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap text on the graphics screen: the fonts, the glyph drawers, text at the
// text cursor and at a pixel position, and the file-name line editor.
#pragma once

#include <cstdint>

#include "lib/state.h"
#include "pc/fonts/fonts.h"

namespace lib {

// The 8x8 glyphs are the machine's own code page 437 character set.
inline const auto& font_8x8 = rom_font_8x8;
extern const uint8_t cga_colour_bytes[4];

// The text cursor: column and row counted from 1 (the BIOS cursor of page 0).
void move_text_cursor(int16_t column, int16_t row);
int16_t text_cursor_column();
int16_t text_cursor_row();

void draw_glyph_cga(int16_t c, int16_t x, int16_t y);
void draw_glyph_ega(int16_t c, int16_t x, int16_t y);
void draw_glyph_hgc(int16_t c, int16_t x, int16_t y);

// Formatted text (cut at 97 characters) at the text cursor; the cursor moves
// to the cell after it.
void print_at_cursor(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text as it stands, placed like print_at_cursor; returns 0.
int16_t print_text(const char* text);
// Formatted text at (text_x, text_y) moved by the justification of
// state->text_settings; text_x is left behind the last glyph.
void print_at_position(const char* format, ...) __attribute__((format(printf, 1, 2)));
// `text` as it stands with its top left at the pixel (x, y), one cell a
// glyph, on the display's own routine; text_x and text_y are left alone.
void print_at_pixel(int16_t x, int16_t y, const char* text);

// 4096-byte font of 8-pixel rows into the 8192-byte font of 16-pixel rows.
// `source` may be the upper half of `destination`.
void double_font_width(uint8_t* destination, const uint8_t* source);

// Lets the user edit `buffer` (13 bytes or more) as a DOS file name at the text
// cursor; returns its length once Enter is pressed. Letters, digits and the
// dot; with `every_dos_character` also the other characters DOS takes in a
// name ("_", "-", "!", ...).
int16_t edit_file_name(char* buffer, bool every_dos_character = false);

}  // namespace lib
