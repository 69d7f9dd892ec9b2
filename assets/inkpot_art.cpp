// SPDX-License-Identifier: GPL-3.0-or-later
// The painting program's pictures: its screen (the tool column with a picture
// on every button, the palette row and the swatch box around white paper) and
// its sheet of stamps and box icons, drawn in paint numbers.
#include <cmath>
#include <vector>

#include "assets/art.h"

namespace art {

namespace {

// Builds the painting program's screen and its stamp sheet in memory for one display adapter and
// returns each as a picture. Shapes are laid back to front, usually a dark shape with a smaller
// coloured one over it, so the order of calls in a drawing decides what stays visible. The screen
// uses the adapter's device inks, fetched once and passed down, and a view that turns 320x200
// logical positions into device pixels. The stamps are drawn in paint numbers instead, at one size
// for the three adapters, with a marker value for transparency that is renumbered once the last
// stamp is down.
const view lv{map_logical};
const view hv{map_trace_hgc};

// Device inks of the screen's parts.
struct screen_inks {
    uint8_t back, outline, light, face, dark;  // column and buttons
    uint8_t ink, red, blue, yellow, green, pink;  // the pictures on the faces
    uint8_t paper;
    // Strokes that carry the picture's meaning (the pour, the cross, the
    // rubber end): solid on Hercules, where a hatch reads faint.
    uint8_t pour, mark, rubber;
    // The pot, the eraser's sleeve, the sheet, the folder, the door and the
    // arrow out: each apart from the face and from what lies on it.
    uint8_t pot, sleeve, sheet, folder_back, folder_front, door, arrow;
    uint8_t handle, band;  // the brushes' handle and metal band
};

screen_inks inks_for(adapter a) {
    switch (a) {
        case cga: return {1, 0, 3, 3, 1, 0, 2, 1, 2, 1, 2, 3, 2, 2, 2, 1, 1, 3, 2, 3, 1, 2, 1, 3};
        case ega: return {3, 0, 15, 7, 8, 0, 4, 1, 14, 2, 13, 15, 1, 4, 13, 15, 1, 15, 6, 14, 2, 4, 6, 15};
        default: return {tex_half, 0, 1, 1, 0, 0, tex_half, tex_dense, tex_sparse, tex_half,
                         tex_sparse, 1, 0, 0, 0, tex_half, tex_half, 1, tex_half, 1, tex_half, 1,
                         tex_half, 1};
    }
}

// The icon of button n, drawn in the face whose top left is (x, y), 20x23.
void tool_icon(canvas& c, const view& v, const screen_inks& k, int n, int x, int y) {
    const int cx = x + 10, cy = y + 11;
    // A shape given around its own centre, turned by `a` (clockwise) and put at (ox, oy).
    auto poly = [&](const std::vector<point>& pts, double ox, double oy, double a, uint8_t ink) {
        std::vector<point> at;
        for (const point& q : pts)
            at.push_back({ox + q.x * std::cos(a) - q.y * std::sin(a), oy + q.x * std::sin(a) + q.y * std::cos(a)});
        polygon(c, v, at, ink);
    };
    // A shape on points relative to the button's top left.
    auto rel = [&](std::vector<point> pts, uint8_t ink) {
        for (point& q : pts) q = {q.x + x, q.y + y};
        polygon(c, v, pts, ink);
    };
    auto oval = [](double ex, double ey, double rx, double ry) {
        std::vector<point> pts;
        for (int i = 0; i < 24; ++i)
            pts.push_back({ex + rx * std::cos(i * M_PI / 12), ey + ry * std::sin(i * M_PI / 12)});
        return pts;
    };
    // A straight stroke `w` wide between two points.
    auto stroke = [&](double x1, double y1, double x2, double y2, double w, uint8_t ink) {
        const double len = std::hypot(x2 - x1, y2 - y1), nx = (y1 - y2) / len * w / 2,
                     ny = (x2 - x1) / len * w / 2;
        polygon(c, v, {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}}, ink);
    };
    // a brush up on the right and its dab, as big as it paints, down on the left
    auto brush = [&](double dot) {
        // a brush on a slant: the handle, the metal band, the bristles wet
        // with paint to a point, all with a dark edge
        const double ux = 0.66, uy = -0.75, nx = 0.75, ny = 0.66, bx = 9.5, by = 10.5;
        auto band = [&](double t1, double w1, double t2, double w2, uint8_t ink) {
            rel({{bx + ux * t1 + nx * w1, by + uy * t1 + ny * w1},
                 {bx + ux * t2 + nx * w2, by + uy * t2 + ny * w2},
                 {bx + ux * t2 - nx * w2, by + uy * t2 - ny * w2},
                 {bx + ux * t1 - nx * w1, by + uy * t1 - ny * w1}},
                ink);
        };
        band(-1, 0.6, 13.5, 2.4, k.ink);
        band(6.5, 1.3, 12.5, 1.3, k.handle);
        band(4.5, 1.6, 6.2, 1.6, k.band);
        band(0.3, 0.2, 4.2, 1.6, k.mark);
        ellipse(c, v, x + 6.5, y + 16.5, dot + 1, dot + 1, k.ink);
        ellipse(c, v, x + 6.5, y + 16.5, dot, dot, k.red);
    };
    switch (n) {
        case 0: brush(1.2); break;
        case 1: brush(2.6); break;
        case 2: brush(4.1); break;
        case 3:  // spray can: a can with a round shoulder, its nozzle, and a cone of dots from it
            box(c, v, x + 3, y + 10, x + 10, y + 20, k.ink);
            ellipse(c, v, x + 7, y + 10.5, 4, 2.5, k.ink);
            box(c, v, x + 4, y + 11, x + 9, y + 19, k.blue);
            box(c, v, x + 4, y + 14, x + 9, y + 15, k.sheet);
            box(c, v, x + 5, y + 5, x + 8, y + 8, k.ink);
            box(c, v, x + 6, y + 6, x + 7, y + 7, k.face);
            box(c, v, x + 9, y + 6, x + 10, y + 6, k.ink);
            for (const auto& d : {std::pair{12, 6}, std::pair{14, 4}, std::pair{14, 7}, std::pair{16, 2},
                                  std::pair{16, 5}, std::pair{16, 9}, std::pair{13, 9}, std::pair{17, 7}})
                box(c, v, x + d.first, y + d.second, x + d.first, y + d.second, k.mark);
            break;
        case 4:  // line
            for (int t = 0; t < 2; ++t) line(c, v, x + 3, y + 18 - t, x + 16, y + 4 - t, k.ink);
            break;
        case 5:
            frame(c, v, x + 3, y + 5, x + 16, y + 17, k.ink);
            frame(c, v, x + 4, y + 6, x + 15, y + 16, k.ink);
            break;
        case 6:
            box(c, v, x + 3, y + 5, x + 16, y + 17, k.ink);
            box(c, v, x + 5, y + 7, x + 14, y + 15, k.blue);
            break;
        case 7: ring(c, v, cx, cy + 0.5, 7, 5.6, k.ink); break;
        case 8:
            ellipse(c, v, cx, cy + 0.5, 7, 7, k.ink);
            ellipse(c, v, cx, cy + 0.5, 5.5, 5.5, k.red);
            break;
        case 9: {  // fill: a paint pot with its handle, tipping, paint running over its lip onto a pool
            // The pot upright: 11 across the mouth, 7 across the base, 9
            // high; it leans 35 degrees to the right.
            const double a = 35 * M_PI / 180, ox = x + 8.5, oy = y + 12;
            std::vector<point> handle;
            for (int i = 0; i <= 12; ++i)
                handle.push_back({6.5 * std::cos(M_PI + i * M_PI / 12), -4.5 + 6.5 * std::sin(M_PI + i * M_PI / 12)});
            for (int i = 12; i >= 0; --i)
                handle.push_back({5.2 * std::cos(M_PI + i * M_PI / 12), -4.5 + 5.2 * std::sin(M_PI + i * M_PI / 12)});
            poly(handle, ox, oy, a, k.ink);
            poly({{-6.5, -4.5}, {6.5, -4.5}, {4.5, 5}, {-4.5, 5}}, ox, oy, a, k.ink);
            poly({{-5.5, -4}, {5.5, -4}, {3.6, 4}, {-3.6, 4}}, ox, oy, a, k.pot);
            poly(oval(0, -4.5, 6.5, 2.2), ox, oy, a, k.ink);
            poly(oval(0, -4.5, 5.3, 1.2), ox, oy, a, k.pour);
            // the paint over the lip, down the side to the pool
            rel({{13.5, 9.5}, {16.5, 11}, {17, 18.5}, {15, 18.5}, {14.5, 13.5}}, k.pour);
            ellipse(c, v, x + 14, y + 19.3, 4.2, 1.6, k.pour);
            break;
        }
        case 10: {  // stamp: a star
            double px[10], py[10];
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 ? 3.2 : 8.0, t = -M_PI / 2 + i * M_PI / 5;
                px[i] = cx + 0.5 + r * std::cos(t);
                py[i] = cy + 0.5 + r * std::sin(t);
            }
            for (int i = 0; i < 10; i += 2) {
                const int j = (i + 2) % 10;
                triangle(c, v, int(cx), int(cy), int(px[i]), int(py[i]), int(px[(i + 1) % 10]),
                         int(py[(i + 1) % 10]), k.yellow);
                triangle(c, v, int(cx), int(cy), int(px[(i + 1) % 10]), int(py[(i + 1) % 10]),
                         int(px[j]), int(py[j]), k.yellow);
            }
            for (int i = 0; i < 10; ++i)
                line(c, v, int(px[i]), int(py[i]), int(px[(i + 1) % 10]), int(py[(i + 1) % 10]),
                     k.ink);
            break;
        }
        case 11: {  // eraser: a long block on a slant, the rubber end down on a line it rubs out
            const double a = -35 * M_PI / 180, ox = x + 10.5, oy = y + 11;
            poly({{-8.5, -4}, {8.5, -4}, {8.5, 4}, {-8.5, 4}}, ox, oy, a, k.ink);
            poly({{-1.8, -3}, {7.5, -3}, {7.5, 3}, {-1.8, 3}}, ox, oy, a, k.sleeve);
            poly({{-7.5, -3}, {-3, -3}, {-3, 3}, {-7.5, 3}}, ox, oy, a, k.rubber);
            // what is left of the line, beyond the end that rubbed it
            box(c, v, x + 11, y + 19, x + 17, y + 20, k.ink);
            break;
        }
        case 12:  // undo: a curved arrow back
            ring(c, v, cx + 1, cy + 2, 6, 4, k.ink);
            box(c, v, x + 3, y + 13, x + 11, y + 19, k.face);
            triangle(c, v, x + 2, y + 12, x + 9, y + 12, x + 5, y + 17, k.ink);
            break;
        case 13:  // clear: a sheet, its corner turned down, crossed out
            rel({{3, 2}, {12, 2}, {17, 7}, {17, 21}, {3, 21}},
                    k.ink);
            rel({{4, 3}, {11.5, 3}, {16, 7.5}, {16, 20}, {4, 20}},
                    k.sheet);
            rel({{11, 2}, {11, 8}, {17, 8}}, k.ink);
            stroke(x + 5.5, y + 9, x + 14.5, y + 18.5, 3.2, k.mark);
            stroke(x + 14.5, y + 9, x + 5.5, y + 18.5, 3.2, k.mark);
            break;
        case 14:  // files: a folder
            box(c, v, x + 2, y + 5, x + 8, y + 8, k.ink);
            box(c, v, x + 3, y + 6, x + 7, y + 8, k.folder_back);
            box(c, v, x + 2, y + 8, x + 17, y + 19, k.ink);
            box(c, v, x + 3, y + 9, x + 16, y + 18, k.folder_back);
            rel({{4, 11}, {19, 11}, {17, 20}, {2, 20}}, k.ink);
            rel({{5, 12}, {17.6, 12}, {16.2, 19}, {3.4, 19}},
                    k.folder_front);
            break;
        case 15:  // quit: an open door and an arrow going out through it
            box(c, v, x + 7, y + 3, x + 14, y + 20, k.ink);
            rel({{8, 3}, {2, 2}, {2, 21}, {8, 20}}, k.ink);
            rel({{7.5, 4}, {3, 3.2}, {3, 20}, {7.5, 19.4}}, k.door);
            box(c, v, x + 4, y + 11, x + 5, y + 12, k.ink);
            rel({{8, 9.5}, {13, 9.5}, {13, 6}, {18.8, 12},
                           {13, 18}, {13, 14.5}, {8, 14.5}},
                    k.ink);
            rel({{9, 10.5}, {14, 10.5}, {14, 8.5}, {17.4, 12},
                           {14, 15.5}, {14, 13.5}, {9, 13.5}},
                    k.arrow);
            break;
        default: break;
    }
}

// Paint numbers of the stamps' named colours, per adapter (see inkpot/design.md).
enum role { white, black, lgrey, dgrey, red, lred, brown, yellow, green, lgreen, cyan, lcyan,
            blue, lblue, magenta, lmagenta, role_count };

uint8_t paint_of(adapter a, role r) {
    // CGA: yellow the pink checker (the star, the sun and the moon were a
    // pale tint on the white face).
    static const uint8_t cga_paints[role_count] = {0, 1, 2, 15, 4, 5, 14, 5,
                                                   8, 9, 10, 11, 13, 12, 4, 5};
    // Hercules: yellow a light grey (the sun, the star and the moon light
    // inside their dark edges, not dark with sparse dots), light blue a
    // cross-hatch (the fish was stripes).
    static const uint8_t hgc_paints[role_count] = {0, 1, 2, 4, 3, 13, 12, 2,
                                                   8, 9, 6, 2, 11, 10, 3, 2};
    if (a == ega) return uint8_t(r);
    return a == cga ? cga_paints[r] : hgc_paints[r];
}

// It has to lie outside the paints 0..15. Zero would not do while drawing, since paint 0 is white
// and the stamps use it.
constexpr uint8_t clear_ink = 255;  // the sheet's transparent pixels until the end

// Stamp n with its top left at (x, y), 24x24.
void stamp(canvas& c, adapter a, int n, int x, int y) {
    auto p = [&](role r) { return paint_of(a, r); };
    const uint8_t k = p(black);
    const double cx = x + 12, cy = y + 12;
    switch (n) {
        case 0: {  // star
            double px[10], py[10];
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 ? 4.6 : 11.5, t = -M_PI / 2 + i * M_PI / 5;
                px[i] = cx + r * std::cos(t);
                py[i] = cy + 1 + r * std::sin(t);
            }
            for (int i = 0; i < 10; ++i)
                triangle(c, lv, int(cx), int(cy + 1), int(px[i]), int(py[i]),
                         int(px[(i + 1) % 10]), int(py[(i + 1) % 10]), p(yellow));
            for (int i = 0; i < 10; ++i)
                line(c, lv, int(px[i]), int(py[i]), int(px[(i + 1) % 10]), int(py[(i + 1) % 10]), k);
            break;
        }
        case 1:  // heart
            disc(c, lv, x + 7, y + 8, 6, k);
            disc(c, lv, x + 16, y + 8, 6, k);
            triangle(c, lv, x + 1, y + 10, x + 22, y + 10, x + 12, y + 22, k);
            disc(c, lv, x + 7, y + 8, 5, p(red));
            disc(c, lv, x + 16, y + 8, 5, p(red));
            triangle(c, lv, x + 2, y + 9, x + 21, y + 9, x + 12, y + 20, p(red));
            box(c, lv, x + 5, y + 6, x + 6, y + 7, p(white));
            break;
        case 2:  // flower
            for (int t = 0; t < 2; ++t) line(c, lv, x + 11 + t, y + 12, x + 11 + t, y + 23, p(green));
            ellipse(c, lv, x + 16, y + 19, 4, 2, p(green));
            for (int i = 0; i < 6; ++i) {
                const double t = i * M_PI / 3;
                ellipse(c, lv, cx + 5.5 * std::cos(t), y + 9 + 5.5 * std::sin(t), 3.6, 3.6, k);
                ellipse(c, lv, cx + 5.5 * std::cos(t), y + 9 + 5.5 * std::sin(t), 2.6, 2.6, p(lred));
            }
            ellipse(c, lv, cx, y + 9, 3.5, 3.5, k);
            ellipse(c, lv, cx, y + 9, 2.5, 2.5, p(yellow));
            break;
        case 3:  // sun
            for (int i = 0; i < 8; ++i) {
                const double t = i * M_PI / 4;
                line(c, lv, int(cx + 7 * std::cos(t)), int(cy + 7 * std::sin(t)),
                     int(cx + 11.5 * std::cos(t)), int(cy + 11.5 * std::sin(t)), k);
            }
            ellipse(c, lv, cx, cy, 7, 7, k);
            ellipse(c, lv, cx, cy, 6, 6, p(yellow));
            box(c, lv, x + 9, y + 10, x + 9, y + 10, k);
            box(c, lv, x + 14, y + 10, x + 14, y + 10, k);
            line(c, lv, x + 9, y + 14, x + 14, y + 14, k);
            break;
        case 4:  // moon: a crescent
            ellipse(c, lv, cx, cy, 10, 10, k);
            ellipse(c, lv, cx, cy, 9, 9, p(yellow));
            ellipse(c, lv, cx + 6, cy - 3, 8.5, 8.5, clear_ink);
            break;
        case 5:  // cat: a face with ears and whiskers
            triangle(c, lv, x + 2, y + 3, x + 10, y + 8, x + 3, y + 14, k);
            triangle(c, lv, x + 21, y + 3, x + 13, y + 8, x + 20, y + 14, k);
            ellipse(c, lv, cx, cy + 3, 10, 8.5, k);
            // Hercules shows brown as bricks: the fur there is light grey.
            ellipse(c, lv, cx, cy + 3, 9, 7.5, p(a == hgc ? lgrey : brown));
            triangle(c, lv, x + 4, y + 6, x + 8, y + 9, x + 5, y + 11, p(lred));
            triangle(c, lv, x + 19, y + 6, x + 15, y + 9, x + 18, y + 11, p(lred));
            ellipse(c, lv, x + 8.5, y + 13.5, 1.6, 2, p(green));
            ellipse(c, lv, x + 15.5, y + 13.5, 1.6, 2, p(green));
            triangle(c, lv, x + 11, y + 17, x + 13, y + 17, x + 12, y + 18, p(lred));
            line(c, lv, x + 1, y + 16, x + 7, y + 17, k);
            line(c, lv, x + 22, y + 16, x + 16, y + 17, k);
            line(c, lv, x + 1, y + 20, x + 7, y + 18, k);
            line(c, lv, x + 22, y + 20, x + 16, y + 18, k);
            break;
        case 6:  // fish
            triangle(c, lv, x + 16, y + 12, x + 23, y + 5, x + 23, y + 19, k);
            triangle(c, lv, x + 17, y + 12, x + 22, y + 7, x + 22, y + 17, p(lred));
            ellipse(c, lv, x + 10, cy, 9.5, 6.5, k);
            ellipse(c, lv, x + 10, cy, 8.5, 5.5, p(lblue));
            ellipse(c, lv, x + 5, y + 10.5, 1.6, 1.6, k);
            line(c, lv, x + 10, y + 8, x + 12, y + 12, k);
            line(c, lv, x + 12, y + 12, x + 10, y + 16, k);
            break;
        case 7: {  // bird: seen from the side, a tail, a head with an eye and a beak
            // paints per adapter: solid ones where a hatch would read as fur or a grid
            const uint8_t body = a == ega ? p(blue) : a == cga ? 8 : 0;
            const uint8_t wing = a == ega ? p(lblue) : a == cga ? 0 : 3;
            const uint8_t beak = a == ega ? p(yellow) : a == cga ? 4 : 1;
            triangle(c, lv, x + 0, y + 7, x + 8, y + 12, x + 1, y + 15, k);  // the tail
            triangle(c, lv, x + 1, y + 9, x + 7, y + 12, x + 2, y + 13, body);
            ellipse(c, lv, x + 10.5, y + 14, 8, 5.6, k);
            ellipse(c, lv, x + 10.5, y + 14, 7, 4.6, body);
            ellipse(c, lv, x + 15.5, y + 8, 4.8, 4.4, k);
            ellipse(c, lv, x + 15.5, y + 8, 3.8, 3.4, body);
            box(c, lv, x + 13, y + 10, x + 17, y + 12, body);  // the neck
            triangle(c, lv, x + 19, y + 5, x + 23, y + 9, x + 19, y + 12, k);
            triangle(c, lv, x + 20, y + 7, x + 22, y + 9, x + 20, y + 10, beak);
            ellipse(c, lv, x + 9, y + 13.5, 4.6, 2.4, k);  // the wing
            ellipse(c, lv, x + 9, y + 13.5, 3.6, 1.5, wing);
            box(c, lv, x + 16, y + 6, x + 17, y + 7, k);  // the eye
            line(c, lv, x + 9, y + 19, x + 9, y + 23, k);
            line(c, lv, x + 13, y + 19, x + 13, y + 23, k);
            line(c, lv, x + 9, y + 23, x + 11, y + 23, k);
            line(c, lv, x + 13, y + 23, x + 15, y + 23, k);
            break;
        }
        case 8:  // house
            triangle(c, lv, x, y + 11, x + 12, y, x + 23, y + 11, k);
            triangle(c, lv, x + 3, y + 10, x + 12, y + 2, x + 20, y + 10, p(red));
            box(c, lv, x + 3, y + 11, x + 20, y + 23, k);
            box(c, lv, x + 4, y + 12, x + 19, y + 22, p(yellow));
            box(c, lv, x + 9, y + 15, x + 14, y + 23, k);
            box(c, lv, x + 10, y + 16, x + 13, y + 23, p(brown));
            box(c, lv, x + 5, y + 14, x + 8, y + 17, p(lblue));
            box(c, lv, x + 15, y + 14, x + 18, y + 17, p(lblue));
            break;
        case 9: {  // tree: a bumpy crown of leaves, not one round ball, on a trunk
            // Hercules: the leaves a checker (rising lines read as stripes)
            const uint8_t leaves = a == hgc ? 3 : p(green);
            box(c, lv, x + 9, y + 14, x + 14, y + 23, k);
            // CGA and Hercules: a solid dark trunk (their browns are dots and bricks)
            box(c, lv, x + 10, y + 14, x + 13, y + 23, a == ega ? p(brown) : k);
            line(c, lv, x + 7, y + 23, x + 16, y + 23, k);
            const double bumps[5][3] = {{12, 4.5, 4.5}, {6, 8, 4.8}, {18, 8, 4.8}, {8, 13, 4.2}, {16, 13, 4.2}};
            for (const auto& d : bumps) ellipse(c, lv, x + d[0], y + d[1], d[2] + 1, d[2], k);
            for (const auto& d : bumps) ellipse(c, lv, x + d[0], y + d[1], d[2], d[2] - 1, leaves);
            ellipse(c, lv, x + 12, y + 9.5, 5, 4, leaves);
            if (a != hgc) {
                ellipse(c, lv, x + 7, y + 7, 1.8, 1.4, p(lgreen));
                ellipse(c, lv, x + 14, y + 4, 1.8, 1.4, p(lgreen));
            }
            break;
        }
        case 10:  // car
            box(c, lv, x + 5, y + 5, x + 17, y + 12, k);
            box(c, lv, x + 6, y + 6, x + 16, y + 11, p(lcyan));
            line(c, lv, x + 11, y + 6, x + 11, y + 11, k);
            box(c, lv, x, y + 11, x + 23, y + 18, k);
            box(c, lv, x + 1, y + 12, x + 22, y + 17, p(red));
            ellipse(c, lv, x + 6, y + 19, 3.5, 3.5, k);
            ellipse(c, lv, x + 17, y + 19, 3.5, 3.5, k);
            ellipse(c, lv, x + 6, y + 19, 1.4, 1.4, p(lgrey));
            ellipse(c, lv, x + 17, y + 19, 1.4, 1.4, p(lgrey));
            break;
        case 11: {  // robot: an antenna, a square head, a body, arms with claws, legs
            // CGA: a white head and a cyan body (its greys are dithers, which
            // read as a grille)
            const uint8_t head = a == ega ? p(lgrey) : 0;
            const uint8_t eyes = a == ega ? p(blue) : a == cga ? 8 : 0;
            const uint8_t body = a == ega ? p(dgrey) : a == cga ? 8 : 3;
            const uint8_t panel = a == ega ? p(yellow) : a == cga ? 4 : 0;
            line(c, lv, x + 12, y, x + 12, y + 3, k);
            box(c, lv, x + 11, y, x + 13, y + 1, p(red));
            box(c, lv, x + 6, y + 3, x + 17, y + 10, k);
            box(c, lv, x + 7, y + 4, x + 16, y + 9, head);
            box(c, lv, x + 8, y + 5, x + 10, y + 7, k);
            box(c, lv, x + 13, y + 5, x + 15, y + 7, k);
            box(c, lv, x + 9, y + 6, x + 9, y + 6, eyes);
            box(c, lv, x + 14, y + 6, x + 14, y + 6, eyes);
            line(c, lv, x + 10, y + 9, x + 13, y + 9, k);
            box(c, lv, x + 11, y + 10, x + 12, y + 11, k);  // the neck
            box(c, lv, x + 5, y + 11, x + 18, y + 19, k);
            box(c, lv, x + 6, y + 12, x + 17, y + 18, body);
            box(c, lv, x + 9, y + 13, x + 14, y + 16, k);
            box(c, lv, x + 10, y + 14, x + 13, y + 15, panel);
            for (int side : {0, 1}) {
                const int ax = side ? x + 19 : x + 2;  // an arm, down and out
                box(c, lv, ax, y + 12, ax + 2, y + 17, k);
                box(c, lv, ax + 1, y + 13, ax + 1, y + 16, head);
                line(c, lv, ax - 1, y + 17, ax + 3, y + 17, k);  // a claw
                box(c, lv, ax - 1, y + 18, ax - 1, y + 19, k);
                box(c, lv, ax + 3, y + 18, ax + 3, y + 19, k);
            }
            box(c, lv, x + 7, y + 20, x + 10, y + 23, k);  // the legs
            box(c, lv, x + 13, y + 20, x + 16, y + 23, k);
            box(c, lv, x + 8, y + 20, x + 9, y + 22, head);
            box(c, lv, x + 14, y + 20, x + 15, y + 22, head);
            break;
        }
        case 12:  // tick
            // CGA's green is light cyan, faint on the white face: edged in black.
            for (int t = a == cga ? -1 : 0; t < (a == cga ? 4 : 3); ++t) {
                const uint8_t ink = a == hgc || t < 0 || t > 2 ? k : p(green);
                line(c, lv, x + 3, y + 12 + t, x + 9, y + 18 + t, ink);
                line(c, lv, x + 9, y + 18 + t, x + 21, y + 4 + t, ink);
            }
            break;
        case 13:  // cross
            for (int t = 0; t < 3; ++t) {
                line(c, lv, x + 4 + t, y + 4, x + 18 + t, y + 20, a == hgc ? k : p(red));
                line(c, lv, x + 18 + t, y + 4, x + 4 + t, y + 20, a == hgc ? k : p(red));
            }
            break;
        case 14:  // save: a disk with an arrow going in
            if (a == hgc) {
                // a black diskette with a cut corner, a white shutter with its
                // slot and a white label with lines; a black arrow going in
                box(c, lv, x + 3, y + 9, x + 20, y + 23, k);
                triangle(c, lv, x + 18, y + 9, x + 20, y + 9, x + 20, y + 11, clear_ink);
                box(c, lv, x + 7, y + 9, x + 16, y + 13, p(white));
                box(c, lv, x + 13, y + 10, x + 14, y + 12, k);
                box(c, lv, x + 6, y + 16, x + 17, y + 22, p(white));
                line(c, lv, x + 8, y + 18, x + 15, y + 18, k);
                line(c, lv, x + 8, y + 20, x + 15, y + 20, k);
                box(c, lv, x + 10, y + 0, x + 13, y + 2, k);
                triangle(c, lv, x + 6, y + 2, x + 17, y + 2, x + 11, y + 7, k);
                triangle(c, lv, x + 7, y + 2, x + 16, y + 2, x + 12, y + 7, k);
                break;
            }
            box(c, lv, x + 3, y + 7, x + 20, y + 23, k);
            box(c, lv, x + 4, y + 8, x + 19, y + 22, p(blue));
            box(c, lv, x + 7, y + 8, x + 16, y + 13, p(lgrey));
            box(c, lv, x + 7, y + 17, x + 16, y + 22, p(white));
            for (int t = 0; t < 2; ++t) line(c, lv, x + 11 + t, y, x + 11 + t, y + 5, p(red));
            triangle(c, lv, x + 8, y + 4, x + 15, y + 4, x + 11, y + 8, p(red));
            break;
        case 15:  // open: a folder lifting its lid
            box(c, lv, x + 2, y + 6, x + 9, y + 8, k);
            box(c, lv, x + 2, y + 8, x + 21, y + 21, k);
            box(c, lv, x + 3, y + 9, x + 20, y + 20, p(yellow));
            triangle(c, lv, x + 5, y + 12, x + 23, y + 12, x + 20, y + 21, k);
            triangle(c, lv, x + 6, y + 13, x + 22, y + 13, x + 19, y + 20, p(yellow));
            break;
        default: break;
    }
}

}  // namespace

// Button c, r of the tool column: x 20c..20c+19, y 23r..23r+22.
picture inkpot_screen(adapter a) {
    const char* ext = a == cga ? "cga" : a == ega ? "ega" : "hgc";
    picture p = empty_picture(std::string("inkpot/screen.") + ext, a, rgbi_colours({0, 1, 2, 3, 4,
                              5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Only Hercules needs the other view. The same logical layout then serves the three screens,
    // but anything measured on the canvas must go through v.dx and v.dy.
    const view& v = a == hgc ? hv : lv;
    const screen_inks k = inks_for(a);
    box(p.image, v, 0, 0, 319, 199, k.back);
    box(p.image, v, 40, 0, 319, 183, k.paper);
    const button_inks b{k.outline, k.light, k.face, k.dark};
    for (int n = 0; n < 16; ++n) {
        // Two columns of eight: n = 5 lands at x = 20, y = 46. Eight rows of 23 end at row 183,
        // level with the bottom of the paper.
        const int x = 20 * (n % 2), y = 23 * (n / 2);
        button(p.image, v, x, y, x + 19, y + 22, b);
        // The button paints the face, so the icon has to follow it.
        tool_icon(p.image, v, k, n, x, y);
        // The far edge is the start of the next logical column or row minus one. That takes in the
        // whole of the last logical pixel where the view makes it several device pixels wide,
        // which v.dx(x + 19) alone would not.
        p.outlines.push_back({v.dx(x), v.dy(y), v.dx(x + 20) - 1, v.dy(y + 23) - 1});
    }
    // The swatch box and the palette cells: sunk frames the program fills.
    auto well = [&](int x1, int y1, int x2, int y2) {
        // The two frames use up two pixels on each side: the swatch box from 1 to 38 keeps columns
        // 3 to 36 for its filling.
        frame(p.image, v, x1, y1, x2, y2, k.outline);
        frame(p.image, v, x1 + 1, y1 + 1, x2 - 1, y2 - 1, k.dark);
        p.outlines.push_back({v.dx(x1), v.dy(y1), v.dx(x2 + 1) - 1, v.dy(y2 + 1) - 1});
    };
    // Outlines are appended in drawing order: the 16 buttons, this box, then the 16 palette cells.
    well(1, 185, 38, 198);
    // Cells are 17 wide and touch without a gap: cell 0 covers 44..60, cell 1 starts at 61 and
    // cell 15 ends at 315.
    for (int n = 0; n < 16; ++n) well(44 + 17 * n, 184 + 1, 60 + 17 * n, 198);
    frame(p.image, v, 40, 0, 319, 183, k.paper);
    return p;
}

// The adapter changes the paint numbers and the file name but not the size: the stamps go through
// the logical view even for Hercules.
picture inkpot_stamps(adapter a) {
    const char* ext = a == cga ? "cga" : a == ega ? "ega" : "hgc";
    picture p;
    p.file = std::string("inkpot/stamps.") + ext;
    // Stored values run from 0 to 16, the clear value and sixteen paints, and 16 needs a fifth
    // bit.
    p.planes = 5;
    p.image = make_canvas(384, 24, clear_ink);
    // Stamps go left to right, 24 columns each. Keep that order, since a shape may spill into the
    // cell on its right.
    for (int n = 0; n < 16; ++n) stamp(p.image, a, n, 24 * n, 0);
    // Paint v - 1 is stored as v, so 0 stays free for the clear pixels.
    for (uint8_t& px : p.image.pixels) px = px == clear_ink ? 0 : uint8_t(px + 1);
    // For the review sheet only (the program takes the paints from the values):
    // roughly what each paint shows on EGA.
    static const int ega_of_paint[16] = {15, 0, 7, 8, 4, 12, 6, 14, 2, 10, 3, 11, 1, 9, 5, 13};
    // Entry 0 is the grey shown for clear pixels. Paint n follows at entry n + 1, matching the
    // shifted pixel values.
    p.cmap.push_back({0xC0, 0xC0, 0xC0});
    for (int i : ega_of_paint) p.cmap.push_back(rgbi(i));
    // Fills the map up to 32 entries, the number that five planes can address.
    for (int i = 17; i < 32; ++i) p.cmap.push_back({0, 0, 0});
    return p;
}

}  // namespace art
