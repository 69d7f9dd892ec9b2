// SPDX-License-Identifier: GPL-3.0-or-later
// The shop's pictures: its screen (the level buttons, the message box and the
// door along the top, the shelf with its eight items and blank price tags,
// the purse of coins and notes, the tray, the give-back button, the ruled
// page and the keypad) and the sheet of small pieces the program copies
// (items and coins for the page and the tray, the purse, a star, the pointer).
#include <cmath>
#include <string>
#include <vector>

#include "assets/art.h"

namespace art {

namespace {

// Draws the shop's full screen and its sheet of small pieces for one display adapter. Both start
// from an empty picture, wrap its canvas, view and inks in a painter, draw back to front and
// record the rectangles of the finished parts in device pixels. Items and coins are described once
// in unit grids of their own, and a place gives them a position and scale, so one drawing serves
// at full size on the screen and at half size on the sheet. A painter refers to the picture's
// canvas and a place to its painter, so neither may outlive what it refers to.
const int ledger_rgbi[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct ledger_inks {
    uint8_t wall, wall_b, plank, plank_dark, paper, ink, rule, margin, tag, red, green, yellow,
        blue, brown, grey, copper, silver, note, note_dark, tray, tray_edge, face, light, dark,
        outline, pink, gold;
};

ledger_inks inks_for(adapter a) {
    switch (a) {
        case ega:
            return {11, 11, 6, 0, 15, 0, 9, 12, 15, 4, 2, 14, 1, 6, 7, 6, 15, 10, 2, 8, 0, 7, 15, 8,
                    0, 13, 14};
        case cga:
            // palette 1: 0 black, 1 cyan, 2 magenta, 3 white
            return {1, 3, 2, 0, 3, 0, 1, 2, 3, 2, 1, 3, 1, 2, 1, 2, 3, 2, 3, 0, 0, 1, 3, 0, 0, 2, 3};
        default:
            // Hercules: lit paper and faces, dark ink, shades as hatches
            return {1, 1, tex_hlines, 0, 1, 0, 0, tex_half, 1, tex_half, tex_vlines, tex_dense,
                    tex_sparse, tex_half, tex_dense, tex_half, tex_dense, tex_dense, 0, 0, 1, 1,
                    1, 0, 0, tex_dense, tex_dense};
    }
}

struct painter {
    // A reference, so drawing lands directly in the picture; the view and inks beside it are
    // copies.
    canvas& c;
    view v;
    adapter a;
    ledger_inks k;
    // A logical box; on CGA a two-colour checker when b differs from ink.
    void fill(int x1, int y1, int x2, int y2, uint8_t ink, int b = -1) const {
        // The default b of -1 asks for a plain box. So does an equal pair, which would make a
        // checker of one colour.
        if (b < 0 || b == ink) {
            box(c, v, x1, y1, x2, y2, ink);
            return;
        }
        // Runs over device pixels, up to but not including the start of the logical pixel after
        // the box, so scaled pixels are covered whole. The checker is keyed to canvas position, so
        // patterns of neighbouring boxes line up: with inks 1 and 3, pixel (0, 0) gets 1 and (1,
        // 0) gets 3.
        for (int y = v.dy(y1); y < v.dy(y2 + 1); ++y)
            for (int x = v.dx(x1); x < v.dx(x2 + 1); ++x)
                put_pixel(c, x, y, (x + y) & 1 ? uint8_t(b) : ink);
    }
};

// A scaled drawing in a box: `s` logical pixels a unit, the top left at (x, y).
struct place {
    const painter& p;
    double x, y, s;
    // Positions are rounded only after scaling, so parts that share an edge in units still share
    // it at half size.
    int X(double u) const { return int(std::lround(x + u * s)); }
    int Y(double u) const { return int(std::lround(y + u * s)); }
    void b(double x1, double y1, double x2, double y2, uint8_t ink) const {
        // The right and bottom edges are exclusive here, unlike box itself, so parts that share an
        // edge meet without overlapping. The max keeps thin parts at least one pixel wide: at
        // scale 0.5 from 0, the bear's eye from 13 to 14.5 rounds to 7 and 7, which would
        // otherwise give the empty span 7..6.
        box(p.c, p.v, X(x1), Y(y1), std::max(X(x1), X(x2) - 1), std::max(Y(y1), Y(y2) - 1), ink);
    }
    void e(double cx, double cy, double rx, double ry, uint8_t ink) const {
        // Centre and radii stay unrounded, so small circles keep their fractions at half size.
        ellipse(p.c, p.v, x + cx * s, y + cy * s, rx * s, ry * s, ink);
    }
    void t(double x1, double y1, double x2, double y2, double x3, double y3, uint8_t ink) const {
        triangle(p.c, p.v, X(x1), Y(y1), X(x2), Y(y2), X(x3), Y(y3), ink);
    }
    void l(double x1, double y1, double x2, double y2, uint8_t ink) const {
        line(p.c, p.v, X(x1), Y(y1), X(x2), Y(y2), ink);
    }
};

// Item i drawn in a 32x24 unit box.
void item(const place& q, int i) {
    const ledger_inks& k = q.p.k;
    switch (i) {
        case 0:  // apple
            q.e(16, 14, 9.5, 9, k.outline);
            q.e(16, 14, 8.5, 8, k.red);
            q.e(13, 10, 2, 2, k.paper);
            q.b(15.5, 1, 17, 6, k.brown);
            q.e(21, 3.5, 3.5, 1.8, k.green);
            break;
        case 1: {  // pencil
            // CGA's yellow is white, faint on the wall: a magenta pencil there,
            // its rubber and its bare wood white
            const bool cga4 = q.p.a == cga;
            q.b(3, 9, 7, 16, cga4 ? k.paper : k.pink);
            q.b(7, 9, 9, 16, k.grey);
            q.b(9, 9, 24, 16, cga4 ? k.red : k.yellow);
            q.l(9, 12, 24, 12, k.outline);
            q.t(24, 9, 24, 15.5, 30, 12.5, cga4 ? k.paper : k.brown);
            q.t(27.5, 11, 27.5, 14, 30, 12.5, k.outline);
            q.l(3, 9, 24, 9, k.outline);
            q.l(3, 16, 24, 16, k.outline);
            break;
        }
        case 2:  // ball
            q.e(16, 12, 10.5, 10.5, k.outline);
            q.e(16, 12, 9.5, 9.5, k.blue);
            q.b(7, 10, 26, 14, k.yellow);
            q.e(12, 7, 2, 1.5, k.paper);
            break;
        case 3:  // teddy bear
            q.e(9, 5, 3.5, 3.5, k.brown);
            q.e(23, 5, 3.5, 3.5, k.brown);
            q.e(16, 18, 8, 6, k.brown);
            q.e(16, 9, 7, 6.5, k.brown);
            q.e(16, 11.5, 3, 2.2, k.tag);
            q.b(13, 7, 14.5, 8.5, k.outline);
            q.b(17.5, 7, 19, 8.5, k.outline);
            q.b(15.3, 10.5, 16.8, 11.5, k.outline);
            q.e(16, 19, 4, 3, k.yellow);
            break;
        case 4:  // kite
            q.t(16, 1, 6, 10, 16, 19, k.red);
            q.t(16, 1, 26, 10, 16, 19, k.yellow);
            q.l(16, 1, 16, 19, k.outline);
            q.l(6, 10, 26, 10, k.outline);
            q.l(16, 19, 12, 23, k.outline);
            q.l(12, 23, 8, 21, k.outline);
            q.t(11, 21, 13, 23, 13, 20.5, k.blue);
            break;
        case 5:  // toy car
            q.b(2, 10, 30, 18, k.red);
            q.b(9, 4, 23, 10, k.red);
            q.b(11, 5.5, 15.5, 10, k.silver);
            q.b(17, 5.5, 21.5, 10, k.silver);
            q.b(27, 11, 30, 13, k.yellow);
            q.e(9, 18.5, 4, 4, k.outline);
            q.e(23, 18.5, 4, 4, k.outline);
            q.e(9, 18.5, 1.5, 1.5, k.grey);
            q.e(23, 18.5, 1.5, 1.5, k.grey);
            break;
        case 6:  // book
            q.b(5, 3, 27, 22, k.outline);
            q.b(6, 4, 26, 21, k.blue);
            q.b(24, 5, 26, 21, k.paper);
            q.b(10, 8, 21, 11, k.yellow);
            q.b(6, 4, 8, 21, q.p.a == cga ? k.red : k.green);  // the spine apart from the cover
            break;
        default:  // drum
            q.b(5, 7, 27, 20, k.red);
            q.e(16, 20, 11, 3, k.red);
            for (int z = 0; z < 4; ++z) {
                q.l(5 + 5.5 * z, 9, 7.75 + 5.5 * z, 19, k.yellow);
                q.l(7.75 + 5.5 * z, 19, 10.5 + 5.5 * z, 9, k.yellow);
            }
            q.e(16, 7, 11, 3.5, k.outline);
            q.e(16, 7, 10, 2.6, k.paper);
            q.l(6, 1, 13, 6, k.brown);
            q.l(26, 1, 19, 6, k.brown);
            break;
    }
}

const char* const piece_labels[6] = {"1\x9b", "5\x9b", "10\x9b", "25\x9b", "$1", "$5"};
// Small enough that the purse's label below a coin stays clear of it.
const double coin_radius[4] = {7.5, 8.5, 7, 9.5};

// Piece k drawn in a 24x24 unit box. A labelled piece carries its value
// alone: the digits on a plain middle (lit on Hercules, where the metals are
// hatched and would swallow them), and a note has no round picture beside
// its digit that could read as a second 0.
// Digits three pixels by five, for the value on a small coin.
const uint8_t tiny_digits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// `digits` in tiny digits centred on logical (cx, cy), a pixel apart.
void tiny_text(const painter& p, int cx, int cy, const std::string& digits, uint8_t ink) {
    const int width = 4 * int(digits.size()) - 1;
    int x = cx - width / 2;
    for (char d : digits) {
        const uint8_t* rows = tiny_digits[d - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r] & (4 >> c)) box(p.c, p.v, x + c, cy - 2 + r, x + c, cy - 2 + r, ink);
        x += 4;
    }
}

void piece(const place& q, int k, bool labelled) {
    const ledger_inks& n = q.p.k;
    const bool mono = q.p.a == hgc;
    if (k < 4) {
        // The tray's small coins a little bigger, to hold their value.
        const double r = coin_radius[k] + (q.s < 1 ? 2 : 0);
        const uint8_t metal = k == 0 ? n.copper : n.silver;
        q.e(12, 11, r + 1, r + 1, n.outline);
        q.e(12, 11, r, r, metal);
        if (labelled) {
            // a silver coin's rim, so it reads as metal on the button's face
            if (k > 0 && !mono) q.e(12, 11, r - 1, r - 1, n.grey);
            q.e(12, 11, r - 1.6, r - 1.6, mono ? uint8_t(1) : metal);
            const std::string digits = k == 0 ? "1" : k == 1 ? "5" : k == 2 ? "10" : "25";
            const int w = pc_text_width(digits);
            pc_text(q.p.c, q.p.v, q.X(12) - w / 2, q.Y(11) - 4, digits, n.outline);
        } else if (q.s >= 1) {
            q.e(12, 11, r - 2, r - 2, n.outline);
            q.e(12, 11, r - 2.6, r - 2.6, metal);
        } else {
            // The tray's small coins alike in grey but for their size: each
            // carries its value, so a child can check what lies in the tray.
            const std::string digits = k == 0 ? "1" : k == 1 ? "5" : k == 2 ? "10" : "25";
            if (mono) q.e(12, 11, r - 1, r - 1, uint8_t(1));  // dark digits on a hatch would not read
            tiny_text(q.p, q.X(12), q.Y(11), digits, n.outline);
        }
        return;
    }
    q.b(0, 4, 24, 19, n.outline);
    q.b(1, 5, 23, 18, n.note);
    if (labelled) {
        // the value in the middle on a plain panel, "$1" or "$5" (on CGA a
        // white panel on the magenta note)
        q.b(3, 7, 21, 16, mono || q.p.a == cga ? n.paper : n.note);
        const std::string value = k == 4 ? "$1" : "$5";
        const int w = pc_text_width(value);
        pc_text(q.p.c, q.p.v, q.X(12) - w / 2, q.Y(8), value, n.outline);
    } else {
        q.b(3, 9, 21, 10, n.note_dark);
        q.b(3, 13, 21, 14, n.note_dark);
    }
}

void star(const place& q, uint8_t ink, uint8_t edge) {
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 2.6 : 6.4, t = -M_PI / 2 + i * M_PI / 5;
        px[i] = 8 + r * std::cos(t);
        py[i] = 6.5 + r * std::sin(t);
    }
    for (int i = 0; i < 10; i += 2) {
        // The notches on either side of tip i; adding 9 steps back by one without going negative,
        // so tip 0 gets 1 and 9. Two triangles per tip fill the star's ten wedges.
        const int j = (i + 1) % 10, m = (i + 9) % 10;
        q.t(8, 6.5, px[i], py[i], px[j], py[j], ink);
        q.t(8, 6.5, px[i], py[i], px[m], py[m], ink);
    }
    for (int i = 0; i < 10; ++i) q.l(px[i], py[i], px[(i + 1) % 10], py[(i + 1) % 10], edge);
}

// The purse: a money bag tied at its neck, a "$" on it, so it reads as the
// child's money (a pouch under a frame read as a bowl).
void purse_icon(const place& q) {
    const ledger_inks& k = q.p.k;
    if (q.p.a == hgc) {
        // Hercules keeps the pouch under a metal frame with two knobs: its
        // half-tone pouch reads, and the "$" would be too thin there
        q.e(8, 7.8, 7, 4.2, k.outline);
        q.e(8, 7.8, 6, 3.2, k.brown);
        q.b(2, 3, 14, 6, k.outline);
        q.b(3, 4, 13, 5, k.gold);
        for (const double kx : {6.5, 9.5}) {
            q.e(kx, 2.2, 1.6, 1.5, k.outline);
            q.e(kx, 2.2, 0.8, 0.7, k.gold);
        }
        return;
    }
    const uint8_t bag = k.brown;
    const uint8_t mark = q.p.a == cga ? k.paper : k.gold;
    q.e(8, 7.9, 7.4, 4.3, k.outline);
    q.e(8, 7.9, 6.4, 3.3, bag);
    q.t(3.5, 0, 12.5, 0, 8, 3.5, k.outline);  // the top, flared above the tie
    q.t(5, 1, 11, 1, 8, 3.2, bag);
    q.b(5, 3, 11, 4, k.outline);  // the tie
    // "$", a unit a pixel
    static const char* dollar[] = {".#.", "###", "#..", "###", "..#", "###", ".#."};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            if (dollar[r][c] == '#') q.b(7 + c, 5 + r, 8 + c, 6 + r, mark);
}

// The arrow a child points with, its tip at (x, y): lit inside a dark edge.
void pointer_arrow(const painter& p, double x, double y) {
    const ledger_inks& k = p.k;
    // The arrow's outline, then the same drawn a pixel in all round.
    const std::vector<point> edge = {{x - 1, y - 1.8}, {x + 9, y + 8.2}, {x + 5.4, y + 8.2}, {x + 7.4, y + 12.2},
                                     {x + 4.4, y + 13.6}, {x + 2.4, y + 9.6}, {x - 1, y + 12.6}};
    const std::vector<point> fill = {{x, y}, {x + 6.6, y + 7.2}, {x + 3.8, y + 7.2}, {x + 6, y + 11.6},
                                     {x + 4.9, y + 12.2}, {x + 2.8, y + 7.9}, {x, y + 10.2}};
    polygon(p.c, p.v, edge, k.outline);
    polygon(p.c, p.v, fill, k.paper);
}

// Message picture m (message_pick ...) in the 24x16 box at (x, y), on paper.
void message_picture(const painter& p, int m, int x, int y) {
    const ledger_inks& k = p.k;
    const bool mono = p.a == hgc;
    switch (m) {
        case 0:  // pick: the apple, the pointer on it
            item({p, x - 1.5, y + 0.5, 0.66}, 0);
            pointer_arrow(p, x + 14.5, y + 3);
            break;
        case 1:  // pay: a note behind a quarter
            box(p.c, p.v, x + 0, y + 1, x + 16, y + 11, k.outline);
            box(p.c, p.v, x + 1, y + 2, x + 15, y + 10, k.note);
            box(p.c, p.v, x + 2, y + 3, x + 9, y + 9, mono || p.a == cga ? k.paper : k.note);
            pc_text(p.c, p.v, x + 2, y + 2, "$", k.outline);
            ellipse(p.c, p.v, x + 16, y + 9, 7.5, 7, k.outline);
            ellipse(p.c, p.v, x + 16, y + 9, 6.5, 6, k.silver);
            if (mono) ellipse(p.c, p.v, x + 16, y + 9, 5, 4.5, 1);
            tiny_text(p, x + 16, y + 9, "25", k.outline);
            break;
        case 2:  // type: three keys of the keypad
            for (int i = 0; i < 3; ++i) {
                const int kx = x + 8 * i;
                box(p.c, p.v, kx, y + 1, kx + 7, y + 15, k.outline);
                box(p.c, p.v, kx + 1, y + 2, kx + 6, y + 13, k.face);
                box(p.c, p.v, kx + 1, y + 2, kx + 6, y + 2, k.light);
                tiny_text(p, kx + 4, y + 8, std::string(1, char('1' + i)), k.outline);
            }
            break;
        case 3:  // try: the friendly face
            ellipse(p.c, p.v, x + 12, y + 8, 8.5, 7.8, k.outline);
            ellipse(p.c, p.v, x + 12, y + 8, 7.5, 6.8, k.yellow);
            box(p.c, p.v, x + 8, y + 4, x + 9, y + 6, k.outline);
            box(p.c, p.v, x + 15, y + 4, x + 16, y + 6, k.outline);
            line(p.c, p.v, x + 7, y + 9, x + 9, y + 11, k.outline);
            line(p.c, p.v, x + 9, y + 12, x + 15, y + 12, k.outline);
            line(p.c, p.v, x + 15, y + 11, x + 17, y + 9, k.outline);
            break;
        case 4:  // praise: a star
            // CGA's gold is the paper's white: the star is magenta there
            star({p, x + 0.5, y - 0.5, 1.3}, p.a == cga ? k.pink : k.gold, k.outline);
            break;
        default: {  // stars not kept: a disk, and beside it a bold cross
            // the cross apart from the disk, so neither hides the other
            box(p.c, p.v, x + 0, y + 1, x + 13, y + 15, k.outline);
            box(p.c, p.v, x + 12, y + 1, x + 13, y + 2, k.paper);  // the cut corner
            box(p.c, p.v, x + 13, y + 3, x + 13, y + 3, k.paper);
            box(p.c, p.v, x + 3, y + 1, x + 10, y + 5, mono ? uint8_t(1) : k.silver);
            box(p.c, p.v, x + 7, y + 2, x + 8, y + 4, k.outline);
            box(p.c, p.v, x + 2, y + 8, x + 11, y + 14, k.paper);
            line(p.c, p.v, x + 3, y + 10, x + 10, y + 10, k.outline);
            line(p.c, p.v, x + 3, y + 12, x + 10, y + 12, k.outline);
            const uint8_t cross = mono ? k.outline : k.red;
            polygon(p.c, p.v, {{x + 14.4, y + 3.0}, {x + 17.4, y + 3.0}, {x + 23.4, y + 14.0}, {x + 20.4, y + 14.0}}, cross);
            polygon(p.c, p.v, {{x + 20.4, y + 3.0}, {x + 23.4, y + 3.0}, {x + 17.4, y + 14.0}, {x + 14.4, y + 14.0}}, cross);
            break;
        }
    }
}

// An item on the shelf. On Hercules its hatches would melt into the lit
// wall: it is drawn apart first and given a dark edge all round, about a
// logical pixel wide, like a sticker.
void shelf_item(const painter& p, int x, int y, int i) {
    if (p.a != hgc) {
        item({p, double(x), double(y), 1.0}, i);
        return;
    }
    constexpr uint8_t unset = 254;
    canvas apart = make_canvas(p.c.width, p.c.height, unset);
    const painter q{apart, p.v, p.a, p.k};
    item({q, double(x), double(y), 1.0}, i);
    const int x1 = p.v.dx(x - 2), x2 = p.v.dx(x + 34), y1 = p.v.dy(y - 2), y2 = p.v.dy(y + 26);
    for (int yy = y1; yy <= y2; ++yy)
        for (int xx = x1; xx <= x2; ++xx) {
            const uint8_t own = get_pixel(apart, xx, yy);
            if (own != unset && xx >= 0 && yy >= 0 && xx < apart.width && yy < apart.height) {
                put_pixel(p.c, xx, yy, own);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = xx + dx, ny = yy + dy;
                    near = nx >= 0 && ny >= 0 && nx < apart.width && ny < apart.height &&
                           get_pixel(apart, nx, ny) != unset;
                }
            if (near) put_pixel(p.c, xx, yy, p.k.outline);
        }
}

view view_for(adapter a) { return a == hgc ? view{map_trace_hgc} : view{map_logical}; }

// button_inks takes the outline first, while ledger_inks lists face, light, dark and then outline,
// so the fields are named here one by one.
button_inks faces(const ledger_inks& k) { return {k.outline, k.light, k.face, k.dark}; }

}  // namespace

picture ledger_screen(adapter a) {
    picture pic = empty_picture(a == cga ? "ledger/screen.cga" : a == ega ? "ledger/screen.ega" : "ledger/screen.hgc",
                                a, rgbi_colours(ledger_rgbi));
    painter p{pic.image, view_for(a), a, inks_for(a)};
    const ledger_inks& k = p.k;
    auto outline = [&](int x1, int y1, int x2, int y2) {
        pic.outlines.push_back({p.v.dx(x1), p.v.dy(y1), p.v.dx(x2 + 1) - 1, p.v.dy(y2 + 1) - 1});
    };
    p.fill(0, 0, 319, 199, k.wall, a == cga ? k.wall_b : -1);
    // the top strip: level buttons, the message box, the door
    for (int l = 0; l < 4; ++l) {
        const int x = 2 + 46 * l;
        button(p.c, p.v, x, 1, x + 43, 20, faces(k));
        const std::string digit(1, char('1' + l));
        big_text(p.c, p.v.dx(x + 3), p.v.dy(4), digit, a == hgc ? 24 : 13, k.outline);
        // the star and the count are the program's: it shows the count whole
        outline(x, 1, x + 43, 20);
    }
    box(p.c, p.v, 186, 2, 295, 19, k.paper);
    frame(p.c, p.v, 185, 1, 296, 20, k.outline);
    outline(186, 2, 295, 19);
    button(p.c, p.v, 298, 1, 317, 20, faces(k));
    box(p.c, p.v, 302, 3, 313, 18, k.brown);
    frame(p.c, p.v, 302, 3, 313, 18, k.outline);
    box(p.c, p.v, 310, 10, 311, 11, k.gold);
    outline(298, 1, 317, 20);
    // the shelf
    for (int y : {72, 122}) {
        box(p.c, p.v, 0, y, 195, y + 3, k.plank);
        box(p.c, p.v, 0, y + 3, 195, y + 3, k.plank_dark);
    }
    box(p.c, p.v, 0, 22, 195, 23, k.plank);
    for (int i = 0; i < 8; ++i) {
        const int x = 4 + 48 * (i % 4), y = 24 + 50 * (i / 4);
        shelf_item(p, x + 4, y + 3, i);
        // the tag on its string, wide enough for "$4.95" with a margin
        line(p.c, p.v, x + 20, y + 28, x + 12, y + 32, k.outline);
        box(p.c, p.v, x - 2, y + 32, x + 43, y + 44, k.outline);
        box(p.c, p.v, x - 1, y + 33, x + 42, y + 43, k.tag);
        outline(x, y, x + 39, y + 47);
    }
    // the purse of pieces
    for (int n = 0; n < 6; ++n) {
        const int x = 2 + 32 * n;
        button(p.c, p.v, x, 128, x + 29, 159, faces(k));
        piece({p, double(x + 3), 129.0, 1.0}, n, true);
        pc_text_centred(p.c, p.v, x + 1, x + 28, 150, piece_labels[n], k.outline);
        outline(x, 128, x + 29, 159);
    }
    // the tray and the give-back button
    box(p.c, p.v, 2, 162, 155, 197, k.tray_edge);
    box(p.c, p.v, 4, 164, 153, 195, k.tray);
    outline(2, 162, 155, 197);
    button(p.c, p.v, 160, 162, 195, 197, faces(k));
    piece({p, 166.0, 172.0, 1.0}, 3, false);
    // the arrow back solid on Hercules, where its red would be a faint hatch
    const uint8_t back_ink = a == hgc ? k.outline : k.red;
    triangle(p.c, p.v, 164, 170, 172, 164, 172, 176, back_ink);
    box(p.c, p.v, 172, 168, 186, 172, back_ink);
    outline(160, 162, 195, 197);
    // the page: a margin, a rule under each row, a double rule above the total
    box(p.c, p.v, 200, 24, 319, 139, k.outline);
    box(p.c, p.v, 201, 25, 318, 138, k.paper);
    for (int n = 0; n < 6; ++n) box(p.c, p.v, 202, 42 + 16 * n, 317, 42 + 16 * n, k.rule);
    box(p.c, p.v, 220, 25, 220, 123, k.margin);
    box(p.c, p.v, 202, 124, 317, 124, k.outline);
    box(p.c, p.v, 202, 126, 317, 126, k.outline);
    outline(200, 24, 319, 139);
    // the keypad
    // 1 2 3 4 5 6 7 / 8 9 0 . cents back OK, seven keys 17 wide a row
    const char* const keys[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 14; ++i) {
        const int x = 200 + 17 * (i % 7), y = 142 + 30 * (i / 7);
        button(p.c, p.v, x, y, x + 16, y + 27, faces(k));
        if (i < 10) {
            const int h = a == hgc ? 22 : 12;
            const int w = big_text_width(keys[i], h);
            big_text(p.c, (p.v.dx(x) + p.v.dx(x + 17)) / 2 - w / 2, p.v.dy(y + 7), keys[i], h, k.outline);
        } else if (i == 10) {  // the point, big enough to see
            box(p.c, p.v, x + 7, y + 16, x + 9, y + 18, k.outline);
        } else if (i == 11) {  // the cent sign: a c with a bar through it
            ring(p.c, p.v, x + 8.5, y + 14, 5, 3.3, k.outline);
            box(p.c, p.v, x + 10, y + 11, x + 14, y + 17, k.face);
            box(p.c, p.v, x + 8, y + 6, x + 9, y + 22, k.outline);
        } else if (i == 12) {  // back: an arrow pointing left
            triangle(p.c, p.v, x + 2, y + 14, x + 8, y + 8, x + 8, y + 20, back_ink);
            box(p.c, p.v, x + 8, y + 12, x + 14, y + 16, back_ink);
        } else {  // OK: a tick
            for (int t = 0; t < 3; ++t) {
                const uint8_t tick = a == ega ? k.green : k.outline;
                line(p.c, p.v, x + 2, y + 14 + t, x + 6, y + 19 + t, tick);
                line(p.c, p.v, x + 6, y + 19 + t, x + 14, y + 6 + t, tick);
            }
        }
        outline(x, y, x + 16, y + 27);
    }
    return pic;
}

picture ledger_sheet(adapter a) {
    picture pic = empty_picture(a == cga ? "ledger/sheet.cga" : a == ega ? "ledger/sheet.ega" : "ledger/sheet.hgc",
                                a, rgbi_colours(ledger_rgbi));
    painter p{pic.image, view_for(a), a, inks_for(a)};
    const ledger_inks& k = p.k;
    auto outline = [&](int x, int y, int w, int h) {
        pic.outlines.push_back({p.v.dx(x), p.v.dy(y), p.v.dx(x + w) - 1, p.v.dy(y + h) - 1});
    };
    // Page pieces lie on paper, tray pieces on the tray's colour.
    for (int i = 0; i < 8; ++i) {
        box(p.c, p.v, 16 * i, 0, 16 * i + 15, 11, k.paper);
        item({p, 16.0 * i, 0.0, 0.5}, i);
        outline(16 * i, 0, 16, 12);
    }
    for (int n = 0; n < 6; ++n) {
        const int x = 128 + 16 * n;
        box(p.c, p.v, x, 0, x + 15, 11, k.tray);
        piece({p, x + 2.0, 0.0, 0.5}, n, false);
        outline(x, 0, 16, 12);
    }
    box(p.c, p.v, 224, 0, 239, 11, k.paper);
    purse_icon({p, 224.0, 0.0, 1.0});
    outline(224, 0, 16, 12);
    box(p.c, p.v, 240, 0, 255, 11, k.face);
    star({p, 240.0, 0.0, 1.0}, k.gold, k.outline);
    outline(240, 0, 16, 12);
    // the Hercules pointer, XORed onto the screen: lit where it shows
    for (int r = 0; r < 12; ++r) line(p.c, p.v, 256, r, 256 + r * 2 / 3, r, 1);
    line(p.c, p.v, 258, 10, 262, 15, 1);
    line(p.c, p.v, 259, 10, 263, 15, 1);
    outline(256, 0, 16, 16);
    // The message's pictures, 24x16 each on paper from (0, 64): what the
    // words beside them say, big enough to carry it alone.
    for (int m = 0; m < 6; ++m) {
        box(p.c, p.v, 24 * m, 64, 24 * m + 23, 79, k.paper);
        message_picture(p, m, 24 * m, 64);
        outline(24 * m, 64, 24, 16);
    }
    // The instructions' big pictures, 64x28 each on the tray's colour from
    // (0, 32), for a child who cannot read the message yet.
    const int cap = a == hgc ? 26 : 15;
    // "Pick two": a big 2, then two things from the shelf, each with a tick
    box(p.c, p.v, 0, 32, 63, 59, k.tray);
    big_text(p.c, p.v.dx(1), p.v.dy(38), "2", cap, a == hgc ? k.light : k.gold);
    // On Hercules the things lie on lit cards: hatches on the dark tray would not show.
    if (a == hgc)
        for (int x : {15, 40}) box(p.c, p.v, x, 33, x + 22, 50, k.paper);
    item({p, 14.0, 33.0, 0.75}, 0);
    item({p, 39.0, 33.0, 0.75}, 2);
    for (int x : {20, 45})
        for (int t = 0; t < 2; ++t) {
            line(p.c, p.v, x, 54 + t, x + 3, 57 + t, k.light);
            line(p.c, p.v, x + 3, 57 + t, x + 10, 50 + t, k.light);
        }
    outline(0, 32, 64, 28);
    // "Type it": three keys of the keypad with digits on them
    box(p.c, p.v, 64, 32, 127, 59, k.tray);
    for (int i = 0; i < 3; ++i) {
        const int x = 66 + 20 * i;
        button(p.c, p.v, x, 34, x + 18, 57, faces(k));
        const std::string digit(1, char('1' + i));
        const int w = big_text_width(digit, cap);
        big_text(p.c, (p.v.dx(x) + p.v.dx(x + 19)) / 2 - w / 2, p.v.dy(38), digit, cap, k.outline);
    }
    outline(64, 32, 64, 28);
    // "Bigger one!": a small coin, an arrow, a big coin
    box(p.c, p.v, 128, 32, 191, 59, k.tray);
    ellipse(p.c, p.v, 137, 46, 5.5, 5.5, k.light);
    ellipse(p.c, p.v, 137, 46, 4.5, 4.5, k.copper);
    box(p.c, p.v, 147, 44, 158, 47, k.light);
    triangle(p.c, p.v, 158, 39, 158, 52, 165, 45, k.light);
    ellipse(p.c, p.v, 178, 46, 12, 12, k.light);
    ellipse(p.c, p.v, 178, 46, 11, 11, k.silver);
    ellipse(p.c, p.v, 178, 46, 9, 9, k.outline);
    ellipse(p.c, p.v, 178, 46, 8.4, 8.4, k.silver);
    outline(128, 32, 64, 28);
    return pic;
}

}  // namespace art
