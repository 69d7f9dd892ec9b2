// SPDX-License-Identifier: GPL-3.0-or-later
// The tools: brushes and the eraser paint as the pointer moves, the spray can
// while the button is held, the shapes show as they will be while dragged and
// are made when the button comes up, the fill and stamps act at the press.
#include "inkpot/tools.h"

#include <cstdlib>
#include <cstring>

#include "inkpot/paints.h"
#include "inkpot/picture.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/state.h"
#include "pc/pc.h"

namespace inkpot {

namespace {

int dab_size() {
    switch (ink->tool) {
        case tool_brush_small: return 2;
        case tool_brush_large: return 8;
        case tool_eraser: return 8;
        default: return 4;
    }
}

// The eraser counts as a brush: it strokes the same way, only with square dabs of the paper paint.
bool is_brush() {
    return ink->tool == tool_brush_small || ink->tool == tool_brush_medium ||
           ink->tool == tool_brush_large || ink->tool == tool_eraser;
}

bool is_shape() {
    return ink->tool == tool_line || ink->tool == tool_box || ink->tool == tool_filled_box ||
           ink->tool == tool_ring || ink->tool == tool_filled_ring;
}

uint8_t current_paint() { return uint8_t(ink->tool == tool_eraser ? paper : ink->paint); }

// The pointer goes first: if the program's own arrow stayed, its later erase would flip freshly
// shown pixels and leave a mark.
void show(const uint8_t* picture, const area& a) {
    pointer_off();
    show_picture_area(picture, a);
    pointer_on();
}

// Adds eight dots a call, so the spray thickens for as long as tool_hold keeps calling it, even at
// one spot.
void spray(int16_t x, int16_t y) {
    area changed;
    for (int i = 0; i < 8; ++i) {
        // Uniform in the disc of radius 8.
        int dx, dy;
        // Picks from a 17 by 17 square and tries again outside the disc: (8, 0) is kept, while (8,
        // 8) gives 128 and is drawn anew. Without this the spray would be square.
        do {
            dx = pc::rtl_rand() % 17 - 8;
            dy = pc::rtl_rand() % 17 - 8;
        } while (dx * dx + dy * dy > 64);
        put_dot(ink->picture, x + dx, y + dy, current_paint(), changed);
    }
    show(ink->picture, changed);
}

// How thick a line or outline of `paint` is: one pixel in a solid paint; in a
// dither or a hatch as thick as its pattern's tile is on the screen (two
// pixels on CGA, three on Hercules, whose pixels are smaller), so the thinnest
// stroke shows its paint whatever rows and columns it falls on.
int stroke_pen(uint8_t paint) {
    const struct paint& p = adapter_paints()[paint & 15];
    if (p.a == p.b || p.shape == solid) return 1;
    return lib::state->video_mode == lib::mode_hgc ? 3 : 2;
}

// The shape from the press to (x, y) into `picture`.
void draw_shape(uint8_t* picture, int16_t x, int16_t y, area& changed) {
    const uint8_t p = current_paint();
    const int pen = stroke_pen(p);
    switch (ink->tool) {
        case tool_line: draw_line(picture, ink->drag_x, ink->drag_y, x, y, p, changed, pen); break;
        case tool_box: draw_box(picture, ink->drag_x, ink->drag_y, x, y, false, p, changed, pen); break;
        case tool_filled_box:
            draw_box(picture, ink->drag_x, ink->drag_y, x, y, true, p, changed);
            break;
        case tool_ring:
        case tool_filled_ring:
            draw_ring(picture, ink->drag_x, ink->drag_y, std::abs(x - ink->drag_x),
                      std::abs(y - ink->drag_y), ink->tool == tool_filled_ring, p, changed, pen);
            break;
        default: break;
    }
}

void show_preview(int16_t x, int16_t y) {
    // The preview is the picture with the shape on it; where the last shape was
    // shown comes back from it too.
    const area old = ink->shown_preview;
    area shape;
    // The old shape is wiped before the new one is drawn; the other way round, the copy would cut
    // into the new shape where the two overlap.
    if (!is_empty(old))
        for (int row = old.y1; row <= old.y2; ++row)
            std::memcpy(ink->preview + row * picture_width + old.x1,
                        ink->picture + row * picture_width + old.x1, size_t(old.x2 - old.x1 + 1));
    draw_shape(ink->preview, x, y, shape);
    area both = shape;
    // An empty area must not reach grow, which swaps reversed corners: 32767 and -1 would become
    // the whole picture.
    if (!is_empty(old)) grow(both, old.x1, old.y1, old.x2, old.y2);
    show(ink->preview, both);
    ink->shown_preview = shape;
}

}  // namespace

void keep_for_undo() {
    std::memcpy(ink->undo_picture, ink->picture, size_t(picture_bytes));
    ink->undo_ready = true;
    ink->undo_unsaved = ink->unsaved;
}

void undo() {
    if (!ink->undo_ready) return;
    uint8_t* was = ink->picture;
    ink->picture = ink->undo_picture;
    ink->undo_picture = was;
    // The page Undo brings back is as unsaved as it was: the saved page, or
    // the untouched blank one, asks nothing on leaving.
    const bool unsaved = ink->unsaved;
    ink->unsaved = ink->undo_unsaved;
    ink->undo_unsaved = unsaved;
    pointer_off();
    show_whole_picture(ink->picture);
    pointer_on();
}

void clear_page() {
    keep_for_undo();
    std::memset(ink->picture, paper, size_t(picture_bytes));
    ink->unsaved = true;
    pointer_off();
    show_whole_picture(ink->picture);
    pointer_on();
}

// Expects a position inside the picture, as the fill test below indexes it unchecked. One undo
// step is kept here for the whole stroke or shape.
void tool_press(int16_t x, int16_t y) {
    area changed;
    ink->drag_x = ink->last_x = x;
    ink->drag_y = ink->last_y = y;
    if (ink->tool == tool_fill) {
        // A fill that changes nothing keeps the undo step as it was.
        if (ink->picture[y * picture_width + x] == ink->paint) return;
        keep_for_undo();
        fill_area(ink->picture, x, y, uint8_t(ink->paint), changed);
        ink->unsaved = true;
        show(ink->picture, changed);
        return;
    }
    keep_for_undo();
    ink->unsaved = true;
    // Stamps and fills return before dragging is set, so tool_hold and tool_release do nothing for
    // them.
    if (ink->tool == tool_stamp) {
        put_stamp(ink->picture, ink->sheet, ink->stamp, x, y, changed);
        show(ink->picture, changed);
        pc::sound(1400);
        pc::delay(12);
        pc::nosound();
        return;
    }
    ink->dragging = true;
    if (is_brush()) {
        put_dab(ink->picture, x, y, dab_size(), ink->tool == tool_eraser, current_paint(), changed);
        show(ink->picture, changed);
    } else if (ink->tool == tool_spray) {
        spray(x, y);
    } else if (is_shape()) {
        // The full copy is needed once per drag; after it show_preview repairs only the part the
        // last shape covered.
        std::memcpy(ink->preview, ink->picture, size_t(picture_bytes));
        ink->shown_preview = area{};
        show_preview(x, y);
    }
}

void tool_hold(int16_t x, int16_t y) {
    if (!ink->dragging) return;
    // Spray works at each call, moved or not; brushes and shapes wait for a new position.
    if (ink->tool == tool_spray) {
        spray(x, y);
    } else if (x != ink->last_x || y != ink->last_y) {
        if (is_brush()) {
            area changed;
            // Joins the last position to this one, so a fast pointer leaves a continuous stroke
            // and not separate dabs.
            dab_line(ink->picture, ink->last_x, ink->last_y, x, y, dab_size(),
                     ink->tool == tool_eraser, current_paint(), changed);
            show(ink->picture, changed);
        } else if (is_shape()) {
            show_preview(x, y);
        }
    }
    ink->last_x = x;
    ink->last_y = y;
}

void tool_release(int16_t x, int16_t y) {
    if (!ink->dragging) return;
    // Takes in the last movement before the drag ends, since tool_hold ignores calls once dragging
    // is off.
    tool_hold(x, y);
    ink->dragging = false;
    if (!is_shape()) return;
    area changed;
    // Until now the shape was only in the preview; this puts it into the picture itself.
    draw_shape(ink->picture, x, y, changed);
    if (!is_empty(ink->shown_preview))
        grow(changed, ink->shown_preview.x1, ink->shown_preview.y1, ink->shown_preview.x2,
             ink->shown_preview.y2);
    show(ink->picture, changed);
    ink->shown_preview = area{};
}

}  // namespace inkpot
