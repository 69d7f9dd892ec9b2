// The maths game's pictures: the 16x24 sheet (the sprite font, the missile,
// the pointer, the wall and the level digits), the 32x32 sheet (explosions,
// the button highlight, the robot, the planets), the CGA mask sheets and the
// layout of the game screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/art.h"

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

std::vector<rgb> orbit_ega_cmap() {
    std::vector<rgb> m;
    for (int i : orbit_rgbi) m.push_back(rgbi(i));
    return m;
}

namespace {

constexpr uint8_t clear_ink = 255;  // a sprite's transparent pixels while drawing

struct orbit_inks {
    uint8_t black, blue, light_blue, red, pink, yellow, white, grey, dark_grey, green, light_green, cyan,
        light_cyan, brown, magenta;
};

orbit_inks inks_for(adapter a) {
    switch (a) {
        case ega: return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // palette 1: 0 black, 1 cyan, 2 magenta, 3 white
        case cga: return {0, 0, 1, 2, 2, 3, 3, 3, 1, 1, 1, 1, 1, 2, 2};
        case hgc:
        default:
            return {0, 0, tex_half, 1, tex_half, 1, 1, tex_dense, tex_half, tex_half, 1, tex_half, 1,
                    tex_half, tex_half};
    }
}

view view_for(adapter a) { return view{a == hgc ? map_orbit_hgc : map_logical}; }
canvas blank(adapter a, uint8_t fill = 0) {
    return a == hgc ? make_canvas(720, 348, fill) : make_canvas(320, 200, fill);
}

picture make_picture(const std::string& file, adapter a) {
    picture p;
    p.file = file;
    p.planes = a == cga ? 2 : a == ega ? 4 : 1;
    p.cmap = a == cga ? cga_palette_1() : a == ega ? orbit_ega_cmap() : mono_palette();
    p.image = blank(a);
    return p;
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
void draw_glyph(sprite& s, adapter a, const orbit_inks& k, int code) {
    const int width = char_widths[code - 32];
    if (width == 0) return;
    uint32_t cp = uint32_t(code);
    if (code == '*') cp = 0xD7;  // times sign
    if (code == '/') cp = 0xF7;  // division sign
    const bool mono = a == hgc;
    const int cap = mono ? 24 : 14;
    const int max_w = mono ? 2 * (width - 3) : width - 3;
    const int x0 = mono ? 2 : 1, y0 = mono ? 2 : 1;
    glyph_bitmap g = big_glyph(cp, cap, max_w);
    // Questions and answers fly in a strip 16 rows high: their glyphs, with
    // the outline, stay above row 16.
    const int last_row = mono ? 16 * 87 / 50 - 1 : 15 - 1;
    const bool in_strip = std::string("0123456789+-*/$.?=").find(char(code)) != std::string::npos;
    for (int shrink = cap - 1; in_strip && y0 + g.top + g.height - 1 > last_row && shrink > cap / 2; --shrink)
        g = big_glyph(cp, shrink, max_w);
    const uint8_t ink = k.yellow, edge = a == cga ? k.red : k.red;
    for (int r = 0; r < g.height; ++r)
        for (int q = 0; q < g.width; ++q)
            if (g.bits[size_t(r) * g.width + q] && !mono)
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) put_pixel(s.c, x0 + q + ox, y0 + g.top + r + oy, edge);
    for (int r = 0; r < g.height; ++r)
        for (int q = 0; q < g.width; ++q)
            if (g.bits[size_t(r) * g.width + q]) put_pixel(s.c, x0 + q, y0 + g.top + r, ink);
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
    for (int r = 0; r < g.height; ++r)
        for (int q = 0; q < g.width; ++q)
            if (g.bits[size_t(r) * g.width + q]) put_pixel(s.c, x0 + q, y0 + g.top + r, k.blue == 0 ? k.black : k.blue);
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
        line(s.c, v, 15, 15, std::clamp(x2, 0, 31), std::clamp(y2, 0, 31), frame < 8 ? k.yellow : k.red);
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
    void rect(int x1, int y1, int x2, int y2, uint8_t ink) { box(s.c, s.v, x1 - ox, y1 - oy, x2 - ox, y2 - oy, ink); }
    void dot(double x, double y, double r, uint8_t ink) { ellipse(s.c, s.v, x - ox, y - oy, r, r, ink); }
    void stroke(double x1, double y1, double x2, double y2, double w, uint8_t ink) {
        int n = int(std::hypot(x2 - x1, y2 - y1) * 2) + 1;
        for (int i = 0; i <= n; ++i) dot(x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n, w, ink);
    }
};

void draw_body(sprite& s, const orbit_inks& k) {
    robot_pen p{s, 40, 148};
    p.rect(53, 148, 58, 150, k.dark_grey);             // neck
    p.rect(45, 150, 66, 170, k.black);
    p.rect(46, 151, 65, 169, k.light_blue);
    p.rect(49, 154, 62, 162, k.black);                 // the chest screen
    p.rect(50, 155, 61, 161, k.light_green);
    p.rect(52, 157, 54, 159, k.yellow);
    p.rect(57, 157, 59, 159, k.red);
    p.rect(49, 165, 51, 167, k.yellow);
    p.rect(60, 165, 62, 167, k.yellow);
    p.rect(43, 171, 68, 179, k.black);                 // the tracks
    p.rect(44, 172, 67, 178, k.dark_grey);
    for (int x = 46; x <= 64; x += 6) p.dot(x + 0.5, 175.5, 2, k.grey);
}

void draw_head(sprite& s, const orbit_inks& k, int kind, int dy) {
    robot_pen p{s, 40, 148 + dy};
    const int top = 148 + dy + 1;  // head rows top..top+14
    p.rect(47, top + 2, 64, top + 14, k.black);
    p.rect(48, top + 3, 63, top + 13, k.grey);
    p.rect(55, top - 1, 56, top + 2, k.black);         // antenna
    p.dot(56, top - 1, 1.6, kind == 135 ? k.yellow : k.red);
    p.rect(45, top + 6, 47, top + 10, k.black);        // ears
    p.rect(64, top + 6, 66, top + 10, k.black);
    const int ey = top + 6;
    auto eyes = [&](int style) {
        for (int ex : {51, 59}) {
            if (style == 0) {  // open
                p.rect(ex, ey - 1, ex + 2, ey + 1, k.white);
                p.rect(ex + 1, ey, ex + 1, ey, k.black);
            } else if (style == 1) {  // looking down
                p.rect(ex, ey, ex + 2, ey + 2, k.white);
                p.rect(ex + 1, ey + 1, ex + 2, ey + 2, k.black);
            } else if (style == 2) {  // closed
                p.rect(ex, ey + 1, ex + 2, ey + 1, k.black);
            } else {  // happy
                p.rect(ex, ey, ex, ey, k.black);
                p.rect(ex + 1, ey - 1, ex + 1, ey - 1, k.black);
                p.rect(ex + 2, ey, ex + 2, ey, k.black);
            }
        }
    };
    switch (kind) {
        case 136: eyes(1); break;
        case 137: eyes(2); break;
        case 138: eyes(3); break;
        default: eyes(0); break;
    }
    // the smile
    p.rect(52, top + 10, 59, top + 10, k.black);
    p.rect(51, top + 9, 51, top + 9, k.black);
    p.rect(60, top + 9, 60, top + 9, k.black);
}

// An arm from the shoulder: angles in degrees from straight down, outwards
// positive; side -1 for the left arm, +1 for the right.
void draw_arm(sprite& s, const orbit_inks& k, int x0, int dy, int side, double upper, double fore) {
    robot_pen p{s, x0, 148 + dy};
    const double sx = side < 0 ? 44 : 67, sy = 154;
    const double ex = sx + side * std::sin(upper * 3.14159 / 180) * 8;
    const double ey = sy + std::cos(upper * 3.14159 / 180) * 8;
    const double hx = ex + side * std::sin(fore * 3.14159 / 180) * 8;
    const double hy = ey + std::cos(fore * 3.14159 / 180) * 8;
    p.stroke(sx, sy, ex, ey, 2.2, k.black);
    p.stroke(ex, ey, hx, hy, 2.2, k.black);
    p.stroke(sx, sy, ex, ey, 1.2, k.grey);
    p.stroke(ex, ey, hx, hy, 1.2, k.grey);
    p.dot(hx, hy, 2.6, k.black);
    p.dot(hx, hy, 1.8, k.red);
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
    picture p = make_picture(a == hgc ? "orbit/sprhgc16.iff" : a == cga ? "orbit/qzspr16.cga" : "orbit/qzspr16.ega", a);
    const orbit_inks k = inks_for(a);
    for (int n = 0; n < 120; ++n) {
        sprite s = new_sprite(a, 16, 24);
        if (n == 3) draw_missile(s, k);
        else if (n == 12) draw_pointer(s, k);
        else if (n >= 91 && n <= 98) draw_wall(s, k, n - 91, false, a);
        else if (n >= 100 && n <= 107) draw_wall(s, k, n - 100, true, a);
        else if (n >= 108 && n <= 112) draw_level_digit(s, k, n - 107, a);
        else if (n <= 90) draw_glyph(s, a, k, n + 32);
        place(p, mask, s, 16 * (n % 20), 24 * (n / 20));
    }
    return p;
}

picture orbit_sheet32(adapter a) { return orbit_sheet32_with_mask(a, nullptr); }

picture orbit_sheet32_with_mask(adapter a, picture* mask) {
    picture p = make_picture(a == hgc ? "orbit/sprhgc32.iff" : a == cga ? "orbit/qzspr32.cga" : "orbit/qzspr32.ega", a);
    const orbit_inks k = inks_for(a);
    static const int arm_dy[20] = {-21, -21, 0, -22, -22, -22, -22, -5, -5, 0, 3, 3, 3, 3, 0, 0, -21, -21, 1, 2};
    for (int n = 120; n < 160; ++n) {
        sprite s = new_sprite(a, 32, 32);
        if (n <= 131) draw_explosion(s, k, n - 120);
        else if (n == 132) draw_highlight(s, k);
        else if (n <= 138) draw_head(s, k, n, n == 136 || n == 137 || n == 138 ? -16 : -16);
        else if (n == 139) draw_body(s, k);
        else {
            const int dy = arm_dy[n - 140];
            switch (n) {
                // right arm: raised waving, out, resting
                case 140: draw_arm(s, k, 68, dy, 1, 160, 180); break;
                case 141: draw_arm(s, k, 68, dy, 1, 160, 205); break;
                case 156: draw_arm(s, k, 68, dy, 1, 150, 140); break;
                case 157: draw_arm(s, k, 68, dy, 1, 155, 160); break;
                case 147: draw_arm(s, k, 68, dy, 1, 35, 45); break;
                case 148: draw_arm(s, k, 68, dy, 1, 12, 8); break;
                case 158: draw_arm(s, k, 68, dy, 1, 85, 110); break;
                case 159: draw_arm(s, k, 68, dy, 1, 60, 80); break;
                // left arm
                case 143: draw_arm(s, k, 12, dy, -1, 150, 140); break;
                case 144: draw_arm(s, k, 12, dy, -1, 155, 160); break;
                case 145: draw_arm(s, k, 12, dy, -1, 160, 180); break;
                case 146: draw_arm(s, k, 12, dy, -1, 160, 205); break;
                case 150: draw_arm(s, k, 12, dy, -1, 80, 100); break;
                case 151: draw_arm(s, k, 12, dy, -1, 60, 75); break;
                case 152: draw_arm(s, k, 12, dy, -1, 35, 45); break;
                case 153: draw_arm(s, k, 12, dy, -1, 12, 8); break;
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
    if (big) orbit_sheet32_with_mask(cga, &mask);
    else orbit_sheet16_with_mask(cga, &mask);
    // The game leaves the last row as it loads it: there 3 keeps the background.
    box(mask.image, view{}, 0, 199, 319, 199, 3);
    mask.outlines.clear();
    return mask;
}

picture orbit_mask16() { return mask_sheet("orbit/mqzspr16.iff", false); }
picture orbit_mask32() { return mask_sheet("orbit/mqzspr32.iff", true); }

picture orbit_layout(adapter a) {
    picture p = make_picture(a == hgc ? "orbit/layout.hgc" : a == cga ? "orbit/layout.cga" : "orbit/layout.ega", a);
    canvas& c = p.image;
    const view v = view_for(a);
    const orbit_inks k = inks_for(a);
    const bool mono = a == hgc;
    auto outline = [&](int x1, int y1, int x2, int y2) {
        p.outlines.push_back({v.dx(x1), v.dy(y1), v.dx(x2 + 1) - 1, v.dy(y2 + 1) - 1});
    };
    // Device text in the big font, centred in a logical box.
    auto big_centred = [&](int x1, int x2, int y, const std::string& s, int cap, uint8_t ink, int edge = -1) {
        int dcap = mono ? cap * 87 / 50 : cap;
        double stretch = mono ? 1.15 : 1.0;
        int w = big_text_width(s, dcap, stretch);
        int dx1 = v.dx(x1), dx2 = v.dx(x2 + 1) - 1;
        big_text(c, dx1 + (dx2 - dx1 + 1 - w) / 2, v.dy(y), s, dcap, ink, stretch, edge);
    };
    const uint8_t panel = mono ? 0 : k.blue;
    const uint8_t screen = mono ? 0 : k.black;  // behind what the game writes
    const button_inks face = mono ? button_inks{1, 1, 1, tex_half} : a == cga ? button_inks{0, 3, 1, 2}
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
        button(c, v, 0, y, 31, y + 23, face);
        glyph_bitmap g = big_glyph(symbols[i], mono ? 26 : 15, mono ? 28 : 14);
        int gx = v.dx(2) + (v.dx(17) - v.dx(2) - g.width) / 2;
        int gy = v.dy(y + 5);
        for (int r = 0; r < g.height; ++r)
            for (int q = 0; q < g.width; ++q)
                if (g.bits[size_t(r) * g.width + q]) put_pixel(c, gx + q, gy + g.top + r, mono ? 0 : a == cga ? 2 : k.red);
        if (mono) box(c, v, 22, 40 + 24 * i, 30, 45 + 24 * i, 0);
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
    frame(c, v, 8, 126, 104, 182, mono ? 1 : k.light_blue);
    box(c, v, 9, 127, 103, 181, screen);
    outline(8, 126, 104, 182);
    outline(8, 136, 87, 153);
    // The answer field.
    frame(c, v, 110, 134, 193, 155, mono ? 1 : k.white);
    box(c, v, 111, 135, 192, 154, screen);
    outline(112, 136, 191, 153);

    // Raise levels, speed and start.
    const button_inks go = mono ? face : a == cga ? button_inks{0, 3, 1, 2} : button_inks{1, 11, 10, 9};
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
    frame(c, v, 31, 185, 296, 194, mono ? 1 : k.white);
    for (int x = 32; x <= 295; ++x) {
        uint8_t ink;
        if (mono) ink = 1;
        else if (a == cga) ink = x < 100 ? 2 : x < 200 ? 3 : 1;
        else ink = x < 100 ? k.red : x < 200 ? k.yellow : k.light_green;
        box(c, v, x, 186, x, 193, ink);
    }
    outline(32, 186, 295, 193);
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
