// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing program's two pictures: the first holds the dialog box, the
// colour box and the two choice boxes; the second the command panel, the
// macro editor panel and the other faces of the three toggle buttons (and on
// Hercules the pointer).
#include <algorithm>

#include "assets/art.h"
#include "trace/start_files.h"

namespace art {

// The program's EGA palette, one RGBI colour per index. 0 is the paper, 1-11
// the child's other pens, 12-15 the panels and text (15 is the text and the
// robot, 13 behind text, 14 a cleared entry field). 15 is black and no pen
// is, so the robot shows on every trail and fill. The keyboard frame is drawn
// by XOR with 10, so the indices are placed for what it gives: the panel (1,
// blue) turns yellow (11), the boxes' black outline (15) light green (5) and
// the box body (13, light cyan) magenta (7).
static const int trace_rgbi[16] = {15, 1, 4, 2, 3, 10, 6, 5, 12, 9, 13, 14, 8, 11, 11, 0};

std::vector<rgb> trace_ega_cmap() { return rgbi_colours(trace_rgbi); }

namespace {

// What each part of the pictures is drawn in, per adapter.
struct trace_inks {
    uint8_t panel;       // panel background around the buttons
    uint8_t panel_deco;  // texture or second colour of the panel's margins
    button_inks face;    // buttons
    uint8_t label;       // button text
    uint8_t body;        // dialog and box body
    uint8_t border;      // box outline
    uint8_t band;        // box frame band
    uint8_t text_area;   // behind text the program writes (prompt, step list)
    uint8_t field;       // entry field
    uint8_t field_edge;  // frame round the entry field
    uint8_t yes, no;     // tick and cross
    uint8_t accent;      // record dot
    uint8_t name_box;    // macro name box (cleared to 0 by the program)
};

trace_inks inks_for(adapter a) {
    switch (a) {
        case cga:
            // palette 1: 0 black, 1 cyan, 2 magenta, 3 white; the tick is black,
            // since white does not read on cyan
            return {0, 2, {0, 3, 1, 2}, 0, 1, 3, 2, 1, 0, 3, 0, 2, 2, 0};
        case ega:
            // indices of trace_rgbi: 1 blue, 9 light blue, 13 light cyan, 0 white,
            // 12 dark grey, 15 black, 3 green, 2 red
            return {1, 9, {15, 0, 13, 12}, 15, 13, 15, 1, 13, 14, 15, 3, 2, 2, 0};
        case hgc:
        default: return {0, tex_half, {1, 1, 1, tex_half}, 0, 0, 1, tex_half, 0, 0, 1, 0, 0, 0, 0};
    }
}

view view_for(adapter a) { return view{a == hgc ? map_trace_hgc : map_logical}; }

// Button labels: the PC font's letters sit in seven columns, so a label is set
// seven columns a character and eight letters fit a 64-pixel face.
void label_text(canvas& c, const view& v, int x1, int x2, int y, const std::string& s, uint8_t ink,
                int first_ink = -1) {
    if (v.kind == map_logical) {
        int w = 7 * int(s.size()) - 1;
        int x = x1 + (x2 - x1 + 1 - w) / 2;
        for (size_t i = 0; i < s.size(); ++i)
            pc_text(c, v, x + 7 * int(i), y, s.substr(i, 1),
                    i == 0 && first_ink >= 0 ? uint8_t(first_ink) : ink);
    } else {
        // Hercules: the 16-column glyphs side by side, centred in device columns.
        int dx1 = v.dx(x1), dx2 = v.dx(x2 + 1) - 1;
        int w = 16 * int(s.size()) - 2;
        int x = dx1 + (dx2 - dx1 + 1 - w) / 2;
        for (size_t i = 0; i < s.size(); ++i)
            wide_pc_glyph(c, x + 16 * int(i), v.dy(y), static_cast<unsigned char>(s[i]),
                          i == 0 && first_ink >= 0 ? uint8_t(first_ink) : ink);
    }
}

void outline_logical(picture& p, const view& v, int x1, int y1, int x2, int y2) {
    p.outlines.push_back({v.dx(x1), v.dy(y1), v.dx(x2 + 1) - 1, v.dy(y2 + 1) - 1});
}

// A 64x10 face of the command panel at logical (x, y): light top and left,
// dark bottom and right, the label in the middle; the last column stays panel.
void panel_face(canvas& c, const view& v, const trace_inks& k, int x, int y, const std::string& s,
                int icon = 0, uint8_t icon_ink = 0) {
    const int x2 = x + 62, y2 = y + 9;
    raised_face(c, v, x, y, x2, y2, k.face);
    if (icon)
        label_text(c, v, x + 1, x2 - 1, y + 1, std::string(1, char(icon)) + s, k.label, icon_ink);
    else
        label_text(c, v, x + 1, x2 - 1, y + 1, s, k.label);
}

// A small picture beside each command button, for children who do not read
// yet: a tile like the button's face at logical (tx, ty), 18x10.
void command_icon(canvas& c, const view& v, adapter a, const trace_inks& k, int n, int tx, int ty) {
    raised_face(c, v, tx, ty, tx + 17, ty + 9, k.face);
    const uint8_t ink = k.label;
    const uint8_t red = a == hgc ? ink : 2;
    // the drawing area inside the tile: x 0..13, y 0..7
    const int x = tx + 2, y = ty + 1;
    auto px = [&](int x1, int y1, int xx2, int yy2, uint8_t i) {
        box(c, v, x + x1, y + y1, x + xx2, y + yy2, i);
    };
    auto ln = [&](int x1, int y1, int xx2, int yy2, uint8_t i) {
        line(c, v, x + x1, y + y1, x + xx2, y + yy2, i);
    };
    auto tri = [&](int x1, int y1, int xx2, int yy2, int x3, int y3, uint8_t i) {
        triangle(c, v, x + x1, y + y1, x + xx2, y + yy2, x + x3, y + y3, i);
    };
    switch (n) {
        case 1: {  // Colour: three pots of paint
            const uint8_t pots[3][2] = {{2, 2}, {11, 3}, {3, 0}};
            for (int i = 0; i < 3; ++i) {
                px(i * 5, 1, i * 5 + 3, 7, ink);
                uint8_t fill = a == ega   ? pots[i][0]
                               : a == cga ? pots[i][1]
                                          : uint8_t(i == 0   ? 1
                                                    : i == 1 ? tex_half
                                                             : 0);
                px(i * 5 + 1, 2, i * 5 + 2, 6, fill);
            }
            break;
        }
        case 2:  // Fill: a pail of paint, spilling
            px(1, 1, 8, 7, ink);
            px(2, 2, 7, 6, a == hgc ? uint8_t(1) : k.face.light);
            px(2, 2, 7, 3, red);
            ln(1, 1, 4, -1, ink);
            ln(4, -1, 8, 1, ink);
            px(9, 2, 10, 3, red);
            px(10, 3, 11, 6, red);
            px(9, 7, 13, 7, red);
            break;
        case 3:  // Pen: a pencil writing
            for (int t = 0; t < 2; ++t) ln(3 + t, 6, 12 + t, 0, ink);
            for (int t = 0; t < 2; ++t) ln(3 + t, 5, 11 + t, 0, ink);
            tri(1, 7, 3, 4, 5, 6, ink);
            px(11, 0, 13, 1, red);
            break;
        case 4:  // Robot: the drawing robot's arrow
            tri(13, 4, 1, 0, 4, 4, ink);
            tri(13, 4, 1, 7, 4, 4, ink);
            tri(13, 4, 1, 0, 1, 7, ink);
            tri(3, 2, 6, 4, 3, 5, k.face.face);
            break;
        case 5:  // Speed: racing chevrons
            for (int i = 0; i < 3; ++i)
                for (int t = 0; t < 2; ++t) {
                    ln(i * 4 + t, 0, i * 4 + 3 + t, 3, ink);
                    ln(i * 4 + 3 + t, 4, i * 4 + t, 7, ink);
                }
            break;
        case 6:  // Edit: a list with a pointer at one line
            tri(0, 2, 0, 6, 2, 4, red);
            for (int r : {0, 3, 6}) px(4, r, 13, r + 1, ink);
            break;
        case 7:  // Record: the red button
            ellipse(c, v, x + 7, y + 4, 4.2, 4.2, ink);
            ellipse(c, v, x + 7, y + 4, 3.0, 3.0, red);
            break;
        case 8:  // Files: a floppy disk
            px(3, 0, 11, 7, ink);
            px(5, 0, 9, 2, k.face.face);
            px(8, 0, 8, 1, ink);
            px(5, 4, 9, 7, a == hgc ? uint8_t(1) : k.face.light);
            break;
        case 9:  // Forward: ahead
            tri(7, 0, 3, 4, 11, 4, ink);
            px(6, 4, 8, 7, ink);
            break;
        case 10:  // Backward: back
            tri(7, 7, 3, 3, 11, 3, ink);
            px(6, 0, 8, 3, ink);
            break;
        case 11:    // Left: up, then round to the left
        case 12: {  // Right: up, then round to the right
            auto fx = [&](int q) { return n == 11 ? q : 13 - q; };
            auto bar = [&](int x1, int y1, int xx2, int yy2) {
                px(std::min(fx(x1), fx(xx2)), y1, std::max(fx(x1), fx(xx2)), yy2, ink);
            };
            bar(9, 4, 10, 7);
            bar(4, 3, 9, 4);
            bar(10, 5, 10, 5);
            tri(fx(0), 3, fx(4), 0, fx(4), 6, ink);
            tri(fx(0), 4, fx(4), 1, fx(4), 7, ink);
            break;
        }
        case 13:  // Clear: a rubber wiping
            tri(2, 7, 7, 1, 7, 7, ink);
            px(7, 1, 13, 7, ink);
            tri(4, 6, 7, 3, 7, 6, red);
            px(8, 2, 12, 6, a == hgc ? uint8_t(1) : k.face.light);
            break;
        default: break;
    }
}

void box_frame(canvas& c, const view& v, const trace_inks& k, int x1, int y1, int x2, int y2) {
    box(c, v, x1, y1, x2, y2, k.border);
    box(c, v, x1 + 1, y1 + 1, x2 - 1, y2 - 1, k.band);
    box(c, v, x1 + 3, y1 + 3, x2 - 3, y2 - 3, k.border);
    box(c, v, x1 + 4, y1 + 4, x2 - 4, y2 - 4, k.body);
}

// A tick: two strokes, thick enough to read on every adapter.
void tick(canvas& c, const view& v, int x, int y, uint8_t ink) {
    for (int t = 0; t < 2; ++t) {
        line(c, v, x + t, y + 5, x + 3 + t, y + 8, ink);
        line(c, v, x + 3 + t, y + 8, x + 10 + t, y + 1, ink);
    }
}

void cross(canvas& c, const view& v, int x, int y, uint8_t ink) {
    for (int t = 0; t < 2; ++t) {
        line(c, v, x + t, y + 1, x + 7 + t, y + 8, ink);
        line(c, v, x + 7 + t, y + 1, x + t, y + 8, ink);
    }
}

// A choice button of the two choice boxes.
void choice_button(canvas& c, const view& v, const trace_inks& k, int x1, int x2,
                   const std::string& s, int oy) {
    button(c, v, x1, oy + 9, x2, oy + 27, k.face);
    label_text(c, v, x1 + 1, x2 - 1, oy + 14, s, k.label);
    // the key letter underlined
    int w = 7 * int(s.size()) - 1;
    int lx = x1 + 1 + (x2 - x1 - 1 - w) / 2;
    box(c, v, lx, oy + 23, lx + 5, oy + 23, k.label);
}

// The last column a box cut at x with the given width shows on the screen.
// EGA images are drawn in whole bytes, so there a box is drawn out to the end
// of its last byte: the padding columns show the box's own right edge.
int shown_right(adapter a, int x, int width) {
    return a == ega ? x + (width + 7) / 8 * 8 - 1 : x + width - 1;
}

void choice_box(canvas& c, const view& v, const trace_inks& k, int ox, int oy, int right_edge,
                const std::string& left, const std::string& right) {
    box(c, v, ox, oy, right_edge, oy + 33, k.border);
    box(c, v, ox + 1, oy + 1, right_edge - 1, oy + 32, k.band);
    box(c, v, ox + 1, oy + 4, right_edge - 1, oy + 29, k.body);
    choice_button(c, v, k, ox + 1, ox + 58, left, oy);
    choice_button(c, v, k, ox + 81, right_edge - 1, right, oy);
    label_text(c, v, ox + 61, ox + 78, oy + 14, "or", v.kind == map_logical ? k.label : uint8_t(1));
}

// The drawing program's start pictures for one adapter, as it names them.
const trace::start_pictures& trace_files(adapter a) {
    return a == cga ? trace::cga_start_pictures
           : a == ega ? trace::ega_start_pictures
                      : trace::hgc_start_pictures;
}

// An empty picture of the drawing program for one adapter.
picture trace_picture(adapter a, const char* name) {
    return empty_picture(std::string("trace/") + name, a, trace_ega_cmap());
}

}  // namespace

picture trace_first(adapter a) {
    picture p = trace_picture(a, trace_files(a).first);
    canvas& c = p.image;
    const view v = view_for(a);
    const trace_inks k = inks_for(a);

    // Dialog box, cut at (0, 0), 172x74.
    box_frame(c, v, k, 0, 0, shown_right(a, 0, 172), 73);
    box(c, v, 9, 9, 163, 19, k.text_area);       // prompt area
    frame(c, v, 62, 26, 130, 38, k.field_edge);  // entry field
    box(c, v, 63, 27, 129, 37, k.field);
    button(c, v, 16, 52, 74, 64, k.face);  // answer 1
    tick(c, v, 39, 53, k.yes);
    button(c, v, 97, 52, 154, 64, k.face);  // answer 2
    cross(c, v, 122, 53, k.no);
    outline_logical(p, v, 0, 0, 171, 73);
    outline_logical(p, v, 10, 10, 161, 17);
    outline_logical(p, v, 64, 28, 128, 36);
    outline_logical(p, v, 15, 51, 75, 65);
    outline_logical(p, v, 96, 51, 155, 65);

    // Colour box, cut at (0, 82), 166x49.
    const int oy = 82;
    box_frame(c, v, k, 0, oy, shown_right(a, 0, 166), oy + 48);
    outline_logical(p, v, 0, oy, 165, oy + 48);
    if (a == ega) {
        static const int edges[13] = {6, 18, 31, 44, 57, 69, 82, 95, 108, 121, 134, 146, 157};
        for (int i = 0; i < 12; ++i) {
            frame(c, v, edges[i], oy + 5, edges[i + 1], oy + 18, k.border);
            box(c, v, edges[i] + 1, oy + 6, edges[i + 1] - 1, oy + 17, uint8_t(i));
            outline_logical(p, v, edges[i], oy + 5, edges[i + 1], oy + 18);
        }
        // random colours: a rainbow with a question mark
        frame(c, v, 6, oy + 28, 52, oy + 38, k.border);
        static const uint8_t bands[5] = {2, 11, 3, 1, 7};
        for (int i = 0; i < 45; ++i) box(c, v, 7 + i, oy + 29, 7 + i, oy + 37, bands[i * 5 / 45]);
        pc_text(c, v, 26, oy + 30, "?", 15, 0);
        outline_logical(p, v, 5, oy + 27, 53, oy + 39);
        // reset: the program's own colours back
        button(c, v, 60, oy + 28, 88, oy + 38, k.face);
        ring(c, v, 74.5, oy + 33.5, 4.2, 2.4, k.label);
        box(c, v, 74, oy + 28, 78, oy + 31, k.face.face);
        triangle(c, v, 74, oy + 27, 74, oy + 31, 71, oy + 29, k.label);
        outline_logical(p, v, 59, oy + 27, 89, oy + 39);
        pc_text(c, v, 96, oy + 30, "Colours", k.label);
    } else {
        static const int cells[4][2] = {{6, 43}, {44, 81}, {82, 120}, {121, 158}};
        for (int i = 0; i < 4; ++i) {
            uint8_t edge = a == cga ? (i == 3 ? 2 : 3) : 1;
            frame(c, v, cells[i][0], oy + 5, cells[i][1], oy + 18, edge);
            box(c, v, cells[i][0] + 1, oy + 6, cells[i][1] - 1, oy + 17,
                a == cga ? uint8_t(i) : uint8_t(tex_half));
            outline_logical(p, v, cells[i][0], oy + 5, cells[i][1], oy + 18);
        }
        frame(c, v, 5, oy + 28, 52, oy + 38, a == cga ? 3 : 1);
        for (int i = 0; i < 46; ++i)
            box(c, v, 6 + i, oy + 29, 6 + i, oy + 37,
                a == cga ? uint8_t(1 + i * 3 / 46) : uint8_t(tex_half));
        pc_text(c, v, 25, oy + 30, "?", 0, a == cga ? 3 : 1);
        outline_logical(p, v, 4, oy + 27, 53, oy + 39);
        pc_text(c, v, 64, oy + 30, "Colours", a == cga ? 0 : 1);
    }

    // The two choice boxes, cut at (176, 0) and (176, 40), 126x34.
    choice_box(c, v, k, 176, 0, shown_right(a, 176, 126), "Picture", "Macro");
    choice_box(c, v, k, 176, 40, shown_right(a, 176, 126), "Load", "Save");
    for (int by : {0, 40}) {
        outline_logical(p, v, 176, by, 301, by + 33);
        outline_logical(p, v, 176 - 1, by + 8, 176 + 59, by + 28);
        outline_logical(p, v, 176 + 80, by + 8, 176 + 139 > 319 ? 319 : 176 + 139, by + 28);
    }
    return p;
}

picture trace_second(adapter a) {
    picture p = trace_picture(a, trace_files(a).second);
    canvas& c = p.image;
    const view v = view_for(a);
    const trace_inks k = inks_for(a);
    const uint8_t red = a == cga ? 2 : a == ega ? 2 : k.label;

    // Command panel, x 192..319. Clearing the field on CGA and EGA takes column
    // 192 too, so that column is paper and the divider stands at 193..194: the
    // panel looks the same before and after a Clear.
    const uint8_t divider = k.face.outline == k.panel ? k.face.light : k.face.outline;
    const int paper_edge = a == hgc ? 0 : 1;
    box(c, v, 192, 0, 319, 199, k.panel);
    if (paper_edge) box(c, v, 192, 0, 192, 199, 0);
    box(c, v, 192 + paper_edge, 0, 193 + paper_edge, 199, divider);
    box(c, v, 196, 4, 217, 195, k.panel_deco);
    if (a == hgc) {
        box(c, v, 196, 4, 217, 195, 1);
        box(c, v, 197, 5, 216, 194, 0);
    }
    for (int n = 1; n <= 13; ++n) command_icon(c, v, a, k, n, 198, 10 + 12 * (n - 1));
    // Under the icons, the drawing robot itself leaving a dotted trail.
    {
        const uint8_t robot = a == hgc ? 1 : a == cga ? 3 : 15;
        static const int arrow[5][2] = {{207, 168}, {200, 183}, {207, 179}, {214, 183}, {207, 168}};
        for (int i = 0; i < 4; ++i)
            line(c, v, arrow[i][0], arrow[i][1], arrow[i + 1][0], arrow[i + 1][1], robot);
        for (int y = 184; y <= 193; y += 3) box(c, v, 206, y, 207, y + 1, a == ega ? 2 : robot);
    }
    static const char* labels[13] = {"Colour", "Fill",   "Pen down", "Robot on", "Speed",
                                     "Edit",   "Record", "Files",    "Forward",  "Backward",
                                     "Left",   "Right",  "Clear"};
    for (int n = 1; n <= 13; ++n) {
        int y = 10 + 12 * (n - 1);
        if (n == 7)
            panel_face(c, v, k, 224, y, labels[n - 1], 7, red);
        else
            panel_face(c, v, k, 224, y, labels[n - 1]);
        outline_logical(p, v, 222, 9 + 12 * (n - 1), 287, 21 + 12 * (n - 1));
    }
    // The macro name box and the two arrows under it.
    frame(c, v, 219, 171, 291, 183, k.face.light);
    box(c, v, 220, 172, 290, 182, k.name_box);
    outline_logical(p, v, 220, 172, 290, 182);
    button(c, v, 222, 187, 231, 195, k.face);
    triangle(c, v, 224, 191, 228, 189, 228, 193, k.label);
    button(c, v, 278, 187, 287, 195, k.face);
    triangle(c, v, 285, 191, 281, 189, 281, 193, k.label);
    outline_logical(p, v, 221, 186, 232, 196);
    outline_logical(p, v, 277, 186, 288, 196);
    label_text(c, v, 233, 276, 188, "Macro", a == hgc ? 1 : a == cga ? 3 : 0);

    // Macro editor panel, x 0..127, drawn at 192.
    // Its left edge as the command panel's: it is shown in the same place.
    box(c, v, 0, 0, 127, 199, k.panel);
    if (paper_edge) box(c, v, 0, 0, 0, 199, 0);
    box(c, v, paper_edge, 0, 1 + paper_edge, 199, divider);
    frame(c, v, 5, 5, 114, 138, k.face.light);
    box(c, v, 6, 6, 113, 137, k.text_area);
    outline_logical(p, v, 8, 8, 111, 135);
    static const char* editor_labels[4] = {"Delete", "Insert", "Next", "Leave"};
    static const int editor_y[5] = {143, 156, 169, 182, 195};
    for (int i = 0; i < 4; ++i) {
        button(c, v, 31, editor_y[i] + 1, 94, editor_y[i + 1] - 1, k.face);
        label_text(c, v, 32, 93, editor_y[i] + 3, editor_labels[i], k.label);
        outline_logical(p, v, 30, editor_y[i], 95, editor_y[i + 1]);
    }

    // The other faces of the toggle buttons, in the strip x 128..191.
    box(c, v, 128, 0, 191, 199, a == hgc ? 0 : k.panel);
    panel_face(c, v, k, 128, 34, "Pen up");
    panel_face(c, v, k, 128, 46, "No robot");
    panel_face(c, v, k, 128, 82, "Stop", 254, k.label);
    for (int y : {34, 46, 82}) outline_logical(p, v, 128, y, 191, y + 9);

    // Hercules: the 17x17 pointer at device (360, 102), ORed onto the screen.
    if (a == hgc) {
        device_box(c, 360, 102, 376, 118, 0);
        for (int r = 0; r < 17; ++r) {
            int w = r < 12 ? r + 1 : 0;
            for (int x = 0; x < w && x < 12; ++x) put_pixel(c, 360 + x, 102 + r, 1);
        }
        // the tail of the arrow
        for (int r = 0; r < 6; ++r)
            for (int x = 0; x < 3; ++x) put_pixel(c, 360 + 5 + r / 2 + x, 102 + 11 + r, 1);
        p.outlines.push_back({360, 102, 376, 118});
    }
    return p;
}

}  // namespace art
