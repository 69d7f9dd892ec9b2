// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing for the children's screens. Hercules maps the logical screen onto
// its whole 720x348 and writes text in the doubled font.
#include "who/screen.h"

#include <cstring>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/fonts/fonts.h"
#include "pc/pc.h"

namespace who {

namespace {

// wall, paper, ink, focus
constexpr int16_t ega_inks[] = {1, 15, 0, 14};
// In the order of ink_name, which picks the entry. Wall and ink are both 0 here, so they differ
// only by what they stand on.
constexpr int16_t cga_inks[] = {0, 3, 0, 2};
// With two inks, the focus shares its ink with the paper.
constexpr int16_t hgc_inks[] = {0, 1, 0, 1};
constexpr lib::adapter_inks inks{ega_inks, cga_inks, hgc_inks};

const lib::display_settings who_display{
    .refusal_text = "Sorry, this screen runs in EGA, CGA or HGC only\n",
};

// Owned here. lib::state only borrows it between screen_start and screen_end.
uint8_t* hgc_font = nullptr;

int16_t glyph_width() { return on_hgc() ? 16 : 8; }

void put_device_text(int16_t dx, int16_t dy, const char* text, int16_t fg, int16_t bg) {
    if (on_hgc()) lib::state->hgc_text_mode = fg == 0 ? 4 : 0;
    lib::state->text_fg = fg;
    lib::state->text_bg = bg;
    // Moves the text left to a multiple of 8, a byte's edge on Hercules: 347 becomes 344.
    if (on_hgc()) dx = int16_t(dx & ~7);
    for (const char* p = text; *p; ++p) {
        // Through uint8_t, so that characters above 127 do not turn into negative glyph numbers.
        const int16_t c = int16_t(uint8_t(*p));
        switch (lib::state->video_mode) {
            case lib::mode_ega:
                lib::draw_glyph_ega(c, dx, dy);
                // Done after each glyph, so the next drawing does not meet registers left set for
                // text.
                lib::reset_ega_registers();
                break;
            case lib::mode_cga: lib::draw_glyph_cga(c, dx, dy); break;
            default: lib::draw_glyph_hgc(c, dx, dy); break;
        }
        dx = int16_t(dx + glyph_width());
    }
}

}  // namespace

bool on_hgc() { return lib::state->video_mode == lib::mode_hgc; }
bool on_ega() { return lib::state->video_mode == lib::mode_ega; }

int16_t ink(ink_name name) { return lib::ink_of(inks, name); }

void logical_frame(const area& a, int16_t colour) {
    fill_area({a.x1, a.y1, a.x2, a.y1}, colour);
    fill_area({a.x1, a.y2, a.x2, a.y2}, colour);
    fill_area({a.x1, a.y1, a.x1, a.y2}, colour);
    fill_area({a.x2, a.y1, a.x2, a.y2}, colour);
}

void put_text(int16_t x, int16_t y, const char* text, int16_t fg, int16_t bg) {
    put_device_text(device_x(x), device_y(y), text, fg, bg);
}

// The width is taken off after the mapping, in device pixels, because glyphs do not scale with the
// logical screen: five letters go back 20 pixels with 8-wide glyphs and 40 with the 16-wide ones
// of Hercules.
void put_text_centred(int16_t middle_x, int16_t y, const char* text, int16_t fg, int16_t bg) {
    const int16_t n = int16_t(std::strlen(text));
    put_device_text(int16_t(device_x(middle_x) - n * glyph_width() / 2), device_y(y), text, fg, bg);
}

void screen_start() {
    // Comes first, since on_hgc below depends on the video mode being settled. The display is left
    // off, and the caller turns it on once its first picture is drawn.
    lib::display_start(who_display, 0, "");
    lib::take_mode_default_palette();
    lib::display_off();
    if (on_hgc()) {
        // Room for 256 glyphs of 16 rows, two bytes a row after doubling. If the allocation fails,
        // the library's font pointer is left as it was.
        hgc_font = static_cast<uint8_t*>(pc::dos_alloc(8192));
        if (hgc_font) {
            lib::double_font_width(hgc_font, rom_font_8x16);
            lib::state->hgc_font = hgc_font;
        }
    }
}

void screen_end() {
    // The library's pointer is cleared before the block is freed, so it never points at freed
    // memory.
    lib::state->hgc_font = nullptr;
    pc::dos_free(hgc_font);
    hgc_font = nullptr;
    lib::display_shutdown();
}

}  // namespace who
