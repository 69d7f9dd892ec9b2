// SPDX-License-Identifier: GPL-3.0-or-later
// Viewport, colours, line style, write mode, and clearing.
#include "pc/bgi/state.h"
#include "pc/pc.h"

namespace bgi {

using namespace detail;

namespace {

// Passes copy_put itself, so clearing still writes colour 0 while the XOR write mode is set. Both
// edges are included.
void clear_box(const clip_box& box) {
    for (int y = box.y1; y <= box.y2; ++y) draw_span(y, box.x1, box.x2, 0, copy_put);
}

}  // namespace

void cleardevice() {
    if (!drawable()) return;
    static const uint8_t zeros[0x8000] = {};
    // The whole page, the gaps between the banks included.
    pc::write_block(screen().base, zeros, state().kind == surface::cga ? 0x4000 : 0x8000);
}

void clearviewport() {
    if (!drawable()) return;
    // The viewport is cleared whether or not clipping is on; drawing_box() would give the whole
    // screen with clipping off.
    clear_box(intersect(viewport_box(), screen_box()));
}

void setviewport(int x1, int y1, int x2, int y2, int clip) {
    graphics_state& s = state();
    if (!s.started) {
        s.result = gr_no_init;
        return;
    }
    // Corners are absolute and inclusive, so x1 == x2 is a valid one-pixel width. Everything is
    // checked before anything is stored, so a refused call keeps the old viewport.
    if (x1 < 0 || y1 < 0 || x2 > s.max_x || y2 > s.max_y || x1 > x2 || y1 > y2) {
        s.result = gr_error;
        return;
    }
    s.view_x1 = x1;
    s.view_y1 = y1;
    s.view_x2 = x2;
    s.view_y2 = y2;
    s.view_clip = clip != 0;
}

int getbkcolor() { return state().background; }

void setbkcolor(int colour) {
    graphics_state& s = state();
    // Stored even before a start, but initgraph resets it to 0.
    s.background = colour;
    // On CGA the background is the hardware's colour 0; the Hercules card has
    // no such register.
    if (s.started && s.kind == surface::cga)
        pc::port_out(cga_colour_select,
                     static_cast<uint8_t>(cga_palette_bits(s.mode) | (colour & 0x0F)));
}

void setcolor(int colour) { state().colour = colour; }
int getcolor() { return state().colour; }
int getmaxx() { return state().max_x; }
int getmaxy() { return state().max_y; }

void setlinestyle(int style, unsigned pattern, int thickness) {
    graphics_state& s = state();
    // Solid lines are the one style accepted; the pattern is stored unchecked.
    if (style != solid_line || (thickness != norm_width && thickness != thick_width)) {
        s.result = gr_error;
        return;
    }
    s.line_style = style;
    s.line_pattern = pattern;
    s.thickness = thickness;
}

void setwritemode(int mode) {
    graphics_state& s = state();
    if (mode != copy_put && mode != xor_put) {
        s.result = gr_error;
        return;
    }
    s.write_mode = mode;
}

}  // namespace bgi
