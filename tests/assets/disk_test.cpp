// SPDX-License-Identifier: GPL-3.0-or-later
// The disk as the build laid it out: every rectangle the programs cut or click
// on, checked against the pictures read back from the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/assets/decoders.h"

namespace fs = std::filesystem;
using check::bytes;

namespace {

const std::string disk = PLAYDISK_DISK_DIR;
const std::string disk360 = PLAYDISK_DISK360_DIR;

enum kind { cga, ega, hgc };
const char* ext(kind k) { return k == cga ? "cga" : k == ega ? "ega" : "hgc"; }

struct pic {
    check::ilbm_image img;
    int at(int x, int y) const { return img.pixels[size_t(y) * img.width + x]; }
};

pic load(const std::string& name, kind k) {
    bytes f = check::read_file(disk + "/" + name);
    auto img = k == hgc ? check::read_ilbm(f, 720, 348, 1)
                        : check::read_ilbm(f, 320, 200, k == cga ? 2 : 4);
    EXPECT_TRUE(img.has_value()) << name;
    return {img ? *img : check::ilbm_image{320, 200, 1, std::vector<uint8_t>(64000, 0), {}}};
}

// Logical to device, the way each program converts.
struct mapping {
    int mx = 1, dx_num = 1, dx_den = 1;  // x * num / den
    bool scale_y = false;
    int dx(int x) const { return x * dx_num / dx_den; }
    int dy(int y) const { return scale_y ? y * 87 / 50 : y; }
};
const mapping logical{};
const mapping trace_hgc{1, 72, 32, true};
const mapping orbit_hgc{1, 2, 1, true};

// Every device pixel of logical pixel (x, y).
void each_device(const mapping& m, int x, int y, const std::function<void(int, int)>& fn) {
    for (int py = m.dy(y); py < std::max(m.dy(y + 1), m.dy(y) + 1); ++py)
        for (int px = m.dx(x); px < std::max(m.dx(x + 1), m.dx(x) + 1); ++px) fn(px, py);
}

struct rect {
    int x1, y1, x2, y2;
};

// A button rectangle: its edge shows only `edge` (the button's face lies
// strictly inside, where a click is a hit), and its inside holds a face with
// a label (at least two colours other than the edge's, or the label's ink).
void expect_button(const pic& p, const mapping& m, rect r, int edge, int label,
                   const std::string& what) {
    int bad = 0, face = 0, ink = 0, inside = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) {
            bool on_edge = x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2;
            each_device(m, x, y, [&](int px, int py) {
                int v = p.at(px, py);
                if (on_edge)
                    bad += v != edge;
                else {
                    ++inside;
                    face += v != edge;
                    ink += v == label;
                }
            });
        }
    EXPECT_EQ(bad, 0) << what << ": the button reaches its rectangle's edge";
    EXPECT_GT(face * 4, inside) << what << ": no button face inside";
    EXPECT_GE(ink, 6) << what << ": no label";
}

void expect_uniform(const pic& p, const mapping& m, rect r, int colour, const std::string& what) {
    int bad = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            each_device(m, x, y, [&](int px, int py) { bad += p.at(px, py) != colour; });
    EXPECT_EQ(bad, 0) << what;
}

}  // namespace

TEST(TraceSecondPicture, CommandPanelButtonsSitInsideTheirRectangles) {
    // per adapter: panel colour, label ink
    const int panel[3] = {0, 1, 0}, label[3] = {0, 15, 0};
    for (kind k : {cga, ega, hgc}) {
        SCOPED_TRACE(ext(k));
        pic p = load(std::string("trace/traceb.") + ext(k), k);
        const mapping& m = k == hgc ? trace_hgc : logical;
        for (int n = 1; n <= 13; ++n)
            expect_button(p, m, {222, 9 + 12 * (n - 1), 287, 21 + 12 * (n - 1)}, panel[k], label[k],
                          "command " + std::to_string(n));
        expect_button(p, m, {221, 186, 232, 196}, panel[k], label[k], "left arrow");
        expect_button(p, m, {277, 186, 288, 196}, panel[k], label[k], "right arrow");
        expect_uniform(p, m, {220, 172, 290, 182}, 0, "macro name box");
        // The editor panel, cut at x 0 and drawn at 192.
        const int ey[5] = {143, 156, 169, 182, 195};
        for (int i = 0; i < 4; ++i)
            expect_button(p, m, {30, ey[i], 95, ey[i + 1]}, panel[k], label[k],
                          "editor " + std::to_string(i));
        // The step list is written in the text colours: its area is plain.
        expect_uniform(p, m, {8, 8, 111, 135}, k == cga ? 1 : k == ega ? 13 : 0, "step list");
    }
}

TEST(TraceSecondPicture, OtherToggleFacesMatchTheirButtons) {
    // The alternative faces at x 128 replace the panel's at x 224: same shape,
    // different label.
    for (kind k : {cga, ega, hgc}) {
        SCOPED_TRACE(ext(k));
        pic p = load(std::string("trace/traceb.") + ext(k), k);
        const mapping& m = k == hgc ? trace_hgc : logical;
        for (int y : {34, 46, 82}) {
            int same_shape = 0, differ = 0, total = 0;
            for (int py = 0; py < m.dy(10); ++py)
                for (int px = 0; px < m.dx(64); ++px) {
                    int a = p.at(m.dx(224) + px, m.dy(y) + py),
                        b = p.at(m.dx(128) + px, m.dy(y) + py);
                    ++total;
                    differ += a != b;
                    // the face's bevel rows and columns agree
                    if (py == 0 || px == 0) same_shape += a == b;
                }
            EXPECT_EQ(same_shape, m.dx(64) + m.dy(10) - 1) << y;
            EXPECT_GT(differ, 10) << y;
        }
    }
}

TEST(TraceSecondPicture, PanelsKeepTheirDividerWhenTheFieldIsCleared) {
    // Clearing the field on CGA and EGA takes column 192 as well: the panels
    // (both shown at 192) start with a column of paper, then the divider.
    for (kind k : {cga, ega}) {
        SCOPED_TRACE(ext(k));
        pic p = load(std::string("trace/traceb.") + ext(k), k);
        const int divider = p.at(193, 0);
        EXPECT_NE(divider, 0);
        for (int panel_x : {192, 0}) {
            expect_uniform(p, logical, {panel_x, 0, panel_x, 199}, 0, "paper column");
            expect_uniform(p, logical, {panel_x + 1, 0, panel_x + 2, 199}, divider, "divider");
            expect_uniform(p, logical, {panel_x + 3, 0, panel_x + 3, 199}, p.at(300, 0),
                           "panel after the divider");
        }
    }
}

TEST(TraceEgaPalette, RobotAndKeyboardFrameStandOut) {
    pic b = load("trace/traceb.ega", ega);
    ASSERT_EQ(b.img.cmap.size(), 48u);
    auto differ = [&](int i, int j) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d += std::abs(int(b.img.cmap[3 * i + c]) - int(b.img.cmap[3 * j + c]));
        return d;
    };
    // The robot (15) against every pen and behind-text colour 13.
    for (int pen = 0; pen < 12; ++pen) EXPECT_GE(differ(15, pen), 150) << "pen " << pen;
    EXPECT_GE(differ(15, 13), 400);
    // The frame is XOR 10: over the panel, the colour box outline (15) and its
    // body (13), against what it lies on and the button faces beside it.
    const int panel = b.at(300, 0), face = b.at(250, 14);
    struct pair {
        int under, beside;
    };
    for (pair q : {pair{panel, face}, pair{15, 0}, pair{13, 13}}) {
        EXPECT_GE(differ(q.under ^ 10, q.under), 200) << q.under;
        EXPECT_GE(differ(q.under ^ 10, q.beside), 200) << q.under;
    }
}

TEST(TraceFirstPicture, EgaBoxesEndOnTheirLastByte) {
    // EGA images are drawn in whole bytes: the columns up to the end of a
    // box's last byte show its right edge, the mirror of its left one.
    pic p = load("trace/tracea.ega", ega);
    struct box_at {
        int x, y, width, height;
    };
    for (box_at b : {box_at{0, 0, 172, 74}, box_at{0, 82, 166, 49}, box_at{176, 0, 126, 34},
                     box_at{176, 40, 126, 34}}) {
        const int last = b.x + (b.width + 7) / 8 * 8 - 1;
        int bad = 0;
        for (int y = b.y; y < b.y + b.height; ++y)
            for (int j = 0; j < 2; ++j) bad += p.at(last - j, y) != p.at(b.x + j, y);
        EXPECT_EQ(bad, 0) << "box at " << b.x << "," << b.y;
    }
}

TEST(TraceSecondPicture, HerculesPointer) {
    pic p = load("trace/traceb.hgc", hgc);
    int lit = 0;
    for (int y = 102; y <= 118; ++y)
        for (int x = 360; x <= 376; ++x) lit += p.at(x, y);
    EXPECT_EQ(p.at(360, 102), 1);
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, 17 * 17 / 2);
}

TEST(TraceFirstPicture, DialogAndBoxes) {
    for (kind k : {cga, ega, hgc}) {
        SCOPED_TRACE(ext(k));
        pic p = load(std::string("trace/tracea.") + ext(k), k);
        const mapping& m = k == hgc ? trace_hgc : logical;
        const int body = k == cga ? 1 : k == ega ? 13 : 0;
        const int label = k == ega ? 15 : k == cga ? 3 : 0;
        // the dialog buttons (relative to the box at (0, 0)); tick and cross are their labels
        expect_button(p, m, {15, 51, 75, 65}, body,
                      k == cga   ? 0
                      : k == ega ? 3
                                 : 0,
                      "dialog answer 1");
        expect_button(p, m, {96, 51, 155, 65}, body,
                      k == cga   ? 2
                      : k == ega ? 2
                                 : 0,
                      "dialog answer 2");
        // the program writes the prompt and the typed text in the text colours
        expect_uniform(p, m, {10, 10, 161, 17}, body, "prompt area");
        expect_uniform(p, m, {64, 28, 128, 36}, k == ega ? 14 : 0, "entry field");
        // choice boxes: the left and right choices stay in their halves
        for (int oy : {0, 40}) {
            expect_uniform(p, m, {176 + 60, oy + 9, 176 + 60, oy + 27}, body,
                           "between the choices");
            expect_uniform(p, m, {176 + 79, oy + 9, 176 + 80, oy + 27}, body,
                           "between the choices");
            (void)label;
        }
        if (k == hgc) continue;
        // colour cells show the pen colours 0.. in order
        const int oy = 82;
        if (k == ega) {
            const int edges[13] = {6, 18, 31, 44, 57, 69, 82, 95, 108, 121, 134, 146, 157};
            for (int i = 0; i < 12; ++i)
                expect_uniform(p, m, {edges[i] + 1, oy + 6, edges[i + 1] - 1, oy + 17}, i,
                               "colour cell");
        } else {
            const int cells[4][2] = {{6, 43}, {44, 81}, {82, 120}, {121, 158}};
            for (int i = 0; i < 4; ++i)
                expect_uniform(p, m, {cells[i][0] + 1, oy + 6, cells[i][1] - 1, oy + 17}, i,
                               "colour cell");
        }
    }
}

TEST(TraceEgaPalette, EveryColourIsAStandardOne) {
    // 2-bit levels of the 16 standard colours
    static const int standard[16][3] = {
        {0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2}, {2, 0, 0}, {2, 0, 2}, {2, 1, 0}, {2, 2, 2},
        {1, 1, 1}, {1, 1, 3}, {1, 3, 1}, {1, 3, 3}, {3, 1, 1}, {3, 1, 3}, {3, 3, 1}, {3, 3, 3}};
    for (const char* name :
         {"trace/traceb.ega", "orbit/layout.ega", "orbit/qzspr16.ega", "orbit/qzspr32.ega"}) {
        pic p = load(name, ega);
        ASSERT_EQ(p.img.cmap.size(), 48u) << name;
        for (int i = 0; i < 16; ++i) {
            bool found = false;
            for (auto& s : standard)
                found |= p.img.cmap[3 * i] / 64 == s[0] && p.img.cmap[3 * i + 1] / 64 == s[1] &&
                         p.img.cmap[3 * i + 2] / 64 == s[2];
            EXPECT_TRUE(found) << name << " colour " << i;
        }
    }
    // The sheets and the layout agree, since the layout is loaded last.
    EXPECT_EQ(load("orbit/layout.ega", ega).img.cmap, load("orbit/qzspr16.ega", ega).img.cmap);
}

namespace {

pic load_menu(kind k) {
    bytes f = check::read_file(disk + (k == cga ? "/menucga.lz" : "/menuega.lz"));
    EXPECT_GE(f.size(), 6u);
    uint8_t window[4096] = {};
    bytes img = check::lzss_decode(f.data() + 6, f.size() - 6, window);
    pic p;
    p.img.width = 320;
    p.img.height = 200;
    p.img.pixels.assign(64000, 0);
    EXPECT_EQ(img.size(), k == cga ? 16000u : 32000u);
    if (img.size() < (k == cga ? 16000u : 32000u)) return p;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            int v = 0;
            if (k == cga)
                v = img[y * 80 + x / 4] >> (6 - 2 * (x & 3)) & 3;
            else
                for (int pl = 0; pl < 4; ++pl)
                    v |= (img[pl * 8000 + y * 40 + x / 8] >> (7 - (x & 7)) & 1) << pl;
            p.img.pixels[size_t(y) * 320 + x] = uint8_t(v);
        }
    return p;
}

}  // namespace

TEST(MenuPicture, LabelsShowBothFramesAndPicturesFillTheirBoxes) {
    const rect labels[6] = {{2, 111, 94, 121}, {104, 111, 197, 121}, {206, 111, 298, 121},
                            {2, 186, 94, 196}, {104, 186, 197, 196}, {206, 186, 298, 196}};
    const rect pictures[6] = {{0, 52, 96, 107},  {102, 52, 199, 107},  {204, 52, 301, 107},
                              {0, 129, 96, 180}, {102, 129, 199, 180}, {204, 129, 301, 180}};
    for (kind k : {cga, ega}) {
        SCOPED_TRACE(ext(k));
        pic p = load_menu(k);
        // The frame the menu draws: on the label box on EGA in 15 or 1; one row
        // higher on CGA in 0 or 1. The label's edge is already in 1, the colour
        // a frame is taken away with, so visited and untouched labels look the
        // same; on both sides of each edge pixel stands a colour far from the
        // highlight (black or blue beside EGA's white, white beside CGA's
        // black), so the highlight shows as a clear line all round.
        const int f2 = 1, up = k == cga ? 1 : 0;
        auto far_from_frame = [&](int v) { return k == cga ? v == 3 : v == 1 || v == 3; };
        const int sky = p.at(0, 0);
        for (int i = 0; i < 6; ++i) {
            const rect l = {labels[i].x1, labels[i].y1 - up, labels[i].x2, labels[i].y2 - up};
            int not_edge = 0, dim = 0, text = 0;
            for (int y = l.y1; y <= l.y2; ++y)
                for (int x = l.x1; x <= l.x2; ++x) {
                    const bool top = y == l.y1, bottom = y == l.y2, left = x == l.x1,
                               right = x == l.x2;
                    if (!top && !bottom && !left && !right) continue;
                    not_edge += p.at(x, y) != f2;
                    const int dx = left ? 1 : right ? -1 : 0, dy = top ? 1 : bottom ? -1 : 0;
                    dim += !far_from_frame(p.at(x + dx, y + dy)) +
                           !far_from_frame(p.at(x - dx, y - dy));
                }
            EXPECT_EQ(not_edge, 0)
                << "label " << i << ": its edge is not in the colour a frame leaves";
            EXPECT_EQ(dim, 0) << "label " << i << ": the frame's neighbours do not set it off";
            // the outer ring ends one row below the edge (the label is not a row off)
            EXPECT_EQ(p.at((l.x1 + l.x2) / 2, l.y2 + 2), sky) << "label " << i;
            // the name is written inside
            const int fill = p.at(l.x1 + 1, l.y1 + 1);
            for (int y = l.y1 + 1; y < l.y2; ++y)
                for (int x = l.x1 + 1; x < l.x2; ++x) text += p.at(x, y) != fill;
            EXPECT_GT(text, 40) << "label " << i;
            // the picture lies strictly inside its box
            const rect& b = pictures[i];
            int art = 0, edge = 0, inside = 0;
            for (int y = b.y1; y <= b.y2; ++y)
                for (int x = b.x1; x <= b.x2; ++x) {
                    bool on_edge = x == b.x1 || x == b.x2 || y == b.y1 || y == b.y2;
                    if (on_edge)
                        edge += p.at(x, y) != sky;
                    else {
                        ++inside;
                        art += p.at(x, y) != sky;
                    }
                }
            EXPECT_EQ(edge, 0) << "picture " << i;
            EXPECT_GT(art * 10, inside * 9) << "picture " << i;
        }
        // "ver 1.0" appears at (104, 8) on a plain spot.
        std::set<int> spot;
        for (int y = 8; y < 16; ++y)
            for (int x = 104; x < 160; ++x) spot.insert(p.at(x, y));
        EXPECT_EQ(spot.size(), 1u);
    }
}

TEST(OrbitLayout, TargetsFieldsAndBar) {
    const rect targets[8] = {{0, 25, 31, 48},      {0, 49, 31, 72},      {0, 73, 31, 96},
                             {0, 97, 31, 120},     {200, 134, 304, 154}, {200, 159, 304, 179},
                             {107, 159, 195, 179}, {0, 0, 31, 23}};
    for (kind k : {cga, ega, hgc}) {
        SCOPED_TRACE(ext(k));
        pic p = load(std::string("orbit/layout.") + ext(k), k);
        const mapping& m = k == hgc ? orbit_hgc : logical;
        const int panel = k == ega ? 2 : 0;
        for (const rect& t : targets) {
            int face = 0, inside = 0;
            for (int y = t.y1 + 1; y < t.y2; ++y)
                for (int x = t.x1 + 1; x < t.x2; ++x)
                    each_device(m, x, y, [&](int px, int py) {
                        ++inside;
                        face += p.at(px, py) != panel;
                    });
            EXPECT_GT(face * 3, inside * 2) << "target at " << t.x1 << "," << t.y1;
        }
        // Cleared areas and the fields the game writes on are plain.
        expect_uniform(p, m, {32, 24, 319, 119}, 0, "playfield");
        const int screen = k == ega ? 1 : 0;
        expect_uniform(p, m, {120, 4, 199, 23}, screen, "score field");
        expect_uniform(p, m, {112, 136, 191, 153}, screen, "answer field");
        expect_uniform(p, m, {8, 136, 87, 153}, screen, "answer field's typing background");
        // The energy bar is lit over its whole length. On Hercules, where the
        // game clears it only to x 292, it ends there inside its lit frame, and
        // nothing lit stands beyond the frame.
        const int bar_right = k == hgc ? 293 : 295;
        int dark = 0;
        for (int y = 186; y <= 193; ++y)
            for (int x = 32; x <= bar_right; ++x)
                each_device(m, x, y, [&](int px, int py) { dark += p.at(px, py) == 0; });
        EXPECT_EQ(dark, 0);
        if (k == hgc) {
            int lit = 0, all = 0;
            for (int y = 186; y <= 193; ++y)
                for (int x = 294; x <= 296; ++x)
                    each_device(m, x, y, [&](int px, int py) {
                        ++all;
                        lit += p.at(px, py) != 0;
                    });
            EXPECT_LT(lit * 4, all) << "a lit strip beyond the bar";
        }
        if (k == hgc) {
            // the loader keeps only the left 640 columns
            expect_uniform(p, logical, {640, 0, 719, 347}, 0, "right margin");
        }
    }
}

namespace {

const int char_widths[91] = {
    11, 4,  0,  0,  13, 0,  0,  7,  8,  8,  14, 14, 12, 14, 12, 14, 14, 14, 14, 14, 14, 14, 14,
    14, 14, 12, 9,  9,  0,  0,  0,  13, 0,  14, 13, 13, 13, 13, 13, 13, 13, 10, 11, 13, 13, 14,
    13, 13, 13, 14, 13, 13, 12, 13, 13, 13, 13, 14, 13, 0,  0,  0,  0,  15, 7,  12, 12, 12, 12,
    12, 11, 12, 12, 4,  8,  12, 4,  14, 12, 12, 12, 12, 11, 12, 12, 12, 13, 14, 12, 12, 13};

}  // namespace

TEST(OrbitSprites, GlyphsFitTheirAdvanceAndTheFlyingStrip) {
    for (kind k : {cga, ega, hgc}) {
        SCOPED_TRACE(ext(k));
        pic p = load(k == hgc ? "orbit/sprhgc16.iff" : std::string("orbit/qzspr16.") + ext(k), k);
        const mapping& m = k == hgc ? orbit_hgc : logical;
        for (int n = 0; n <= 90; ++n) {
            if (n == 3 || n == 12) continue;  // the missile and the pointer
            const int cx = m.dx(16 * (n % 20)), cy = m.dy(24 * (n / 20));
            int right = -1, bottom = -1, ink = 0;
            for (int y = 0; y < m.dy(24); ++y)
                for (int x = 0; x < m.dx(16); ++x)
                    if (p.at(cx + x, cy + y)) {
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                        ++ink;
                    }
            const char c = char(n + 32);
            if (char_widths[n] == 0 || c == ' ') continue;
            EXPECT_GT(ink, 4) << "glyph '" << c << "'";
            EXPECT_LT(right, m.dx(char_widths[n])) << "glyph '" << c << "' runs into the next";
            // questions and answers fly in a strip 16 rows high
            if (std::string("0123456789+-*/$.?=").find(c) != std::string::npos) {
                EXPECT_LT(bottom, m.dy(16)) << "glyph '" << c << "'";
            }
        }
        // The level digits cover one another exactly: the same shape, other ink.
        if (k != hgc) {
            // on CGA the mask sheet says which pixels a sprite covers
            const pic cover = k == cga ? load("orbit/mqzspr16.iff", cga) : p;
            std::vector<bool> first;
            for (int n = 108; n <= 112; ++n) {
                std::vector<bool> shape;
                const int cx = 16 * (n % 20), cy = 24 * (n / 20);
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 16; ++x) shape.push_back(cover.at(cx + x, cy + y) != 0);
                if (first.empty()) first = shape;
                EXPECT_EQ(shape, first) << n;
            }
        }
    }
}

TEST(OrbitSprites, CgaMasksCoverEveryPixelAndKeepTheLastRow) {
    for (const char* pair : {"16", "32"}) {
        pic s = load(std::string("orbit/qzspr") + pair + ".cga", cga);
        pic mk = load(std::string("orbit/mqzspr") + pair + ".iff", cga);
        int uncovered = 0;
        for (int y = 0; y < 199; ++y)
            for (int x = 0; x < 320; ++x) {
                int v = mk.at(x, y);
                EXPECT_TRUE(v == 0 || v == 3);
                // after the game inverts the sheet, a mask bit 1 keeps the
                // background, and there the sprite must be 0
                uncovered += s.at(x, y) != 0 && v != 3;
            }
        EXPECT_EQ(uncovered, 0) << pair;
        for (int x = 0; x < 320; ++x) EXPECT_EQ(mk.at(x, 199), 3) << "row 199 is not inverted";
    }
    // The highlight of a selected button leaves the button above it alone.
    pic s = load("orbit/qzspr32.ega", ega);
    for (int y = 64; y < 64 + 8; ++y)
        for (int x = 64; x < 96; ++x) ASSERT_EQ(s.at(x, y), 0);
}

TEST(DiskLayout, FilesSizesMarkersStubs) {
    struct limit {
        const char* name;
        size_t most;
    };
    const limit limits[] = {
        {"trace/tracea.cga", 16384},   {"trace/traceb.cga", 16384},  {"trace/tracea.ega", 16384},
        {"trace/traceb.ega", 32768},   {"trace/tracea.hgc", 32768},  {"trace/traceb.hgc", 32128},
        {"orbit/qzspr16.cga", 16384},  {"orbit/qzspr32.cga", 16384}, {"orbit/mqzspr16.iff", 16384},
        {"orbit/mqzspr32.iff", 16384}, {"orbit/layout.cga", 16384},  {"orbit/qzspr16.ega", 32768},
        {"orbit/qzspr32.ega", 32768},  {"orbit/layout.ega", 32768},  {"orbit/sprhgc16.iff", 32768},
        {"orbit/sprhgc32.iff", 32768}, {"orbit/layout.hgc", 32768},  {"menucga.lz", 65541},
        {"menuega.lz", 65541}};
    for (const limit& l : limits) {
        ASSERT_TRUE(fs::exists(disk + "/" + l.name)) << l.name;
        EXPECT_LE(fs::file_size(disk + "/" + l.name), l.most) << l.name;
    }
    bytes font = check::read_file(disk + "/trace/hgc.fnt");
    EXPECT_EQ(font.size(), 4096u);

    bytes high = check::read_file(disk + "/orbit/qzhigh.dat");
    ASSERT_EQ(high.size(), 144u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(high[i], 0);  // no scores yet
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&high[32 + 14 * i])), "TWIDLE ROBOT ");

    auto first_line = [](const std::string& path) {
        bytes b = check::read_file(path);
        std::string s(b.begin(), b.end());
        return s.substr(0, s.find('\n'));
    };
    EXPECT_EQ(first_line(disk + "/menu.exe"), "PLAYDISK PROGRAM menu");
    EXPECT_EQ(first_line(disk + "/trace/trace.exe"), "PLAYDISK PROGRAM trace");
    EXPECT_EQ(first_line(disk + "/orbit/orbit.exe"), "PLAYDISK PROGRAM orbit");
    EXPECT_TRUE(fs::exists(disk + "/kq7_720"));
    EXPECT_FALSE(fs::exists(disk + "/kq7_360"));

    // The 360 KB set: the menu and PHRASE on the first disk, TRACE and ORBIT on the second.
    EXPECT_TRUE(fs::exists(disk360 + "/disk1/kq7_360"));
    EXPECT_FALSE(fs::exists(disk360 + "/disk1/kq7_720"));
    EXPECT_TRUE(fs::exists(disk360 + "/disk1/menuega.lz"));
    EXPECT_TRUE(fs::exists(disk360 + "/disk1/phrase/phrase.exe"));
    EXPECT_FALSE(fs::exists(disk360 + "/disk1/orbit"));
    EXPECT_FALSE(fs::exists(disk360 + "/disk1/trace"));
    EXPECT_TRUE(fs::exists(disk360 + "/disk2/trace/trace.exe"));
    EXPECT_TRUE(fs::exists(disk360 + "/disk2/trace/hgc.fnt"));
    EXPECT_TRUE(fs::exists(disk360 + "/disk2/orbit/orbit.exe"));
    EXPECT_TRUE(fs::exists(disk360 + "/disk2/orbit/layout.ega"));
}
