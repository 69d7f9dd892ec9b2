// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's picture: six activities in two rows of three, each a picture
// card over its name label.
#include <cmath>

#include "assets/art.h"
#include "menu/menu_files.h"

namespace art {

// What the menu's palette shows for each colour number.
static const int menu_rgbi[16] = {3, 0, 0, 1, 8, 1, 8, 3, 6, 4, 8, 14, 8, 7, 7, 15};

std::vector<rgb> menu_ega_colours() { return rgbi_colours(menu_rgbi); }

namespace {

struct menu_inks {
    uint8_t sky, card, outline, red, yellow, blue, grey, brown, light, label, label_text, title;
    uint8_t space, star, robot_body, robot_head, parchment, coin, letters[3];
};

menu_inks inks_for(adapter a) {
    if (a == cga) return {1, 3, 0, 2, 3, 1, 0, 2, 3, 3, 0, 3, 0, 3, 2, 1, 3, 2, {2, 1, 0}};
    // colour numbers of the menu's palette: 0 cyan, 1 black, 3 blue, 4 dark grey,
    // 8 brown, 9 red, 11 yellow, 13 light grey, 15 white
    return {0, 15, 1, 9, 11, 3, 4, 8, 13, 3, 11, 15, 3, 15, 11, 13, 11, 11, {9, 3, 8}};
}

struct box_t {
    int x1, y1, x2, y2;
};

const box_t label_boxes[6] = {{2, 111, 94, 121}, {104, 111, 197, 121}, {206, 111, 298, 121},
                              {2, 186, 94, 196}, {104, 186, 197, 196}, {206, 186, 298, 196}};
const box_t picture_boxes[6] = {{0, 52, 96, 107},  {102, 52, 199, 107},  {204, 52, 301, 107},
                                {0, 129, 96, 180}, {102, 129, 199, 180}, {204, 129, 301, 180}};
const char* names[6] = {"INKPOT", "TRACE", "ORBIT", "COMPASS", "LEDGER", "PHRASE"};

const view lv{map_logical};

void inkpot(canvas& c, const menu_inks& k, int x, int y) {
    // a pot of ink with a brush, and a splash of colour
    ellipse(c, lv, x + 30, y + 40, 16, 8, k.outline);
    box(c, lv, x + 15, y + 22, x + 45, y + 40, k.outline);
    ellipse(c, lv, x + 30, y + 22, 15, 5, k.outline);
    ellipse(c, lv, x + 30, y + 22, 13, 3.5, k.blue);
    box(c, lv, x + 24, y + 14, x + 36, y + 18, k.outline);
    box(c, lv, x + 17, y + 28, x + 43, y + 36, k.light);
    pc_text(c, lv, x + 19, y + 28, "INK", k.outline);
    // the brush
    for (int t = 0; t < 3; ++t) line(c, lv, x + 33 + t, y + 16, x + 52 + t, y + 2, k.brown);
    triangle(c, lv, x + 30, y + 20, x + 36, y + 14, x + 33, y + 22, k.outline);
    // splashes
    disc(c, lv, x + 66, y + 18, 9, k.red);
    disc(c, lv, x + 76, y + 32, 6, k.yellow);
    disc(c, lv, x + 62, y + 38, 5, k.blue);
    disc(c, lv, x + 80, y + 14, 3, k.blue);
    // a wavy stroke of paint
    for (int i = 0; i <= 40; ++i) {
        int px = x + 50 + i, py = y + 46 + int(std::lround(2.5 * std::sin(i / 4.0)));
        box(c, lv, px, py, px, py + 2, k.red);
    }
}

// Eyes that look at the child: dark, with a shine.
void eyes(canvas& c, const menu_inks& k, int x1, int x2, int y, double r) {
    for (int ex : {x1, x2}) {
        ellipse(c, lv, ex + 0.5, y + 0.5, r, r + 0.4, k.outline);
        box(c, lv, ex - 1, y - 1, ex - 1, y - 1, k.card == k.star ? k.card : k.star);
    }
}

void robot(canvas& c, const menu_inks& k, int x, int y) {
    // the drawing robot, pen in hand, beside the house it has just drawn
    auto trail = [&](int x1, int y1, int x2, int y2) {
        line(c, lv, x1, y1, x2, y2, k.red);
        line(c, lv, x1 + 1, y1, x2 + 1, y2, k.red);
    };
    trail(x + 6, y + 44, x + 6, y + 24);
    trail(x + 6, y + 24, x + 38, y + 24);
    trail(x + 38, y + 24, x + 38, y + 44);
    trail(x + 6, y + 44, x + 48, y + 44);
    trail(x + 4, y + 26, x + 22, y + 8);
    trail(x + 22, y + 8, x + 40, y + 26);
    box(c, lv, x + 18, y + 32, x + 25, y + 33, k.red);  // a door
    trail(x + 18, y + 32, x + 18, y + 44);
    trail(x + 24, y + 32, x + 24, y + 44);
    // body with a heart
    box(c, lv, x + 57, y + 22, x + 85, y + 43, k.outline);
    box(c, lv, x + 59, y + 24, x + 83, y + 41, k.robot_body);
    const uint8_t heart = k.robot_body == k.red ? k.card : k.red;
    disc(c, lv, x + 67, y + 30, 2, heart);
    disc(c, lv, x + 72, y + 30, 2, heart);
    triangle(c, lv, x + 65, y + 32, x + 76, y + 32, x + 70, y + 38, heart);
    // the arm holding the pen at the end of the trail
    box(c, lv, x + 50, y + 33, x + 57, y + 35, k.outline);
    box(c, lv, x + 48, y + 34, x + 50, y + 44, k.outline);
    // head
    box(c, lv, x + 59, y + 4, x + 83, y + 20, k.outline);
    box(c, lv, x + 61, y + 6, x + 81, y + 18, k.robot_head);
    eyes(c, k, x + 66, x + 76, y + 11, 2.2);
    box(c, lv, x + 67, y + 16, x + 75, y + 16, k.outline);
    box(c, lv, x + 66, y + 15, x + 66, y + 15, k.outline);
    box(c, lv, x + 76, y + 15, x + 76, y + 15, k.outline);
    box(c, lv, x + 62, y + 14, x + 63, y + 15, k.red);
    box(c, lv, x + 79, y + 14, x + 80, y + 15, k.red);
    box(c, lv, x + 70, y + 0, x + 71, y + 4, k.outline);
    disc(c, lv, x + 70, y + 0, 2, k.red);
    // wheels
    disc(c, lv, x + 62, y + 45, 4, k.outline);
    disc(c, lv, x + 80, y + 45, 4, k.outline);
    disc(c, lv, x + 62, y + 45, 1, k.light == k.card ? k.robot_body : k.light);
    disc(c, lv, x + 80, y + 45, 1, k.light == k.card ? k.robot_body : k.light);
}

void planet(canvas& c, const menu_inks& k, int x, int y, int w, int h) {
    // a sum flying through space past a ringed planet, and a rocket
    box(c, lv, x, y, x + w - 1, y + h - 1, k.space);
    static const int stars[][2] = {{6, 40},  {30, 46}, {88, 5},  {48, 3}, {14, 30},
                                   {40, 36}, {58, 48}, {90, 44}, {4, 4}};
    for (const auto& s : stars) box(c, lv, x + s[0], y + s[1], x + s[0], y + s[1], k.star);
    for (auto s : {std::pair{24, 38}, std::pair{86, 24}}) {
        box(c, lv, x + s.first - 2, y + s.second, x + s.first + 2, y + s.second, k.yellow);
        box(c, lv, x + s.first, y + s.second - 2, x + s.first, y + s.second + 2, k.yellow);
    }
    disc(c, lv, x + 66, y + 28, 15, k.outline);
    disc(c, lv, x + 66, y + 28, 13, k.red);
    ellipse(c, lv, x + 61.5, y + 23.5, 5, 3, k.star);
    for (int i = -25; i <= 25; ++i) {
        double t = i / 25.0;
        int yy = int(std::lround(y + 28 + t * 6));
        bool behind = std::abs(i) < 13 && t < 0;
        if (!behind) box(c, lv, x + 66 + i, yy, x + 66 + i, yy + 1, k.yellow);
    }
    big_text(c, x + 4, y + 6, "2+3", 13, k.yellow == k.star ? 1 : k.yellow, 1.0, k.outline);
    // a rocket climbing
    const int rx = x + 36, ry = y + 26;
    triangle(c, lv, rx + 4, ry, rx, ry + 6, rx + 8, ry + 6, k.red);
    box(c, lv, rx + 1, ry + 6, rx + 7, ry + 16, k.outline);
    box(c, lv, rx + 2, ry + 6, rx + 6, ry + 15, k.star);
    box(c, lv, rx + 3, ry + 8, rx + 5, ry + 10, k.space);
    triangle(c, lv, rx + 1, ry + 11, rx - 3, ry + 18, rx + 1, ry + 16, k.red);
    triangle(c, lv, rx + 7, ry + 11, rx + 11, ry + 18, rx + 7, ry + 16, k.red);
    triangle(c, lv, rx + 2, ry + 17, rx + 6, ry + 17, rx + 4, ry + 23,
             k.yellow == k.star ? k.red : k.yellow);
}

void compass(canvas& c, const menu_inks& k, int x, int y, int w, int h) {
    // a treasure map: a path from the compass to the X
    box(c, lv, x, y, x + w - 1, y + h - 1, k.parchment);
    const uint8_t path = k.parchment == k.red ? k.outline : k.red;
    for (int i = 0; i < 8; ++i) {
        double t = i / 7.0;
        int px = int(x + 44 + t * 30), py = int(y + 34 - 16 * std::sin(t * 3.14159));
        box(c, lv, px, py, px + 2, py + 1, path);
    }
    // a mountain with snow on it
    triangle(c, lv, x + 52, y + 16, x + 61, y + 3, x + 70, y + 16, k.brown);
    triangle(c, lv, x + 58, y + 7, x + 61, y + 3, x + 64, y + 7,
             k.star == k.parchment ? k.blue : k.star);
    // X marks the treasure
    const uint8_t mark = k.red == k.parchment ? k.outline : k.red;
    for (int t = 0; t < 3; ++t) {
        line(c, lv, x + 77 + t, y + 30, x + 86 + t, y + 40, mark);
        line(c, lv, x + 86 + t, y + 30, x + 77 + t, y + 40, mark);
    }
    // the compass
    const int cx = x + 22, cy = y + 26;
    disc(c, lv, cx, cy, 19, k.outline);
    disc(c, lv, cx, cy, 17, k.light == k.card ? k.robot_body : k.light);
    disc(c, lv, cx, cy, 15, k.card);
    triangle(c, lv, cx, cy - 13, cx - 4, cy, cx + 4, cy, k.red);
    triangle(c, lv, cx, cy + 13, cx - 4, cy, cx + 4, cy, k.outline);
    triangle(c, lv, cx - 13, cy, cx, cy - 3, cx, cy + 3, k.grey == k.outline ? k.blue : k.grey);
    triangle(c, lv, cx + 13, cy, cx, cy - 3, cx, cy + 3, k.grey == k.outline ? k.blue : k.grey);
    disc(c, lv, cx, cy, 1, k.yellow == k.card ? k.outline : k.yellow);
}

void ledger(canvas& c, const menu_inks& k, int x, int y) {
    // an open book of sums with a pile of coins beside it
    box(c, lv, x + 4, y + 6, x + 60, y + 46, k.outline);
    box(c, lv, x + 6, y + 8, x + 31, y + 44, k.light == k.card ? k.yellow : k.light);
    box(c, lv, x + 33, y + 8, x + 58, y + 44, k.light == k.card ? k.yellow : k.light);
    const uint8_t rule = k.blue == k.sky && k.card == 3 ? 2 : k.blue;
    for (int r = 0; r < 4; ++r) {
        box(c, lv, x + 9, y + 14 + 8 * r, x + 28, y + 14 + 8 * r, rule);
        box(c, lv, x + 36, y + 14 + 8 * r, x + 55, y + 14 + 8 * r, rule);
    }
    pc_text(c, lv, x + 9, y + 33, "1+1", k.outline);
    pc_text(c, lv, x + 37, y + 33, "$5", k.red);
    for (int i = 0; i < 5; ++i) {
        const double cy = y + 43.5 - 4 * i;
        ellipse(c, lv, x + 78.5, cy, 10, 4.2, k.outline);
        ellipse(c, lv, x + 78.5, cy - 0.6, 8.6, 3, k.coin);
    }
    pc_text(c, lv, x + 75, y + 23, "$",
            k.coin == k.yellow && k.yellow != k.card ? k.brown : k.outline);
}

void phrase(canvas& c, const menu_inks& k, int x, int y) {
    // a speech bubble of bright letters
    ellipse(c, lv, x + 47, y + 20, 40, 18, k.outline);
    ellipse(c, lv, x + 47, y + 20, 38, 16, k.card == 3 ? 3 : k.yellow);
    triangle(c, lv, x + 22, y + 32, x + 14, y + 50, x + 34, y + 34, k.outline);
    triangle(c, lv, x + 24, y + 33, x + 17, y + 46, x + 31, y + 34, k.card == 3 ? 3 : k.yellow);
    const char* abc[3] = {"A", "B", "C"};
    int tx = x + 20;
    for (int i = 0; i < 3; ++i)
        tx += big_text(c, tx, y + 12 - (i == 1 ? 2 : 0), abc[i], 15, k.letters[i], 1.0, k.outline) +
              1;
}

}  // namespace

picture menu_picture(adapter a) {
    picture p;
    p.file = a == cga ? menu::cga_picture_file : menu::ega_picture_file;
    p.lzgk = true;
    p.planes = a == cga ? 2 : 4;
    p.cmap = a == cga ? cga_palette_1() : menu_ega_colours();
    p.image = make_canvas(320, 200, 0);
    canvas& c = p.image;
    const menu_inks k = inks_for(a);

    box(c, lv, 0, 0, 319, 199, k.sky);
    // The title band; the spot where "ver 1.0" appears (104, 8)-(159, 15) stays plain.
    const std::string title = "Playdisk";
    int tw = big_text_width(title, 18);
    big_text(c, (320 - tw) / 2, 22, title, 18, k.title, 1.0, k.outline);
    static const int stars[6][2] = {{16, 14}, {52, 34}, {84, 10}, {236, 36}, {270, 12}, {302, 30}};
    for (const auto& s : stars) {
        const uint8_t ink = a == cga ? 3 : k.yellow;
        box(c, lv, s[0] - 3, s[1], s[0] + 3, s[1], ink);
        box(c, lv, s[0], s[1] - 3, s[0], s[1] + 3, ink);
        box(c, lv, s[0] - 1, s[1] - 1, s[0] + 1, s[1] + 1, ink);
    }

    for (int i = 0; i < 6; ++i) {
        const box_t& b = picture_boxes[i];
        // the card lies strictly inside its picture box
        box(c, lv, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, k.outline);
        box(c, lv, b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2, k.card);
        // the illustration is drawn on a copy and kept inside the card
        canvas full = c;
        int ox = b.x1 + 2, oy = b.y1 + (i < 3 ? 3 : 1);
        switch (i) {
            case 0: inkpot(full, k, ox, oy); break;
            case 1: robot(full, k, ox + 2, oy); break;
            case 2: planet(full, k, b.x1 + 2, b.y1 + 2, b.x2 - b.x1 - 3, b.y2 - b.y1 - 3); break;
            case 3: compass(full, k, b.x1 + 2, b.y1 + 2, b.x2 - b.x1 - 3, b.y2 - b.y1 - 3); break;
            case 4: ledger(full, k, ox + 2, oy); break;
            case 5: phrase(full, k, ox, oy); break;
        }
        blit(p.image, b.x1 + 2, b.y1 + 2, full, b.x1 + 2, b.y1 + 2, b.x2 - b.x1 - 3,
             b.y2 - b.y1 - 3);
        // The label fills the rectangle the menu frames (one row higher on
        // CGA). Its edge is in colour 1, the colour a frame is taken away
        // with, so a visited label looks like an untouched one; on both sides
        // of the edge stands a colour far from the highlight (black outside
        // and the dark plate inside round EGA's white frame, white round CGA's
        // black one), so the highlight shows as a clear line all round.
        const box_t& l = label_boxes[i];
        const int top = a == cga ? l.y1 - 1 : l.y1, bottom = a == cga ? l.y2 - 1 : l.y2;
        box(c, lv, l.x1 - 1, top - 1, l.x2 + 1, bottom + 1, a == cga ? 3 : 1);
        box(c, lv, l.x1, top, l.x2, bottom, 1);
        box(c, lv, l.x1 + 1, top + 1, l.x2 - 1, bottom - 1, k.label);
        pc_text_centred(c, lv, l.x1 + 1, l.x2 - 1, top + 2, names[i], k.label_text);
        p.outlines.push_back({b.x1, b.y1, b.x2, b.y2});
        p.outlines.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    p.outlines.push_back({104, 8, 159, 15});
    return p;
}

}  // namespace art
