// SPDX-License-Identifier: GPL-3.0-or-later
// The word game's pictures: one sheet per adapter of 48 small pictures on
// paper, 40x32 logical pixels each, 8 a row, in the order of the words file's
// picture numbers; and the words file itself, which a teacher may extend.
#include <string>

#include "assets/art.h"
#include "phrase/files.h"
#include "phrase/words.h"

namespace art {

namespace {

// Entry i is RGBI colour i, so the numbers in ega_ink below are plain RGBI colour numbers.
// Changing the order here would recolour the EGA sheet without touching any drawing code.
const int phrase_rgbi[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The order of the names is the index into the three tables of ink_of, so a new hue needs an entry
// at the same place in each of them.
enum hue { paper, black, red, green, blue, yellow, brown, grey, orange, pink, sky, dark_green };

// EGA the colour itself; CGA palette 1 (black, cyan, magenta, white);
// Hercules lit paper with shades as hatches, the darkest colours solid.
uint8_t ink_of(adapter a, hue h) {
    // The nearest of the 16 entries stands in where there is no exact match: orange is 12, light
    // red, and pink is 13, light magenta. Green and dark_green are both 2 and look alike on EGA.
    static const uint8_t ega_ink[] = {15, 0, 4, 2, 1, 14, 6, 7, 12, 13, 9, 2};
    // The numbers index cga_palette_1: 1 cyan, 2 magenta, 3 white. Red, yellow, brown, orange and
    // pink all become 2; green, blue, grey, sky and dark_green all become 1. Two hues from the
    // same group that touch can only be told apart by an outline or a gap.
    static const uint8_t cga_ink[] = {3, 0, 2, 1, 1, 2, 2, 1, 2, 2, 1, 1};
    // Paper is 1, the lit colour of mono_palette, and black is 0; the other hues share three
    // hatches.
    static const uint8_t hgc_ink[] = {1, 0, tex_half, tex_half, tex_sparse, tex_dense, tex_sparse, tex_dense,
                                      tex_half, tex_dense, tex_dense, tex_sparse};
    // Whatever is neither EGA nor CGA takes the Hercules inks.
    return a == ega ? ega_ink[h] : a == cga ? cga_ink[h] : hgc_ink[h];
}

// A drawing pen for one picture: each method adds the picture's top left to its coordinates and
// turns the hue into the adapter's ink, so the pictures are written once, in 0 to 39 across and 0
// to 31 down. Nothing here clips, so larger numbers would run into the neighbouring picture. The
// canvas is held by reference and must outlive the cell; the methods are const but still draw on
// it. phrase_sheet fills the fields by position, so their order matters.
struct cell {
    canvas& c;
    view v;
    adapter a;
    int x, y;  // the picture's top left
    // Both corners are included: b(0, 28, 39, 29) is two rows high and the full 40 pixels wide.
    void b(int x1, int y1, int x2, int y2, hue h) const { box(c, v, x + x1, y + y1, x + x2, y + y2, ink_of(a, h)); }
    void f(int x1, int y1, int x2, int y2, hue h) const { frame(c, v, x + x1, y + y1, x + x2, y + y2, ink_of(a, h)); }
    void d(int cx, int cy, int r, hue h) const { disc(c, v, x + cx, y + cy, r, ink_of(a, h)); }
    void e(double cx, double cy, double rx, double ry, hue h) const {
        ellipse(c, v, x + cx, y + cy, rx, ry, ink_of(a, h));
    }
    // An outlined ellipse, made by painting one a pixel larger in the edge hue and then the body
    // over it. The order matters, as the other way round the edge would hide the body. The radii
    // given are the body's, so leave a pixel more all round: the cat's 11 by 7 body takes up 12 by
    // 8.
    void o(double cx, double cy, double rx, double ry, hue h, hue edge = black) const {
        ellipse(c, v, x + cx, y + cy, rx + 1, ry + 1, ink_of(a, edge));
        ellipse(c, v, x + cx, y + cy, rx, ry, ink_of(a, h));
    }
    // The larger radius comes first, then that of the hole.
    void r(double cx, double cy, double ro, double ri, hue h) const { ring(c, v, x + cx, y + cy, ro, ri, ink_of(a, h)); }
    void t(int x1, int y1, int x2, int y2, int x3, int y3, hue h) const {
        triangle(c, v, x + x1, y + y1, x + x2, y + y2, x + x3, y + y3, ink_of(a, h));
    }
    void l(int x1, int y1, int x2, int y2, hue h = black) const { line(c, v, x + x1, y + y1, x + x2, y + y2, ink_of(a, h)); }
};

// Paints picture n in layers, where later shapes cover earlier ones, so the order of calls within
// a case is part of the drawing. It does not clear the cell first: phrase_sheet must already have
// laid the paper. The case numbers are the picture numbers that phrase_words_text writes beside
// the words.
void draw_picture(const cell& p, int n) {
    switch (n) {
        case 0:  // cat
            p.o(22, 22, 11, 7, grey);
            p.o(10, 13, 7, 6, grey);
            p.t(4, 9, 5, 2, 9, 8, black);
            p.t(11, 8, 15, 2, 16, 9, black);
            p.d(8, 12, 1, black);
            p.d(13, 12, 1, black);
            // Two lines a pixel apart make the tail thicker than a single line.
            p.l(32, 20, 37, 10);
            p.l(33, 20, 38, 10);
            break;
        case 1:  // sun
            // The rays start at the centre and go down first, so that the disc hides their inner
            // ends. The upward ray runs from y 16 to y 2, and the disc with its edge reaches up to
            // y 7, which leaves the outer part showing.
            for (int i = 0; i < 8; ++i) {
                static const int dx[] = {0, 11, 15, 11, 0, -11, -15, -11}, dy[] = {-14, -10, 0, 10, 14, 10, 0, -10};
                p.l(20, 16, 20 + dx[i], 16 + dy[i], orange);
            }
            p.o(20, 16, 8, 8, yellow, orange);
            break;
        case 2:  // fish
            p.o(17, 16, 12, 7, orange);
            p.t(28, 16, 38, 8, 38, 24, orange);
            p.d(10, 14, 2, black);
            break;
        case 3:  // dog
            p.o(23, 20, 11, 6, brown);
            p.o(11, 12, 7, 6, brown);
            p.e(6, 14, 2, 5, black);
            p.d(11, 11, 1, black);
            p.d(5, 13, 1, black);
            p.b(14, 25, 16, 30, brown);
            p.b(29, 25, 31, 30, brown);
            p.l(34, 17, 38, 11);
            break;
        case 4:  // hat
            p.e(20, 25, 17, 4, black);
            p.b(10, 7, 30, 24, black);
            p.b(10, 19, 30, 22, red);
            break;
        case 5:  // bus
            p.b(2, 6, 37, 24, yellow);
            p.f(2, 6, 37, 24, black);
            // Windows 6 wide at a step of 8 leave 2 pixels of yellow between them; the first is 5
            // to 10 and the last 29 to 34, inside the body's 2 to 37.
            for (int i = 0; i < 4; ++i) p.b(5 + 8 * i, 9, 10 + 8 * i, 15, sky);
            p.d(10, 26, 4, black);
            p.d(30, 26, 4, black);
            break;
        case 6:  // car
            p.b(2, 15, 37, 24, red);
            p.b(10, 8, 28, 15, red);
            p.b(13, 10, 18, 14, sky);
            p.b(21, 10, 26, 14, sky);
            p.d(10, 25, 4, black);
            p.d(29, 25, 4, black);
            break;
        case 7:  // ball
            p.o(20, 16, 12, 12, red);
            p.b(8, 15, 32, 17, paper);
            p.d(16, 10, 2, paper);
            break;
        case 8:  // tree
            p.b(17, 18, 22, 31, brown);
            p.o(20, 12, 13, 10, green);
            break;
        case 9:  // star
            p.t(20, 2, 12, 26, 28, 26, yellow);
            p.t(5, 11, 35, 11, 20, 22, yellow);
            p.t(12, 26, 20, 18, 20, 10, yellow);
            break;
        case 10:  // moon
            p.d(20, 16, 12, yellow);
            // The crescent is a full disc with a second disc of paper laid over its upper right.
            // This works only because the background is paper too.
            p.d(26, 12, 11, paper);
            break;
        case 11:  // egg
            p.o(20, 16, 9, 12, paper, black);
            break;
        case 12:  // cup
            // The handle comes before the cup, whose side at x 28 then covers the left part of the
            // ring, which spans 24 to 36.
            p.r(30, 15, 6, 3, blue);
            p.b(8, 7, 28, 26, blue);
            p.b(10, 9, 26, 11, sky);
            break;
        case 13:  // bed
            p.b(3, 16, 36, 23, blue);
            p.b(3, 8, 6, 29, brown);
            p.b(34, 13, 37, 29, brown);
            p.e(12, 14, 5, 3, grey);
            break;
        case 14:  // box
            p.b(6, 8, 33, 28, brown);
            p.f(6, 8, 33, 28, black);
            p.l(6, 14, 33, 14);
            break;
        case 15:  // pig
            p.o(20, 18, 14, 9, pink);
            p.o(8, 17, 4, 3, pink);
            p.d(7, 17, 1, black);
            p.d(12, 13, 1, black);
            p.t(12, 8, 16, 3, 18, 10, pink);
            p.b(12, 26, 14, 30, pink);
            p.b(26, 26, 28, 30, pink);
            break;
        case 16:  // hen
            p.o(22, 18, 12, 9, paper);
            p.o(10, 10, 5, 5, paper);
            p.t(4, 10, 0, 12, 5, 13, orange);
            p.t(8, 4, 10, 1, 13, 5, red);
            p.d(9, 9, 1, black);
            p.l(20, 27, 20, 31, orange);
            p.l(24, 27, 24, 31, orange);
            break;
        case 17:  // bee
            p.e(14, 9, 6, 5, sky);
            p.e(24, 9, 6, 5, sky);
            p.o(20, 19, 12, 7, yellow);
            p.b(15, 13, 17, 25, black);
            p.b(22, 13, 24, 25, black);
            p.d(10, 18, 1, black);
            break;
        case 18:  // key
            p.r(10, 16, 7, 3, yellow);
            p.b(16, 14, 37, 17, yellow);
            p.b(30, 17, 32, 22, yellow);
            p.b(35, 17, 37, 22, yellow);
            break;
        case 19:  // boat
            p.b(18, 3, 19, 20, black);
            p.t(20, 4, 20, 19, 34, 19, paper);
            p.t(20, 4, 20, 19, 34, 19, red);
            p.b(3, 21, 36, 26, brown);
            // Two paper triangles cut the lower corners off the box, so the hull narrows from 3 to
            // 36 at the top to about 8 to 31 at the bottom.
            p.t(3, 21, 8, 26, 3, 26, paper);
            p.t(36, 21, 31, 26, 36, 26, paper);
            p.b(0, 28, 39, 29, blue);
            break;
        case 20:  // kite
            p.t(20, 2, 8, 13, 32, 13, red);
            p.t(8, 13, 32, 13, 20, 24, yellow);
            p.l(20, 24, 16, 31);
            p.l(16, 31, 24, 31);
            break;
        case 21:  // drum
            p.b(7, 10, 32, 26, red);
            p.e(20, 10, 13, 4, paper);
            p.l(7, 12, 13, 26, yellow);
            p.l(32, 12, 26, 26, yellow);
            p.l(14, 2, 19, 9);
            p.l(27, 2, 22, 9);
            break;
        case 22:  // bell
            p.t(20, 3, 6, 26, 34, 26, yellow);
            p.o(20, 14, 8, 10, yellow);
            p.b(5, 24, 35, 27, yellow);
            p.d(20, 29, 2, black);
            break;
        case 23:  // cake
            p.b(5, 14, 34, 28, pink);
            p.b(5, 14, 34, 17, paper);
            p.b(19, 6, 20, 13, blue);
            p.d(20, 4, 2, orange);
            break;
        case 24:  // apple
            p.o(20, 18, 11, 11, red);
            p.l(20, 7, 22, 2, brown);
            p.e(26, 5, 4, 2, green);
            break;
        case 25:  // house
            p.t(20, 1, 3, 14, 37, 14, red);
            p.b(6, 14, 33, 31, yellow);
            p.b(16, 20, 23, 31, brown);
            p.b(8, 17, 13, 22, sky);
            p.b(26, 17, 31, 22, sky);
            break;
        case 26:  // book
            p.b(4, 6, 19, 27, paper);
            p.b(20, 6, 35, 27, paper);
            p.f(4, 6, 35, 27, blue);
            p.l(20, 6, 20, 27, blue);
            for (int i = 0; i < 4; ++i) {
                p.l(7, 10 + 4 * i, 17, 10 + 4 * i, grey);
                p.l(23, 10 + 4 * i, 33, 10 + 4 * i, grey);
            }
            break;
        case 27:  // pen
            p.b(6, 14, 30, 18, blue);
            p.t(30, 14, 30, 18, 37, 16, black);
            p.b(10, 12, 12, 14, blue);
            break;
        case 28:  // mat
            p.b(3, 18, 36, 28, red);
            for (int i = 0; i < 4; ++i) p.b(6 + 8 * i, 20, 9 + 8 * i, 26, yellow);
            break;
        case 29:  // jam
            p.b(9, 9, 30, 29, red);
            p.b(8, 5, 31, 9, paper);
            p.f(8, 5, 31, 9, black);
            p.b(13, 15, 26, 22, paper);
            break;
        case 30:  // net
            p.r(14, 14, 11, 9, brown);
            for (int i = 0; i < 4; ++i) p.l(6 + 4 * i, 7, 6 + 4 * i, 21, grey);
            // The cross strings run from x 5 to 23, 9 either side of the centre at 14, which is
            // the inner radius of the hoop.
            for (int i = 0; i < 3; ++i) p.l(5, 10 + 4 * i, 23, 10 + 4 * i, grey);
            p.b(22, 21, 37, 24, brown);
            break;
        case 31:  // hand
            p.b(10, 14, 28, 29, pink);
            // Fingers 4 wide at a step of 5, the last ending at x 28 with the palm. The two outer
            // ones start 3 lower, at y 7 instead of 4.
            for (int i = 0; i < 4; ++i) p.b(10 + 5 * i, 4 + (i == 0 || i == 3 ? 3 : 0), 13 + 5 * i, 14, pink);
            p.t(28, 20, 36, 12, 28, 15, pink);
            break;
        case 32:  // flag
            p.b(6, 2, 7, 31, brown);
            p.b(8, 3, 34, 17, red);
            p.b(8, 8, 34, 11, paper);
            break;
        case 33:  // bird
            p.o(18, 18, 10, 7, sky);
            p.o(28, 11, 5, 5, sky);
            p.t(33, 10, 38, 12, 33, 13, orange);
            p.t(10, 15, 20, 15, 14, 6, blue);
            p.d(29, 10, 1, black);
            break;
        case 34:  // duck
            p.o(18, 21, 12, 7, yellow);
            p.o(28, 11, 5, 5, yellow);
            p.t(33, 10, 39, 12, 33, 14, orange);
            p.d(29, 10, 1, black);
            p.b(0, 28, 39, 29, blue);
            break;
        case 35:  // log
            p.b(6, 12, 32, 24, brown);
            p.o(33, 18, 4, 6, yellow, brown);
            p.r(33, 18, 2, 1, brown);
            break;
        case 36:  // van
            p.b(2, 6, 27, 24, blue);
            p.b(27, 12, 37, 24, blue);
            p.b(29, 14, 34, 18, sky);
            p.d(10, 26, 4, black);
            p.d(30, 26, 4, black);
            break;
        case 37:  // sock
            p.b(14, 2, 24, 22, red);
            p.e(19, 24, 12, 5, red);
            p.b(14, 2, 24, 6, paper);
            p.f(14, 2, 24, 6, red);
            break;
        case 38:  // ring
            p.r(20, 19, 10, 7, yellow);
            p.t(20, 2, 15, 9, 25, 9, sky);
            break;
        case 39:  // lamp
            p.t(20, 2, 8, 16, 32, 16, yellow);
            p.b(19, 16, 21, 27, black);
            p.b(12, 27, 28, 30, black);
            break;
        case 40:  // frog
            p.o(20, 20, 14, 8, dark_green);
            // The eyes take a dark green rim in place of the default black, so they belong to the
            // head; the pupils must follow, or the paper would cover them.
            p.o(13, 11, 4, 4, paper, dark_green);
            p.o(27, 11, 4, 4, paper, dark_green);
            p.d(13, 11, 1, black);
            p.d(27, 11, 1, black);
            p.l(13, 23, 27, 23);
            break;
        case 41:  // ship
            p.t(1, 18, 39, 18, 34, 27, black);
            p.b(4, 18, 35, 22, black);
            p.b(10, 10, 30, 17, paper);
            p.f(10, 10, 30, 17, black);
            p.b(15, 3, 19, 9, red);
            p.b(23, 3, 27, 9, red);
            p.b(0, 28, 39, 29, blue);
            break;
        case 42:  // door
            p.b(10, 1, 29, 31, brown);
            p.f(10, 1, 29, 31, black);
            p.d(25, 17, 2, yellow);
            break;
        case 43:  // milk
            p.b(11, 10, 28, 30, paper);
            p.f(11, 10, 28, 30, blue);
            p.t(11, 10, 28, 10, 20, 3, blue);
            p.b(14, 17, 25, 24, sky);
            break;
        case 44:  // rain
            p.o(20, 9, 14, 6, grey);
            // Odd drops sit 3 lower, and each leans 2 to the left as it falls: drop 1 goes from
            // 14, 21 to 12, 27.
            for (int i = 0; i < 5; ++i) p.l(8 + 6 * i, 18 + (i & 1) * 3, 6 + 6 * i, 24 + (i & 1) * 3, blue);
            break;
        case 45:  // bone
            p.b(9, 13, 31, 18, paper);
            p.f(9, 13, 31, 18, black);
            // Four knobs, drawn after the shaft so that they cover the corners of its frame.
            for (int cx : {8, 32})
                for (int cy : {12, 19}) p.o(cx, cy, 3, 3, paper);
            break;
        case 46:  // tent
            p.t(20, 3, 2, 29, 38, 29, orange);
            p.t(20, 12, 14, 29, 26, 29, brown);
            break;
        // Picture 47, and also what a number outside 0 to 46 would draw.
        default:  // ant
            p.d(9, 18, 4, black);
            p.d(18, 18, 4, black);
            p.o(29, 18, 6, 5, black);
            // Three pairs of legs, each pair spreading 3 to either side from one point on the
            // body: x 13, 18 and 23.
            for (int i = 0; i < 3; ++i) {
                p.l(13 + 5 * i, 18, 10 + 5 * i, 27);
                p.l(13 + 5 * i, 18, 16 + 5 * i, 27);
            }
            p.l(8, 14, 4, 6);
            break;
    }
}

}  // namespace

// Builds the whole sheet for one adapter. empty_picture settles the planes, palette and canvas
// size, the paper is laid, and then each picture is drawn and its rectangle recorded.
picture phrase_sheet(adapter a) {
    const char* name = a == cga ? phrase::cga_sheet : a == ega ? phrase::ega_sheet : phrase::hgc_sheet;
    // The colour list counts only for EGA; empty_picture uses its own palettes for the other two.
    picture pic = empty_picture(std::string("phrase/") + name, a, rgbi_colours(phrase_rgbi));
    // All drawing is in 320x200 logical pixels. The Hercules canvas is 720x348, so it needs a
    // mapping of its own.
    const view v = a == hgc ? view{map_trace_hgc} : view{map_logical};
    // The paper must go down before any picture: its ink is not 0 on any adapter, and the cut-out
    // shapes rely on it as their background.
    box(pic.image, v, 0, 0, 319, 199, ink_of(a, paper));
    for (int n = 0; n < phrase::picture_count; ++n) {
        // Eight to a row, left to right and then down: picture 19 is in column 3 of row 2, so it
        // starts at 120, 64.
        const int x = phrase::picture_width * (n % 8), y = phrase::picture_height * (n / 8);
        draw_picture({pic.image, v, a, x, y}, n);
        // Outlines are in canvas pixels, both corners included, and in picture order, so entry n
        // belongs to picture n. The far corner is the mapped start of the next cell less 1, not
        // the mapped last pixel: where a logical pixel covers several canvas pixels, this takes
        // them all in, and neighbours meet without overlapping.
        pic.outlines.push_back({v.dx(x), v.dy(y), v.dx(x + phrase::picture_width) - 1,
                                v.dy(y + phrase::picture_height) - 1});
    }
    return pic;
}

// Makes the words file as text: two comment lines, then a line for each word with its picture
// number, then the sentences. Each line ends in CR LF.
std::string phrase_words_text() {
    // A word's position is its picture number, so this order must match the cases of draw_picture:
    // HAT is entry 4 and case 4 draws the hat. A word put in the middle would shift all those
    // after it onto the wrong pictures.
    static const char* const words[] = {
        "CAT",  "SUN",  "FISH", "DOG",   "HAT",   "BUS",  "CAR",  "BALL", "TREE", "STAR", "MOON", "EGG",
        "CUP",  "BED",  "BOX",  "PIG",   "HEN",   "BEE",  "KEY",  "BOAT", "KITE", "DRUM", "BELL", "CAKE",
        "APPLE", "HOUSE", "BOOK", "PEN", "MAT",   "JAM",  "NET",  "HAND", "FLAG", "BIRD", "DUCK", "LOG",
        "VAN",  "SOCK", "RING", "LAMP",  "FROG",  "SHIP", "DOOR", "MILK", "RAIN", "BONE", "TENT", "ANT"};
    // Each sentence has at least one word from the list above.
    static const char* const sentences[] = {
        "THE CAT IS ON THE MAT.", "THE SUN IS HOT.",        "A FISH CAN SWIM.",
        "THE DOG HAS A BALL.",    "I SEE A BIG TREE.",      "THE HEN HAS AN EGG.",
        "A BEE IS ON THE CAKE.",  "THE BOAT IS ON THE SEA.", "MY HAT IS RED.",
        "THE BUS IS BIG.",        "I CAN SEE THE MOON.",    "THE DUCK CAN SWIM.",
        "THE FROG IS GREEN.",     "I LIKE MY BOOK."};
    std::string s = "; PHRASE's words: a word (2 to 10 letters) and its picture number.\r\n"
                    "; A line starting with > is a sentence for level 4.\r\n";
    // The 48 must agree with the length of the list, which is counted by hand. The lines run from
    // "CAT 0" to "ANT 47".
    for (int i = 0; i < 48; ++i) s += std::string(words[i]) + " " + std::to_string(i) + "\r\n";
    for (const char* t : sentences) s += std::string("> ") + t + "\r\n";
    return s;
}

}  // namespace art
