// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing for PHRASE on CGA, EGA and Hercules. Hercules maps the logical
// screen onto its whole 720x348; the big letters are drawn at the device's
// own size there, so they stay sharp.
#include "lib/file_read.h"
#include "phrase/screen.h"

#include <cstring>

#include "lib/big_font.h"
#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/mouse.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/fonts/fonts.h"
#include "pc/pc.h"
#include "phrase/state.h"

namespace phrase {

namespace {

bool on_hgc() { return lib::state->video_mode == lib::mode_hgc; }
bool on_ega() { return lib::state->video_mode == lib::mode_ega; }

// wall, paper, ink, key, edge, lit, hole, star, focus (a frame on the wall)
constexpr int16_t ega_inks[] = {1, 15, 0, 7, 8, 2, 4, 14, 14};
// Each table is indexed by ink_name, so an ink added there needs an entry at the same place in all
// three. On CGA lit, hole, star and focus share colour 2, and wall, ink and edge share 0.
constexpr int16_t cga_inks[] = {0, 3, 0, 1, 0, 2, 2, 2, 2};
constexpr int16_t hgc_inks[] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
constexpr lib::adapter_inks inks{ega_inks, cga_inks, hgc_inks};

// On Hercules the background is ignored: only whether fg is 0 picks the text mode.
void set_text_colours(int16_t fg, int16_t bg) {
    if (on_hgc()) {
        lib::state->hgc_text_mode = fg == 0 ? 4 : 0;
        return;
    }
    lib::state->text_fg = fg;
    lib::state->text_bg = bg;
}

int16_t glyph_width() { return on_hgc() ? 16 : 8; }

// On Hercules x drops to a multiple of 8, so 357 becomes 352 and centred text may sit up to 7
// pixels left of the true middle.
void put_device_text(int16_t dx, int16_t dy, const char* text, int16_t fg, int16_t bg) {
    set_text_colours(fg, bg);
    if (on_hgc()) dx = int16_t(dx & ~7);
    lib::print_at_pixel(dx, dy, text);
}

// EGA takes its own operation numbers; there everything but xor becomes a plain replace.
int16_t operation(int16_t op) {
    if (!on_ega()) return op;
    return op == lib::put_xor ? int16_t(lib::ega_xor) : int16_t(lib::ega_replace);
}

}  // namespace

int16_t ink(ink_name name) { return lib::ink_of(inks, name); }

void draw_key(const area& a, const char* label, bool pressed) {
    fill_area(a, pressed ? ink(ink_lit) : ink(ink_key));
    // On Hercules a chosen key is dark with a lit edge, the others lit.
    frame_area(a, on_hgc() && pressed ? 1 : ink(ink_edge));
    // The Hercules edge ink is 0, the same as the wall, so a second dark frame one logical pixel
    // inside marks the lit key's outline.
    if (on_hgc() && !pressed)
        frame_area({int16_t(a.x1 + 1), int16_t(a.y1 + 1), int16_t(a.x2 - 1), int16_t(a.y2 - 1)}, 0);
    const int16_t fg = pressed ? ink(ink_paper) : ink(ink_ink);
    // The text is 8 rows high, so it starts 4 above the middle: a key from 100 to 115 has its
    // label at 104.
    put_text_centred(a, int16_t((a.y1 + a.y2 + 1) / 2 - 4), label, fg, pressed ? ink(ink_lit) : ink(ink_key));
}

void put_text(int16_t x, int16_t y, const char* text, int16_t fg, int16_t bg) {
    put_device_text(device_x(x), device_y(y), text, fg, bg);
}

void put_text_centred(const area& a, int16_t y, const char* text, int16_t fg, int16_t bg) {
    const int16_t n = int16_t(std::strlen(text));
    // The middle is found in device pixels, where the text's width is known; x2 is included in the
    // area, hence the + 1. A label wider than the area runs out on both sides.
    const int16_t middle = int16_t((device_x(a.x1) + device_x(int16_t(a.x2 + 1))) / 2);
    put_device_text(int16_t(middle - n * glyph_width() / 2), device_y(y), text, fg, bg);
}

void put_big(int16_t x, int16_t y, int16_t w, int16_t h, char c, int16_t colour) {
    const int16_t dx = device_x(x), dy = device_y(y);
    // The size is the distance between two converted edges, not w and h converted alone, so
    // neighbouring cells meet without a gap or overlap where the scale is not whole (720 / 320 =
    // 2.25 on Hercules).
    lib::draw_big_glyph(uint8_t(c), dx, dy, int16_t(device_x(int16_t(x + w)) - dx),
                        int16_t(device_y(int16_t(y + h)) - dy), colour);
}

void lit_letter_box(const area& cell) {
    if (!on_hgc()) return;
    const int16_t x1 = device_x(cell.x1), y1 = device_y(cell.y1);
    const int16_t x2 = int16_t(device_x(int16_t(cell.x2 + 1)) - 1), y2 = int16_t(device_y(int16_t(cell.y2 + 1)) - 1);
    // Three one-pixel frames, each one pixel further in, so the border stays inside the cell.
    for (int16_t d = 0; d < 3; ++d) {
        lib::fill_device(int16_t(x1 + d), int16_t(y1 + d), int16_t(x2 - d), int16_t(y1 + d), 0);
        lib::fill_device(int16_t(x1 + d), int16_t(y2 - d), int16_t(x2 - d), int16_t(y2 - d), 0);
        lib::fill_device(int16_t(x1 + d), int16_t(y1 + d), int16_t(x1 + d), int16_t(y2 - d), 0);
        lib::fill_device(int16_t(x2 - d), int16_t(y1 + d), int16_t(x2 - d), int16_t(y2 - d), 0);
    }
}

void put_device_block(int16_t x, int16_t y, const uint8_t* block) {
    lib::put_block(x, y, block, operation(lib::put_copy));
}

bool prepare_screen() {
    if (on_hgc()) {
        // Room for 256 characters of 16 rows, each row doubled to 2 bytes: 256 * 16 * 2 = 8192.
        // The video mode must be set before this is called.
        desk->hgc_font = static_cast<uint8_t*>(pc::dos_alloc(8192));
        if (!desk->hgc_font) return false;
        lib::double_font_width(desk->hgc_font, rom_font_8x16);
        lib::state->hgc_font = desk->hgc_font;
    }
    return true;
}

// Both pointers are cleared, so the library keeps no address of freed memory and a second call
// frees nothing.
void put_away_screen() {
    if (desk->hgc_font) pc::dos_free(desk->hgc_font);
    desk->hgc_font = nullptr;
    lib::state->hgc_font = nullptr;
}

void pointer_off() { lib::drawn_pointer_off(desk->pointer, lib::place_pointer); }

void pointer_on() { lib::drawn_pointer_on(desk->pointer, lib::place_pointer); }

void poll_pointer() { lib::drawn_pointer_poll(desk->pointer, lib::place_pointer); }

}  // namespace phrase
