// SPDX-License-Identifier: GPL-3.0-or-later
// The compass game's pictures: the screen (the rose, the buttons, the clue
// card and the level buttons round an empty map) and the sheet of pieces the
// program copies (terrain cells, the explorer, the X and the chest with their
// masks, arrows, letters, digits, footprints and the reward star).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "assets/art.h"
#include "compass/sheet_layout.h"
#include "pc/fonts/fonts.h"

namespace art {

namespace {

// Draws the compass game's sheet and screen for one adapter at a time. Both builders make an empty
// picture, wrap its image in a painter with the adapter's mapping and inks, and then call small
// drawing routines in logical coordinates. Pieces are layered back to front, often as a dark shape
// with a smaller coloured one on top, so the order of calls matters. Sprites take a detour through
// a canvas of their own, from which picture and mask are both made. Alongside the drawing, the
// builders record the rectangle of each piece or button in device coordinates.
struct compass_inks {
    uint8_t sea, wave, river, ripple, sand, grain, grass, tuft, leaf, leaf_dark, trunk, rock,
        rock_dark, hut, roof, door, hill, hill_dark, plank, outline, face_skin, shirt, hat, trousers,
        xmark, chest, gold, card, card_edge, arrow, panel, button_face, button_light, button_dark,
        go, go_text, star, star_edge, all_set, detail;
};

compass_inks inks_for(adapter a) {
    switch (a) {
        case ega:
            return {1, 9,  9,  11, 14, 6, 2,  10, 10, 2, 6, 7,  8, 6,  4, 0, 10, 2, 6, 0,
                    15, 12, 4, 1, 4,  6, 14, 15, 0,  1, 3,  7, 15, 8, 2, 15, 14, 6, 15, 0};
        case cga:
            // palette 1: 0 black, 1 cyan, 2 magenta, 3 white
            return {1, 3, 1, 3, 3, 2, 1, 0, 1, 0, 2, 3, 0, 2, 3, 0, 3, 1, 2, 0,
                    3, 2, 2, 1, 2, 2, 3, 3, 0, 2, 1, 3, 3, 0, 2, 3, 2, 0, 3, 0};
        case hgc:
        default:
            return {1, 0, tex_hlines, 1, tex_half, 1, 0, 1, tex_dense, 0,
                    1,          1,   0, tex_half, 1, 0, tex_sparse, 1, 1, 0,
                    1,          tex_half,   1, 1, 1, tex_half, 1, 0, 1, 1, tex_sparse, 0, 1,
                    tex_half,   0, 1, 1, 0, 1, 1};
    }
}

// The cast keeps a character above 127 from becoming a negative index into the font.
uint8_t font_8x8_row(char ch, int row) { return rom_font_8x8[uint8_t(ch) * 8 + row]; }

view view_for(adapter a) { return view{a == hgc ? map_compass_hgc : map_logical}; }

// The game uses the BIOS palette.
const int standard_rgbi[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Direction d: 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW.
const int dir_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Rows count downwards, so north is -1. Odd directions are the diagonals, which the rose code
// relies on when it tests d % 2.
const int dir_dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const char* dir_names[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Holds a reference to the canvas, so it must not outlive the picture it draws on; the view and
// the inks are copies.
struct painter {
    canvas& c;
    view v;
    adapter a;
    compass_inks k;
    void fill(int x1, int y1, int x2, int y2, uint8_t ink) { box(c, v, x1, y1, x2, y2, ink); }
    void rim(int x1, int y1, int x2, int y2, uint8_t ink) { frame(c, v, x1, y1, x2, y2, ink); }
    void dot(int x, int y, uint8_t ink) { box(c, v, x, y, x, y, ink); }
    void ln(int x1, int y1, int x2, int y2, uint8_t ink) { line(c, v, x1, y1, x2, y2, ink); }
    void tri(int x1, int y1, int x2, int y2, int x3, int y3, uint8_t ink) {
        triangle(c, v, x1, y1, x2, y2, x3, y3, ink);
    }
    void oval(double cx, double cy, double rx, double ry, uint8_t ink) {
        ellipse(c, v, cx, cy, rx, ry, ink);
    }
    // Big text with its cap line at logical row y, cap logical rows tall.
    int text(int x, int y, const std::string& s, int cap, uint8_t ink, int edge = -1) {
        // On the 320x200 screens logical and device coordinates are the same, so the position and
        // the cap height go through unchanged.
        if (a != hgc) return big_text(c, x, y, s, cap, ink, 1.0, edge);
        const int dcap = cap * 7 / 4;
        // 9/7 is the ratio of the horizontal scale 9/4 to the vertical 7/4, so letters keep the
        // proportions they have on the other screens. The cap height uses 7/4 below row 160 too:
        // 12 becomes 21 rows everywhere.
        return big_text(c, v.dx(x), v.dy(y), s, dcap, ink, 9.0 / 7.0, edge);
    }
    int text_width(const std::string& s, int cap) {
        if (a != hgc) return big_text_width(s, cap);
        return big_text_width(s, cap * 7 / 4, 9.0 / 7.0) * 4 / 9;  // back to logical
    }
    // Centred in x1..x2.
    void text_centred(int x1, int x2, int y, const std::string& s, int cap, uint8_t ink,
                      int edge = -1) {
        // In a cell 16 wide, a text 10 wide starts 3 columns in.
        text(x1 + (x2 - x1 + 1 - text_width(s, cap)) / 2, y, s, cap, ink, edge);
    }
};

// A picture drawn pixel for pixel at the device's own size, one string a row:
// '#' dark, 'o' lit, ':' a half tone, '.' left as it is.
void device_rows(canvas& c, int x, int y, std::initializer_list<const char*> rows) {
    int r = 0;
    for (const char* row : rows) {
        for (int i = 0; row[i]; ++i) {
            const char ch = row[i];
            if (ch == '.') continue;
            const uint8_t ink = ch == '#' ? 0 : ch == 'o' ? 1 : uint8_t((x + i + y + r) & 1);
            put_pixel(c, x + i, y + r, ink);
        }
        ++r;
    }
}

// An arrow in the square (x, y) of side n, pointing along direction d.
void arrow(painter& p, int x, int y, int n, int d, uint8_t ink, uint8_t edge) {
    // The centre of a square of n pixels: 14 pixels from x = 1 give 7.5, the same centre as a
    // 16-pixel cell starting at 0.
    const double cx = x + (n - 1) / 2.0, cy = y + (n - 1) / 2.0;
    double ux = dir_dx[d], uy = dir_dy[d];
    // Diagonal steps are longer than straight ones by the square root of two; dividing by the
    // length gives arrows of equal length in all directions.
    const double len = std::sqrt(ux * ux + uy * uy);
    ux /= len;
    uy /= len;
    const double vx = -uy, vy = ux;  // across the arrow
    // The sizes follow the square. For n = 14 the tip lies 6.16 from the centre, the head is 5.88
    // long and 8.4 across, and the shaft is 3.08 thick.
    const double r = n * 0.44, head = n * 0.42, half_head = n * 0.30, half_shaft = n * 0.11;
    // Turns a place measured along and across the arrow into a pixel, so the one shape below
    // serves all eight directions.
    auto at = [&](double along, double across, int& ox, int& oy) {
        ox = int(std::lround(cx + ux * along + vx * across));
        oy = int(std::lround(cy + uy * along + vy * across));
    };
    // The first pass draws the arrow one pixel larger in the edge ink, the second the true size on
    // top. Passing the background as the edge leaves no visible border.
    for (int pass = 0; pass < 2; ++pass) {
        const double grow = pass == 0 ? 1.0 : 0.0;
        const uint8_t ink_now = pass == 0 ? edge : ink;
        int ax, ay, bx, by, qx, qy, sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4;
        at(r + grow, 0, ax, ay);
        at(r - head - grow, half_head + grow, bx, by);
        at(r - head - grow, -half_head - grow, qx, qy);
        p.tri(ax, ay, bx, by, qx, qy, ink_now);
        at(-r - grow, half_shaft + grow, sx1, sy1);
        at(-r - grow, -half_shaft - grow, sx2, sy2);
        // The shaft runs half a pixel into the head, so rounding cannot open a gap between them.
        at(r - head + 0.5, half_shaft + grow, sx3, sy3);
        at(r - head + 0.5, -half_shaft - grow, sx4, sy4);
        // The shaft is a rectangle cut along its diagonal: both triangles use corners 2 and 3.
        p.tri(sx1, sy1, sx2, sy2, sx3, sy3, ink_now);
        p.tri(sx2, sy2, sx3, sy3, sx4, sy4, ink_now);
    }
}

// A footprint (a sole and toes) in the 16x16 square at (x, y), filled or
// hollow: a sole wide at the ball and narrow at the heel, a big toe and two
// smaller ones apart from each other and from the sole, so it reads as a foot
// and never as a letter.
void footprint(painter& p, int x, int y, bool full, uint8_t ink, uint8_t back) {
    p.oval(x + 8, y + 9.4, 3.6, 3.0, ink);
    p.oval(x + 7.4, y + 13.2, 2.6, 2.7, ink);
    p.oval(x + 7.7, y + 11.4, 3.0, 2.0, ink);
    if (!full) {
        p.oval(x + 8, y + 9.6, 2.0, 1.5, back);
        p.oval(x + 7.4, y + 13.0, 1.1, 1.3, back);
        p.oval(x + 7.7, y + 11.4, 1.5, 1.4, back);
    }
    p.oval(x + 10.3, y + 3.2, 1.7, 1.6, ink);
    p.oval(x + 6.5, y + 2.9, 1.1, 1.1, ink);
    p.oval(x + 3.9, y + 4.4, 0.9, 0.9, ink);
}

// A five-pointed star centred at (cx, cy) of outer radius r.
void star(painter& p, double cx, double cy, double r, uint8_t ink, uint8_t edge) {
    const double pi = 3.14159265358979;
    // The larger edge star is finished before the inner one starts; done point by point, the edge
    // of one point would cut into the fill of its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        const double rr = pass == 0 ? r + 1 : r;
        const uint8_t k = pass == 0 ? edge : ink;
        for (int i = 0; i < 5; ++i) {
            // Angles start at a quarter turn back, which is straight up on the screen, and step by
            // 72 degrees. The base corners of a point lie 36 degrees to either side of its tip.
            const double a0 = -pi / 2 + i * 2 * pi / 5;
            const double inner = rr * 0.38;
            const double am = a0 + pi / 5;
            p.tri(int(std::lround(cx + rr * std::cos(a0))), int(std::lround(cy + rr * std::sin(a0))),
                  int(std::lround(cx + inner * std::cos(am - 2 * pi / 5))),
                  int(std::lround(cy + inner * std::sin(am - 2 * pi / 5))),
                  int(std::lround(cx + inner * std::cos(am))),
                  int(std::lround(cy + inner * std::sin(am))), k);
        }
        // The five triangles leave the middle open. This oval, a little larger than the inner
        // radius of 0.38, closes it.
        p.oval(cx, cy + rr * 0.05, rr * 0.42, rr * 0.42, k);
    }
}

// ---- terrain cells: each a 16x16 square at (x, y) ----

// Hercules tells the cells apart by how much is lit and by the grain, three
// tones far apart: the sea the lightest (lit, with bold dark waves, as a
// picture book draws water), the sand a half tone (checkerboard), the grass
// the darkest (tufts on dark); the river in lit columns between dark banks, a
// bridge a lit deck, the hill a lit mound.
void sea_cell(painter& p, int x, int y) {
    if (p.a == hgc) {
        p.fill(x, y, x + 15, y + 15, 1);
        // a wave is a dark swell two device rows thick, drawn at the device's
        // own pixels so it keeps its curve; the rows staggered
        const int X = p.v.dx(x), Y = p.v.dy(y);
        for (auto w : {std::pair{2, 4}, std::pair{20, 11}, std::pair{4, 18}, std::pair{22, 25}})
            for (int i = 0; i < 12; ++i) {
                const int yy = Y + w.second + int(std::lround(1.4 * std::sin(i * M_PI / 6)));
                put_pixel(p.c, X + w.first + i, yy, 0);
                put_pixel(p.c, X + w.first + i, yy + 1, 0);
            }
        return;
    }
    p.fill(x, y, x + 15, y + 15, p.k.sea);
    for (int r : {3, 11}) {
        p.ln(x + 1, y + r, x + 3, y + r - 1, p.k.wave);
        p.ln(x + 3, y + r - 1, x + 5, y + r, p.k.wave);
    }
    for (int r : {7, 15}) {
        p.ln(x + 9, y + r, x + 11, y + r - 1, p.k.wave);
        p.ln(x + 11, y + r - 1, x + 13, y + r, p.k.wave);
    }
}

void sand_cell(painter& p, int x, int y) {
    // Hercules: half lit, between the lit sea and the dark grass.
    p.fill(x, y, x + 15, y + 15, p.a == hgc ? uint8_t(tex_half) : p.k.sand);
    if (p.a != hgc)
        for (auto g : {std::pair{3, 4}, std::pair{10, 2}, std::pair{6, 10}, std::pair{13, 12},
                       std::pair{1, 13}})
            p.dot(x + g.first, y + g.second, p.k.grain);
}

void grass_cell(painter& p, int x, int y) {
    if (p.a == cga) {
        // CGA shades its grass with a checkerboard of colours 0 and 1. The cell size is even, so
        // the pattern continues across neighbouring cells.
        for (int yy = 0; yy < 16; ++yy)
            for (int xx = 0; xx < 16; ++xx) p.dot(x + xx, y + yy, ((xx + yy) & 1) ? 1 : 0);
    } else {
        p.fill(x, y, x + 15, y + 15, p.k.grass);
    }
    // CGA takes colour 3 here instead of the table's entry, which is the 0 already present in the
    // checkerboard.
    const uint8_t tuft = p.a == cga ? 3 : p.k.tuft;
    for (auto g : {std::pair{3, 5}, std::pair{11, 3}, std::pair{7, 12}, std::pair{13, 11}}) {
        // Two short strokes meet at the foot and form a V: the tuft at (3,5) starts from (2,3) and
        // (4,3).
        p.ln(x + g.first - 1, y + g.second - 2, x + g.first, y + g.second, tuft);
        p.ln(x + g.first + 1, y + g.second - 2, x + g.first, y + g.second, tuft);
    }
}

void trees_cell(painter& p, int x, int y) {
    // The grass fills the whole square and so has to come first.
    grass_cell(p, x, y);
    const uint8_t o = p.k.outline;
    for (auto t : {std::pair{4.5, 6.0}, std::pair{11.0, 8.0}}) {
        const int tx = int(t.first);
        // The trunk is painted before the crown, which then covers its upper end. The strip in the
        // outline ink is one column wider on each side than the trunk.
        p.fill(x + tx - 1, y + int(t.second) + 3, x + tx + 1, y + int(t.second) + 7, o);
        p.fill(x + tx, y + int(t.second) + 3, x + tx, y + int(t.second) + 6, p.k.trunk);
        // The radii differ by one, which leaves a rim about one pixel wide round the leaves.
        p.oval(x + t.first, y + t.second, 4.6, 4.6, o);
        p.oval(x + t.first, y + t.second, 3.6, 3.6, p.k.leaf);
        p.oval(x + t.first - 1, y + t.second - 1, 1.4, 1.2, p.a == hgc ? uint8_t(1) : p.k.leaf_dark);
    }
}

void rocks_cell(painter& p, int x, int y) {
    sand_cell(p, x, y);
    const uint8_t o = p.k.outline;
    p.oval(x + 6, y + 9, 5.8, 4.8, o);
    p.oval(x + 6, y + 9, 4.8, 3.8, p.k.rock);
    // The smaller rock comes second, so its dark rim cuts across the larger one and sets the two
    // apart.
    p.oval(x + 11.5, y + 11.5, 3.8, 3.2, o);
    p.oval(x + 11.5, y + 11.5, 2.8, 2.2, p.k.rock);
    // The crack falls back to the outline ink if a table gives rock and rock_dark the same value,
    // since it would not show otherwise.
    p.ln(x + 3, y + 11, x + 7, y + 12, p.k.rock_dark == p.k.rock ? o : p.k.rock_dark);
    p.dot(x + 4, y + 7, p.a == hgc ? uint8_t(1) : p.k.button_light);
}

void river_cell(painter& p, int x, int y) {
    if (p.a == hgc) {
        // lit water with small dark ripples, as the sea's, between dark grassy
        // banks with lit tufts: a stream, never a field of stripes
        p.fill(x, y, x + 15, y + 15, 1);
        const int X = p.v.dx(x), Y = p.v.dy(y);
        for (int yy = 0; yy < 28; ++yy)
            for (int b = 0; b < 5; ++b) {
                put_pixel(p.c, X + b, Y + yy, 0);
                put_pixel(p.c, X + 35 - b, Y + yy, 0);
            }
        for (auto t : {std::pair{1, 3}, std::pair{2, 15}, std::pair{32, 8}, std::pair{31, 21}}) {
            put_pixel(p.c, X + t.first, Y + t.second, 1);
            put_pixel(p.c, X + t.first + 2, Y + t.second, 1);
            put_pixel(p.c, X + t.first + 1, Y + t.second + 1, 1);
            put_pixel(p.c, X + t.first + 1, Y + t.second + 2, 1);
        }
        for (auto w : {std::pair{7, 4}, std::pair{18, 10}, std::pair{8, 17}, std::pair{19, 23}})
            for (int i = 0; i < 10; ++i) {
                const int yy = Y + w.second + int(std::lround(1.3 * std::sin(i * M_PI / 5)));
                put_pixel(p.c, X + w.first + i, yy, 0);
                put_pixel(p.c, X + w.first + i, yy + 1, 0);
            }
        return;
    }
    p.fill(x, y, x + 15, y + 15, p.k.river);
    const uint8_t r = p.k.ripple;
    for (int yy : {2, 9}) p.ln(x + 2, y + yy, x + 6, y + yy, r);
    for (int yy : {5, 13}) p.ln(x + 9, y + yy, x + 13, y + yy, r);
    if (p.a == cga) {
        // black banks tell the river from the sea
        p.fill(x, y, x, y + 15, 0);
        p.fill(x + 15, y, x + 15, y + 15, 0);
    }
}

void bridge_cell(painter& p, int x, int y, bool east_west) {
    river_cell(p, x, y);
    if (p.a == hgc) {
        // a half-tone wooden deck, darker than the lit water, with dark rails
        // and dark gaps between the planks, which lie across the way it is walked
        if (east_west) {
            p.fill(x, y + 3, x + 15, y + 12, tex_half);
            p.fill(x, y + 3, x + 15, y + 3, 0);
            p.fill(x, y + 12, x + 15, y + 12, 0);
            for (int i = 0; i < 4; ++i) p.fill(x + 4 * i + 3, y + 5, x + 4 * i + 3, y + 10, 0);
        } else {
            p.fill(x + 3, y, x + 12, y + 15, tex_half);
            p.fill(x + 3, y, x + 3, y + 15, 0);
            p.fill(x + 12, y, x + 12, y + 15, 0);
            for (int i = 0; i < 4; ++i) p.fill(x + 5, y + 4 * i + 3, x + 10, y + 4 * i + 3, 0);
        }
        return;
    }
    const uint8_t o = p.k.outline, w = p.k.plank;
    if (east_west) {
        p.fill(x, y + 3, x + 15, y + 12, o);
        for (int i = 0; i < 4; ++i) p.fill(x + 4 * i, y + 4, x + 4 * i + 2, y + 11, w);
    } else {
        p.fill(x + 3, y, x + 12, y + 15, o);
        for (int i = 0; i < 4; ++i) p.fill(x + 4, y + 4 * i, x + 11, y + 4 * i + 2, w);
    }
}

void hut_cell(painter& p, int x, int y) {
    grass_cell(p, x, y);
    const uint8_t o = p.k.outline;
    // Walls, roof and door are laid on in that order: the roof covers the top of the walls, and
    // the door cuts through their bottom edge.
    p.fill(x + 2, y + 7, x + 13, y + 15, o);
    p.fill(x + 3, y + 8, x + 12, y + 14, p.k.hut);
    p.tri(x + 0, y + 8, x + 7, y + 0, x + 15, y + 8, o);
    p.tri(x + 2, y + 7, x + 7, y + 2, x + 13, y + 7, p.k.roof);
    p.fill(x + 6, y + 10, x + 9, y + 15, p.k.door);
    // On Hercules the door and the outline are both dark, so a lit rim marks the doorway.
    if (p.a == hgc) p.rim(x + 6, y + 10, x + 9, y + 15, 1);
}

// The hill is drawn on a canvas of the cell's own and copied, so its mound
// keeps to the cell.
void hill_cell(painter& sheet, int x, int y) {
    canvas cc = make_canvas(sheet.v.dx(16), sheet.v.dy(16));
    painter p{cc, sheet.v, sheet.a, sheet.k};
    grass_cell(p, 0, 0);
    const uint8_t o = p.k.outline;
    if (p.a == hgc) {
        // a lit mound with a dark rim and dark contour lines
        p.oval(7.5, 16, 8, 13, o);
        p.oval(7.5, 16, 7, 12, 1);
        p.ln(3, 9, 6, 6, 0);
        p.ln(6, 6, 9, 6, 0);
        p.ln(2, 13, 5, 11, 0);
        p.ln(10, 11, 13, 13, 0);
    } else if (p.a == cga) {
        // a low round mound standing on the grass, grass showing at its feet
        // and sides: lit white on the left, cyan in its shade, a black edge
        p.oval(7.5, 14, 7.2, 8.4, o);
        p.oval(7.5, 14, 6.2, 7.4, p.k.hill_dark);
        p.ln(3, 10, 5, 8, p.k.hill);
        p.ln(5, 8, 7, 7, p.k.hill);
        p.ln(3, 11, 5, 9, p.k.hill);
        p.ln(9, 10, 11, 12, o);
        p.ln(5, 12, 6, 13, o);
        p.fill(1, 14, 14, 14, o);
        for (int xx = 0; xx < 16; ++xx) p.dot(xx, 15, (xx & 1) ? 1 : 0);
    } else {
        p.oval(7.5, 14, 8, 10, o);
        p.oval(7.5, 14, 7, 9, p.k.hill);
        p.fill(0, 15, 15, 15, p.k.hill_dark);
        p.ln(4, 8, 7, 6, p.k.hill_dark);
    }
    blit(sheet.c, sheet.v.dx(x), sheet.v.dy(y), cc, 0, 0, cc.width, cc.height);
}

// The number is also the cell's place in the sheet's top row, at x = 16 * t, so a new order here
// changes the order of the sheet. Other numbers draw nothing.
void terrain(painter& p, int t, int x, int y) {
    switch (t) {
        case 0: sea_cell(p, x, y); break;
        case 1: sand_cell(p, x, y); break;
        case 2: grass_cell(p, x, y); break;
        case 3: trees_cell(p, x, y); break;
        case 4: rocks_cell(p, x, y); break;
        case 5: river_cell(p, x, y); break;
        case 6: bridge_cell(p, x, y, true); break;
        case 7: bridge_cell(p, x, y, false); break;
        case 8: hut_cell(p, x, y); break;
        case 9: hill_cell(p, x, y); break;
    }
}

// ---- sprites, each drawn on a sprite canvas: 255 where the cell shows ----

constexpr uint8_t see_through = 255;

void explorer(painter& p, int x, int y) {
    if (p.a == hgc) {
        // a walker seen from the front: a wide-brimmed hat, a face, arms out,
        // legs apart and a stick; lit with dark edges, so the shape is a person
        device_rows(p.c, p.v.dx(x), p.v.dy(y),
                    {"...............######..............",
                     ".............##oooooo##............",
                     "............#oooooooooo#...........",
                     "........####################.......",
                     "........#oooooooooooooooooo#.......",
                     "........####################.......",
                     "............#oooooooooo#...........",
                     "............#o##oooo##o#...........",
                     "............#oooooooooo#...........",
                     "............#oo#oooo#oo#...........",
                     ".............##o####o##............",
                     "...............######.........##...",
                     ".......####################...#o#..",
                     "......#oooooooooooooooooooo#..#o#..",
                     ".....#oo###oooooooooooo###oo##o#...",
                     "....#oo#..#oooooooooooo#..#oo#o#...",
                     "...#oo#...#oooooooooooo#...###o#...",
                     "...###....##############....#o#....",
                     "..........#::::::#::::::#...#o#....",
                     "..........#::::::#::::::#...#o#....",
                     "..........#:::::#.#:::::#...#o#....",
                     ".........#:::::#...#:::::#.#o#.....",
                     ".........#:::::#...#:::::#.#o#.....",
                     "........#:::::#.....#:::::##o#.....",
                     "........#:::::#.....#:::::##o#.....",
                     ".......#######.......#######o#.....",
                     "......########.......########......",
                     "...................................."});
        return;
    }
    const uint8_t o = p.k.outline;
    // hat, head, body, legs, all with a dark edge
    p.fill(x + 3, y + 0, x + 12, y + 4, o);
    p.fill(x + 5, y + 0, x + 10, y + 3, p.k.hat);
    p.fill(x + 3, y + 3, x + 12, y + 3, p.k.hat);
    p.oval(x + 7.5, y + 6.5, 3.4, 2.9, o);
    p.oval(x + 7.5, y + 6.5, 2.4, 1.9, p.k.face_skin);
    p.dot(x + 6, y + 6, o);
    p.dot(x + 9, y + 6, o);
    p.fill(x + 3, y + 9, x + 12, y + 13, o);
    p.fill(x + 4, y + 10, x + 11, y + 12, p.k.shirt);
    p.fill(x + 4, y + 13, x + 11, y + 15, o);
    p.fill(x + 5, y + 13, x + 6, y + 14, p.k.trousers);
    p.fill(x + 9, y + 13, x + 10, y + 14, p.k.trousers);
    // a rucksack strap and a stick
    p.ln(x + 13, y + 7, x + 14, y + 15, o);
    p.ln(x + 14, y + 7, x + 15, y + 15, p.k.plank);
}

void x_mark(painter& p, int x, int y) {
    const uint8_t o = p.k.outline;
    // Both strokes are drawn in the outline ink before either gets its colour, so no dark line
    // crosses the middle of the X.
    for (int pass = 0; pass < 2; ++pass) {
        const int g = pass == 0 ? 1 : 0;
        const uint8_t ink = pass == 0 ? o : p.k.xmark;
        // The shifts run from -2 to 2 in the first pass and from -1 to 1 in the second: five
        // columns of outline with three of colour on top. The cross stays within columns 1 to 14.
        for (int t = -1 - g; t <= 1 + g; ++t) {
            p.ln(x + 3 + t, y + 2, x + 12 + t, y + 13, ink);
            p.ln(x + 12 + t, y + 2, x + 3 + t, y + 13, ink);
        }
    }
}

void chest(painter& p, int x, int y) {
    if (p.a == hgc) {
        // a treasure chest, wider than tall: a round lid, dark iron straps, a
        // big lock and planks
        device_rows(p.c, p.v.dx(x), p.v.dy(y),
                    {"....................................",
                     "....................................",
                     "....................................",
                     "........####################........",
                     "......##oo##oooooooooooo##oo##......",
                     "....##oooo##oooooooooooo##oooo##....",
                     "...#oooooo##oooooooooooo##oooooo#...",
                     "..#ooooooo##oooooooooooo##ooooooo#..",
                     "..#ooooooo##ooo######ooo##ooooooo#..",
                     "..##############o##o##############..",
                     "..#ooooooo##oo########oo##ooooooo#..",
                     "..#ooooooo##oo##oooo##oo##ooooooo#..",
                     "..#ooooooo##oo########oo##ooooooo#..",
                     "..#ooooooo##ooo######ooo##ooooooo#..",
                     "..#:::::::##::::::::::::##:::::::#..",
                     "..#ooooooo##oooooooooooo##ooooooo#..",
                     "..#ooooooo##oooooooooooo##ooooooo#..",
                     "..#:::::::##::::::::::::##:::::::#..",
                     "..#ooooooo##oooooooooooo##ooooooo#..",
                     "..#ooooooo##oooooooooooo##ooooooo#..",
                     "..################################..",
                     "....................................",
                     "....................................",
                     "....................................",
                     "....................................",
                     "....................................",
                     "....................................",
                     "...................................."});
        return;
    }
    const uint8_t o = p.k.outline;
    p.fill(x + 1, y + 6, x + 14, y + 15, o);
    p.fill(x + 2, y + 9, x + 13, y + 14, p.k.chest);
    p.fill(x + 2, y + 1, x + 13, y + 6, o);  // the lid, open
    p.fill(x + 3, y + 2, x + 12, y + 4, p.k.chest);
    p.fill(x + 2, y + 6, x + 13, y + 8, p.k.gold);
    for (int i = 0; i < 4; ++i) p.oval(x + 4 + 2.6 * i, y + 6.5, 1.5, 1.3, p.k.gold);
    p.fill(x + 7, y + 10, x + 8, y + 12, p.k.gold);
    if (p.a == hgc) p.rim(x + 7, y + 10, x + 8, y + 12, 0);
}

// Draws sprite s into its own canvas, then copies it, or its mask, to (x, y)
// of the sheet.
void sprite_with_mask(painter& sheet, int s, int x, int y, bool mask) {
    const int w = sheet.v.dx(16), h = sheet.v.dy(16);
    canvas sc = make_canvas(w, h, see_through);
    painter sp{sc, sheet.v, sheet.a, sheet.k};
    switch (s) {
        case 0: explorer(sp, 0, 0); break;
        case 1: x_mark(sp, 0, 0); break;
        case 2: chest(sp, 0, 0); break;
    }
    // On Hercules the explorer and the chest get a lit halo round their dark
    // edge, so they stand out on the dark grass as on the lit sea and deck.
    if (sheet.a == hgc && s != 1) {
        const canvas drawn = sc;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                if (drawn.pixels[size_t(yy) * w + xx] != see_through) continue;
                bool near = false;
                for (int ny = yy - 1; ny <= yy + 1 && !near; ++ny)
                    for (int nx = xx - 2; nx <= xx + 2 && !near; ++nx)
                        near = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                               drawn.pixels[size_t(ny) * w + nx] != see_through;
                if (near) sc.pixels[size_t(yy) * w + xx] = 1;
            }
    }
    const int dx = sheet.v.dx(x), dy = sheet.v.dy(y);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const uint8_t v = sc.pixels[size_t(yy) * w + xx];
            const bool shows = v == see_through;
            if (mask)
                put_pixel(sheet.c, dx + xx, dy + yy, shows ? sheet.k.all_set : 0);
            else
                put_pixel(sheet.c, dx + xx, dy + yy, shows ? 0 : v);
        }
}

// A rose button's face: its letters in the middle and a small pointer
// towards the rim, on a 20x20 square at (x, y).
void rose_face(painter& p, int d, int x, int y) {
    const compass_inks& k = p.k;
    button(p.c, p.v, x + 1, y + 1, x + 18, y + 18,
           {k.outline, k.button_light, k.button_face, k.button_dark});
    const double cx = x + 9.5, cy = y + 9.5;
    double ux = dir_dx[d], uy = dir_dy[d];
    const double n = std::sqrt(ux * ux + uy * uy);
    ux /= n;
    uy /= n;
    const double vx = -uy, vy = ux;
    // Diagonal pointers reach further from the centre, 8.2 against 7.6, because the button's
    // corners are further away than its sides.
    const double tip = d % 2 ? 8.2 : 7.6, base = d % 2 ? 5.0 : 5.4, half = 2.6;
    // triangle adds a half to reach pixel centres, so the half is taken off here first. For north
    // at (0,0) the pointer gets the corners (9,1), (12,4) and (6,4).
    auto r = [](double v) { return int(std::lround(v - 0.5)); };
    p.tri(r(cx + ux * tip), r(cy + uy * tip), r(cx + ux * base + vx * half),
          r(cy + uy * base + vy * half), r(cx + ux * base - vx * half),
          r(cy + uy * base - vy * half), k.arrow);
    const std::string name = dir_names[d];
    const int w = 8 * int(name.size());
    // A single letter moves one pixel away from its pointer to make room: N goes down, E goes
    // left. The two-letter names fill 16 of the 20 columns and stay in the middle.
    const int lx = x + 10 - w / 2 - (d % 2 ? 0 : dir_dx[d]), ly = y + 6 - (d % 2 ? 0 : dir_dy[d]);
    // Here a dot of the 8x8 font becomes one device column by two rows, half the width that
    // pc_text would give it.
    if (p.a == hgc && name.size() == 2) {
        // two wide letters do not fit: the narrow ones, side by side
        for (size_t i = 0; i < 2; ++i)
            for (int row = 0; row < 8; ++row)
                for (int b = 0; b < 8; ++b)
                    if (font_8x8_row(name[i], row) & (0x80 >> b))
                        device_box(p.c, p.v.dx(lx) + 8 * int(i) + b + 6, p.v.dy(ly) + 2 * row,
                                   p.v.dx(lx) + 8 * int(i) + b + 6, p.v.dy(ly) + 2 * row + 1, 1);
        return;
    }
    pc_text(p.c, p.v, lx, ly, name, k.detail);
}

// The corner button of direction d (1, 3, 5, 7) at (x, y), 20x20: raised
// with its letters, or flat (the rose without a button).
void corner_button(painter& p, int d, int x, int y, bool raised) {
    const compass_inks& k = p.k;
    // The whole square is painted, so copying either form over the other leaves nothing of the old
    // one behind.
    p.fill(x, y, x + 19, y + 19, k.card);
    if (!raised) {
        // The dot lies three pixels from the middle of the square towards the centre of the rose:
        // for NE at (6.5, 12.5). compass_screen uses the same formula for its flat corners, and
        // the two must stay equal.
        p.oval(x + 9.5 - dir_dx[d] * 3, y + 9.5 - dir_dy[d] * 3, 1.5, 1.5, k.card_edge);
        return;
    }
    rose_face(p, d, x, y);
}

void plain_button(painter& p, int x1, int y1, int x2, int y2, uint8_t face) {
    const compass_inks& k = p.k;
    // The button is drawn one pixel inside the given rectangle, so the recorded outline, which
    // uses the full rectangle, includes a margin round it.
    button(p.c, p.v, x1 + 1, y1 + 1, x2 - 1, y2 - 1, {k.outline, k.button_light, face, k.button_dark});
}

// A small footprint in the 6x8 box at (x, y): a sole wide at the ball, and a
// big toe and a small one a row clear of it, so it reads as a foot.
void small_foot(painter& p, int x, int y, uint8_t ink) {
    p.oval(x + 3.2, y + 4.6, 2.3, 1.6, ink);
    p.oval(x + 2.8, y + 6.4, 1.7, 1.6, ink);
    p.oval(x + 4.2, y + 1.0, 1.1, 1.0, ink);
    p.oval(x + 1.6, y + 1.3, 0.8, 0.8, ink);
}

// What a level asks, as a picture of 24x32 at (x, y) on a button's face; the
// top-left corner (10x10) stays for the level's number.
void level_picture(painter& p, int level, int x, int y) {
    const compass_inks& k = p.k;
    const uint8_t red = p.a == hgc ? uint8_t(1) : k.xmark;
    auto big_x = [&](int cx, int cy, int r) {
        for (int t = -1; t <= 0; ++t) {
            p.ln(cx - r + t, cy - r, cx + r + t, cy + r, red);
            p.ln(cx + r + t, cy - r, cx - r + t, cy + r, red);
        }
    };
    switch (level) {
        case 0:
            // one big arrow to the X
            big_x(x + 19, y + 4, 4);
            arrow(p, x - 2, y + 5, 28, 1, k.arrow, k.button_face);
            break;
        case 1:
            // a trail of footprints turning a corner, to an X not yet seen (dotted)
            small_foot(p, x + 1, y + 23, k.detail);
            small_foot(p, x + 9, y + 23, k.detail);
            small_foot(p, x + 16, y + 21, k.detail);
            small_foot(p, x + 16, y + 12, k.detail);
            for (int i = -4; i <= 4; i += 2) {
                p.dot(x + 19 + i, y + 5 + i, red);
                p.dot(x + 19 + i, y + 5 - i, red);
            }
            break;
        case 2:
            // the route planned first: two moves in their slots, then feet to go
            for (int s = 0; s < 2; ++s) {
                const int sx = x + 1 + 12 * s, sy = y + 10;
                p.fill(sx, sy, sx + 10, sy + 13, k.card);
                p.rim(sx, sy, sx + 10, sy + 13, k.detail);
                arrow(p, sx + 1, sy + 1, 9, s == 0 ? 0 : 2, k.arrow, k.card);
                p.fill(sx + 4, sy + 10, sx + 6, sy + 11, k.detail);
            }
            small_foot(p, x + 6, y + 24, k.detail);
            small_foot(p, x + 13, y + 23, k.detail);
            break;
        default:
            // the eight points, north in red
            for (int d = 0; d < 8; ++d) {
                const double len = d % 2 ? 8 : 11;
                const int ex = x + 12 + int(std::lround(dir_dx[d] * len));
                const int ey = y + 18 + int(std::lround(dir_dy[d] * len));
                p.ln(x + 12, y + 18, ex, ey, d == 0 ? red : k.detail);
                // thick: a second line beside it
                const int ox = d == 0 || d == 4 ? 1 : 0, oy = d == 2 || d == 6 ? 1 : 0;
                p.ln(x + 12 + ox, y + 18 + oy, ex + ox, ey + oy, d == 0 ? red : k.detail);
            }
            // north's point an arrowhead, so it stands out on Hercules too
            p.tri(x + 12, y + 5, x + 9, y + 10, x + 15, y + 10, red);
            break;
    }
}

// GO: a green button with the word and two feet, 56x24 at (x, y).
void go_button(painter& p, int x, int y) {
    const compass_inks& k = p.k;
    p.fill(x, y, x + 55, y + 23, k.panel);
    plain_button(p, x, y, x + 55, y + 23, k.go);
    p.text(x + 6, y + 6, "GO", 12, k.go_text, k.outline);
    footprint(p, x + 34, y + 3, true, k.go_text, k.go);
}

// The back step: an arrow pointing back over a footprint, 56x20 at (x, y).
void back_step_button(painter& p, int x, int y) {
    const compass_inks& k = p.k;
    p.fill(x, y, x + 55, y + 19, k.panel);
    plain_button(p, x, y, x + 55, y + 19, k.button_face);
    arrow(p, x + 6, y + 2, 16, 6, k.arrow, k.button_face);
    footprint(p, x + 30, y + 2, false, k.detail, k.button_face);
}

}  // namespace

namespace {

// A big glyph centred in the logical box (x, y, w, h), its cap line at y + top,
// never wider than the box less a margin on each side: nothing of it reaches
// a neighbour on the sheet, nor the piece put beside it on the card.
void fitted_glyph(painter& p, char ch, int x, int y, int w, int top, int cap, uint8_t ink,
                  int margin = 2) {
    const view& v = p.v;
    const int x1 = v.dx(x + margin), x2 = v.dx(x + w - margin);  // device columns x1..x2-1
    const int dcap = p.a == hgc ? cap * 7 / 4 : cap;
    const glyph_bitmap g = big_glyph(uint8_t(ch), dcap, x2 - x1, p.a == hgc ? 9.0 / 7.0 : 1.0);
    put_glyph(p.c, g, x1 + (x2 - x1 - g.width) / 2, v.dy(y + top), ink);
}

// Piece k of the sheet, alone, at its place: every piece paints its whole box
// and nothing outside it.
void sheet_piece(painter& p, int k) {
    using namespace compass;
    const compass_inks& ink = p.k;
    const piece_place at = place_of(int16_t(k));
    const int x = at.x, y = at.y;
    if (k < piece_explorer) return terrain(p, k, x, y);
    if (k < piece_explorer_mask) return sprite_with_mask(p, k - piece_explorer, x, y, false);
    if (k < piece_footprint_empty)
        return sprite_with_mask(p, k - piece_explorer_mask, x, y, true);
    if (k < piece_small_arrow) {
        p.fill(x, y, x + 15, y + 15, ink.card);
        switch (k) {
            case piece_footprint_empty: footprint(p, x, y, false, ink.detail, ink.card); break;
            case piece_footprint_full: footprint(p, x, y, true, ink.detail, ink.card); break;
            case piece_tick: {
                const uint8_t tick = p.a == hgc ? 1 : 2;
                for (int t = 0; t < 3; ++t) {
                    p.ln(x + 2, y + 8 + t, x + 6, y + 12 + t, tick);
                    p.ln(x + 6, y + 12 + t, x + 13, y + 3 + t, tick);
                }
                break;
            }
            default: star(p, x + 7.5, y + 8, 6.5, ink.star, ink.star_edge); break;
        }
        return;
    }
    if (k < piece_small_digit) {
        p.fill(x, y, x + 15, y + 15, ink.card);
        return arrow(p, x + 1, y + 1, 14, k - piece_small_arrow, ink.arrow, ink.card);
    }
    if (k < piece_big_arrow) {
        p.fill(x, y, x + 15, y + 15, ink.card);
        return fitted_glyph(p, char('0' + k - piece_small_digit), x, y, 16, 2, 12, ink.detail);
    }
    if (k < piece_big_letter) {
        p.fill(x, y, x + 31, y + 31, ink.card);
        return arrow(p, x + 1, y + 1, 30, k - piece_big_arrow, ink.arrow, ink.outline);
    }
    if (k < piece_big_digit) {
        p.fill(x, y, x + 23, y + 31, ink.card);
        return fitted_glyph(p, "NESW"[k - piece_big_letter], x, y, 24, 4, 24, ink.detail, 1);
    }
    if (k < piece_corner_raised) {
        p.fill(x, y, x + 15, y + 31, ink.card);
        return fitted_glyph(p, char('0' + k - piece_big_digit), x, y, 16, 4, 24,
                            p.a == hgc ? uint8_t(1) : ink.xmark, 1);
    }
    if (k < piece_big_star) {
        const int corners[4] = {1, 3, 5, 7};
        const int c = (k - piece_corner_raised) % 4;
        return corner_button(p, corners[c], x, y, k < piece_corner_flat);
    }
    if (k == piece_big_star) {
        p.fill(x, y, x + 31, y + 31, ink.card);
        return star(p, x + 15.5, y + 16, 14, ink.star, ink.star_edge);
    }
    if (k == piece_go) return go_button(p, x, y);
    if (k == piece_back_step) return back_step_button(p, x, y);
    // the card that says a save failed: a diskette with a cross over it
    p.fill(x, y, x + 79, y + 27, ink.card);
    p.rim(x, y, x + 79, y + 27, ink.card_edge);
    if (p.a == hgc) {
        // On Hercules a lit diskette on the dark card, its shutter and label
        // dark, crossed out by a dark cross standing out past its corners
        p.fill(x + 4, y + 4, x + 19, y + 23, 1);
        p.fill(x + 8, y + 4, x + 15, y + 8, 0);
        p.fill(x + 12, y + 5, x + 13, y + 7, 1);
        p.rim(x + 6, y + 13, x + 17, y + 23, 0);
        p.ln(x + 4, y + 4, x + 19, y + 23, 0);
        p.ln(x + 19, y + 4, x + 4, y + 23, 0);
        for (int t = -1; t <= 1; t += 2) {  // beyond the disk, lit on the dark card
            p.ln(x + 1, y + 1 + t, x + 3, y + 3 + t, 1);
            p.ln(x + 20, y + 24 + t, x + 22, y + 26 + t, 1);
            p.ln(x + 22, y + 1 + t, x + 20, y + 3 + t, 1);
            p.ln(x + 3, y + 24 + t, x + 1, y + 26 + t, 1);
        }
    } else {
        p.fill(x + 4, y + 4, x + 19, y + 23, ink.outline);
        p.fill(x + 7, y + 5, x + 16, y + 10, ink.button_face);
        p.fill(x + 7, y + 15, x + 16, y + 22, ink.card);
        for (int t = 0; t < 2; ++t) {
            p.ln(x + 2 + t, y + 3, x + 21 + t, y + 24, ink.xmark);
            p.ln(x + 21 + t, y + 3, x + 2 + t, y + 24, ink.xmark);
        }
    }
    const uint8_t words = p.a == hgc ? uint8_t(1) : ink.outline;
    pc_text(p.c, p.v, x + (p.a == hgc ? 24 : 26), y + 5, "NOT", words);
    pc_text(p.c, p.v, x + (p.a == hgc ? 24 : 26), y + 15, "SAVED", words);
}

}  // namespace

void compass_sheet_piece(canvas& c, adapter a, int k) {
    painter p{c, view_for(a), a, inks_for(a)};
    sheet_piece(p, k);
}

constexpr int piece_corner_raised_index = compass::piece_corner_raised;
constexpr int piece_big_star_index = compass::piece_big_star;

picture compass_sheet(adapter a) {
    picture pic = empty_picture(
        a == cga ? "compass/sheet.cga" : a == ega ? "compass/sheet.ega" : "compass/sheet.hgc", a,
        rgbi_colours(standard_rgbi));
    const view v = view_for(a);
    for (int k = 0; k < compass::piece_count; ++k) {
        compass_sheet_piece(pic.image, a, k);
        const compass::piece_place at = compass::place_of(int16_t(k));
        pic.outlines.push_back(
            {v.dx(at.x), v.dy(at.y), v.dx(at.x + at.w) - 1, v.dy(at.y + at.h) - 1});
    }
    // After each corner, the four columns the screen has beside that corner
    // on the rose (an EGA block of 20 columns carries 24).
    const picture screen = compass_screen(a);
    const int corners[4] = {1, 3, 5, 7};
    for (int k = piece_corner_raised_index; k < piece_big_star_index; ++k) {
        const compass::piece_place at = compass::place_of(int16_t(k));
        const int d = corners[(k - piece_corner_raised_index) % 4];
        const int rx = 258 + 20 * (1 + dir_dx[d]) + 20, ry = 2 + 20 * (1 + dir_dy[d]);
        const int from = v.dx(rx), to = std::min(v.dx(rx + 4), screen.image.width);
        if (to > from)
            blit(pic.image, v.dx(at.x + at.w), v.dy(at.y), screen.image, from, v.dy(ry), to - from,
                 v.dy(ry + at.h) - v.dy(ry));
    }
    return pic;
}

picture compass_screen(adapter a) {
    picture pic = empty_picture(
        a == cga ? "compass/screen.cga" : a == ega ? "compass/screen.ega" : "compass/screen.hgc", a,
        rgbi_colours(standard_rgbi));
    painter p{pic.image, view_for(a), a, inks_for(a)};
    const compass_inks& k = p.k;
    auto outline = [&](int x1, int y1, int x2, int y2) {
        pic.outlines.push_back({p.v.dx(x1), p.v.dy(y1), p.v.dx(x2 + 1) - 1, p.v.dy(y2 + 1) - 1});
    };
    // the panel round the map, the map's sea
    p.fill(0, 0, 319, 199, k.panel);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 16; ++c) sea_cell(p, 16 * c, 16 * r);
    outline(0, 0, 255, 159);

    // the rose: a round plate, the star in the middle, the four points raised
    p.oval(287.5, 31.5, 31, 31, k.outline);
    p.oval(287.5, 31.5, 29.5, 29.5, k.card);
    const int cx = 278, cy = 22;  // the centre cell
    p.tri(cx + 9, cy - 1, cx + 6, cy + 9, cx + 13, cy + 9, a == hgc ? uint8_t(1) : k.xmark);
    p.tri(cx + 9, cy + 20, cx + 6, cy + 10, cx + 13, cy + 10, k.outline);
    p.tri(cx - 1, cy + 9, cx + 9, cy + 6, cx + 9, cy + 13, k.outline);
    p.tri(cx + 20, cy + 9, cx + 10, cy + 6, cx + 10, cy + 13, k.outline);
    p.oval(cx + 9.5, cy + 9.5, 2, 2, a == hgc ? uint8_t(1) : k.star);
    for (int d = 0; d < 8; ++d) {
        const int i = 1 + dir_dx[d], j = 1 + dir_dy[d];
        const int x = 258 + 20 * i, y = 2 + 20 * j;
        if (d % 2 == 0)
            rose_face(p, d, x, y);
        else {
            // the flat corner: the plate's own colour and a dot
            p.oval(x + 9.5 - dir_dx[d] * 3, y + 9.5 - dir_dy[d] * 3, 1.5, 1.5, k.card_edge);
        }
        outline(x, y, x + 19, y + 19);
    }

    // GO and the back step are the sheet's: the panel is bare where they stand
    // the stars box: a star; the count is the program's
    p.fill(260, 116, 315, 135, k.outline);
    p.fill(261, 117, 314, 134, k.card);
    star(p, 269.5, 125.5, 7, k.star, k.star_edge);
    outline(260, 116, 315, 135);
    // quit: an open door with an arrow going out
    plain_button(p, 260, 140, 315, 159, k.button_face);
    p.fill(266, 143, 279, 156, k.outline);
    p.fill(267, 144, 278, 156, a == hgc ? uint8_t(0) : k.sea);
    p.tri(267, 144, 273, 146, 267, 156, k.trunk);
    p.fill(267, 144, 269, 156, k.trunk);
    arrow(p, 283, 142, 16, 2, k.arrow, k.button_face);
    outline(260, 140, 315, 159);

    // the clue card
    p.fill(0, 162, 191, 199, k.card_edge);
    p.fill(1, 163, 190, 198, k.card);
    outline(0, 162, 191, 199);
    // the level buttons: the number small in the corner, and a picture of what
    // the level asks that fills the button, for a child who cannot read yet
    for (int l = 0; l < 4; ++l) {
        const int x1 = 196 + 32 * l, x2 = x1 + 27;
        plain_button(p, x1, 162, x2, 197, k.button_face);
        level_picture(p, l, x1 + 2, 164);
        pc_text(p.c, p.v, x1 + 3, 165, std::to_string(l + 1), k.detail);
        outline(x1, 162, x2, 197);
    }
    return pic;
}

}  // namespace art
