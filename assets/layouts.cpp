// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of every picture of the disk: sizes, colours and named places,
// in each program's own logical coordinates mapped to the device the way the
// program maps them.
#include "assets/layouts.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "compass/picture_files.h"
#include "compass/sheet_layout.h"
#include "ledger/picture_files.h"
#include "menu/menu_files.h"
#include "orbit/sheet_files.h"
#include "orbit/state.h"
#include "phrase/files.h"
#include "phrase/words.h"
#include "trace/start_files.h"

namespace art {

// The result doubles as the file extension of the inkpot pictures, so "screen." becomes
// "screen.ega". A value that is neither cga nor ega comes out as "hgc".
const char* adapter_name(adapter a) { return a == cga ? "cga" : a == ega ? "ega" : "hgc"; }

// The position in the table is the pixel value and the entry is the colour number it shows. Values
// 13 and 14 both map to 11, so a colour cannot be turned back into one certain pixel value.
std::vector<rgb> trace_colours() {
    static const int map[16] = {15, 1, 4, 2, 3, 10, 6, 5, 12, 9, 13, 14, 8, 11, 11, 0};
    return rgbi_colours(map);
}
// Several pixel values share a colour here: 4, 6, 10 and 12 all show colour 8. Code that matches
// colours back to pixel values has to choose among them.
std::vector<rgb> menu_colours() {
    static const int map[16] = {3, 0, 0, 1, 8, 1, 8, 3, 6, 4, 8, 14, 8, 7, 7, 15};
    return rgbi_colours(map);
}
std::vector<rgb> orbit_colours() {
    // 0 the sky, 1 an opaque black for sprites (transparent where they hold 0)
    static const int map[16] = {0, 0, 1, 9, 4, 12, 14, 15, 7, 8, 2, 10, 3, 11, 6, 13};
    return rgbi_colours(map);
}
std::vector<rgb> standard_colours() {
    static const int map[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return rgbi_colours(map);
}
// Builds 32 entries, as many as five planes can address. Entry 0 is the grey that the stamp sheet
// names as its blank, and paint p sits at entry p + 1: paint 4 is entry 5 and shows rgbi(4).
std::vector<rgb> stamp_colours() {
    static const int ega_of_paint[16] = {15, 0, 7, 8, 4, 12, 6, 14, 2, 10, 3, 11, 1, 9, 5, 13};
    std::vector<rgb> m{{0xC0, 0xC0, 0xC0}};
    for (int i : ega_of_paint) m.push_back(rgbi(i));
    // Seventeen entries exist by now, the grey and sixteen paints. Black fills 17 to 31 so that
    // each 5-bit pixel value has a colour.
    for (int i = 17; i < 32; ++i) m.push_back({0, 0, 0});
    return m;
}

namespace {

// A layout being described in logical coordinates.
struct describer {
    // A reference, so each place goes straight into the layout the caller is building; that layout
    // must outlive the describer.
    picture_layout& l;
    // Has to be the mapping of the same adapter as the layout, or the places land at the wrong
    // device pixels.
    view v;
    // Logical corners, both included.
    void at(const std::string& name, int x1, int y1, int x2, int y2, place_kind k) {
        // The right and bottom edges come from mapping the next logical pixel and stepping back
        // one. Where columns are doubled, 10 to 19 becomes 20 to 39; mapping 19 itself would end
        // at 38 and leave a gap before the neighbour.
        l.places.push_back({name, {v.dx(x1), v.dy(y1), v.dx(x2 + 1) - 1, v.dy(y2 + 1) - 1}, k});
    }
    // Logical top left and size.
    void sized(const std::string& name, int x, int y, int w, int h, place_kind k) {
        // Turns the size into an included corner, which at() widens by one again, so the box ends
        // just before the mapped x + w and y + h.
        at(name, x, y, x + w - 1, y + h - 1, k);
    }
};

// Fills in what a full-screen picture shares with the others of its adapter and leaves the places
// to the caller. ega_cmap is read for EGA alone, so a caller with a fixed CGA picture may pass an
// empty one.
picture_layout screen_of(const std::string& program, const std::string& file, adapter a,
                         const std::vector<rgb>& ega_cmap) {
    picture_layout l;
    l.file = program + "/" + file;
    l.program = program;
    l.a = a;
    l.width = a == hgc ? 720 : 320;
    l.height = a == hgc ? 348 : 200;
    // Planes are bits per pixel: 2 give four colours, 4 give sixteen and 1 gives two, and the
    // colour map chosen below has to agree.
    l.planes = a == cga ? 2 : a == ega ? 4 : 1;
    l.cmap = a == cga ? cga_palette_1() : a == ega ? ega_cmap : mono_palette();
    return l;
}

// Makes a place name out of a label or word: "Pen down" becomes "pen-down". It touches ASCII
// capitals and spaces and leaves other characters as they are.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == ' ')
            c = '-';
    return s;
}

// ---- TRACE ----

const trace::start_pictures& trace_files(adapter a) {
    return a == cga ? trace::cga_start_pictures
           : a == ega ? trace::ega_start_pictures
                      : trace::hgc_start_pictures;
}

// The dialog and the two choice boxes are alike on the three adapters; the colour box differs,
// with twelve colours and a reset button on EGA and four colours without one elsewhere.
picture_layout trace_first_layout(adapter a) {
    picture_layout l = screen_of("trace", trace_files(a).first, a, trace_colours());
    describer d{l, view{a == hgc ? map_trace_hgc : map_logical}};
    d.at("dialog", 0, 0, 171, 73, place_field);
    d.at("dialog-prompt", 10, 10, 161, 17, place_field);
    d.at("dialog-entry", 64, 28, 128, 36, place_field);
    d.at("yes", 15, 51, 75, 65, place_button);
    d.at("no", 96, 51, 155, 65, place_button);
    // Top of the colour box; the rows inside it are offsets from here, so the box moves as a
    // whole.
    const int oy = 82;
    d.at("colour-box", 0, oy, 165, oy + 48, place_field);
    if (a == ega) {
        // Thirteen edges bound twelve buttons. An edge belongs to both neighbours, since corners
        // are included: colour-0 covers columns 6 to 18 and colour-1 covers 18 to 31.
        static const int edges[13] = {6, 18, 31, 44, 57, 69, 82, 95, 108, 121, 134, 146, 157};
        for (int i = 0; i < 12; ++i)
            d.at("colour-" + std::to_string(i), edges[i], oy + 5, edges[i + 1], oy + 18, place_button);
        d.at("random-colours", 5, oy + 27, 53, oy + 39, place_button);
        d.at("reset-colours", 59, oy + 27, 89, oy + 39, place_button);
    } else {
        // Left and right column of each cell, both included. Unlike the EGA edges these do not
        // overlap: one cell ends at 43 and the next starts at 44.
        static const int cells[4][2] = {{6, 43}, {44, 81}, {82, 120}, {121, 158}};
        for (int i = 0; i < 4; ++i)
            d.at("colour-" + std::to_string(i), cells[i][0], oy + 5, cells[i][1], oy + 18, place_button);
        d.at("random-colours", 4, oy + 27, 53, oy + 39, place_button);
    }
    const char* choices[2][2] = {{"picture", "macro"}, {"load", "save"}};
    for (int b = 0; b < 2; ++b) {
        // The second box repeats the first 40 rows lower, so "load" and "save" lie at rows 48 to
        // 68.
        const int by = 40 * b;
        d.at(std::string(b ? "load-or-save" : "picture-or-macro"), 176, by, 301, by + 33, place_field);
        d.at(choices[b][0], 175, by + 8, 235, by + 28, place_button);
        d.at(choices[b][1], 256, by + 8, 315, by + 28, place_button);
    }
    return l;
}

picture_layout trace_second_layout(adapter a) {
    picture_layout l = screen_of("trace", trace_files(a).second, a, trace_colours());
    describer d{l, view{a == hgc ? map_trace_hgc : map_logical}};
    // The order is the order down the screen, as the position alone sets the row. The names of the
    // places come from these labels through lower().
    static const char* labels[13] = {"Colour", "Fill",   "Pen down", "Robot on", "Speed",
                                     "Edit",   "Record", "Files",    "Forward",  "Backward",
                                     "Left",   "Right",  "Clear"};
    // Rows are 12 apart but 13 high, so neighbours share a line: "colour" takes rows 9 to 21 and
    // "fill" 21 to 33. The last, "clear", ends at 165.
    for (int n = 1; n <= 13; ++n)
        d.at(lower(labels[n - 1]), 222, 9 + 12 * (n - 1), 287, 21 + 12 * (n - 1), place_button);
    d.at("macro-name", 220, 172, 290, 182, place_field);
    d.at("macro-before", 221, 186, 232, 196, place_button);
    d.at("macro-after", 277, 186, 288, 196, place_button);
    d.at("macro-text", 8, 8, 111, 135, place_field);
    static const char* editor_labels[4] = {"delete", "insert", "next", "leave"};
    // Five edges for four buttons, with the edge between two of them belonging to both: "delete"
    // is 143 to 156 and "insert" 156 to 169.
    static const int editor_y[5] = {143, 156, 169, 182, 195};
    for (int i = 0; i < 4; ++i) d.at(editor_labels[i], 30, editor_y[i], 95, editor_y[i + 1], place_button);
    d.at("pen-up", 128, 34, 191, 43, place_button);
    d.at("no-robot", 128, 46, 191, 55, place_button);
    d.at("stop", 128, 82, 191, 91, place_button);
    // Already in device pixels, so it is added directly. Going through the describer would map it
    // a second time and move it.
    if (a == hgc) l.places.push_back({"pointer", {360, 102, 376, 118}, place_piece});
    return l;
}

// ---- MENU ----

picture_layout menu_layout(adapter a) {
    // Set up by hand rather than through screen_of, which would put "menu/" before the file name;
    // png_path tells the menu's pictures by their lack of a slash. Width and height keep the
    // defaults of picture_layout.
    picture_layout l;
    // An adapter other than cga gets the EGA file, so a Hercules call would yield a second layout
    // under the same name. make_layouts asks for cga and ega alone.
    l.file = a == cga ? menu::cga_picture_file : menu::ega_picture_file;
    l.program = "menu";
    l.a = a;
    l.planes = a == cga ? 2 : 4;
    l.cmap = a == cga ? cga_palette_1() : menu_colours();
    l.lzgk = true;
    struct box_t {
        int x1, y1, x2, y2;
    };
    // This table, the pictures and the names run in parallel: entry i of each belongs to the same
    // program. A reordering has to be made in all three.
    static const box_t labels[6] = {{2, 111, 94, 121}, {104, 111, 197, 121}, {206, 111, 298, 121},
                                    {2, 186, 94, 196}, {104, 186, 197, 196}, {206, 186, 298, 196}};
    static const box_t pictures[6] = {{0, 52, 96, 107},  {102, 52, 199, 107},
                                      {204, 52, 301, 107}, {0, 129, 96, 180},
                                      {102, 129, 199, 180}, {204, 129, 301, 180}};
    static const char* names[6] = {"inkpot", "trace", "orbit", "compass", "ledger", "phrase"};
    for (int i = 0; i < 6; ++i) {
        const box_t& b = pictures[i];
        const box_t& n = labels[i];
        // The boxes go in without a view, corners included, and each program gets two places: a
        // button for its picture and a field called "-label" for its caption.
        l.places.push_back({names[i], {b.x1, b.y1, b.x2, b.y2}, place_button});
        l.places.push_back({std::string(names[i]) + "-label", {n.x1, n.y1, n.x2, n.y2}, place_field});
    }
    l.places.push_back({"version", {104, 8, 159, 15}, place_field});
    return l;
}

// ---- ORBIT ----

const orbit::sheet_files& orbit_files(adapter a) {
    return a == cga ? orbit::cga_sheet_files
           : a == ega ? orbit::ega_sheet_files
                      : orbit::hgc_sheet_files;
}

std::string glyph_name(int code) {
    // Capitals and small letters need different prefixes because the capital is lowered: 'A' gives
    // "letter-a" and 'a' gives "small-a", which would otherwise clash.
    if (code >= 'A' && code <= 'Z') return std::string("letter-") + char(code - 'A' + 'a');
    if (code >= 'a' && code <= 'z') return std::string("small-") + char(code);
    if (code >= '0' && code <= '9') return std::string("digit-") + char(code);
    switch (code) {
        case ' ': return "space";
        case '!': return "exclamation";
        case '$': return "dollar";
        case '*': return "times-sign";
        case '\'': return "apostrophe";
        case '(': return "open-bracket";
        case ')': return "close-bracket";
        case ':': return "colon";
        case ';': return "semicolon";
        case '`': return "backquote";
        case '+': return "plus";
        case '-': return "minus";
        case '.': return "point";
        case '/': return "divide-sign";
        case '=': return "equals";
        case '?': return "question";
        case '_': return "cursor";
        default: {
            static const char hex[] = "0123456789abcdef";
            // Two hex digits, so '%' (37) becomes "sign-25". The code must lie in 0 to 255, or the
            // first index runs off the table; the caller passes 32 to 122.
            return std::string("sign-") + hex[code >> 4] + hex[code & 15];
        }
    }
}

// A sprite of w x h logical pixels at logical (x, y): Hercules doubles the
// columns and takes the rows by 87/50, as the game draws them. A free slot
// (nothing is drawn there) is a field.
void sprite_at(picture_layout& l, const std::string& name, int x, int y, int w, int h,
               bool used = true) {
    const view v{l.a == hgc ? map_orbit_hgc : map_logical};
    // The height is scaled from h itself, not from the difference of two mapped edges, so sprites
    // of equal height get equal rows wherever they lie. The division drops the fraction: 24 rows
    // become 41 and 32 become 55.
    const int dw = v.dx(w), dh = l.a == hgc ? h * 87 / 50 : h;
    l.places.push_back({name, {v.dx(x), v.dy(y), v.dx(x) + dw - 1, v.dy(y) + dh - 1},
                        used ? place_piece : place_field});
}

picture_layout orbit_small_layout(adapter a) {
    picture_layout l = screen_of("orbit", orbit_files(a).small, a, orbit_colours());
    l.blank = 0;
    // Slots are 16 by 24, twenty to a row: slot 23 lies at x 48, y 24. Up to slot 90 the number is
    // the character code less 32.
    for (int n = 0; n < 120; ++n) {
        std::string name;
        // A glyph the font does not advance past is not drawn (but for "=",
        // drawn as wide as "+"), nor is the blank.
        bool used = n > 90 || (n != 0 && (orbit::char_widths[n] != 0 || n + 32 == '='));
        // Slots 3 and 12 fall in the glyph range, where '#' and ',' would be, so they must be
        // tested before the general n <= 90 case.
        if (n == 3)
            name = "missile";
        else if (n == 12)
            name = "pointer";
        else if (n >= 91 && n <= 98)
            name = "wall-" + std::to_string(n - 91);
        else if (n >= 100 && n <= 107)
            name = "wall-hot-" + std::to_string(n - 100);
        else if (n >= 108 && n <= 112)
            name = "level-" + std::to_string(n - 107);
        else if (n <= 90)
            name = glyph_name(n + 32);
        else
            name = "unused-" + std::to_string(n);
        // These two hold pictures instead of glyphs, so the font's width for them says nothing
        // about whether they are drawn.
        if (n == 3 || n == 12) used = true;
        // Overrides the first guess, which counts everything above 90 as used.
        if (n == 99 || n >= 113) used = false;
        sprite_at(l, name, 16 * (n % 20), 24 * (n / 20), 16, 24, used);
    }
    return l;
}

picture_layout orbit_big_layout(adapter a) {
    picture_layout l = screen_of("orbit", orbit_files(a).big, a, orbit_colours());
    l.blank = 0;
    // The sprite numbers carry on from the small sheet, which ends at 119. The names count within
    // their group: 133 is "robot-head-1" and 140 "robot-arm-1".
    for (int n = 120; n < 160; ++n) {
        std::string name;
        if (n <= 131)
            name = "explosion-" + std::to_string(n - 120);
        else if (n == 132)
            name = "highlight";
        else if (n <= 138)
            name = "robot-head-" + std::to_string(n - 132);
        else if (n == 139)
            name = "robot-body";
        else
            name = "robot-arm-" + std::to_string(n - 139);
        // Four slots among the arms no track uses.
        const bool used = n != 142 && n != 149 && n != 154 && n != 155;
        // Position on this sheet as opposed to the sprite number. Sprite 157 is the 37th after the
        // first and lies at x 224, y 96.
        const int q = n - 120;
        sprite_at(l, used ? name : "unused-" + std::to_string(n), 32 * (q % 10), 32 * (q / 10), 32,
                  32, used);
    }
    sprite_at(l, "planet", 0, 136, 64, 64);
    sprite_at(l, "ringed-planet", 64, 136, 48, 48);
    sprite_at(l, "rocket", 112, 136, 24, 32);
    return l;
}

picture_layout orbit_mask_layout(const char* file) {
    // A mask has no named places, only the shape of a CGA screen. The empty colour map is never
    // read, because screen_of takes the CGA palette for this adapter.
    picture_layout l = screen_of("orbit", file, cga, {});
    return l;
}

picture_layout orbit_screen_layout(adapter a) {
    picture_layout l = screen_of("orbit", orbit_files(a).layout, a, orbit_colours());
    describer d{l, view{a == hgc ? map_orbit_hgc : map_logical}};
    d.at("playfield", 32, 24, 319, 119, place_field);
    d.at("first-level", 0, 0, 31, 23, place_button);
    static const char* ops[4] = {"add", "take-away", "times", "share"};
    // Four boxes of 24 rows that touch without overlapping: "add" is 25 to 48 and "take-away" 49
    // to 72.
    for (int i = 0; i < 4; ++i) d.at(ops[i], 0, 25 + 24 * i, 31, 48 + 24 * i, place_button);
    d.at("score", 120, 4, 199, 23, place_field);
    // Places may overlap: "answer-strip" lies wholly inside this one.
    d.at("robot-corner", 8, 126, 104, 182, place_field);
    d.at("answer-strip", 8, 136, 87, 153, place_field);
    d.at("answer", 112, 136, 191, 153, place_field);
    d.at("level", 200, 134, 304, 154, place_button);
    d.at("speed", 200, 159, 304, 179, place_button);
    d.at("go", 107, 159, 195, 179, place_button);
    // The right and bottom corners differ on Hercules before any mapping is applied, so the two
    // sets have to be kept apart.
    d.at("energy", 32, 186, a == hgc ? 292 : 295, a == hgc ? 192 : 193, place_field);
    return l;
}

// ---- INKPOT ----

picture_layout inkpot_screen_layout(adapter a) {
    picture_layout l =
        screen_of("inkpot", std::string("screen.") + adapter_name(a), a, standard_colours());
    describer d{l, view{a == hgc ? map_trace_hgc : map_logical}};
    static const char* tools[16] = {"brush-small", "brush-medium", "brush-large", "spray",
                                    "line",        "box",          "filled-box",  "ring",
                                    "filled-ring", "fill",         "stamp",       "eraser",
                                    "undo",        "clear",        "files",       "quit"};
    for (int n = 0; n < 16; ++n) {
        const int x = 20 * (n % 2), y = 23 * (n / 2);
        d.sized(tools[n], x, y, 20, 23, place_button);
    }
    d.at("swatch", 1, 185, 38, 198, place_field);
    // Each paint is 17 columns wide, the same as the step, so they touch; the sixteenth ends at
    // column 315.
    for (int n = 0; n < 16; ++n)
        d.at("paint-" + std::to_string(n), 44 + 17 * n, 185, 60 + 17 * n, 198, place_field);
    return l;
}

picture_layout inkpot_stamps_layout(adapter a) {
    // Does not use screen_of, since the sheet has the same size, depth and colours for each
    // adapter: 16 stamps of 24 columns make the width of 384, and five planes match the 32 entries
    // of stamp_colours.
    picture_layout l;
    l.file = std::string("inkpot/stamps.") + adapter_name(a);
    l.program = "inkpot";
    l.a = a;
    l.width = 384;
    l.height = 24;
    l.planes = 5;
    l.cmap = stamp_colours();
    l.blank = 0;
    static const char* names[16] = {"star", "heart", "flower", "sun",  "moon",  "cat",
                                    "fish", "bird",  "house",  "tree", "car",   "robot",
                                    "tick", "cross", "save",   "open"};
    for (int n = 0; n < 16; ++n) l.places.push_back({names[n], {24 * n, 0, 24 * n + 23, 23}, place_piece});
    return l;
}

// ---- COMPASS ----

const compass::picture_files& compass_files(adapter a) {
    return a == cga ? compass::cga_picture_files
           : a == ega ? compass::ega_picture_files
                      : compass::hgc_picture_files;
}

// Clockwise from north, in step with the two tables below; y grows downwards, so north has dy -1.
// The piece names rely on this order for their arrows too.
const char* const direction_names[8] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
const int direction_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int direction_dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

std::string compass_piece_name(int k) {
    using namespace compass;
    static const char* terrain[10] = {"sea",    "sand",          "grass",         "trees",
                                      "rocks",  "river",         "bridge-e-w",    "bridge-n-s",
                                      "hut",    "hill"};
    static const char* figures[3] = {"explorer", "x-mark", "chest"};
    static const char* letters[4] = {"n", "e", "s", "w"};
    static const char* corners[4] = {"ne", "se", "sw", "nw"};
    // Each test relies on the ones above having failed, so the piece constants must stay in
    // ascending order. Moving one without its test gives wrong names or reads past a table.
    if (k < piece_explorer) return terrain[k];
    if (k < piece_explorer_mask) return figures[k - piece_explorer];
    // The masks follow the order of the figures, so one table names both.
    if (k < piece_footprint_empty) return std::string(figures[k - piece_explorer_mask]) + "-mask";
    if (k == piece_footprint_empty) return "footprint-empty";
    if (k == piece_footprint_full) return "footprint-full";
    if (k == piece_tick) return "tick";
    if (k == piece_small_star) return "small-star";
    if (k < piece_small_digit) return std::string("small-arrow-") + direction_names[k - piece_small_arrow];
    if (k < piece_big_arrow) return "small-digit-" + std::to_string(k - piece_small_digit);
    if (k < piece_big_letter) return std::string("big-arrow-") + direction_names[k - piece_big_arrow];
    if (k < piece_big_digit) return std::string("big-letter-") + letters[k - piece_big_letter];
    if (k < piece_corner_raised) return "big-digit-" + std::to_string(k - piece_big_digit);
    if (k < piece_corner_flat) return std::string("corner-raised-") + corners[k - piece_corner_raised];
    if (k < piece_big_star) return std::string("corner-flat-") + corners[k - piece_corner_flat];
    if (k == piece_big_star) return "big-star";
    if (k == piece_not_saved) return "not-saved";
    if (k == piece_go) return "go";
    // Whatever is left over ends here, so a piece added after the last one would be named
    // "back-step" too.
    return "back-step";
}

// Shared by the sheet and the screen, because the strips beside the corners are measured on one
// and placed on the other.
view compass_view(adapter a) { return view{a == hgc ? map_compass_hgc : map_logical}; }

picture_layout compass_sheet_layout(adapter a) {
    picture_layout l = screen_of("compass", compass_files(a).sheet, a, standard_colours());
    l.blank = 0;
    const view v = compass_view(a);
    describer d{l, v};
    for (int k = 0; k < compass::piece_count; ++k) {
        const compass::piece_place at = compass::place_of(int16_t(k));
        // The masks are cut but never shown as they are.
        const bool mask = k >= compass::piece_explorer_mask && k < compass::piece_footprint_empty;
        d.sized(compass_piece_name(k), at.x, at.y, at.w, at.h, mask ? place_field : place_piece);
    }
    // Beside each corner the four columns the screen has next to that corner
    // on the rose, which the game cuts with it (an EGA block of 20 columns
    // carries 24): the sheet must show there what the screen shows.
    static const int corner_direction[4] = {1, 3, 5, 7};
    // Goes through the raised corners and then the flat ones. The remainder by 4 picks the same
    // direction for both sets: 0 is ne, then se, sw and nw.
    for (int k = compass::piece_corner_raised; k < compass::piece_big_star; ++k) {
        const compass::piece_place at = compass::place_of(int16_t(k));
        const int dir = corner_direction[(k - compass::piece_corner_raised) % 4];
        // The first column to the right of that rose cell and the cell's top row. The sums repeat
        // those in compass_screen_layout and must change with them. For ne this gives rx 318 and
        // ry 2.
        const int rx = 258 + 20 * (1 + direction_dx[dir]) + 20, ry = 2 + 20 * (1 + direction_dy[dir]);
        // Cut off at the screen's edge: the ne strip would cover logical columns 318 to 321, but a
        // 320-column screen has just the first two.
        const int from = v.dx(rx), to = std::min(v.dx(rx + 4), l.width);
        // Nothing of the strip is on the screen, so there is nothing to match.
        if (to <= from) continue;
        const int x = v.dx(at.x + at.w), y = v.dy(at.y);
        // Width and height are those of the strip on the screen, in device pixels. Mapping the
        // height at the sheet's own position could round to a different number of rows.
        place p{compass_piece_name(k) + "-beside",
                {x, y, x + to - from - 1, y + v.dy(ry + at.h) - v.dy(ry) - 1}, place_field};
        // Has to equal the file name that screen_of builds for the screen's layout; from_x and
        // from_y are device pixels within that picture.
        p.same_as = "compass/" + std::string(compass_files(a).screen);
        p.from_x = from;
        p.from_y = v.dy(ry);
        l.places.push_back(p);
    }
    return l;
}

picture_layout compass_screen_layout(adapter a) {
    picture_layout l = screen_of("compass", compass_files(a).screen, a, standard_colours());
    describer d{l, compass_view(a)};
    d.at("map", 0, 0, 255, 159, place_field);
    for (int k = 0; k < 8; ++k) {
        // The eight directions fill a 3 by 3 grid of 20-pixel cells and leave its middle free:
        // "rose-e" starts at 298, 22. The sheet's corner strips depend on these numbers.
        const int x = 258 + 20 * (1 + direction_dx[k]), y = 2 + 20 * (1 + direction_dy[k]);
        d.at(std::string("rose-") + direction_names[k], x, y, x + 19, y + 19, place_button);
    }
    d.at("stars", 260, 116, 315, 135, place_field);
    d.at("quit", 260, 140, 315, 159, place_button);
    d.at("clue-card", 0, 162, 191, 199, place_field);
    for (int n = 0; n < 4; ++n) {
        // Buttons of 28 columns every 32; the fourth runs from 292 to 319, the last logical
        // column.
        const int x1 = 196 + 32 * n;
        d.at("level-" + std::to_string(n + 1), x1, 162, x1 + 27, 197, place_button);
    }
    return l;
}

// ---- LEDGER ----

const ledger::picture_files& ledger_files(adapter a) {
    return a == cga ? ledger::cga_picture_files
           : a == ega ? ledger::ega_picture_files
                      : ledger::hgc_picture_files;
}

// The order sets the position both on the screen and on the sheet, where the same names carry the
// prefix "small-".
const char* const ledger_items[8] = {"apple", "pencil", "ball", "teddy-bear",
                                     "kite",  "toy-car", "book", "drum"};
const char* const ledger_pieces[6] = {"coin-1c", "coin-5c", "coin-10c", "coin-25c",
                                      "note-1-dollar", "note-5-dollars"};

picture_layout ledger_screen_layout(adapter a) {
    picture_layout l = screen_of("ledger", ledger_files(a).screen, a, standard_colours());
    describer d{l, view{a == hgc ? map_trace_hgc : map_logical}};
    for (int n = 0; n < 4; ++n) {
        const int x = 2 + 46 * n;
        d.at("level-" + std::to_string(n + 1), x, 1, x + 43, 20, place_button);
    }
    d.at("message", 186, 2, 295, 19, place_field);
    d.at("door", 298, 1, 317, 20, place_button);
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, each item 40 by 48: item 5, "toy-car", lies at x 52, y 74.
        const int x = 4 + 48 * (i % 4), y = 24 + 50 * (i / 4);
        d.at(ledger_items[i], x, y, x + 39, y + 47, place_button);
    }
    for (int n = 0; n < 6; ++n) d.at(ledger_pieces[n], 2 + 32 * n, 128, 31 + 32 * n, 159, place_button);
    d.at("tray", 2, 162, 155, 197, place_field);
    d.at("give-back", 160, 162, 195, 197, place_button);
    d.at("page", 200, 24, 319, 139, place_field);
    static const char* keys[14] = {"key-1", "key-2", "key-3", "key-4",     "key-5",
                                   "key-6", "key-7", "key-8", "key-9",     "key-0",
                                   "key-point", "key-cents", "key-back", "key-ok"};
    for (int i = 0; i < 14; ++i) {
        // Two rows of seven keys: "key-8" opens the second row at y 172, and "key-point", number
        // 10, lies at x 251.
        const int x = 200 + 17 * (i % 7), y = 142 + 30 * (i / 7);
        d.at(keys[i], x, y, x + 16, y + 27, place_button);
    }
    return l;
}

picture_layout ledger_sheet_layout(adapter a) {
    picture_layout l = screen_of("ledger", ledger_files(a).sheet, a, standard_colours());
    l.blank = 0;
    describer d{l, view{a == hgc ? map_trace_hgc : map_logical}};
    // The top row is packed without gaps: eight items fill columns 0 to 127, the six coins and
    // notes 128 to 223, and the purse, star and pointer follow. The pointer alone is 16 rows high;
    // the others have 12.
    for (int i = 0; i < 8; ++i) d.sized(std::string("small-") + ledger_items[i], 16 * i, 0, 16, 12, place_piece);
    for (int n = 0; n < 6; ++n)
        d.sized(std::string("small-") + ledger_pieces[n], 128 + 16 * n, 0, 16, 12, place_piece);
    d.sized("purse", 224, 0, 16, 12, place_piece);
    d.sized("star", 240, 0, 16, 12, place_piece);
    d.sized("pointer", 256, 0, 16, 16, place_piece);
    // the message's pictures beside its words
    static const char* messages[6] = {"pick", "pay", "type", "try", "praise", "stars-not-kept"};
    for (int m = 0; m < 6; ++m) d.sized(std::string("message-") + messages[m], 24 * m, 64, 24, 16, place_piece);
    d.sized("pick-two", 0, 32, 64, 28, place_piece);
    d.sized("type-it", 64, 32, 64, 28, place_piece);
    d.sized("bigger-one", 128, 32, 64, 28, place_piece);
    return l;
}

// ---- PHRASE ----

// The word each picture of the sheet is shown for: picture n is the n-th word
// of the shipped words file.
std::vector<std::string> phrase_picture_names() {
    std::vector<std::string> names;
    const std::string text = phrase_words_text();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack its newline; it then runs to the end of the text, and the step
        // past it ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Empty lines and those starting with ';' or '>' name no picture.
        if (line.empty() || line[0] == ';' || line[0] == '>') continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        // The number after the first space decides the picture, not the line's position in the
        // file: "cat 12" names picture 12. atoi stops at the first character that is not a digit,
        // so text after the number is ignored.
        const int n = std::atoi(line.c_str() + space + 1);
        // Also bounds the resize below, so a large number in the file cannot blow up the list.
        if (n < 0 || n >= 64) continue;
        // Numbers skipped on the way get empty names, which phrase_sheet_layout replaces.
        if (int(names.size()) <= n) names.resize(size_t(n) + 1);
        // The first word given for a picture keeps it; later words with the same number change
        // nothing.
        if (names[size_t(n)].empty()) names[size_t(n)] = lower(line.substr(0, space));
    }
    return names;
}

picture_layout phrase_sheet_layout(adapter a, const std::vector<std::string>& names) {
    const char* file = a == cga ? phrase::cga_sheet : a == ega ? phrase::ega_sheet : phrase::hgc_sheet;
    picture_layout l = screen_of("phrase", file, a, standard_colours());
    // The paper every picture is drawn on: white on EGA and CGA, lit on
    // Hercules.
    l.blank = a == ega ? 15 : a == cga ? 3 : 1;
    describer d{l, view{a == hgc ? map_trace_hgc : map_logical}};
    for (int n = 0; n < phrase::picture_count; ++n) {
        // A picture without a word, whether past the end of the list or in a gap, is called by its
        // number, such as "picture-17", so each place still has a name.
        const std::string name = size_t(n) < names.size() && !names[size_t(n)].empty()
                                     ? names[size_t(n)]
                                     : "picture-" + std::to_string(n);
        // Eight pictures to a row, so picture 10 is the third of the second row.
        d.sized(name, phrase::picture_width * (n % 8), phrase::picture_height * (n / 8),
                phrase::picture_width, phrase::picture_height, place_piece);
    }
    return l;
}

std::vector<picture_layout> make_layouts() {
    std::vector<picture_layout> v;
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(trace_first_layout(a));
        v.push_back(trace_second_layout(a));
    }
    v.push_back(menu_layout(cga));
    v.push_back(menu_layout(ega));
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(orbit_small_layout(a));
        v.push_back(orbit_big_layout(a));
        v.push_back(orbit_screen_layout(a));
    }
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(inkpot_screen_layout(a));
        v.push_back(inkpot_stamps_layout(a));
    }
    // The masks are made for CGA alone, hence outside the loops over the adapters.
    v.push_back(orbit_mask_layout(orbit::cga_sheet_files.small_mask));
    v.push_back(orbit_mask_layout(orbit::cga_sheet_files.big_mask));
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(compass_screen_layout(a));
        v.push_back(compass_sheet_layout(a));
        v.push_back(ledger_screen_layout(a));
        v.push_back(ledger_sheet_layout(a));
    }
    // The words do not depend on the adapter, so the text is parsed once for the three sheets.
    const std::vector<std::string> words = phrase_picture_names();
    for (adapter a : {cga, ega, hgc}) v.push_back(phrase_sheet_layout(a, words));
    return v;
}

}  // namespace

const std::vector<picture_layout>& picture_layouts() {
    // Built on the first call and kept until the program ends, never changed afterwards. That is
    // what keeps the pointers from layout_of valid.
    static const std::vector<picture_layout> all = make_layouts();
    return all;
}

// Wants the full name as stored in the layout, program and slash included except for the menu's
// pictures. The comparison is exact, and an unknown name gives null, which the caller has to
// check.
const picture_layout* layout_of(const std::string& file) {
    for (const picture_layout& l : picture_layouts())
        if (l.file == file) return &l;
    return nullptr;
}

// The original extension stays in the name, so the adapters' versions do not collide:
// "inkpot/screen.ega" becomes "pictures/inkpot/screen.ega.png".
std::string png_path(const picture_layout& l) {
    // The menu's pictures lie in the disk's root; their PNGs go with the menu's.
    const std::string name = l.file.find('/') == std::string::npos ? "menu/" + l.file : l.file;
    return "pictures/" + name + ".png";
}

}  // namespace art
