// SPDX-License-Identifier: GPL-3.0-or-later
// The maths game's pictures: the 16x24 sheet (the sprite font, the missile,
// the pointer, the wall and the level digits), the 32x32 sheet (explosions,
// the button highlight, the robot, the planets), the CGA mask sheets and the
// layout of the game screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/art.h"
#include "orbit/sheet_files.h"

namespace art {

const int char_widths[91] = {
    11, 4,  0,  0,  13, 0,  0,  7,  8,  8,  14, 14, 12, 14, 12, 14,  // 32..47
    14, 14, 14, 14, 14, 14, 14, 14, 14, 12, 9,  9,  0,  0,  0,  13,  // 48..63
    0,  14, 13, 13, 13, 13, 13, 13, 13, 10, 11, 13, 13, 14, 13, 13,  // 64..79
    13, 14, 13, 13, 12, 13, 13, 13, 13, 14, 13, 0,  0,  0,  0,  15,  // 80..95
    7,  12, 12, 12, 12, 12, 11, 12, 12, 4,  8,  12, 4,  14, 12, 12,  // 96..111
    12, 12, 11, 12, 12, 12, 13, 14, 12, 12, 13};                     // 112..122

// The game's palette (index: RGBI colour). 0 is the sky of the playfield and
// what cleared areas show; 1 is an opaque black for sprites, which are
// transparent where they hold 0.
static const int orbit_rgbi[16] = {0, 0, 1, 9, 4, 12, 14, 15, 7, 8, 2, 10, 3, 11, 6, 13};

std::vector<rgb> orbit_ega_cmap() { return rgbi_colours(orbit_rgbi); }

namespace {

constexpr uint8_t clear_ink = 255;  // a sprite's transparent pixels while drawing

struct orbit_inks {
    uint8_t black, blue, light_blue, red, pink, yellow, white, grey, dark_grey, green, light_green,
        cyan, light_cyan, brown, magenta;
};

orbit_inks inks_for(adapter a) {
    switch (a) {
        case ega: return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // palette 1: 0 black, 1 cyan, 2 magenta, 3 white
        case cga: return {0, 0, 1, 2, 2, 3, 3, 3, 1, 1, 1, 1, 1, 2, 2};
        case hgc:
        default:
            return {0,        0,        tex_half, 1,        tex_half, 1,        1,       tex_dense,
                    tex_half, tex_half, 1,        tex_half, 1,        tex_half, tex_half};
    }
}

view view_for(adapter a) { return view{a == hgc ? map_orbit_hgc : map_logical}; }

// The game's files for one adapter, as it names them, and their place on the disk.
const orbit::sheet_files& sheet_files_for(adapter a) {
    return a == cga ? orbit::cga_sheet_files
           : a == ega ? orbit::ega_sheet_files
                      : orbit::hgc_sheet_files;
}

std::string orbit_file(const char* name) { return std::string("orbit/") + name; }

picture make_picture(const std::string& file, adapter a) {
    return empty_picture(file, a, orbit_ega_cmap());
}

// A sprite being drawn: its own canvas at device size, transparent at first.
struct sprite {
    canvas c;
    view v;
};

sprite new_sprite(adapter a, int w, int h) {
    view v = view_for(a);
    return {make_canvas(v.dx(w), a == hgc ? h * 87 / 50 : h, clear_ink), v};
}

// Puts a sprite into a sheet and, for CGA, its mask into the mask sheet: mask
// colour 3 where the sprite is opaque, as the game inverts the mask sheet on
// loading so that a mask bit 1 keeps the background.
void place(picture& sheet, picture* mask, const sprite& s, int lx, int ly) {
    const int x = s.v.dx(lx), y = s.v.dy(ly);
    for (int r = 0; r < s.c.height; ++r)
        for (int q = 0; q < s.c.width; ++q) {
            uint8_t p = s.c.pixels[size_t(r) * s.c.width + q];
            put_pixel(sheet.image, x + q, y + r, p == clear_ink ? 0 : p);
            if (mask) put_pixel(mask->image, x + q, y + r, p == clear_ink ? 0 : 3);
        }
    sheet.outlines.push_back({x, y, x + s.c.width - 1, y + s.c.height - 1});
}

// ---- the sprite font ----

// Glyph ink: cap line at row 1, baseline at row 14 (the letters' strip that
// the game copies while they fly is 16 rows), with a one-pixel outline on CGA
// and EGA; Hercules sprites get their dark border from the game itself.
// The width a glyph is drawn in. A width of 0 in the table means only that
// the text does not advance past the glyph: "=" ends every question ("5+3=")
// and is drawn as wide as "+".
int glyph_ink_width(int code) {
    if (code == '=') return char_widths['+' - 32];
    return char_widths[code - 32];
}

// The name entry's cursor: a bar just under the baseline, so that it reads as
// the place of the row's next letter and not as a mark on the row below.
glyph_bitmap cursor_bar(int max_w, bool mono) {
    glyph_bitmap g;
    g.width = max_w;
    g.height = mono ? 3 : 1;
    g.top = mono ? 25 : 15;
    g.bits.assign(size_t(g.width * g.height), 1);
    return g;
}

void draw_glyph(sprite& s, adapter a, const orbit_inks& k, int code) {
    const int width = glyph_ink_width(code);
    if (width == 0) return;
    uint32_t cp = uint32_t(code);
    if (code == '*') cp = 0xD7;  // times sign
    if (code == '/') cp = 0xF7;  // division sign
    const bool mono = a == hgc;
    const int cap = mono ? 24 : 14;
    const int max_w = mono ? 2 * (width - 3) : width - 3;
    const int x0 = mono ? 2 : 1, y0 = mono ? 2 : 1;
    glyph_bitmap g = code == '_' ? cursor_bar(max_w, mono) : big_glyph(cp, cap, max_w);
    // Questions and answers fly in a strip 16 rows high: their glyphs, with
    // the outline, stay above row 16.
    const int last_row = mono ? 16 * 87 / 50 - 1 : 15 - 1;
    const bool in_strip = std::string("0123456789+-*/$.?=").find(char(code)) != std::string::npos;
    for (int shrink = cap - 1; in_strip && y0 + g.top + g.height - 1 > last_row && shrink > cap / 2;
         --shrink)
        g = big_glyph(cp, shrink, max_w);
    const uint8_t ink = k.yellow, edge = a == cga ? k.red : k.red;
    for (int r = 0; r < g.height; ++r)
        for (int q = 0; q < g.width; ++q)
            if (g.bits[size_t(r) * g.width + q] && !mono)
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox)
                        put_pixel(s.c, x0 + q + ox, y0 + g.top + r + oy, edge);
    put_glyph(s.c, g, x0, y0, ink);
}

void draw_missile(sprite& s, const orbit_inks& k) {
    // a rocket flying left, on the letters' rows 2..13
    const view& v = s.v;
    triangle(s.c, v, 0, 7, 5, 3, 5, 11, k.red);
    box(s.c, v, 4, 4, 12, 10, k.white);
    box(s.c, v, 5, 5, 11, 9, k.grey);
    disc(s.c, v, 7, 7, 1, k.light_blue);
    triangle(s.c, v, 10, 4, 14, 1, 14, 5, k.red);
    triangle(s.c, v, 10, 10, 14, 13, 14, 9, k.red);
    box(s.c, v, 13, 6, 15, 8, k.yellow);
}

void draw_pointer(sprite& s, const orbit_inks& k) {
    // an arrow with its tip at the top left
    const view& v = s.v;
    triangle(s.c, v, 0, 0, 0, 14, 10, 10, k.black);
    triangle(s.c, v, 1, 2, 1, 12, 8, 9, k.white);
    box(s.c, v, 4, 10, 7, 17, k.black);
    box(s.c, v, 5, 10, 6, 16, k.white);
}

// The wall: a column of light that ripples downwards; frame f moves it 3 rows.
void draw_wall(sprite& s, const orbit_inks& k, int f, bool hot, adapter a) {
    const view& v = s.v;
    const uint8_t c1 = hot ? k.red : k.cyan, c2 = hot ? k.yellow : k.light_cyan, c3 = k.white;
    for (int y = 0; y < 24; ++y) {
        int phase = (y + 24 - 3 * f) % 12;
        uint8_t mid = phase < 4 ? c3 : phase < 8 ? c2 : c1;
        if (a == hgc) mid = phase < 4 ? 1 : phase < 8 ? uint8_t(tex_dense) : uint8_t(tex_half);
        box(s.c, v, 2, y, 13, y, c1);
        box(s.c, v, 4, y, 11, y, mid);
        box(s.c, v, 7, y, 8, y, phase < 6 ? c3 : c2);
    }
}

void draw_level_digit(sprite& s, const orbit_inks& k, int n, adapter a) {
    // a badge at the right of an operation button; it covers the one before
    const view& v = s.v;
    box(s.c, v, 0, 1, 11, 16, k.black);
    box(s.c, v, 1, 2, 10, 15, k.white);
    const bool mono = a == hgc;
    glyph_bitmap g = big_glyph(uint32_t('0' + n), mono ? 19 : 11, mono ? 16 : 8);
    const int x0 = v.dx(1) + (v.dx(10) - v.dx(1) + 1 - g.width + 1) / 2, y0 = v.dy(3);
    put_glyph(s.c, g, x0, y0, k.blue == 0 ? k.black : k.blue);
}

// ---- the 32x32 sheet ----

void draw_explosion(sprite& s, const orbit_inks& k, int frame) {
    const view& v = s.v;
    // 120 a spark, then a burst that grows and fades
    double t = frame / 11.0;
    double r = frame == 0 ? 3 : 4 + 11 * std::sin(t * 3.14159 * 0.75);
    int rays = 8;
    for (int i = 0; i < rays; ++i) {
        double ang = i * 2 * 3.14159 / rays + frame * 0.2;
        int x2 = int(15.5 + std::cos(ang) * (r + 2)), y2 = int(15.5 + std::sin(ang) * (r + 2));
        line(s.c, v, 15, 15, std::clamp(x2, 0, 31), std::clamp(y2, 0, 31),
             frame < 8 ? k.yellow : k.red);
    }
    if (frame < 9) disc(s.c, v, 15, 15, int(r * 0.8), k.red);
    if (frame < 7) disc(s.c, v, 15, 15, int(r * 0.55), k.yellow);
    if (frame < 4) disc(s.c, v, 15, 15, int(r * 0.3), k.white);
    if (frame >= 9) {
        for (int i = 0; i < 6; ++i) {
            double ang = i * 1.05 + frame;
            disc(s.c, v, int(15.5 + std::cos(ang) * r), int(15.5 + std::sin(ang) * r), 1, k.grey);
        }
    }
}

void draw_highlight(sprite& s, const orbit_inks& k) {
    // a glowing frame over the button below it (rows 8..31, columns 0..30)
    const view& v = s.v;
    frame(s.c, v, 0, 8, 30, 31, k.yellow);
    frame(s.c, v, 1, 9, 29, 30, k.yellow);
    frame(s.c, v, 2, 10, 28, 29, k.red);
}

// The robot, drawn in screen coordinates relative to a sprite's origin.
struct robot_pen {
    sprite& s;
    int ox, oy;  // the sprite's screen position
    void rect(int x1, int y1, int x2, int y2, uint8_t ink) {
        box(s.c, s.v, x1 - ox, y1 - oy, x2 - ox, y2 - oy, ink);
    }
    void dot(double x, double y, double r, uint8_t ink) {
        ellipse(s.c, s.v, x - ox, y - oy, r, r, ink);
    }
    void oval(double x, double y, double rx, double ry, uint8_t ink) {
        ellipse(s.c, s.v, x - ox, y - oy, rx, ry, ink);
    }
    void stroke(double x1, double y1, double x2, double y2, double w, uint8_t ink) {
        int n = int(std::hypot(x2 - x1, y2 - y1) * 2) + 1;
        for (int i = 0; i <= n; ++i) dot(x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n, w, ink);
    }
    // A box with its four corner pixels cut, outlined.
    void rounded(int x1, int y1, int x2, int y2, uint8_t edge, uint8_t fill) {
        rect(x1 + 1, y1, x2 - 1, y2, edge);
        rect(x1, y1 + 1, x2, y2 - 1, edge);
        rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
    }
};

// The robot's own colours. On CGA and EGA a dark outline holds every part; on
// Hercules the game gives each sprite its dark border, so the parts are lit
// shapes with dark details.
struct robot_inks {
    uint8_t outline, head, shine, body, body_shine, screen, heart, cheek, eye, glint, mouth, tongue,
        metal, tread, wheel, hand, lamp_off, lamp_on, button_a, button_b;
};

robot_inks robot_inks_for(adapter a) {
    switch (a) {
        case ega: return {1, 8, 7, 3, 13, 1, 4, 5, 1, 7, 1, 5, 9, 9, 8, 6, 4, 6, 6, 11};
        case cga: return {0, 3, 3, 1, 3, 0, 2, 2, 0, 3, 0, 2, 1, 2, 3, 2, 2, 3, 3, 2};
        case hgc:
        default: return {0, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, tex_half, 0, 1, 1, 1, 1, 1, 1};
    }
}

void draw_body(sprite& s, adapter a) {
    const robot_inks k = robot_inks_for(a);
    robot_pen p{s, 40, 148};
    // a springy neck, seen when the head bobs
    for (int y = 148; y <= 151; ++y) p.rect(53, y, 58, y, y % 2 ? k.metal : k.outline);
    if (a == hgc)
        for (int y = 149; y <= 151; y += 2) p.rect(53, y, 58, y, 1);
    // the torso, with a shine down its left side and bolts where the arms join
    p.rounded(43, 151, 68, 171, k.outline, k.body);
    p.rect(45, 153, 45, 168, k.body_shine);
    p.rect(46, 152, 65, 152, k.body_shine);
    // the chest window with a heart
    p.rounded(48, 154, 63, 165, k.outline, k.screen);
    if (a == hgc) p.rounded(49, 155, 62, 164, 1, 0);
    p.dot(53.6, 158.2, 2.3, k.heart);
    p.dot(58.4, 158.2, 2.3, k.heart);
    triangle(s.c, s.v, 51 - 40, 159 - 148, 60 - 40, 159 - 148, 55 - 40, 163 - 148, k.heart);
    triangle(s.c, s.v, 51 - 40, 159 - 148, 60 - 40, 159 - 148, 56 - 40, 163 - 148, k.heart);
    if (a != hgc) p.rect(52, 157, 52, 157, k.glint);
    // three little buttons
    for (int x : {50, 55, 60}) p.rect(x, 167, x + 1, 168, x == 55 ? k.button_b : k.button_a);
    // the tracks: a rounded belt with four wheels
    p.oval(55.5, 175.5, 14.5, 4.6, k.outline);
    p.oval(55.5, 175.5, 13.5, 3.6, a == hgc ? uint8_t(1) : k.tread);
    if (a == hgc) p.oval(55.5, 175.5, 12.5, 2.6, 0);
    for (double x : {45.5, 52.5, 59.5, 66.0}) {
        p.dot(x, 175.5, 2.3, k.wheel);
        p.dot(x, 175.5, 0.9, k.outline);
    }
}

// Heads: 133 smiling, 135 talking with its lamp lit, 136 looking down, 137
// eyes shut, 138 laughing. The head rows are top+3 .. top+16, the lamp above.
void draw_head(sprite& s, adapter a, int kind, int dy) {
    const robot_inks k = robot_inks_for(a);
    robot_pen p{s, 40, 148 + dy};
    const int top = 148 + dy;  // the sprite's first row
    const bool lit = kind == 135 || kind == 138;
    // antenna and lamp
    p.rect(55, top + 3, 56, top + 4, k.outline);
    p.rect(55, top + 2, 56, top + 3, k.metal);
    p.dot(56, top + 1.8, 1.9, k.outline);
    p.dot(56, top + 1.8, 1.2, lit ? k.lamp_on : k.lamp_off);
    // ears: bolts at the sides
    p.rounded(40, top + 8, 43, top + 13, k.outline, k.metal);
    p.rounded(68, top + 8, 71, top + 13, k.outline, k.metal);
    // the head, and the top of its neck that follows it when it bobs
    p.rect(53, top + 18, 58, top + 19, k.outline);
    p.rect(54, top + 18, 57, top + 19, k.metal);
    p.rounded(42, top + 4, 69, top + 17, k.outline, k.head);
    if (a != hgc) {
        p.rect(44, top + 5, 52, top + 5, k.shine);
        p.rect(43, top + 6, 43, top + 9, k.shine);
    }
    // cheeks
    if (a != hgc) {
        p.rect(45, top + 13, 47, top + 14, k.cheek);
        p.rect(64, top + 13, 66, top + 14, k.cheek);
    }
    // eyes
    const double ey = top + 9.5;
    for (double ex : {50.5, 61.5}) {
        switch (kind) {
            case 136:  // looking down: lids half closed, eyes low
                p.oval(ex, ey + 0.8, 2.6, 2.2, k.eye);
                p.rect(int(ex - 3), int(ey) - 2, int(ex + 2), int(ey), k.head);
                p.rect(int(ex - 3), int(ey), int(ex + 2), int(ey), k.outline);
                break;
            case 137:  // shut: a little downward curve
                p.rect(int(ex - 2), int(ey), int(ex + 1), int(ey), k.eye);
                p.rect(int(ex - 3), int(ey) - 1, int(ex - 3), int(ey) - 1, k.eye);
                p.rect(int(ex + 2), int(ey) - 1, int(ex + 2), int(ey) - 1, k.eye);
                break;
            case 138:  // laughing: upside-down curves
                p.rect(int(ex - 2), int(ey) - 1, int(ex + 1), int(ey) - 1, k.eye);
                p.rect(int(ex - 3), int(ey), int(ex - 3), int(ey + 1), k.eye);
                p.rect(int(ex + 2), int(ey), int(ex + 2), int(ey + 1), k.eye);
                break;
            default:  // open, round and shiny
                p.oval(ex, ey, 2.6, 2.8, k.eye);
                p.rect(int(ex) - 1, int(ey) - 2, int(ex) - 1, int(ey) - 1, k.glint);
                break;
        }
    }
    // the mouth
    const int my = top + 14;
    if (kind == 135 || kind == 138) {
        p.rect(52, my - 1, 59, my - 1, k.mouth);
        p.rect(52, my, 59, my, k.mouth);
        p.rect(53, my + 1, 58, my + 1, k.mouth);
        if (a != hgc) p.rect(54, my + 1, 57, my + 1, k.tongue);
    } else {
        p.rect(53, my, 58, my, k.mouth);
        p.rect(52, my - 1, 52, my - 1, k.mouth);
        p.rect(59, my - 1, 59, my - 1, k.mouth);
    }
}

// An arm from the shoulder: angles in degrees from straight down, outwards
// positive; side -1 for the left arm, +1 for the right. A jointed tube with a
// round mitten.
void draw_arm(sprite& s, adapter a, int x0, int dy, int side, double upper, double fore) {
    const robot_inks k = robot_inks_for(a);
    robot_pen p{s, x0, 148 + dy};
    const double sx = side < 0 ? 41.5 : 69.5, sy = 155;
    const double len = 9;
    const double ex = sx + side * std::sin(upper * 3.14159 / 180) * len;
    const double ey = sy + std::cos(upper * 3.14159 / 180) * len;
    const double hx = ex + side * std::sin(fore * 3.14159 / 180) * len;
    const double hy = ey + std::cos(fore * 3.14159 / 180) * len;
    const uint8_t tube = a == ega ? 8 : a == cga ? 3 : 1;
    p.stroke(sx, sy, ex, ey, 2.9, k.outline);
    p.stroke(ex, ey, hx, hy, 2.9, k.outline);
    p.dot(sx, sy, 3.3, k.outline);
    p.stroke(sx, sy, ex, ey, 1.9, tube);
    p.stroke(ex, ey, hx, hy, 1.9, tube);
    p.dot(sx, sy, 2.3, k.metal);
    p.dot(ex, ey, 2.3, a == hgc ? uint8_t(1) : k.metal);
    p.dot(hx, hy, 3.8, k.outline);
    p.dot(hx, hy, 3.0, k.hand);
    if (a != hgc) p.rect(int(hx) - 1, int(hy) - 1, int(hx) - 1, int(hy) - 1, k.glint);
}

void draw_planet_big(sprite& s, const orbit_inks& k, adapter a) {
    // a banded giant, 64x64
    const view& v = s.v;
    ellipse(s.c, v, 32, 31, 29, 29, k.black);
    ellipse(s.c, v, 32, 31, 28, 28, k.brown);
    canvas& c = s.c;
    // bands, only where the planet is
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (c.pixels[size_t(y) * c.width + x] != resolve_ink(k.brown, x, y)) continue;
            double ly = a == hgc ? y * 50.0 / 87.0 : y;
            int band = int((ly + 4) / 7) % 3;
            uint8_t ink = band == 0 ? k.yellow : band == 1 ? k.brown : k.red;
            if (a == hgc) ink = band == 0 ? 1 : band == 1 ? uint8_t(tex_half) : uint8_t(tex_dense);
            put_pixel(c, x, y, ink);
        }
    ellipse(s.c, v, 40, 40, 6, 4, k.red);
    ellipse(s.c, v, 40, 40, 4, 2.5, k.pink);
    ellipse(s.c, v, 22, 20, 6, 4, a == hgc ? uint8_t(1) : k.white);
}

void draw_planet_ringed(sprite& s, const orbit_inks& k) {
    const view& v = s.v;
    ring(s.c, v, 24, 24, 23, 21, k.cyan == k.light_blue ? k.white : k.cyan);
    ellipse(s.c, v, 24, 24, 14, 14, k.black);
    ellipse(s.c, v, 24, 24, 13, 13, k.light_cyan);
    ellipse(s.c, v, 20, 20, 5, 4, k.white);
    for (int i = -22; i <= 22; ++i) {
        double t = i / 22.0;
        int y = int(std::lround(24 + t * 7));
        bool behind = std::abs(i) < 13 && t < 0;
        if (!behind) box(s.c, v, 24 + i, y, 24 + i, y + 1, k.yellow);
    }
}

void draw_rocket(sprite& s, const orbit_inks& k) {
    // a little rocket climbing, 24x32
    const view& v = s.v;
    triangle(s.c, v, 12, 0, 6, 9, 17, 9, k.red);
    box(s.c, v, 7, 9, 16, 23, k.black);
    box(s.c, v, 8, 9, 15, 22, k.white);
    disc(s.c, v, 11, 13, 2, k.black);
    disc(s.c, v, 11, 13, 1, k.light_blue);
    triangle(s.c, v, 7, 15, 1, 25, 7, 23, k.red);
    triangle(s.c, v, 16, 15, 22, 25, 16, 23, k.red);
    triangle(s.c, v, 9, 24, 14, 24, 11, 31, k.yellow);
}

}  // namespace

picture orbit_sheet16(adapter a) { return orbit_sheet16_with_mask(a, nullptr); }

picture orbit_sheet16_with_mask(adapter a, picture* mask) {
    picture p = make_picture(orbit_file(sheet_files_for(a).small),
                             a);
    const orbit_inks k = inks_for(a);
    for (int n = 0; n < 120; ++n) {
        sprite s = new_sprite(a, 16, 24);
        if (n == 3)
            draw_missile(s, k);
        else if (n == 12)
            draw_pointer(s, k);
        else if (n >= 91 && n <= 98)
            draw_wall(s, k, n - 91, false, a);
        else if (n >= 100 && n <= 107)
            draw_wall(s, k, n - 100, true, a);
        else if (n >= 108 && n <= 112)
            draw_level_digit(s, k, n - 107, a);
        else if (n <= 90)
            draw_glyph(s, a, k, n + 32);
        place(p, mask, s, 16 * (n % 20), 24 * (n / 20));
    }
    return p;
}

picture orbit_sheet32(adapter a) { return orbit_sheet32_with_mask(a, nullptr); }

picture orbit_sheet32_with_mask(adapter a, picture* mask) {
    picture p = make_picture(orbit_file(sheet_files_for(a).big),
                             a);
    const orbit_inks k = inks_for(a);
    static const int arm_dy[20] = {-21, -21, 0, -22, -22, -22, -22, -5,  -5, 0,
                                   3,   3,   3, 3,   0,   0,   -21, -21, 1,  2};
    for (int n = 120; n < 160; ++n) {
        sprite s = new_sprite(a, 32, 32);
        if (n <= 131)
            draw_explosion(s, k, n - 120);
        else if (n == 132)
            draw_highlight(s, k);
        else if (n <= 138)
            draw_head(s, a, n, -16);
        else if (n == 139)
            draw_body(s, a);
        else {
            const int dy = arm_dy[n - 140];
            switch (n) {
                // right arm: raised waving, out, resting
                case 140: draw_arm(s, a, 68, dy, 1, 160, 180); break;
                case 141: draw_arm(s, a, 68, dy, 1, 160, 205); break;
                case 156: draw_arm(s, a, 68, dy, 1, 150, 140); break;
                case 157: draw_arm(s, a, 68, dy, 1, 155, 160); break;
                case 147: draw_arm(s, a, 68, dy, 1, 35, 45); break;
                case 148: draw_arm(s, a, 68, dy, 1, 12, 8); break;
                case 158: draw_arm(s, a, 68, dy, 1, 85, 110); break;
                case 159: draw_arm(s, a, 68, dy, 1, 60, 80); break;
                // left arm
                case 143: draw_arm(s, a, 12, dy, -1, 150, 140); break;
                case 144: draw_arm(s, a, 12, dy, -1, 155, 160); break;
                case 145: draw_arm(s, a, 12, dy, -1, 160, 180); break;
                case 146: draw_arm(s, a, 12, dy, -1, 160, 205); break;
                case 150: draw_arm(s, a, 12, dy, -1, 80, 100); break;
                case 151: draw_arm(s, a, 12, dy, -1, 60, 75); break;
                case 152: draw_arm(s, a, 12, dy, -1, 35, 45); break;
                case 153: draw_arm(s, a, 12, dy, -1, 12, 8); break;
                default: break;  // 142, 149, 154, 155: not used by the tracks
            }
        }
        int q = n - 120;
        place(p, mask, s, 32 * (q % 10), 32 * (q / 10));
    }
    sprite big = new_sprite(a, 64, 64);
    draw_planet_big(big, k, a);
    place(p, mask, big, 0, 136);
    sprite ringed = new_sprite(a, 48, 48);
    draw_planet_ringed(ringed, k);
    place(p, mask, ringed, 64, 136);
    sprite rocket = new_sprite(a, 24, 32);
    draw_rocket(rocket, k);
    place(p, mask, rocket, 112, 136);
    return p;
}

static picture mask_sheet(const std::string& file, bool big) {
    picture mask = make_picture(file, cga);
    if (big)
        orbit_sheet32_with_mask(cga, &mask);
    else
        orbit_sheet16_with_mask(cga, &mask);
    // The game leaves the last row as it loads it: there 3 keeps the background.
    box(mask.image, view{}, 0, 199, 319, 199, 3);
    mask.outlines.clear();
    return mask;
}

picture orbit_mask16() { return mask_sheet(orbit_file(orbit::cga_sheet_files.small_mask), false); }
picture orbit_mask32() { return mask_sheet(orbit_file(orbit::cga_sheet_files.big_mask), true); }

picture orbit_layout(adapter a) {
    picture p = make_picture(orbit_file(sheet_files_for(a).layout),
                             a);
    canvas& c = p.image;
    const view v = view_for(a);
    const orbit_inks k = inks_for(a);
    const bool mono = a == hgc;
    auto outline = [&](int x1, int y1, int x2, int y2) {
        p.outlines.push_back({v.dx(x1), v.dy(y1), v.dx(x2 + 1) - 1, v.dy(y2 + 1) - 1});
    };
    // Device text in the big font, centred in a logical box.
    auto big_centred = [&](int x1, int x2, int y, const std::string& s, int cap, uint8_t ink,
                           int edge = -1) {
        int dcap = mono ? cap * 87 / 50 : cap;
        double stretch = mono ? 1.15 : 1.0;
        int w = big_text_width(s, dcap, stretch);
        int dx1 = v.dx(x1), dx2 = v.dx(x2 + 1) - 1;
        big_text(c, dx1 + (dx2 - dx1 + 1 - w) / 2, v.dy(y), s, dcap, ink, stretch, edge);
    };
    const uint8_t panel = mono ? 0 : k.blue;
    const uint8_t screen = mono ? 0 : k.black;  // behind what the game writes
    const button_inks face = mono       ? button_inks{1, 1, 1, tex_half}
                             : a == cga ? button_inks{0, 3, 1, 2}
                                        : button_inks{1, 7, 8, 9};
    const uint8_t label = mono ? 0 : a == cga ? 0 : k.black;

    box(c, v, 0, 0, 319, 199, panel);
    if (mono) {
        box(c, v, 0, 0, 319, 23, tex_sparse);
        box(c, v, 0, 121, 319, 199, tex_sparse);
    }
    // The playfield, plain sky.
    box(c, v, 32, 24, 319, 119, 0);
    outline(32, 24, 319, 119);

    // Reset levels: back to level 1.
    button(c, v, 1, 1, 30, 22, face);
    big_centred(2, 29, 5, "1", 12, label);
    triangle(c, v, 5, 11, 10, 7, 10, 15, label);
    outline(0, 0, 31, 23);

    // The four operation buttons: +, -, times, divide, the level badge at the right.
    static const uint32_t symbols[4] = {'+', '-', 0xD7, 0xF7};
    for (int i = 0; i < 4; ++i) {
        const int y = 24 + 24 * i;
        glyph_bitmap g = big_glyph(symbols[i], mono ? 26 : 15, mono ? 28 : 14);
        int gx = v.dx(2) + (v.dx(17) - v.dx(2) - g.width) / 2;
        if (mono) {
            // Hercules shows a button's state by inverting 64 by 41 device
            // pixels from row 41 + 41i: the button fills exactly that. Its
            // level badge is the rectangle the game clears for the digit
            // (bytes 5 and 6 of the row, rows (40 + 24i) x 87 / 50 to
            // (45 + 24i) x 87 / 50).
            const int top = 41 + 41 * i;
            button(c, view{}, 0, top, 63, top + 40, face);
            put_glyph(c, g, gx, top + v.dy(y + 5) - v.dy(y), 0);
            device_box(c, 40, (40 + 24 * i) * 87 / 50, 55, (45 + 24 * i) * 87 / 50, 0);
        } else {
            button(c, v, 0, y, 31, y + 23, face);
            put_glyph(c, g, gx, v.dy(y + 5), a == cga ? 2 : k.red);
        }
        outline(0, y + 1, 31, y + 24);
    }

    // Score.
    big_centred(34, 116, 6, "SCORE", 12, k.yellow, mono ? -1 : k.black);
    // (no line under the field: row 24 is the playfield's, which the game clears)
    box(c, v, 119, 3, 200, 3, mono ? 1 : k.white);
    box(c, v, 119, 3, 119, 23, mono ? 1 : k.white);
    box(c, v, 200, 3, 200, 23, mono ? 1 : k.white);
    box(c, v, 120, 4, 199, 23, screen);
    outline(120, 4, 199, 23);
    big_centred(206, 316, 5, "ORBIT", 13, mono ? 1 : k.light_cyan, mono ? -1 : k.black);

    // The robot's corner, also the answer field's typing background.
    // Its frame lies just outside, so the strip cut for the answer field is
    // plain to its left edge.
    frame(c, v, 7, 125, 105, 183, mono ? 1 : k.light_blue);
    box(c, v, 8, 126, 104, 182, screen);
    if (!mono) {
        // a night sky over a little moon, kept out of the answer field's strip
        static const int stars[][3] = {{12, 129, 0},  {25, 132, 1}, {37, 128, 0}, {79, 129, 1},
                                       {92, 133, 0},  {99, 127, 0}, {98, 146, 1}, {91, 157, 0},
                                       {100, 166, 0}, {16, 166, 0}, {66, 127, 0}};
        for (const auto& s : stars) {
            const uint8_t twinkle = a == cga ? 1 : k.light_cyan;
            box(c, v, s[0], s[1], s[0], s[1], k.white);
            if (s[2]) {
                box(c, v, s[0] - 1, s[1], s[0] - 1, s[1], twinkle);
                box(c, v, s[0] + 1, s[1], s[0] + 1, s[1], twinkle);
                box(c, v, s[0], s[1] - 1, s[0], s[1] - 1, twinkle);
                box(c, v, s[0], s[1] + 1, s[0], s[1] + 1, twinkle);
            }
        }
        const uint8_t ground = a == cga ? 1 : k.dark_grey, rim = a == cga ? 3 : k.grey;
        for (int x = 8; x <= 104; ++x) {
            // a gently rolling surface
            int top = 177 + int(std::lround(1.2 * std::sin((x - 8) / 9.0)));
            box(c, v, x, top, x, 182, ground);
            box(c, v, x, top, x, top, rim);
        }
        for (const auto& cr : {std::array<int, 3>{15, 180, 3}, {88, 181, 4}}) {
            ellipse(c, v, cr[0] + 0.5, cr[1] + 0.5, cr[2], 1.1, a == cga ? 0 : k.black);
        }
    }
    outline(8, 126, 104, 182);
    outline(8, 136, 87, 153);
    // The answer field.
    frame(c, v, 110, 134, 193, 155, mono ? 1 : k.white);
    box(c, v, 111, 135, 192, 154, screen);
    outline(112, 136, 191, 153);

    // Raise levels, speed and start.
    const button_inks go = mono       ? face
                           : a == cga ? button_inks{0, 3, 1, 2}
                                      : button_inks{1, 11, 10, 9};
    button(c, v, 201, 135, 303, 153, face);
    big_centred(203, 285, 139, "LEVEL", 11, label);
    triangle(c, v, 291, 139, 286, 148, 296, 148, mono ? 0 : a == cga ? 2 : k.red);
    outline(200, 134, 304, 154);
    button(c, v, 201, 160, 303, 178, face);
    big_centred(203, 285, 164, "SPEED", 11, label);
    triangle(c, v, 287, 164, 287, 173, 295, 168, mono ? 0 : a == cga ? 2 : k.red);
    outline(200, 159, 304, 179);
    button(c, v, 108, 160, 194, 178, go);
    big_centred(110, 192, 164, "GO!", 11, label);
    outline(107, 159, 195, 179);

    // The energy bar, x 32..295 on rows 186..193; the game clears it from the right.
    // On Hercules the game clears only to x 292 and row 192, so the bar ends there
    // and no lit strip is left beside the cleared part.
    const int bar_right = mono ? 292 : 295, bar_bottom = mono ? 192 : 193;
    frame(c, v, 31, 185, bar_right + 1, bar_bottom + 1, mono ? 1 : k.white);
    for (int x = 32; x <= bar_right; ++x) {
        uint8_t ink;
        if (mono)
            ink = 1;
        else if (a == cga)
            ink = x < 100 ? 2 : x < 200 ? 3 : 1;
        else
            ink = x < 100 ? k.red : x < 200 ? k.yellow : k.light_green;
        box(c, v, x, 186, x, bar_bottom, ink);
    }
    outline(32, 186, bar_right, bar_bottom);
    // a lightning bolt: energy
    triangle(c, v, 18, 184, 10, 191, 16, 191, k.yellow);
    triangle(c, v, 14, 189, 20, 189, 12, 197, k.yellow);

    if (mono) {
        // The loader takes the left 640 columns of a Hercules picture.
        device_box(c, 640, 0, 719, 347, 0);
    }
    return p;
}

}  // namespace art
