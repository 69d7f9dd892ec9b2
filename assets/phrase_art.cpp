// SPDX-License-Identifier: GPL-3.0-or-later
// The word game's pictures: one sheet per adapter of 48 small pictures on
// paper, 40x32 logical pixels each, 8 a row, in the order of the words file's
// picture numbers; and the words file itself, which a teacher may extend.
//
// Each picture is a few filled shapes, each painted in an ink chosen for every
// adapter on its own (EGA's sixteen colours, CGA's black, cyan, magenta and
// white, Hercules' dark, lit and hatches) and given a dark outline, so a
// picture reads by its shape where there are few colours. Shapes are tested at
// every device pixel, so Hercules gets its own finer curves.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/art.h"
#include "phrase/files.h"
#include "phrase/words.h"

namespace art {

namespace {

// Entry i is RGBI colour i, so the numbers in ega_ink below are plain RGBI colour numbers.
// Changing the order here would recolour the EGA sheet without touching any drawing code.
const int phrase_rgbi[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// One ink per adapter: EGA colour, CGA colour (palette 1), Hercules 0, 1 or texture.
struct ink {
    uint8_t ega, cga, hgc;
    uint8_t on(adapter a) const { return a == art::ega ? ega : a == art::cga ? cga : hgc; }
};

constexpr ink paper{15, 3, 1}, dark{0, 0, 0};
constexpr ink red{4, 2, tex_half}, light_red{12, 2, tex_half}, yellow{14, 2, tex_dense};
constexpr ink green{2, 1, tex_half}, light_green{10, 1, tex_dense}, blue{1, 1, tex_sparse};
constexpr ink light_blue{9, 1, tex_half}, sky{11, 1, tex_dense}, brown{6, 2, tex_sparse};
constexpr ink grey{7, 1, tex_dense}, dark_grey{8, 0, tex_sparse}, pink{13, 2, tex_dense};

// A shape is the set of points of the picture's 40x32 square it covers.
using shape = std::function<bool(double, double)>;

shape oval(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}
shape disc(double cx, double cy, double r) { return oval(cx, cy, r, r); }
shape rect(double x1, double y1, double x2, double y2) {
    return [=](double x, double y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
}
struct pt {
    double x, y;
};
// Any polygon, by the even-odd rule.
shape poly(std::vector<pt> p) {
    return [p](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > y) != (p[j].y > y) &&
                x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        return in;
    };
}
shape poly(std::initializer_list<pt> corners) { return poly(std::vector<pt>(corners)); }
// A band of width w along a segment, with round ends.
shape stroke(double x1, double y1, double x2, double y2, double w) {
    return [=](double x, double y) {
        const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double ex = x - x1 - t * dx, ey = y - y1 - t * dy;
        return ex * ex + ey * ey <= w * w / 4;
    };
}
shape operator|(shape a, shape b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}
shape operator&(shape a, shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}
shape operator-(shape a, shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}
// The shape without its outline: where details go so the outline stays whole.
shape inner(shape s) {
    return [=](double x, double y) {
        return s(x, y) && s(x - 1, y) && s(x + 1, y) && s(x, y - 1) && s(x, y + 1);
    };
}
// Points whose coordinates make a regular grid of thin lines (a net, a mesh).
shape lattice(double step) {
    return [=](double x, double y) {
        return std::fmod(x + y + 64, step) < 1.0 || std::fmod(x - y + 64, step) < 1.0;
    };
}
shape star_shape(double cx, double cy, double r_out, double r_in, int points) {
    std::vector<pt> p;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -M_PI / 2 + M_PI * i / points, r = i % 2 ? r_in : r_out;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return poly(p);
}

// A shape drawn upright about (0, 0), turned and moved: its local y axis runs
// along (ax, ay) (a unit vector) from the point (ox, oy).
shape along(shape s, double ox, double oy, double ax, double ay) {
    return [=](double x, double y) {
        const double dx = x - ox, dy = y - oy;
        return s(dx * -ay + dy * ax, dx * ax + dy * ay);
    };
}

// One picture's place on the sheet, in device pixels.
struct pen {
    canvas& c;
    adapter a;
    int x0, y0, w, h;
    // Logical point of a device pixel's centre.
    double lx(int x) const { return (x + 0.5) * phrase::picture_width / w; }
    double ly(int y) const { return (y + 0.5) * phrase::picture_height / h; }
    // The shape in ink k, its border (about one logical pixel) in edge.
    void fill(const shape& s, ink k, bool outlined = true, ink edge = dark) const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double px = lx(x), py = ly(y);
                if (!s(px, py)) continue;
                const auto out = [&](double qx, double qy) {
                    return qx < 0 || qy < 0 || qx > phrase::picture_width ||
                           qy > phrase::picture_height || !s(qx, qy);
                };
                const bool rim = outlined && (out(px - 1, py) || out(px + 1, py) ||
                                              out(px, py - 1) || out(px, py + 1));
                put_pixel(c, x0 + x, y0 + y, (rim ? edge : k).on(a));
            }
    }
    void line(double x1, double y1, double x2, double y2, ink k = dark, double width = 1.3) const {
        fill(stroke(x1, y1, x2, y2, width), k, false);
    }
    // A small eye: lit with a dark pupil.
    void eye(double x, double y, double r = 2) const {
        fill(disc(x, y, r), paper);
        fill(disc(x + 0.3, y, r * 0.5), dark, false);
    }
    void wheel(double x, double y, double r = 4) const {
        fill(disc(x, y, r), dark, false);
        fill(disc(x, y, r * 0.4), grey, false);
    }
    void water(double y) const {
        for (int i = 0; i < 5; ++i)
            fill(oval(4 + 8 * i, y + 2, 4.5, 2) - oval(4 + 8 * i, y + 3.2, 4.5, 2), blue, false);
    }
    bool on_cga() const { return a == cga; }
    bool on_hgc() const { return a == hgc; }
};

// --- the pictures, in the words file's order ---

void cat(const pen& p) {
    p.line(31, 24, 37, 9, dark, 2.2);  // tail
    p.fill(oval(23, 22, 11, 7.5), grey);
    p.fill(
        poly({{4, 13}, {5, 3}, {10, 8}}) | poly({{11, 8}, {16, 3}, {17, 13}}) | oval(11, 13, 7, 6),
        grey);
    p.fill(poly({{5.5, 9}, {6, 5}, {8.5, 8}}) | poly({{13, 8}, {15.5, 5}, {15.5, 9}}), pink, false);
    p.eye(8, 12, 1.5);
    p.eye(14, 12, 1.5);
    p.fill(poly({{10, 15}, {12, 15}, {11, 16.5}}), pink, false);
    for (int s : {-1, 1}) {
        p.line(9, 16, 1, 15 + s * 2, dark, 0.9);
        p.line(13, 16, 21, 15 + s * 2, dark, 0.9);
    }
    p.fill(rect(13, 27, 16, 31) | rect(28, 27, 31, 31), grey);
}

void sun(const pen& p) {
    for (int i = 0; i < 12; ++i) {
        const double a = M_PI * i / 6, r1 = 10, r2 = 15;
        p.line(20 + r1 * std::cos(a), 16 + r1 * std::sin(a), 20 + r2 * std::cos(a),
               16 + r2 * std::sin(a), {12, 2, 0}, 2.2);
    }
    p.fill(disc(20, 16, 9.5), yellow);
    p.eye(17, 14, 1.2);
    p.eye(23, 14, 1.2);
    p.fill(oval(20, 18, 4, 2.5) - oval(20, 16.5, 4.5, 2.5), dark, false);  // smile
}

void fish(const pen& p) {
    p.fill(poly({{29, 16}, {39, 7}, {39, 25}}), {12, 1, tex_half});
    p.fill(poly({{13, 10}, {19, 4}, {24, 10}}), {14, 2, tex_dense});
    p.fill(oval(17, 16, 13, 8), {12, 1, tex_half});
    p.fill(oval(14, 16, 4, 6) - oval(12.5, 16, 4, 6.5), dark, false);  // gill
    p.eye(8, 14, 2);
    p.line(4.5, 19, 7, 19, dark, 1);
}

void dog(const pen& p) {
    const ink coat{6, 2, tex_dense};
    p.fill(stroke(33, 17, 38, 8, 3), coat);  // tail
    p.fill(rect(13, 22, 17, 31) | rect(27, 22, 31, 31), coat);
    p.fill(oval(23, 19, 12, 6.5), coat);
    p.fill(oval(11, 12, 7, 6) | oval(4.5, 14.5, 4.5, 3.2), coat);
    p.fill(oval(13, 13, 2.5, 5.5), {8, 0, tex_sparse});  // ear
    p.fill(disc(1.5, 13.5, 1.5), dark, false);           // nose
    p.eye(8, 10, 1.5);
    p.line(1, 17, 6, 17, dark, 1);
    p.fill(rect(13, 19, 19, 21), {4, 1, 0}, false);  // collar
}

void hat(const pen& p) {
    p.fill(oval(20, 26, 18, 4.5), dark);
    p.fill(rect(10, 5, 30, 25) | oval(20, 5, 10, 2), dark);
    p.fill(rect(10, 18, 30, 22), {4, 2, tex_half}, false);
    p.fill(oval(20, 5, 9, 1.3), {8, 1, tex_sparse}, false);  // the crown's top, lit a little
    p.line(13, 8, 13, 16, {8, 1, 1}, 1.2);                   // shine
}

void bus(const pen& p) {
    p.fill(poly({{1, 5}, {37, 5}, {39, 9}, {39, 25}, {1, 25}}), {14, 2, tex_dense});
    for (int i = 0; i < 4; ++i) p.fill(rect(3 + 7 * i, 8, 8 + 7 * i, 14), sky);
    p.fill(rect(31, 8, 37.5, 22), sky);  // door
    p.line(34.2, 8, 34.2, 22, dark, 1);
    p.fill(rect(1, 17, 30, 19), {12, 1, 0}, false);  // a stripe along the side
    p.wheel(8, 26);
    p.wheel(28, 26);
}

void car(const pen& p) {
    p.fill(poly({{1, 16}, {9, 15}, {13, 7}, {27, 7}, {32, 15}, {39, 17}, {39, 24}, {1, 24}}), red);
    p.fill(poly({{14.5, 9}, {19, 9}, {19, 15}, {11.5, 15}}), sky);
    p.fill(poly({{21, 9}, {26, 9}, {29.5, 15}, {21, 15}}), sky);
    p.fill(rect(36, 18, 39, 20), {14, 3, 1}, false);  // lamp
    p.wheel(10, 24);
    p.wheel(30, 24);
}

void ball(const pen& p) {
    p.fill(oval(20, 29, 12, 2.5), {7, 1, tex_half}, false);  // shadow
    const shape ball = disc(20, 15, 13);
    p.fill(ball, {12, 2, tex_half});
    const shape middle = oval(20, 15, 5.5, 13);
    p.fill((ball & rect(20, 0, 40, 32)) - middle, {9, 1, 0});
    p.fill(ball & middle, {14, 3, 1});
    p.fill(oval(13, 9, 2.5, 1.8), paper, false);  // shine
}

void tree(const pen& p) {
    p.fill(poly({{17, 18}, {23, 18}, {24, 31}, {16, 31}}), brown);
    p.fill(disc(20, 8, 7) | disc(12, 13, 7) | disc(28, 13, 7) | disc(15, 19, 6) | disc(25, 19, 6),
           green);
    p.fill(disc(14, 12, 1.3) | disc(25, 10, 1.3) | disc(21, 17, 1.3), {12, 2, 0}, false);  // apples
}

void star(const pen& p) { p.fill(star_shape(20, 17.5, 15.5, 6.5, 5), {14, 2, tex_half}); }

void moon(const pen& p) {
    p.fill(disc(20, 16, 14) - disc(27, 12, 12), {14, 2, tex_half});
    p.fill(star_shape(32, 24, 4, 1.6, 4) | star_shape(33, 6, 3, 1.2, 4), {14, 1, 0}, false);
}

void egg(const pen& p) {
    p.fill(oval(20, 29, 10, 2.5), {7, 1, tex_half}, false);  // shadow
    const shape egg = [](double x, double y) {
        const double v = (y - 17) / 12.5, rx = 10 * (1 + 0.12 * v);  // narrower at the top
        const double u = (x - 20) / rx;
        return u * u + v * v <= 1;
    };
    p.fill(egg, {15, 3, 1});
    p.fill((inner(egg) & oval(23, 20, 9, 11)) - oval(18.5, 15.5, 8, 11), {7, 1, tex_sparse},
           false);  // shade
    p.fill(oval(16, 11, 1.5, 3), {15, 3, 1}, false);
}

void cup(const pen& p) {
    p.fill(oval(20, 28, 16, 3.5), {9, 2, tex_half});  // saucer
    p.fill(disc(30, 16, 6) - disc(30, 16, 3), {1, 1, tex_sparse});
    p.fill(poly({{6, 9}, {33, 9}, {30, 27}, {9, 27}}), {1, 1, tex_sparse});
    p.fill(oval(19.5, 9, 13.5, 2.5), {6, 0, 0});  // tea
    for (int i = 0; i < 3; ++i) {
        const double x = 13 + 6 * i;
        p.line(x, 6, x + 1.5, 3.5, grey, 1.1);
        p.line(x + 1.5, 3.5, x, 1, grey, 1.1);
    }
    p.fill(rect(11, 14, 14, 21), {9, 3, 1}, false);  // shine
}

void bed(const pen& p) {
    p.fill(rect(2, 5, 7, 31) | disc(4.5, 5, 2.5), brown);  // head
    p.fill(rect(33, 13, 38, 31), brown);                   // foot
    p.fill(rect(6, 19, 34, 26), paper);                    // mattress
    p.fill(oval(11.5, 16.5, 5.5, 3.5), paper);             // pillow
    const shape cover = rect(16, 15, 34, 27) | (oval(16, 21, 2.5, 6) - rect(34, 0, 40, 32));
    p.fill(cover, {1, 2, tex_half});
    p.fill(inner(cover) & rect(0, 18, 40, 19.2), {9, 1, 1}, false);  // the sheet's fold
}

void box_(const pen& p) {
    p.fill(poly({{4, 12}, {26, 12}, {26, 30}, {4, 30}}), {6, 2, tex_half});     // front
    p.fill(poly({{26, 12}, {36, 6}, {36, 24}, {26, 30}}), {8, 1, tex_sparse});  // side
    p.fill(poly({{4, 12}, {14, 6}, {36, 6}, {26, 12}}), {14, 3, tex_dense});    // top
    p.fill(poly({{4, 12}, {0, 4}, {10, 0}, {14, 6}}), {6, 2, tex_half});        // open flaps
    p.fill(poly({{36, 6}, {39, 14}, {30, 17}, {26, 12}}) - rect(0, 0, 40, 6), {6, 2, tex_half});
    p.line(15, 12, 15, 20, dark, 1);  // tape
}

void pig(const pen& p) {
    p.fill(rect(11, 25, 15, 31) | rect(26, 25, 30, 31), pink);
    p.fill(oval(21, 18, 14, 9.5), pink);
    p.fill(poly({{11, 11}, {13, 3}, {18, 10}}), pink);  // ear
    p.fill(oval(6, 18, 3, 4), pink);                    // snout
    p.fill(disc(5.5, 16.8, 0.7) | disc(5.5, 19.2, 0.7), dark, false);
    p.eye(12, 14, 1.5);
    p.fill(disc(37, 14, 2.5) - disc(37, 14, 1.3) - rect(35, 14, 37, 17), dark,
           false);  // curly tail
}

void hen(const pen& p) {
    p.line(20, 26, 20, 31, {12, 2, 0}, 1.5);
    p.line(25, 26, 25, 31, {12, 2, 0}, 1.5);
    for (auto [x, y] : {pt{33, 5}, pt{37, 8}, pt{38, 13}})
        p.fill(stroke(29, 17, x, y, 4), {15, 3, 1});  // tail
    p.fill(oval(22, 19, 12, 8.5) | oval(11, 11, 5.5, 6), {15, 3, 1});
    p.fill(oval(24, 18, 7, 4), {7, 1, tex_half});                            // wing
    p.fill(disc(9, 5, 2) | disc(12, 4.5, 2) | disc(15, 6, 1.8), {4, 2, 0});  // comb
    p.fill(poly({{5, 10}, {0, 12}, {5, 13.5}}), {14, 2, tex_half});          // beak
    p.fill(oval(6.5, 16, 1.5, 2.5), {4, 2, 0}, false);                       // wattle
    p.eye(9, 10, 1.3);
}

void bee(const pen& p) {
    p.fill(oval(15, 8, 6, 5), {11, 3, 1});
    p.fill(oval(25, 7, 6, 5), {11, 3, 1});
    p.fill(poly({{31, 19}, {39, 21}, {31, 23}}), dark);  // sting
    const shape body = oval(20, 20, 12, 8);
    p.fill(body, {14, 2, tex_dense});
    p.fill(body & (rect(14, 0, 17, 32) | rect(21, 0, 24, 32) | rect(28, 0, 31, 32)), dark, false);
    p.eye(11, 18, 1.8);
    p.line(9, 13, 5, 6, dark, 1);
    p.line(11, 12, 10, 4, dark, 1);
}

void key(const pen& p) {
    p.fill(disc(10, 15, 8.5) - disc(10, 15, 3.5), {14, 2, tex_half});
    p.fill(rect(18, 12.5, 38, 17.5) | rect(29, 17, 32, 24) | rect(34.5, 17, 38, 22),
           {14, 2, tex_half});
    p.fill(oval(8, 10.5, 2.5, 1.3), {15, 3, 1}, false);
}

void boat(const pen& p) {
    p.line(19, 2, 19, 22, dark, 1.6);  // mast
    p.fill(poly({{20.5, 3}, {20.5, 20}, {35, 20}}), {12, 2, tex_half});
    p.fill(poly({{17.5, 6}, {17.5, 20}, {6, 20}}), {15, 3, 1});
    p.fill(poly({{2, 21}, {38, 21}, {32, 28}, {7, 28}}), brown);
    p.water(28);
}

void kite(const pen& p) {
    p.line(20, 26, 17, 28, dark, 1);
    p.line(17, 28, 22, 30, dark, 1);
    p.line(22, 30, 15, 31.5, dark, 1);
    for (auto [x, y] : {pt{17, 28}, pt{22, 30}})
        p.fill(
            poly({{x - 2.5, y - 1.5}, {x + 2.5, y + 1.5}, {x + 2.5, y - 1.5}, {x - 2.5, y + 1.5}}),
            {9, 1, tex_sparse}, false);
    const shape k = poly({{20, 1}, {31, 11}, {20, 26}, {9, 11}});
    p.fill(k, {12, 2, tex_half});
    p.fill(inner(k) & (rect(20, 0, 40, 11) | rect(0, 11, 20, 32)), {14, 3, 1}, false);
    p.line(20, 1, 20, 26, dark, 1);
    p.line(9, 11, 31, 11, dark, 1);
}

void drum(const pen& p) {
    p.line(8, 1, 17, 8, brown, 1.8);
    p.line(32, 1, 23, 8, brown, 1.8);
    const shape body = rect(6, 10, 34, 26) | oval(20, 26, 14, 4);
    p.fill(body, {4, 2, tex_half});
    for (int i = 0; i < 4; ++i) {  // the zigzag cord
        const double x = 6 + 7 * i;
        p.fill(
            inner(body) & (stroke(x, 13, x + 3.5, 24, 1.4) | stroke(x + 3.5, 24, x + 7, 13, 1.4)),
            {14, 3, 1}, false);
    }
    p.fill(inner(body) - rect(0, 0, 40, 24.5), {14, 1, tex_sparse}, false);  // the rim
    p.fill(oval(20, 10, 14, 4), {15, 3, 1});                                 // the skin
}

void bell(const pen& p) {
    for (int s : {-1, 1}) {  // it rings
        p.line(20 + s * 12, 8, 20 + s * 15, 5, dark, 1);
        p.line(20 + s * 14, 13, 20 + s * 17.5, 13, dark, 1);
        p.line(20 + s * 14, 18, 20 + s * 17, 20, dark, 1);
    }
    p.fill(disc(20, 27, 2.8), dark);  // clapper
    p.fill(disc(20, 3, 2.2) - disc(20, 3, 1), dark, false);
    const shape bell = [](double x, double y) {
        if (y < 4.5 || y > 26) return false;
        const double t = (y - 4.5) / 21.5,
                     half = y < 9 ? std::sqrt(std::max(0.0, 20.25 - (9 - y) * (9 - y))) * 1.33
                                  : 6 + 2 * t + 6 * std::pow(t, 4);
        return std::fabs(x - 20) <= half;
    };
    p.fill(bell | rect(5, 23, 35, 26.5), {14, 2, tex_half});
    p.fill(bell & rect(12.5, 8, 15, 21), {15, 3, 1}, false);  // shine
}

void cake(const pen& p) {
    p.fill(oval(20, 29, 18, 2.8), {7, 1, tex_dense});  // plate
    const shape layers = rect(5, 11, 35, 28);
    p.fill(layers, {6, 2, tex_half});
    p.fill(inner(layers) & rect(0, 18, 40, 21), {15, 3, 1}, false);  // cream between the layers
    shape icing = rect(5, 10, 35, 14);
    for (int i = 0; i < 5; ++i) icing = icing | oval(8 + 6 * i, 14, 2, 2.6);
    p.fill(icing, {13, 1, tex_dense});
    for (int i = 0; i < 3; ++i) {
        const double x = 12 + 8 * i;
        p.fill(rect(x - 1.2, 4.5, x + 1.2, 10), {9, 1, tex_sparse});
        p.fill(oval(x, 2.5, 1.3, 2), {12, 2, 0}, false);  // flame
    }
}

void apple(const pen& p) {
    p.line(20, 8, 22, 1, brown, 1.8);
    p.fill(oval(27, 4, 5, 2.2), green);
    p.fill(disc(14.5, 18, 10) | disc(25.5, 18, 10) | oval(20, 23, 12, 8), {12, 2, tex_half});
    p.fill(oval(13, 13, 1.8, 3.2), {15, 3, 1}, false);
}

void house(const pen& p) {
    p.fill(rect(27, 2, 31, 10), red);  // chimney
    p.fill(rect(5, 13, 35, 31), {14, 1, tex_dense});
    p.fill(poly({{20, 1}, {38, 14}, {2, 14}}), red);
    p.fill(rect(16, 20, 24, 31), brown);
    p.fill(disc(22, 26, 0.8), {14, 3, 1}, false);
    for (int x : {8, 27}) {
        p.fill(rect(x, 17, x + 6, 23), sky);
        p.line(x + 3, 17, x + 3, 23, dark, 1);
        p.line(x, 20, x + 6, 20, dark, 1);
    }
}

void book(const pen& p) {
    p.fill(poly({{2, 8}, {20, 10}, {38, 8}, {38, 29}, {20, 31}, {2, 29}}),
           {1, 2, tex_sparse});  // cover
    p.fill(poly({{4, 5}, {20, 8}, {20, 29}, {4, 26}}), paper);
    p.fill(poly({{36, 5}, {20, 8}, {20, 29}, {36, 26}}), paper);
    for (int i = 0; i < 4; ++i) {
        const double y = 11 + 4 * i;
        p.line(7, y - 0.6, 17, y + 1.4, {8, 1, 0}, 1);
        p.line(23, y + 1.4, 33, y - 0.6, {8, 1, 0}, 1);
    }
}

void pen_(const pen& p) {
    // What it wrote: a joined-up line of loops, wet ink rather than a scribble.
    for (int i = 0; i < 24; ++i) {
        const auto at = [](double t) {
            return pt{1.5 + 0.45 * t - 1.6 * std::sin(t * M_PI / 4),
                      28 - 2.2 * (1 - std::cos(t * M_PI / 4))};
        };
        const pt a = at(i), b = at(i + 1);
        p.line(a.x, a.y, b.x, b.y, {1, 1, 0}, 1.1);
    }
    // Laid along the pen from the nib's tip (y = 0) to the cap's end.
    const double ox = 12.5, oy = 26.5, ax = 0.75, ay = -0.66;
    const auto put = [&](shape s) { return along(s, ox, oy, ax, ay); };
    const ink body{1, 2, 0}, metal{14, 3, 1};
    p.fill(put(poly({{0, -0.5}, {2.8, 4}, {2.8, 7.5}, {-2.8, 7.5}, {-2.8, 4}})), metal);  // nib
    p.fill(put(stroke(0, 0.8, 0, 4.2, 0.8) | disc(0, 4.6, 0.9)), dark, false);  // its slit
    p.fill(put(rect(-2.4, 7, 2.4, 10.5)), dark);                                // the grip
    p.fill(put(stroke(0, 12.5, 0, 30, 6.2)), body);                             // barrel
    p.fill(put(stroke(0, 21.5, 0, 31, 6.8)), body);                             // cap
    p.fill(put(rect(-3.4, 18.5, 3.4, 20.8)), metal, false);                     // a ring
    // The clip stands off the cap with a gap, a ball at its end.
    p.fill(put(rect(-6.6, 23, -4.4, 31) | rect(-6.6, 29.3, -2, 31.5) | disc(-5.5, 23.3, 1.5)),
           {14, 3, 1});
}

void mat(const pen& p) {
    if (p.on_hgc()) {
        // Hercules: the mat is the picture, lying wide and flat on the floor
        // under a plain wall: a dark border, a lit band, a half-tone woven
        // middle with a lit diamond, a short fringe at its near edge (the
        // door that stood above it read as a chair).
        p.fill(rect(-1, -1, 41, 9), {7, 1, tex_dense}, false);  // the wall
        p.fill(rect(-1, 9, 41, 10.5), dark, false);               // its skirting
        const shape m = poly({{7, 14}, {33, 14}, {38, 27}, {2, 27}});
        p.fill(m, dark);
        p.fill(poly({{9, 15.6}, {31, 15.6}, {35.2, 25.4}, {4.8, 25.4}}), paper, false);
        const shape middle = poly({{11, 17.2}, {29, 17.2}, {32.4, 23.8}, {7.6, 23.8}});
        p.fill(middle, {0, 0, tex_half}, false);
        p.fill(poly({{20, 17.8}, {25.5, 20.5}, {20, 23.2}, {14.5, 20.5}}), paper, false);
        for (int i = 0; i < 23; ++i) p.line(3.5 + 1.5 * i, 27, 3.2 + 1.55 * i, 29, dark, 0.6);
        return;
    }
    // A doormat on the floor in front of a door in its wall, and the step.
    p.fill(rect(-1, -1, 41, 13), {7, 1, tex_half}, false);  // the wall
    const shape mortar = [](double x, double y) {
        const double r = std::fmod(y + 0.3, 3.3);
        const int course = int((y + 0.3) / 3.3);
        return r < 0.8 || std::fmod(x + 3 * (course % 2), 6) < 0.8;
    };
    p.fill(rect(-1, -1, 41, 12.5) & mortar, {8, 0, 1}, false);
    p.fill(rect(12, -1, 28, 13), {6, 3, 1});  // the door's foot
    p.fill(rect(14.5, -1, 19, 9) | rect(21, -1, 25.5, 9), {6, 3, 1});
    p.fill(disc(25.5, 4, 1.2), {14, 2, 0}, false);
    p.fill(rect(6, 12.5, 34, 16), {8, 3, tex_dense});  // the step
    // The mat: short bristles of two shades packed close, and a plain border.
    const shape m = poly({{5, 18}, {35, 18}, {39, 31}, {1, 31}});
    p.fill(m, {8, 0, 0});
    const shape middle = poly({{7.5, 19.8}, {32.5, 19.8}, {35.5, 29}, {4.5, 29}});
    p.fill(middle, {6, 2, tex_half}, false);
    const shape bristles = [](double x, double y) {
        const unsigned h =
            unsigned(std::floor(x * 1.5)) * 73856093u ^ unsigned(std::floor(y * 1.5)) * 19349663u;
        return (h >> 5) % 4 == 0;
    };
    p.fill(middle & bristles, {8, 0, tex_half}, false);
}

void jam(const pen& p) {
    // An open jar of red jam with a spoon in it and a strawberry on its label.
    const ink jam_ink{4, 2, tex_sparse};
    const shape jar =
        poly({{8, 9}, {32, 9}, {33, 12}, {33, 29}, {31, 31}, {9, 31}, {7, 29}, {7, 12}});
    p.fill(jar, jam_ink);
    p.fill(inner(jar) & rect(0, 0, 40, 13), {7, 3, 1}, false);  // clear glass above the jam
    for (const pt c : {pt{10.5, 29}, pt{30, 28.5}, pt{31, 14}, pt{9.5, 15.5}})  // bits of fruit
        p.fill(disc(c.x, c.y, 1), {12, 3, 1}, false);
    if (p.on_cga()) {
        // CGA: the open top shows the jam inside a white rim; a spoon with
        // its bowl heaped with jam leans out; cherries on the label (a
        // strawberry there read as a heart, the jar as a paint pot)
        p.fill(oval(20, 9, 12, 2.8), paper);
        p.fill(oval(20, 9.2, 9.5, 1.6), jam_ink, false);
        p.fill(stroke(20, 12, 30.5, 4.5, 1.6), dark, false);  // the handle
        p.fill(along(oval(0, 0, 2.6, 4), 32.5, 3.2, 0.82, -0.57) | disc(33, 3, 2.8), paper);  // the bowl
        p.fill(disc(33, 3.2, 1.6), jam_ink, false);
        p.fill(rect(11, 17, 29, 27.5), {15, 3, 1});
        p.line(20, 23.5, 17.2, 19.5, dark, 1);  // the stalks, joined
        p.line(23.2, 23.5, 18.2, 19.5, dark, 1);
        p.fill(oval(19.5, 19, 2.4, 1.1), {2, 1, tex_half});  // the leaf
        p.fill(disc(16.5, 24.5, 2.6), red);
        p.fill(disc(23.2, 24.5, 2.6), red);
        p.fill(disc(15.8, 23.6, 0.7), paper, false);
        p.fill(disc(22.5, 23.6, 0.7), paper, false);
        p.line(8.8, 13, 8.8, 27, {12, 3, 1}, 1);  // shine
        return;
    }
    p.fill(oval(20, 9, 12, 2.8), {7, 1, tex_dense});    // the rim, seen from above
    p.fill(stroke(22, 13.5, 35, 0.5, 2.2), {8, 0, 0});  // the spoon, down in the jam
    const shape label = rect(11, 17, 29, 27.5);
    p.fill(label, {15, 3, 1});
    // The strawberry: broad at the top, pointed below, seeds and a leafy top.
    const shape berry =
        disc(18, 21.5, 2.6) | disc(22, 21.5, 2.6) | poly({{15.6, 22.3}, {24.4, 22.3}, {20, 27}});
    p.fill(berry, {12, 2, 0});
    for (const pt c : {pt{18, 21.7}, pt{22, 21.7}, pt{20, 23.7}, pt{18.8, 25}, pt{21.3, 25}})
        p.fill(disc(c.x, c.y, 0.5), {14, 3, 1}, false);
    p.fill(poly({{16.5, 19.2}, {20, 17.6}, {23.5, 19.2}, {20, 20.5}}), {2, 1, tex_half}, false);
    p.line(8.8, 13, 8.8, 27, {12, 3, 1}, 1);  // shine
}

void net(const pen& p) {
    p.line(15, 11, 1, 31, {6, 0, 0}, 2.6);  // handle
    const shape bag = [](double x, double y) {
        if (y < 11 || y > 30) return false;
        const double t = (y - 11) / 19, half = 12 * (1 - 0.75 * t * t) - 1.5 * t;
        return std::fabs(x - 27 + 3 * t) <= half;
    };
    p.fill(bag, {15, 3, 1});
    p.fill(inner(bag) & lattice(5), {8, 1, 0}, false);
    const shape hoop = oval(27, 11, 12, 3.5) - oval(27, 11, 10.5, 2.2);
    p.fill(hoop, {6, 2, 0});
}

void hand(const pen& p) {
    const ink skin{14, 2, tex_dense};
    const double tops[4] = {6, 3, 4, 7};
    for (int i = 0; i < 4; ++i)
        p.fill(stroke(13.5 + 4.6 * i, 20, 13.5 + 4.6 * i, tops[i], 4.6), skin);
    p.fill(stroke(28, 24, 36, 14, 4.6), skin);  // thumb
    p.fill(oval(21, 23, 9.5, 8) | rect(11.2, 15, 30.5, 23), skin);
    p.fill(inner(oval(21, 23, 9.5, 8) | rect(11.2, 15, 30.5, 23)) & rect(11, 13, 31, 18), skin,
           false);
}

void flag(const pen& p) {
    p.fill(rect(4, 3, 7, 31), brown);
    p.fill(disc(5.5, 2.5, 2), {14, 2, 0});
    const auto wave = [](double x) { return 1.8 * std::sin((x - 8) / 5.0); };
    const shape cloth = [wave](double x, double y) {
        return x >= 7 && x <= 37 && y >= 4 + wave(x) && y <= 21 + wave(x);
    };
    p.fill(cloth, {4, 2, tex_half});
    p.fill(
        inner(cloth) & [wave](double x, double y) { return std::fabs(y - 12.5 - wave(x)) < 2.8; },
        {15, 3, 1}, false);
}

void bird(const pen& p) {
    p.line(0, 28, 39, 26, brown, 2.5);  // branch
    p.fill(oval(33, 28.5, 3, 1.5), green, false);
    p.line(17, 23, 16, 27, {12, 0, 0}, 1.2);
    p.line(21, 23, 21, 27, {12, 0, 0}, 1.2);
    p.fill(poly({{4, 14}, {-1, 12}, {0, 20}, {8, 19}}), light_blue);  // tail
    p.fill(oval(18, 17, 11, 7) | disc(28, 10, 6), light_blue);
    p.fill(poly({{33, 8}, {39, 10.5}, {33, 12.5}}), {14, 2, tex_dense});
    p.fill(oval(16, 16, 7, 4) - oval(16, 13, 7, 4), {1, 2, tex_sparse}, false);  // wing
    p.line(9, 16, 23, 17, dark, 1);
    p.eye(29, 9, 1.4);
}

void duck(const pen& p) {
    p.fill(oval(18, 21, 14, 7) | disc(29, 10, 6) | poly({{2, 14}, {10, 18}, {4, 22}}),
           {14, 1, tex_dense});
    p.fill(poly({{34, 9}, {40, 12}, {34, 14}}), {12, 2, tex_half});
    p.fill(oval(16, 20, 7, 4) - oval(13, 17, 8, 4), dark, false);  // wing
    p.eye(30, 9, 1.4);
    p.water(27);
}

void log_(const pen& p) {
    const shape body = rect(4, 11, 31, 27) | oval(4, 19, 3, 8);
    p.fill(body, {6, 2, tex_half});
    for (int i = 0; i < 6; ++i) {  // bark
        const double x = 7 + 4 * i, y = 13 + (i % 3) * 4;
        p.line(x, y, x + 3, y + 0.5, dark, 1);
    }
    p.line(8, 25, 14, 25, dark, 1);
    p.line(20, 24, 27, 24.5, dark, 1);
    p.fill(stroke(14, 11, 11, 5, 2.4), {6, 2, tex_half});  // a broken twig
    p.fill(oval(31, 19, 6, 8.5), {14, 3, 1});              // the cut end
    p.fill((oval(31, 19, 4.2, 6.2) - oval(31, 19, 3.2, 5)) |
               (oval(31, 19, 2.2, 3.2) - oval(31, 19, 1.3, 2)),
           {6, 2, 0}, false);
}

void van(const pen& p) {
    p.fill(poly({{2, 6}, {25, 6}, {31, 12}, {38, 15}, {38, 25}, {2, 25}}), {10, 1, tex_dense});
    p.fill(poly({{26, 8.5}, {30, 13}, {24, 13}, {24, 8.5}}), sky);  // windscreen
    p.fill(rect(4, 8.5, 21, 13), sky);                              // one long window
    p.line(22, 6, 22, 25, dark, 1);                                 // the sliding door
    p.fill(rect(36, 17, 38, 19), {14, 3, 1}, false);
    p.wheel(9, 25);
    p.wheel(31, 25);
}

void sock(const pen& p) {
    const shape sock = stroke(15, 6, 15, 20, 12) | rect(9, 1, 21, 12) | stroke(16, 22, 31, 24, 11);
    p.fill(sock, {4, 2, tex_half});
    p.fill(inner(sock) & (rect(0, 1, 40, 6) | rect(0, 9, 40, 11) | rect(0, 14, 40, 16)), {15, 3, 1},
           false);
    p.fill(inner(sock) & (disc(12, 25, 5) | disc(33, 24, 5)), {14, 1, tex_dense},
           false);  // heel and toe
    for (int i = 0; i < 4; ++i)
        p.line(10.5 + 3 * i, 2, 10.5 + 3 * i, 5, dark, 0.8);  // ribs of the cuff
}

void ring_(const pen& p) {
    for (auto [x1, y1, x2, y2] :
         {std::array<double, 4>{8, 4, 11, 7}, {32, 4, 29, 7}, {20, 0, 20, 2}})
        p.line(x1, y1, x2, y2, dark, 1);
    p.fill(oval(20, 21, 13, 9.5) - oval(20, 21, 9, 6), {14, 2, tex_half});
    p.fill(poly({{15, 7}, {25, 7}, {28, 10}, {20, 16}, {12, 10}}),
           {11, 1, tex_dense});  // the stone
    p.line(12, 10, 28, 10, dark, 1);
    p.line(17, 7, 20, 16, dark, 0.9);
    p.line(23, 7, 20, 16, dark, 0.9);
}

void lamp(const pen& p) {
    p.fill(rect(18.5, 16, 21.5, 27), dark_grey);
    p.fill(oval(20, 28.5, 10, 2.5), dark_grey);
    p.fill(poly({{12, 2}, {28, 2}, {35, 17}, {5, 17}}), {14, 2, tex_dense});
    p.line(30, 17, 30, 22, dark, 1);
    p.fill(disc(30, 23, 1.2), dark, false);
    p.fill(poly({{15, 4}, {17, 4}, {13, 15}, {10, 15}}), {15, 3, 1}, false);  // shine
}

void frog(const pen& p) {
    p.fill(oval(20, 21, 16, 9), {2, 1, tex_half});
    p.fill(disc(12, 11, 5) | disc(28, 11, 5), {2, 1, tex_half});
    p.eye(12, 11, 3);
    p.eye(28, 11, 3);
    p.fill(oval(20, 21, 9, 4) - oval(20, 19, 10, 4), dark, false);  // the grin
    p.fill(oval(7, 29, 5, 2.2) | oval(33, 29, 5, 2.2), {2, 1, tex_half});
}

void ship(const pen& p) {
    p.fill(rect(10, 4, 14, 10) | rect(20, 4, 24, 10), {12, 2, tex_half});
    p.fill(rect(10, 4, 14, 6) | rect(20, 4, 24, 6), dark, false);
    p.fill(disc(9, 2, 2) | disc(5, 1, 1.5), grey, false);  // smoke
    p.fill(rect(7, 10, 31, 17), paper);
    for (int i = 0; i < 4; ++i) p.fill(disc(11 + 5.5 * i, 13.5, 1.3), sky, false);
    const shape hull = poly({{0, 17}, {40, 17}, {35, 27}, {4, 27}});
    p.fill(hull, {1, 1, tex_sparse});
    p.fill(inner(hull) - rect(0, 0, 40, 21), {4, 2, tex_half}, false);
    p.water(27);
}

void door(const pen& p) {
    p.fill(rect(8, 0, 32, 32), {8, 0, 0});  // frame
    p.fill(rect(10, 2, 30, 32), {6, 2, tex_half});
    for (double y : {5.0, 18.0}) {
        p.fill(rect(13, y, 18.5, y + 10), {6, 1, tex_dense});
        p.fill(rect(21.5, y, 27, y + 10), {6, 1, tex_dense});
    }
    p.fill(disc(27, 16.5, 1.8), {14, 3, 1});
}

void milk(const pen& p) {
    if (p.on_hgc()) {
        // Hercules: a tall glass full of white milk, the bottle above pouring
        // more in, on the hatched ground that makes the white read as milk.
        p.fill(oval(20, 16.5, 19.5, 15.5), {11, 1, tex_half}, false);
        // the bottle, tipped: its mouth at (21, 12), its foot up to the left
        const double ax = -0.95, ay = -0.31;
        const shape bottle_up =
            rect(-1.8, 0, 1.8, 4.5) | oval(0, 7, 4.2, 3) | rect(-4.2, 7, 4.2, 15);
        p.fill(along(bottle_up, 21, 12, ax, ay), paper);
        const shape stream = stroke(21.6, 12.4, 23.4, 15.5, 2.2) | stroke(23.4, 15.5, 23.8, 19, 2.2);
        const shape glass = poly({{16, 15}, {32, 15}, {30.5, 31}, {17.5, 31}});
        p.fill(glass, {7, 1, tex_sparse});
        p.fill(inner(glass) & rect(0, 17.2, 40, 32), paper, false);  // the milk, near the brim
        p.fill(stream, paper);
        p.fill(stream & rect(0, 17.2, 40, 32), paper, false);  // it joins the milk unbroken
        p.fill(rect(19, 21, 20.2, 28.5), {7, 1, tex_half}, false);  // shine on the glass
        return;
    }
    // A milk bottle and a glass of milk brimming over,
    // set on a coloured ground so the white reads as milk, not empty glass.
    const ink milk_ink{15, 3, 1}, ground{11, 1, tex_half};
    p.fill(oval(20, 16.5, 19.5, 15.5), ground, false);
    // The bottle: a wide body, round shoulders, a short neck, a foil cap.
    const shape bottle =
        rect(4, 13, 18, 29) | oval(11, 13, 7, 4.5) | rect(8, 4, 14, 12) | oval(11, 29, 7, 1.8);
    p.fill(bottle, milk_ink);
    p.fill(rect(7.5, 2.5, 14.5, 6), {4, 2, 0});             // the cap
    p.fill(rect(6, 15, 7.2, 26), {7, 1, tex_half}, false);  // shine
    const shape glass = poly({{22, 15}, {35, 15}, {34, 30}, {23, 30}});
    p.fill(oval(32, 30, 7, 1.8) | oval(37, 29.5, 2.5, 1.2), milk_ink);  // the spill
    p.fill(glass, milk_ink);
    p.fill(rect(24.5, 18, 25.7, 27), {7, 1, tex_half}, false);
    // Full to overflowing: the milk heaps over the brim, runs down the
    // outside and pools at its foot.
    const shape top = oval(28.5, 15, 7.2, 2.6) | stroke(22.2, 15.5, 22, 21, 1.8) |
                      disc(22, 21.5, 1.3) | stroke(34.8, 15.5, 34.6, 19, 1.8) |
                      disc(34.6, 19.5, 1.2);
    p.fill(top, milk_ink);
    p.fill(oval(11, 30.5, 9, 1.5) - bottle, {7, 1, 0}, false);  // its shadow
}

void rain(const pen& p) {
    for (int i = 0; i < 5; ++i) {
        const double x = 5 + 7.5 * i, y = 23 + (i % 2) * 3.5;
        p.fill(disc(x, y + 1.5, 3) | poly({{x - 2.9, y + 0.8}, {x, y - 5}, {x + 2.9, y + 0.8}}),
               {9, 1, tex_half});
    }
    p.fill(disc(13, 10, 6) | disc(21, 8, 7) | disc(29, 10, 6) | disc(6, 13, 4) | disc(34, 13, 4) |
               rect(6, 11, 34, 17),
           {8, 1, tex_half});
}

void bone(const pen& p) {
    const shape bone = rect(8, 12, 32, 20) | disc(7, 11.5, 4.5) | disc(7, 20.5, 4.5) |
                       disc(33, 11.5, 4.5) | disc(33, 20.5, 4.5);
    p.fill(bone, {15, 3, 1});
    p.fill(inner(bone) & rect(0, 18, 40, 32), {7, 1, tex_half}, false);
}

void tent(const pen& p) {
    p.line(0, 30, 40, 30, {2, 1, 0}, 1.2);  // the ground
    for (int s : {-1, 1}) {
        p.line(20 + s * 5, 8, 20 + s * 19, 29, dark, 0.9);  // ropes
        p.line(20 + s * 19, 27.5, 20 + s * 19, 31, dark, 1.2);
    }
    p.line(20, 1, 20, 5, dark, 1.2);
    p.fill(poly({{20, 1}, {25, 3}, {20, 5}}), {12, 2, 0}, false);  // the pennant
    p.fill(poly({{20, 4}, {35, 29}, {5, 29}}), {12, 1, tex_half});
    p.fill(poly({{20, 11}, {26, 29}, {14, 29}}), dark);                // the opening
    p.fill(poly({{20, 11}, {26, 29}, {23, 29}}), {14, 2, tex_dense});  // its flap
}

void ant(const pen& p) {
    for (int i = 0; i < 3; ++i) {
        const double x = 17 + 3 * i, knee = 12 + 7 * i;
        p.line(x, 19, knee, 24, dark, 1.1);
        p.line(knee, 24, knee - 3 + 3 * i, 30, dark, 1.1);
    }
    p.fill(oval(8, 16, 4.5, 4) | oval(18, 18, 5, 3) | oval(31, 17, 8, 6) | rect(11, 16.5, 24, 18.5),
           dark);
    p.line(6, 12.5, 2, 3, dark, 1);
    p.line(9, 12.5, 11, 3, dark, 1);
    p.fill(disc(6, 15.5, 1.3), {15, 3, 1}, false);  // eye
    p.fill(oval(30, 14.5, 3.5, 1.3), {8, 1, tex_half}, false);
}

struct word_picture {
    const char* word;
    void (*draw)(const pen&);
};

// The words file's first 48 words and their pictures, slot by slot.
const word_picture pictures[phrase::picture_count] = {
    {"CAT", cat},     {"SUN", sun},   {"FISH", fish}, {"DOG", dog},    {"HAT", hat},
    {"BUS", bus},     {"CAR", car},   {"BALL", ball}, {"TREE", tree},  {"STAR", star},
    {"MOON", moon},   {"EGG", egg},   {"CUP", cup},   {"BED", bed},    {"BOX", box_},
    {"PIG", pig},     {"HEN", hen},   {"BEE", bee},   {"KEY", key},    {"BOAT", boat},
    {"KITE", kite},   {"DRUM", drum}, {"BELL", bell}, {"CAKE", cake},  {"APPLE", apple},
    {"HOUSE", house}, {"BOOK", book}, {"PEN", pen_},  {"MAT", mat},    {"JAM", jam},
    {"NET", net},     {"HAND", hand}, {"FLAG", flag}, {"BIRD", bird},  {"DUCK", duck},
    {"LOG", log_},    {"VAN", van},   {"SOCK", sock}, {"RING", ring_}, {"LAMP", lamp},
    {"FROG", frog},   {"SHIP", ship}, {"DOOR", door}, {"MILK", milk},  {"RAIN", rain},
    {"BONE", bone},   {"TENT", tent}, {"ANT", ant}};

}  // namespace

picture phrase_sheet(adapter a) {
    const char* name = a == cga   ? phrase::cga_sheet
                       : a == ega ? phrase::ega_sheet
                                  : phrase::hgc_sheet;
    picture pic = empty_picture(std::string("phrase/") + name, a, rgbi_colours(phrase_rgbi));
    const view v = a == hgc ? view{map_trace_hgc} : view{map_logical};
    box(pic.image, v, 0, 0, 319, 199, paper.on(a));
    for (int n = 0; n < phrase::picture_count; ++n) {
        const int x = phrase::picture_width * (n % 8), y = phrase::picture_height * (n / 8);
        const int x0 = v.dx(x), y0 = v.dy(y);
        const int w = v.dx(x + phrase::picture_width) - x0,
                  h = v.dy(y + phrase::picture_height) - y0;
        pictures[n].draw({pic.image, a, x0, y0, w, h});
        pic.outlines.push_back({x0, y0, x0 + w - 1, y0 + h - 1});
    }
    return pic;
}

std::string phrase_words_text() {
    static const char* const sentences[] = {
        "THE CAT IS ON THE MAT.", "THE SUN IS HOT.",         "A FISH CAN SWIM.",
        "THE DOG HAS A BALL.",    "I SEE A BIG TREE.",       "THE HEN HAS AN EGG.",
        "A BEE IS ON THE CAKE.",  "THE BOAT IS ON THE SEA.", "MY HAT IS RED.",
        "THE BUS IS BIG.",        "I CAN SEE THE MOON.",     "THE DUCK CAN SWIM.",
        "THE FROG IS GREEN.",     "I LIKE MY BOOK."};
    std::string s =
        "; PHRASE's words: a word (2 to 10 letters) and its picture, a number or a file:\r\n"
        "; CAT 0 takes PHRASE's own picture 0 (of 0 to 47), ZEBRA ZEBRA.IFF the picture\r\n"
        "; INKPOT saved as ZEBRA. A line starting with > is a sentence for level 4.\r\n";
    for (int i = 0; i < phrase::picture_count; ++i)
        s += std::string(pictures[i].word) + " " + std::to_string(i) + "\r\n";
    for (const char* t : sentences) s += std::string("> ") + t + "\r\n";
    return s;
}

}  // namespace art
