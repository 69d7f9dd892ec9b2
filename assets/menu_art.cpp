// The menu's picture: six activities in two rows of three, each a picture
// card over its name label.
#include <cmath>

#include "assets/art.h"

namespace art {

// What the menu's palette shows for each colour number.
static const int menu_rgbi[16] = {3, 0, 0, 1, 8, 1, 8, 3, 6, 4, 8, 14, 8, 7, 7, 15};

std::vector<rgb> menu_ega_colours() {
    std::vector<rgb> m;
    for (int i : menu_rgbi) m.push_back(rgbi(i));
    return m;
}

namespace {

struct menu_inks {
    uint8_t sky, card, outline, red, yellow, blue, grey, brown, light, label, label_text, title;
};

menu_inks inks_for(adapter a) {
    if (a == cga) return {1, 3, 0, 2, 3, 1, 0, 2, 3, 3, 0, 3};
    // colour numbers of the menu's palette: 0 cyan, 1 black, 3 blue, 4 dark grey,
    // 8 brown, 9 red, 11 yellow, 13 light grey, 15 white
    return {0, 15, 1, 9, 11, 3, 4, 8, 13, 11, 1, 15};
}

struct box_t {
    int x1, y1, x2, y2;
};

const box_t label_boxes[6] = {{2, 111, 94, 121},  {104, 111, 197, 121}, {206, 111, 298, 121},
                              {2, 186, 94, 196},  {104, 186, 197, 196}, {206, 186, 298, 196}};
const box_t picture_boxes[6] = {{0, 52, 96, 107},   {102, 52, 199, 107}, {204, 52, 301, 107},
                                {0, 129, 96, 180},  {102, 129, 199, 180}, {204, 129, 301, 180}};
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
}

void robot(canvas& c, const menu_inks& k, int x, int y) {
    // the drawing robot and the trail it left
    for (int t = 0; t < 2; ++t) {
        line(c, lv, x + 8, y + 44 + t, x + 8, y + 10 + t, k.red);
        box(c, lv, x + 8, y + 10 + t, x + 48, y + 10 + t, k.red);
        line(c, lv, x + 48 + t, y + 10, x + 48 + t, y + 30, k.red);
        box(c, lv, x + 20, y + 30 + t, x + 48, y + 30 + t, k.red);
        line(c, lv, x + 20 + t, y + 30, x + 20 + t, y + 20, k.red);
    }
    // body
    box(c, lv, x + 56, y + 18, x + 86, y + 44, k.outline);
    box(c, lv, x + 58, y + 20, x + 84, y + 42, k.light == k.card ? k.yellow : k.light);
    // head
    box(c, lv, x + 60, y + 4, x + 82, y + 17, k.outline);
    box(c, lv, x + 62, y + 6, x + 80, y + 15, k.blue == k.sky && k.card == 3 ? 2 : k.blue);
    disc(c, lv, x + 66, y + 10, 2, k.card);
    disc(c, lv, x + 75, y + 10, 2, k.card);
    box(c, lv, x + 70, y + 0, x + 71, y + 4, k.outline);
    disc(c, lv, x + 70, y + 0, 2, k.red);
    // wheels and a pen
    disc(c, lv, x + 62, y + 46, 4, k.outline);
    disc(c, lv, x + 80, y + 46, 4, k.outline);
    box(c, lv, x + 50, y + 30, x + 56, y + 32, k.outline);
    box(c, lv, x + 66, y + 26, x + 76, y + 28, k.red);
}

void planet(canvas& c, const menu_inks& k, int x, int y) {
    // a ringed planet, a star, and a sum flying past
    disc(c, lv, x + 66, y + 26, 16, k.outline);
    disc(c, lv, x + 66, y + 26, 14, k.red);
    ellipse(c, lv, x + 62.5, y + 22.5, 6, 4, k.yellow);
    for (int i = -26; i <= 26; ++i) {
        double t = i / 26.0;
        int yy = int(std::lround(y + 26 + t * 6));
        bool behind = std::abs(i) < 14 && t < 0;
        if (!behind) box(c, lv, x + 66 + i, yy, x + 66 + i, yy + 1, k.yellow == k.card ? k.outline : k.yellow);
    }
    big_text(c, x + 4, y + 6, "2+3", 13, k.blue == k.sky && k.card == 3 ? 2 : k.blue);
    for (auto s : {std::pair{10, 40}, std::pair{30, 46}, std::pair{88, 6}, std::pair{44, 2}}) {
        box(c, lv, x + s.first - 2, y + s.second, x + s.first + 2, y + s.second, k.outline);
        box(c, lv, x + s.first, y + s.second - 2, x + s.first, y + s.second + 2, k.outline);
    }
}

void compass(canvas& c, const menu_inks& k, int x, int y) {
    disc(c, lv, x + 47, y + 25, 22, k.outline);
    disc(c, lv, x + 47, y + 25, 20, k.light == k.card ? k.yellow : k.light);
    disc(c, lv, x + 47, y + 25, 18, k.card);
    triangle(c, lv, x + 47, y + 7, x + 43, y + 25, x + 51, y + 25, k.red);
    triangle(c, lv, x + 47, y + 43, x + 43, y + 25, x + 51, y + 25, k.outline);
    triangle(c, lv, x + 29, y + 25, x + 47, y + 22, x + 47, y + 28, k.grey);
    triangle(c, lv, x + 65, y + 25, x + 47, y + 22, x + 47, y + 28, k.grey);
    disc(c, lv, x + 47, y + 25, 2, k.yellow == k.card ? k.outline : k.yellow);
    pc_text(c, lv, x + 44, y - 1, "N", k.outline);
}

void ledger(canvas& c, const menu_inks& k, int x, int y) {
    // an open book of sums with coins beside it
    box(c, lv, x + 6, y + 6, x + 62, y + 46, k.outline);
    box(c, lv, x + 8, y + 8, x + 33, y + 44, k.light == k.card ? k.yellow : k.light);
    box(c, lv, x + 35, y + 8, x + 60, y + 44, k.light == k.card ? k.yellow : k.light);
    for (int r = 0; r < 4; ++r) {
        box(c, lv, x + 11, y + 14 + 8 * r, x + 30, y + 14 + 8 * r, k.blue == k.sky && k.card == 3 ? 2 : k.blue);
        box(c, lv, x + 38, y + 14 + 8 * r, x + 57, y + 14 + 8 * r, k.blue == k.sky && k.card == 3 ? 2 : k.blue);
    }
    pc_text(c, lv, x + 39, y + 33, "$5", k.red);
    for (int i = 0; i < 3; ++i) {
        disc(c, lv, x + 78, y + 42 - 6 * i, 9, k.outline);
        ellipse(c, lv, x + 78.5, y + 40.5 - 6 * i, 8, 4, k.yellow == k.card ? 2 : k.yellow);
    }
}

void phrase(canvas& c, const menu_inks& k, int x, int y) {
    // a speech bubble of letters
    ellipse(c, lv, x + 47, y + 20, 40, 18, k.outline);
    ellipse(c, lv, x + 47, y + 20, 38, 16, k.card == 3 ? 3 : k.yellow);
    triangle(c, lv, x + 22, y + 32, x + 14, y + 50, x + 34, y + 34, k.outline);
    triangle(c, lv, x + 24, y + 33, x + 17, y + 46, x + 31, y + 34, k.card == 3 ? 3 : k.yellow);
    big_text(c, x + 20, y + 12, "ABC", 15, k.red);
}

}  // namespace

picture menu_picture(adapter a) {
    picture p;
    p.file = a == cga ? "menucga.lz" : "menuega.lz";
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
            case 2: planet(full, k, ox, oy); break;
            case 3: compass(full, k, ox, oy); break;
            case 4: ledger(full, k, ox + 2, oy); break;
            case 5: phrase(full, k, ox, oy); break;
        }
        blit(p.image, b.x1 + 2, b.y1 + 2, full, b.x1 + 2, b.y1 + 2, b.x2 - b.x1 - 3, b.y2 - b.y1 - 3);
        // The label: the frame the menu draws on its edge shows in both colours.
        const box_t& l = label_boxes[i];
        const int top = a == cga ? l.y1 - 1 : l.y1;
        box(c, lv, l.x1, top, l.x2, l.y2, k.label);
        pc_text_centred(c, lv, l.x1 + 1, l.x2 - 1, a == cga ? l.y1 + 1 : l.y1 + 2, names[i], k.label_text);
        p.outlines.push_back({b.x1, b.y1, b.x2, b.y2});
        p.outlines.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    p.outlines.push_back({104, 8, 159, 15});
    return p;
}

}  // namespace art
