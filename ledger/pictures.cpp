// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and text on the three adapters: the sheet cut into blocks at
// start-up, blank parts of the screen kept to clear the changing areas,
// XOR frames, PC-font text and the Hercules pointer, drawn with XOR so it
// leaves the screen as it was.
#include "ledger/pictures.h"

#include <cstring>

#include "ledger/picture_files.h"
#include "ledger/state.h"
#include "lib/display.h"
#include "lib/file_read.h"
#include "lib/graphics.h"
#include "lib/ilbm.h"
#include "lib/mouse.h"
#include "lib/screen_picture.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/fonts/fonts.h"
#include "pc/pc.h"

namespace ledger {

namespace {

// Turns logical 320x200 places into drawing on the adapter in use. load_pictures paints the sheet
// and then the screen on the display and cuts blocks from the pixels shown; put_piece and
// put_blank copy those blocks back later. The blocks belong to shop until free_pictures releases
// them. Frames and the Hercules pointer are XORed, so drawing them twice restores what was
// underneath, provided nothing was painted there in between. That is why callers wrap their
// drawing in pointer_off and pointer_on.
bool on_hgc() { return lib::state->video_mode == lib::mode_hgc; }
bool on_ega() { return lib::state->video_mode == lib::mode_ega; }

int16_t glyph_width() { return on_hgc() ? 16 : 8; }

struct piece_place {
    int16_t x, y, w, h;
};

piece_place place_of(int16_t p) {
    if (p < piece_purse) return {int16_t(16 * p), 0, 16, 12};
    if (p == piece_purse) return {224, 0, 16, 12};
    if (p == piece_star) return {240, 0, 16, 12};
    if (p == piece_pointer) return {256, 0, 16, 16};
    if (p >= piece_big_pick_two) return {int16_t(64 * (p - piece_big_pick_two)), 32, instruction_w, instruction_h};
    return {int16_t(message_w * (p - piece_message)), 64, message_w, message_h};
}

// EGA drawing takes its own operation codes; whatever is not XOR becomes a plain replace.
int16_t operation(int16_t op) {
    if (!on_ega()) return op;
    return op == lib::put_xor ? int16_t(lib::ega_xor) : int16_t(lib::ega_replace);
}

const picture_files& files_for_mode() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return cga_picture_files;
        case lib::mode_ega: return ega_picture_files;
        default: return hgc_picture_files;
    }
}

void clear_screen() {
    if (on_ega())
        lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace);
    else
        lib::graphics_clear_device();
}

// A picture that cannot be read leaves the screen blank.
bool show_picture_file(const char* name) {
    auto* file = static_cast<uint8_t*>(pc::dos_alloc(picture_file_limit));
    if (!file) return false;
    const uint32_t n = lib::read_whole_file(name, file, picture_file_limit);
    const bool shown = lib::show_screen_picture(file, n);
    pc::dos_free(file);
    if (!shown) clear_screen();
    return true;
}

// The font's zero has a dot in the middle, which beside a cent sign or in the
// tray reads as a stray mark: money is shown with a plain zero. A row of the
// zero's glyph keeps its sides and loses a lone middle pixel.
uint8_t plain_zero_row(uint8_t row) {
    for (int bit = 1; bit < 7; ++bit) {
        const uint8_t mask = uint8_t(1 << bit);
        if ((row & mask) && !(row & (mask << 1)) && !(row & (mask >> 1)) && (row & 0x80) && (row & 0x02))
            return uint8_t(row & ~mask);
    }
    return row;
}

// On CGA and EGA the library draws from the ROM font; the zero's dot is
// painted over in the background's colour after it.
void plain_zero(int16_t dx, int16_t dy) {
    for (int16_t r = 0; r < 8; ++r) {
        const uint8_t row = rom_font_8x8['0' * 8 + r];
        const uint8_t kept = plain_zero_row(row);
        if (row == kept) continue;
        for (int16_t c = 0; c < 8; ++c) {
            if (!((row ^ kept) & (0x80 >> c))) continue;
            if (on_ega())
                lib::ega_filled_rectangle(int16_t(dx + c), int16_t(dy + r), int16_t(dx + c), int16_t(dy + r),
                                          lib::state->text_bg, lib::ega_replace);
            else
                lib::graphics_put_pixel(int16_t(dx + c), int16_t(dy + r), lib::state->text_bg);
        }
    }
}

// The colours are shared library state, so put_text sets them anew before its glyphs rather than
// trusting the last call.
void set_text_colours(ink_place place) {
    switch (lib::state->video_mode) {
        case lib::mode_ega:
            lib::state->text_fg = place == on_paper ? 0 : 15;
            lib::state->text_bg = place == on_paper ? 15 : 8;
            break;
        case lib::mode_cga:
            lib::state->text_fg = place == on_paper ? 0 : 3;
            lib::state->text_bg = place == on_paper ? 3 : 0;
            break;
        default: lib::state->hgc_text_mode = place == on_paper ? 4 : 0; break;
    }
}

// Block digits, three cells across and five down, a row a bit from the left.
constexpr uint8_t digit_rows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int16_t cell = 2, digit_advance = 7;

void dark_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { lib::fill_area({x1, y1, x2, y2}, 0); }

}  // namespace

// Four digits would reach the big level digit: their middle column is one
// pixel narrow (the strokes either side stay two wide), a digit six apart.
constexpr int16_t narrow_from = 1000, narrow_advance = 6;

int16_t count_width(uint16_t n) {
    int16_t digits = 1;
    for (uint16_t m = n; m >= 10; m = uint16_t(m / 10)) ++digits;
    return int16_t(digits * (n >= narrow_from ? narrow_advance : digit_advance) - 1);
}

void put_count(int16_t right, int16_t y, uint16_t n) {
    const bool narrow = n >= narrow_from;
    const int16_t left_of[4] = {0, cell, int16_t(narrow ? cell + 1 : 2 * cell),
                                int16_t(narrow ? 2 * cell + 1 : 3 * cell)};
    const int16_t advance = narrow ? narrow_advance : digit_advance;
    int16_t x = int16_t(right + 1 - left_of[3]);
    do {
        const uint8_t* rows = digit_rows[n % 10];
        for (int16_t r = 0; r < 5; ++r)
            for (int16_t c = 0; c < 3; ++c)
                if (rows[r] & (4 >> c))
                    dark_box(int16_t(x + left_of[c]), int16_t(y + r * cell),
                             int16_t(x + left_of[c + 1] - 1), int16_t(y + r * cell + cell - 1));
        n = uint16_t(n / 10);
        x = int16_t(x - advance);
    } while (n > 0);
}

bool load_pictures() {
    const picture_files& files = files_for_mode();
    if (on_hgc()) {
        shop->hgc_font = static_cast<uint8_t*>(pc::dos_alloc(8192));
        if (!shop->hgc_font) return false;
        uint8_t plain[256 * 16];
        std::memcpy(plain, rom_font_8x16, sizeof plain);
        for (int16_t r = 0; r < 16; ++r) plain['0' * 16 + r] = plain_zero_row(plain['0' * 16 + r]);
        lib::double_font_width(shop->hgc_font, plain);
        lib::state->hgc_font = shop->hgc_font;
    }
    if (!show_picture_file(files.sheet)) return false;
    for (int16_t p = 0; p < piece_count; ++p) {
        const piece_place at = place_of(p);
        shop->pieces[p] = lib::cut_area(at.x, at.y, at.w, at.h);
    }
    if (!show_picture_file(files.screen)) return false;
    shop->blank_page = lib::cut_area(200, 24, 120, 116);
    shop->blank_tray = lib::cut_area(4, 164, 150, 32);
    shop->blank_instruction = lib::cut_area(instruction_x, instruction_y, instruction_w, instruction_h);
    shop->blank_line = lib::cut_area(222, 30, 96, 8);
    shop->blank_message = lib::cut_area(186, 2, 110, 18);
    // The tag with its dark sides and the wall up to the next tag, 48 wide:
    // an EGA block is put in whole bytes, so a narrower cut would carry the
    // next tag's edge along and leave it beside the last column's tag.
    shop->blank_tag = lib::cut_area(int16_t(cell_x(0) - 2), int16_t(cell_y(0) + 33), 48, 10);
    for (int16_t l = 0; l < level_count; ++l)
        shop->blank_count[l] = lib::cut_area(int16_t(level_x(l) + count_left), 3, count_right - count_left + 1, 15);
    return true;
}

void free_pictures() {
    for (uint8_t*& p : shop->pieces) {
        pc::dos_free(p);
        p = nullptr;
    }
    for (uint8_t** b : {&shop->blank_page, &shop->blank_line, &shop->blank_tray, &shop->blank_instruction, &shop->blank_message, &shop->blank_tag}) {
        pc::dos_free(*b);
        *b = nullptr;
    }
    for (uint8_t*& b : shop->blank_count) {
        pc::dos_free(b);
        b = nullptr;
    }
    if (shop->hgc_font) pc::dos_free(shop->hgc_font);
    shop->hgc_font = nullptr;
    lib::state->hgc_font = nullptr;
}

void put_piece(int16_t p, int16_t x, int16_t y) { put_blank(shop->pieces[p], x, y); }

void put_blank(const uint8_t* block, int16_t x, int16_t y) {
    // A null block draws nothing, so callers need no test of their own.
    if (block) lib::put_block(device_x(x), device_y(y), block, operation(lib::put_copy));
}

void flip_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width) {
    const int16_t a = device_x(x1), b = device_y(y1);
    const int16_t c = int16_t(device_x(int16_t(x2 + 1)) - 1), d = int16_t(device_y(int16_t(y2 + 1)) - 1);
    // Hercules pixels are finer, so a width of 2 takes 4 rings. Each ring lies one pixel inside
    // the last, so none cancels another.
    const int16_t rings = on_hgc() ? int16_t(width * 2) : width;
    for (int16_t i = 0; i < rings; ++i) {
        const int16_t dy = on_hgc() ? int16_t(i / 2 * 2 + (i & 1)) : i;
        if (on_ega()) {
            lib::ega_rectangle(int16_t(a + i), int16_t(b + dy), int16_t(c - i), int16_t(d - dy), 15,
                               lib::ega_xor);
        } else {
            lib::graphics_write_mode(lib::write_xor);
            lib::graphics_set_colour(on_hgc() ? 1 : 3);
            lib::graphics_rectangle(int16_t(a + i), int16_t(b + dy), int16_t(c - i), int16_t(d - dy));
            // The write mode outlasts the call, so it goes back to copy before other drawing
            // relies on it.
            lib::graphics_write_mode(lib::write_copy);
        }
    }
}

namespace {

// Text with its top left at the device pixel (dx, dy).
void put_text_at(int16_t dx, int16_t dy, const char* text, ink_place place) {
    set_text_colours(place);
    lib::print_at_pixel(dx, dy, text);
    if (on_hgc()) return;
    for (const char* p = text; *p; ++p, dx = int16_t(dx + glyph_width()))
        if (*p == '0') plain_zero(dx, dy);  // the prices' zero without its slash
}

}  // namespace

void put_text(int16_t x, int16_t y, const char* text, ink_place place) {
    put_text_at(device_x(x), device_y(y), text, place);
}

void put_text_right(int16_t right, int16_t y, const char* text, ink_place place) {
    const int16_t n = int16_t(std::strlen(text));
    put_text_at(int16_t(device_x(int16_t(right + 1)) - n * glyph_width()), device_y(y), text, place);
}

void put_text_centred(int16_t x1, int16_t x2, int16_t y, const char* text, ink_place place) {
    const int16_t n = int16_t(std::strlen(text));
    const int16_t middle = int16_t((device_x(x1) + device_x(int16_t(x2 + 1))) / 2);
    put_text_at(int16_t(middle - n * glyph_width() / 2), device_y(y), text, place);
}

void pointer_off() { lib::drawn_pointer_off(shop->pointer, lib::place_pointer); }

void pointer_on() { lib::drawn_pointer_on(shop->pointer, lib::place_pointer); }

void poll_pointer() { lib::drawn_pointer_poll(shop->pointer, lib::place_pointer); }

}  // namespace ledger
