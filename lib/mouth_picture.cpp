// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking mouth's rows.
#include "lib/mouth_picture.h"

#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/video.h"
#include "lib/state.h"

namespace lib {

const char* const mouth_rows[mouth_height] = {
    "....................o...",
    "...oooooooo....o.....o..",
    ".ooollllllooo...o.....o.",
    "ollllllllllllo...o....o.",
    "ollooooooooollo..o.....o",
    "olottttttttttoo...o....o",
    "olommmmmmmmmmmo...o....o",
    "olommmmmmmmmmmo...o....o",
    "olommmmmmmmmmoo...o....o",
    "ollooommmmooolo..o.....o",
    "ollllooooolllo...o....o.",
    ".ooollllllooo...o.....o.",
    "...oooooooo....o.....o..",
    "....................o...",
};

// On Hercules the lips are a hatch, not a colour: thicker, with the dip of
// the upper lip and the corners drawn in, so the shape alone says "mouth".
const char* const hgc_mouth_rows[mouth_height] = {
    "....................o...",
    "...ooo...ooo...o.....o..",
    "..ollloooolllo..o.....o.",
    ".olllllllllllo...o....o.",
    "olllooooooolllo..o.....o",
    "olotttttttttolo...o....o",
    "olommmmmmmmmolo...o....o",
    "olommmmmmmmmolo...o....o",
    "ollommmmmmmollo...o....o",
    ".ollooooooollo...o.....o",
    ".olllllllllllo...o....o.",
    "..olllllllllo...o.....o.",
    "...ooooooooo...o.....o..",
    "....................o...",
};

namespace {

struct mouth_inks {
    int16_t face, edge, outline, lips, mouth, teeth;
};
constexpr mouth_inks ega_inks{7, 8, 0, 4, 0, 15};
constexpr mouth_inks cga_inks{1, 0, 0, 2, 0, 3};
// Hercules has one ink: the lips are a fine half-lit hatch, so they stand
// apart from the lit face and the dark opening, as lips do.
constexpr int16_t hatch = -1;
constexpr mouth_inks hgc_inks{1, 0, 0, hatch, 0, 1};

void fill(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    if (x2 < x1 || y2 < y1) return;
    if (colour == hatch) {
        for (int16_t y = y1; y <= y2; ++y)
            for (int16_t x = x1; x <= x2; ++x) graphics_put_pixel(x, y, int16_t((x + y) & 1));
        return;
    }
    if (state->video_mode == mode_ega) {
        ega_filled_rectangle(x1, y1, x2, y2, colour, ega_replace);
        return;
    }
    graphics_set_colour(colour);
    for (int16_t y = y1; y <= y2; ++y) graphics_line(x1, y, x2, y);
}

}  // namespace

void draw_mouth_button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, logical_to_device dx,
                       logical_to_device dy) {
    const mouth_inks& k = state->video_mode == mode_ega   ? ega_inks
                          : state->video_mode == mode_cga ? cga_inks
                                                          : hgc_inks;
    // Logical corners to device corners, the right and bottom edges included.
    auto box = [&](int16_t a, int16_t b, int16_t c, int16_t d, int16_t colour) {
        fill(dx(a), dy(b), int16_t(dx(int16_t(c + 1)) - 1), int16_t(dy(int16_t(d + 1)) - 1), colour);
    };
    box(x1, y1, x2, y2, k.edge);
    if (state->video_mode == mode_hgc) {
        // A lit edge with a dark ring inside, as the other keys on Hercules.
        box(x1, y1, x2, y2, 1);
        box(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y2 - 1), 0);
        box(int16_t(x1 + 2), int16_t(y1 + 2), int16_t(x2 - 2), int16_t(y2 - 2), k.face);
    } else {
        box(int16_t(x1 + 1), int16_t(y1 + 1), int16_t(x2 - 1), int16_t(y2 - 1), k.face);
    }
    const int16_t x = int16_t((x1 + x2 + 1 - mouth_width) / 2), y = int16_t((y1 + y2 + 1 - mouth_height) / 2);
    for (int16_t r = 0; r < mouth_height; ++r) {
        const char* row = state->video_mode == mode_hgc ? hgc_mouth_rows[r] : mouth_rows[r];
        for (int16_t c = 0; c < mouth_width;) {
            int16_t e = c;
            while (e + 1 < mouth_width && row[e + 1] == row[c]) ++e;
            const char part = row[c];
            if (part != '.') {
                const int16_t colour = part == 'l' ? k.lips : part == 'm' ? k.mouth : part == 't' ? k.teeth : k.outline;
                box(int16_t(x + c), int16_t(y + r), int16_t(x + e), int16_t(y + r), colour);
            }
            c = int16_t(e + 1);
        }
    }
}

}  // namespace lib
