// SPDX-License-Identifier: GPL-3.0-or-later
// The paint tables of CGA (palette 1 and its two-colour dithers), EGA (the 16
// colours) and Hercules (black, white and hatches), and the nearest paint.
#include "lib/paints.h"

#include "lib/state.h"

namespace lib {

namespace {

// In the order of the painting program's palette row; paint 0 is the paper.
const paint ega_paints[paint_kinds] = {
    {15, 15, solid}, {0, 0, solid},  {7, 7, solid},  {8, 8, solid},
    {4, 4, solid},   {12, 12, solid}, {6, 6, solid},  {14, 14, solid},
    {2, 2, solid},   {10, 10, solid}, {3, 3, solid},  {11, 11, solid},
    {1, 1, solid},   {9, 9, solid},   {5, 5, solid},  {13, 13, solid},
};
// 0 black, 1 light cyan, 2 light magenta, 3 white.
const paint cga_paints[paint_kinds] = {
    {3, 3, solid},   {0, 0, solid},   {3, 0, quarter}, {0, 3, quarter},
    {2, 2, solid},   {3, 2, checker}, {0, 2, checker}, {3, 2, quarter},
    {1, 1, solid},   {3, 1, checker}, {0, 1, checker}, {3, 1, quarter},
    {1, 2, checker}, {1, 0, quarter}, {2, 0, quarter}, {0, 3, checker},
};
// 0 dark, 1 lit.
const paint hgc_paints[paint_kinds] = {
    {1, 1, solid},   {0, 0, solid},        {1, 0, quarter}, {0, 1, checker},
    {0, 1, quarter}, {0, 1, eighth},       {1, 0, odd_rows}, {1, 0, column_pairs},
    {1, 0, rising},  {1, 0, falling},      {1, 0, crossed}, {1, 0, grid},
    {1, 0, bricks},  {1, 0, eighth},       {1, 0, row_pairs}, {0, 1, sixteenth},
};

// Writes red, green and blue to rgb[0] to rgb[2]. Modes other than CGA and Hercules count as EGA,
// as in paints_of, so a paint's colour numbers are read by the adapter its table was made for.
void device_rgb(int16_t video_mode, uint8_t colour, uint8_t* rgb) {
    switch (video_mode) {
        case mode_cga: {
            static const uint8_t p1[4][3] = {{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF},
                                             {0xFF, 0xFF, 0xFF}};
            // The mask keeps the index inside the four rows of p1.
            for (int k = 0; k < 3; ++k) rgb[k] = p1[colour & 3][k];
            return;
        }
        case mode_hgc:
            for (int k = 0; k < 3; ++k) rgb[k] = colour ? 0xFF : 0;
            return;
        default: {
            // RGBI, colour 6 brown.
            const uint8_t low = colour & 8 ? 0x55 : 0;
            // Bit 8 lifts all three parts by 0x55: colour 12 gives FF 55 55. No sum passes 0xFF.
            rgb[0] = uint8_t((colour & 4 ? 0xAA : 0) + low);
            // By its bits alone colour 6 would get green 0xAA, a dark yellow.
            rgb[1] = uint8_t(colour == 6 ? 0x55 : (colour & 2 ? 0xAA : 0) + low);
            rgb[2] = uint8_t((colour & 1 ? 0xAA : 0) + low);
            return;
        }
    }
}

}  // namespace

const paint* paints_of(int16_t video_mode) {
    switch (video_mode) {
        case mode_cga: return cga_paints;
        case mode_hgc: return hgc_paints;
        default: return ega_paints;
    }
}

// `colours` needs room for paint_kinds rows. An 8x8 tile is enough because each pattern repeats
// within 8 pixels both ways, bricks being the longest; a pattern with a longer period would need a
// larger tile.
void nominal_colours(int16_t video_mode, uint8_t (*colours)[3]) {
    const paint* paints = paints_of(video_mode);
    for (int n = 0; n < paint_kinds; ++n) {
        // The mean over one 8x8 tile of the pattern.
        uint8_t a[3], b[3];
        device_rgb(video_mode, paints[n].a, a);
        device_rgb(video_mode, paints[n].b, b);
        int seconds = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (paints[n].a != paints[n].b && paint_colour(paints[n], x, y) == paints[n].b)
                    ++seconds;
        // Adding 32 rounds to the nearest. CGA paint 2 has 16 black pixels among 48 white: (255 *
        // 48 + 32) / 64 = 191.
        for (int k = 0; k < 3; ++k)
            colours[n][k] = uint8_t((a[k] * (64 - seconds) + b[k] * seconds + 32) / 64);
    }
}

// The paint's own number is tried first because nominal colours repeat: Hercules paints 3, 6, 7
// and 14 all average 128, and the search alone would turn each into 3. `index` must not be
// negative; from 16 up it goes straight to the search.
uint8_t nearest_paint(const uint8_t (*nominal)[3], const uint8_t* colour, int index) {
    if (index < paint_kinds && nominal[index][0] == colour[0] && nominal[index][1] == colour[1] &&
        nominal[index][2] == colour[2])
        return uint8_t(index);
    int best = 0;
    // Below zero means no paint measured yet, so paint 0 is always taken first.
    long best_distance = -1;
    for (int n = 0; n < paint_kinds; ++n) {
        long d = 0;
        for (int k = 0; k < 3; ++k) {
            // Signed, since the difference may be negative, and long, since the squares can add up
            // to 195075, too much for a 16-bit int.
            const long e = long(nominal[n][k]) - colour[k];
            d += e * e;
        }
        // Strictly less, so the lowest number wins a tie.
        if (best_distance < 0 || d < best_distance) {
            best = n;
            best_distance = d;
        }
    }
    return uint8_t(best);
}

}  // namespace lib
