// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pointer: the outlined arrow, on and off the screen and
// following the mouse.
#include "lib/drawn_pointer.h"

#include "lib/display.h"
#include "lib/mouse.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "pc/video_registers.h"

namespace lib {

namespace {

// 'o' the dark outline, 'f' the lit inside, '.' the screen shows through.
const char* const arrow_rows[arrow_height] = {
    "o..........", "oo.........", "ofo........", "offo.......", "offfo......", "offffo.....",
    "offfffo....", "offffffo...", "offfffffo..", "offffffffo.", "offfffoooo.", "offoffo....",
    "ofo.offo...", "oo..offo...", ".....offo..", ".....offo..", "......offo.", ".......oo..",
};

bool on_hgc() { return state->video_mode == mode_hgc; }
int screen_width() { return on_hgc() ? 720 : 320; }
int screen_height() { return on_hgc() ? 348 : 200; }
// The highest colour number a pixel holds: two bits on CGA, one on Hercules, four on EGA.
uint8_t lit_colour() {
    switch (state->video_mode) {
        case mode_cga: return 3;
        case mode_hgc: return 1;
        default: return 15;
    }
}

uint8_t get_pixel(int x, int y) {
    switch (state->video_mode) {
        case mode_ega: return uint8_t(ega_get_pixel(int16_t(x), int16_t(y)));
        case mode_cga:
            // Four pixels share a byte, the leftmost in the top two bits: x = 5 is in byte 1,
            // shifted down by 4.
            return uint8_t(pc::peek(cga_memory + pc::cga_row_offset(y) + uint32_t(x >> 2)) >>
                               ((3 - (x & 3)) * 2) &
                           3);
        case mode_hgc:
            // Eight pixels share a byte, the leftmost in bit 7: x = 10 is in byte 1, shifted down
            // by 5.
            return uint8_t(pc::peek(hgc_page_0 + pc::hgc_row_offset(y) + uint32_t(x >> 3)) >> (7 - (x & 7)) & 1);
        default: return 0;
    }
}

void put_pixel(int x, int y, uint8_t colour) {
    switch (state->video_mode) {
        case mode_ega: ega_put_pixel(int16_t(x), int16_t(y), colour, ega_replace); break;
        case mode_cga: {
            const uint32_t address = cga_memory + pc::cga_row_offset(y) + uint32_t(x >> 2);
            const int shift = (3 - (x & 3)) * 2;
            // Clears and sets only this pixel's two bits, so its three neighbours in the byte keep
            // their colours.
            pc::poke(address, uint8_t((pc::peek(address) & ~(3 << shift)) | (colour & 3) << shift));
            break;
        }
        case mode_hgc: {
            const uint32_t address = hgc_page_0 + pc::hgc_row_offset(y) + uint32_t(x >> 3);
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            pc::poke(address, uint8_t(colour ? pc::peek(address) | bit : pc::peek(address) & ~bit));
            break;
        }
        default: break;
    }
}

// On Hercules, with one colour to draw in, a lit inside and a thin outline
// melt into stripes and hatches; there the arrow, scaled to the narrow, short
// pixels, is solid dark inside a lit halo, a silhouette that stands out over
// anything: the shape is drawn `halo_across` and `halo_down` in from the
// window's corner.
constexpr int halo_across = 2, halo_down = 1;
// none has to stay first, as value 0, because hgc_arrow's zeroed grid counts as empty.
enum pixel_kind : uint8_t { none, inside, outline, halo };

struct hgc_arrow {
    uint8_t kind[hgc_arrow_height][hgc_arrow_width] = {};
};

// Builds the Hercules shape on the first call and returns that same one afterwards. The arrow is
// scaled up first, then the halo is laid round it.
const hgc_arrow& hgc_shape() {
    static const hgc_arrow shape = [] {
        hgc_arrow a;
        for (int r = 0; r < arrow_height * 3 / 2; ++r)
            for (int c = 0; c < arrow_width * 2; ++c) {
                // Two source rows fill three and each column fills two: target rows 0 and 1 take
                // source row 0, row 2 takes row 1, rows 3 and 4 take row 2.
                const char p = arrow_rows[r * 2 / 3][c / 2];
                if (p != '.') a.kind[r + halo_down][c + halo_across] = p == 'f' ? inside : outline;
            }
        hgc_arrow lit = a;
        for (int y = 0; y < hgc_arrow_height; ++y)
            for (int x = 0; x < hgc_arrow_width; ++x) {
                if (a.kind[y][x] != none) continue;
                for (int dy = -halo_down; dy <= halo_down; ++dy)
                    for (int dx = -halo_across; dx <= halo_across; ++dx) {
                        const int ny = y + dy, nx = x + dx;
                        // Only arrow pixels count as neighbours, never halo ones, so the halo
                        // stops two pixels across and one down from the shape. The range tests
                        // keep the search inside the grid.
                        if (ny >= 0 && ny < hgc_arrow_height && nx >= 0 && nx < hgc_arrow_width &&
                            (a.kind[ny][nx] == inside || a.kind[ny][nx] == outline))
                            lit.kind[y][x] = halo;
                    }
            }
        return lit;
    }();
    return shape;
}

// Visits the arrow's pixels on the screen, the same order every time:
// `visit(x, y, lit)`.
template <class F>
void each_arrow_pixel(int16_t tip_x, int16_t tip_y, F visit) {
    if (on_hgc()) {
        const hgc_arrow& a = hgc_shape();
        for (int r = 0; r < hgc_arrow_height; ++r) {
            const int y = tip_y + r;
            // Parts off the screen are skipped, which cuts the arrow at an edge. Drawing and
            // erasing skip the same pixels, so the saved colours still line up.
            if (y < 0 || y >= screen_height()) continue;
            for (int c = 0; c < hgc_arrow_width; ++c) {
                const int x = tip_x + c;
                if (a.kind[r][c] == none || x < 0 || x >= screen_width()) continue;
                // Here the halo is the lit part, and inside and outline are both drawn dark; in
                // the other modes the inside is lit.
                visit(x, y, a.kind[r][c] == halo);
            }
        }
        return;
    }
    for (int r = 0; r < arrow_height; ++r) {
        const char* row = arrow_rows[r];
        const int y = tip_y + r;
        if (y < 0 || y >= screen_height()) continue;
        for (int c = 0; c < arrow_width; ++c) {
            const char p = row[c];
            const int x = tip_x + c;
            if (p == '.' || x < 0 || x >= screen_width()) continue;
            visit(x, y, p == 'f');
        }
    }
}

}  // namespace

// Draws the arrow with its window's top left at device (x, y) and keeps in `under` the place and
// the colours it covers, which is all erase_arrow needs.
void draw_arrow(arrow_under& under, int16_t x, int16_t y) {
    // An arrow still on the screen has to go first: its saved colours are about to be overwritten,
    // and its pixels could be saved as background.
    if (under.drawn) erase_arrow(under);
    under.drawn = true;
    under.x = x;
    under.y = y;
    const uint8_t lit = lit_colour();
    int n = 0;
    each_arrow_pixel(x, y, [&](int px, int py, bool inside) {
        // The colour is read before the pixel is written, and stored by order of visit, without
        // coordinates.
        under.colours[n++] = get_pixel(px, py);
        put_pixel(px, py, inside ? lit : 0);
    });
    reset_ega_registers();
}

// Walks the same pixels from the kept place, so the nth visit meets the nth saved colour. This
// holds only while video_mode is the one the arrow was drawn in. Whatever was drawn over the arrow
// since is replaced by the old colours, so take the arrow off before changing the screen beneath
// it.
void erase_arrow(arrow_under& under) {
    if (!under.drawn) return;
    under.drawn = false;
    int n = 0;
    each_arrow_pixel(under.x, under.y, [&](int px, int py, bool) { put_pixel(px, py, under.colours[n++]); });
    reset_ega_registers();
}

void drawn_pointer_off(drawn_pointer& pointer, pointer_place) {
    if (!pointer.own) {
        hide_pointer();
        return;
    }
    // Does nothing when the arrow is already off, so a repeated call does no harm.
    erase_arrow(pointer.under);
    pointer.drawn = false;
}

void drawn_pointer_on(drawn_pointer& pointer, pointer_place place) {
    if (!pointer.own) {
        show_pointer();
        return;
    }
    // A second call leaves the arrow as it is. No count is kept, so one drawn_pointer_off undoes
    // any number of calls.
    if (!pointer.drawn) {
        int16_t x = 0, y = 0;
        // The pointer's position is in the program's own coordinates; `place` turns it into the
        // device position where the arrow goes.
        place(pointer.x, pointer.y, x, y);
        draw_arrow(pointer.under, x, y);
    }
    pointer.drawn = true;
}

// Reads the mouse and moves the program's own arrow after it. Without an own arrow, reading the
// mouse is all it does.
void drawn_pointer_poll(drawn_pointer& pointer, pointer_place place) {
    read_pointer();
    if (!pointer.own) return;
    // The driver counts 640 across in the 320-wide modes.
    const int16_t x = int16_t(state->pointer_x / 2), y = state->pointer_y;
    // A mouse at rest costs no redraw, so the arrow does not flicker.
    if (x == pointer.x && y == pointer.y) return;
    // Kept because drawn_pointer_off clears the flag. A hidden pointer takes the new position but
    // stays hidden, and appears there at the next drawn_pointer_on.
    const bool drawn = pointer.drawn;
    if (drawn) drawn_pointer_off(pointer, place);
    pointer.x = x;
    pointer.y = y;
    if (drawn) drawn_pointer_on(pointer, place);
}

}  // namespace lib
