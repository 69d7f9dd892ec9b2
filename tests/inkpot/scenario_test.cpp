// SPDX-License-Identifier: GPL-3.0-or-later
// INKPOT driven through `playdisk --headless --script` on a copy of the built
// disk, as a child paints, on each adapter: what each tool leaves on the
// canvas, Undo after Clear, saving and opening, a failed save, the keys
// alone, leaving, and the menu's tile.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "inkpot/paints.h"
#include "inkpot/state.h"
#include "lib/ilbm.h"
#include "lib/state.h"
#include "tests/support/program_scenario.h"

#ifdef INKPOT_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::click;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

struct adapter {
    const char* name;
    int white;  // the paper's colour number
    bool hgc;
};
const adapter adapters[] = {{"cga", 3, false}, {"ega", 15, false}, {"hgc", 1, true}};
void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

// The driver's coordinates of a logical point: x doubled.
std::string at(int x, int y) { return std::to_string(2 * x) + " " + std::to_string(y); }
std::string drag(int x1, int y1, int x2, int y2) {
    return "mouse " + at(x1, y1) + "\ndown\nmouse " + at((x1 + x2) / 2, (y1 + y2) / 2) +
           "\nmouse " + at(x2, y2) + "\nup\n";
}
// A snapshot with the pointer parked on the swatch box, out of the canvas
// (on Hercules the program draws it into the picture).
std::string shot(const std::string& name) { return "mouse 0 199\nsnap " + name + "\n"; }
// The tool column's button n.
std::string button(int n) { return click(20 * (n % 2) + 10, 23 * (n / 2) + 11); }
enum { brush_small, brush_medium, brush_large, spray, line, box, filled_box, ring, filled_ring,
       fill, stamp, eraser, undo, clear, files, quit };

class inkpot_scenario : public test_support::program_scenario<adapter> {
  protected:
    inkpot_scenario()
        : program_scenario("inkpot_scenario", INKPOT_TEST_PLAYDISK, INKPOT_TEST_DISK, "inkpot") {}

    fs::path pictures() const { return disk() / "inkpot"; }

    // The colour number shown for logical (x, y): on Hercules inside the
    // device pixels of that logical pixel.
    int colour(const snapshot& s, int x, int y) const {
        // A logical pixel is 2.25 device pixels wide and 1.74 high on Hercules. Rounding x down
        // can land in the left neighbour, which the added 1 avoids: x 1 covers 2.25 to 4.5, and 1
        // * 72 / 32 + 1 gives 3. The multiplication must come first, since 72 / 32 alone is 2.
        return a().hgc ? s.at(x * 72 / 32 + 1, y * 87 / 50) : s.at(x, y);
    }
    // Canvas pixels (logical x 40..319, y 0..183) that differ between two snapshots.
    int canvas_changes(const snapshot& s, const snapshot& t) const {
        // One sample for each logical pixel, so the counts compare across adapters, with 51520 as
        // the most there can be.
        int n = 0;
        for (int y = 0; y < 184; ++y)
            for (int x = 40; x < 320; ++x)
                if (colour(s, x, y) != colour(t, x, y)) ++n;
        return n;
    }
    // Pixels not the paper's in the logical box (corners included).
    int marked(const snapshot& s, int x1, int y1, int x2, int y2) const {
        // Counts whatever is not white, so the same limit serves adapters that show a paint in
        // different colours.
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += colour(s, x, y) != a().white;
        return n;
    }
    // The pointer must be parked off the canvas first, as shot() does, or on Hercules it would
    // count as a mark.
    bool canvas_white(const snapshot& s) const {
        for (int y = 0; y < 184; ++y)
            for (int x = 40; x < 320; ++x)
                if (colour(s, x, y) != a().white) return false;
        return true;
    }
};

TEST_P(inkpot_scenario, each_tool_leaves_its_mark) {
    // The order matters: the first drag relies on the brush and paint chosen at the start, the box
    // is closed before it is filled, and the eraser comes last to cut into the first stroke. After
    // the stamp button one click picks the stamp in the chooser and the next puts it on the page.
    const std::string script = "wait 50\n" + shot("start.png") +
        drag(60, 20, 120, 20) +                         // the middle brush, black
        button(line) + drag(60, 40, 120, 40) +
        button(box) + drag(60, 60, 120, 80) +
        button(filled_box) + drag(140, 60, 180, 80) +
        button(ring) + drag(90, 110, 110, 120) +
        button(filled_ring) + drag(160, 110, 175, 120) +
        button(fill) + click(90, 70) +                  // inside the box
        button(stamp) + shot("chooser.png") + click(120, 60) + click(250, 150) +  // the star
        button(spray) + "mouse " + at(250, 30) + "\ndown\nwait 300\nup\n" +
        button(eraser) + drag(80, 20, 100, 20) +
        shot("painted.png");
    run_result r = run(script);
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot start = snap("start.png"), painted = snap("painted.png");
    ASSERT_EQ(start.width, a().hgc ? 720 : 320);
    EXPECT_TRUE(canvas_white(start));
    const int white = a().white;
    // Points are paired so that each tool is seen to stop as well as to mark. A ring is dragged
    // from its centre: from (90, 110) to (110, 120) the radii are 20 and 10, so (110, 110) is on
    // the line and (90, 110) inside it. (50, 70) shows that the fill did not leak out of the box.
    const struct {
        int x, y, colour;
        const char* what;
    } marks[] = {
        {70, 20, 0, "brush"},          {90, 20, white, "erased"},   {90, 40, 0, "line"},
        {90, 42, white, "thin line"},  {60, 75, 0, "box edge"},     {90, 70, 0, "filled inside the box"},
        {50, 70, white, "outside"},    {160, 70, 0, "filled box"},  {110, 110, 0, "ring"},
        {90, 110, white, "ring's inside"}, {160, 110, 0, "filled ring"},
    };
    for (const auto& m : marks) EXPECT_EQ(colour(painted, m.x, m.y), m.colour) << m.what;
    // Stamp and spray are judged by amount, not by single points: any colour but white in the 20
    // by 20 square around (250, 150), and black in the 16 by 16 square around (250, 30).
    int stamped = 0, sprayed = 0;
    for (int y = 140; y < 160; ++y)
        for (int x = 240; x < 260; ++x) stamped += colour(painted, x, y) != white;
    for (int y = 22; y < 38; ++y)
        for (int x = 242; x < 258; ++x) sprayed += colour(painted, x, y) == 0;
    EXPECT_GT(stamped, 50);
    EXPECT_GT(sprayed, 10);
    // The chooser covers the canvas only; the tool column stays as it was.
    const snapshot chooser = snap("chooser.png");
    EXPECT_EQ(colour(chooser, 96, 90), 0) << "the chooser's frame";
}

TEST_P(inkpot_scenario, undo_brings_back_the_page_clear_took) {
    // Undo swaps the page with the one kept, so three in a row after Clear give the drawing, the
    // white page and the drawing again, the third time by key. The cross comes first, to show that
    // a refused Clear changes nothing.
    const std::string script = "wait 50\n" + drag(60, 20, 200, 150) + shot("drawn.png") +
                               button(clear) + shot("asked.png") + click(230, 108) +  // the cross
                               shot("kept.png") + button(clear) + click(128, 108) +  // the tick
                               shot("cleared.png") + button(undo) + shot("undone.png") +
                               button(undo) + shot("redone.png") + "key 0x2C1A\n" + shot("again.png");
    run_result r = run(script);
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot drawn = snap("drawn.png");
    EXPECT_GT(canvas_changes(drawn, snap("asked.png")), 1000) << "the question's box";
    EXPECT_EQ(snap("kept.png"), drawn);
    EXPECT_TRUE(canvas_white(snap("cleared.png")));
    EXPECT_EQ(snap("undone.png"), drawn);
    EXPECT_TRUE(canvas_white(snap("redone.png"))) << "Undo again goes forward";
    EXPECT_EQ(snap("again.png"), drawn) << "Ctrl+Z";
}

TEST_P(inkpot_scenario, a_saved_picture_opens_again_and_a_new_page_asks_first) {
    // The clicks written out in the script are in the driver's coordinates, where click() would
    // have doubled x: 440 148 is logical (220, 148). Ctrl+N is answered n and then y, so the page
    // is seen both kept and emptied before the file is opened.
    const std::string script = "wait 50\n" + drag(60, 20, 200, 150) + button(filled_ring) +
                               drag(250, 100, 270, 120) + shot("drawn.png") +
                               "key 0x1F13\ntype sun\nkey Enter\nwait 300\n"   // Ctrl+S
                               "key 0x310E\nsnap asked.png\nkey n\n" + shot("kept.png") +  // Ctrl+N
                               "key 0x310E\nkey y\n" + shot("new.png") +
                               "key 0x180F\nclick 440 148\nkey Esc\ntype sun\nkey Enter\n" +  // Ctrl+O
                               shot("opened.png") + "key Esc\n";
    run_result r = run(script, "--speaker-log speaker.log");
    // Status 0 also proves that a picture just opened does not count as unsaved work: a question
    // would have kept the program running until the script ended, with 125.
    ASSERT_EQ(r.status, 0) << r.err << " (Esc after opening leaves at once)";
    const std::string file = read_file(pictures() / "sun.iff");
    ASSERT_GT(file.size(), 104u);
    EXPECT_EQ(file.substr(0, 4), "FORM");
    EXPECT_EQ(file.substr(8, 8), "ILBMBMHD");
    const snapshot drawn = snap("drawn.png");
    EXPECT_EQ(snap("kept.png"), drawn);
    EXPECT_TRUE(canvas_white(snap("new.png")));
    EXPECT_EQ(snap("opened.png"), drawn);
    // The space and the line end around the number make it match a whole last field, not a part of
    // a longer one.
    EXPECT_NE(read_file(dir / "speaker.log").find(" 784\n"), std::string::npos) << "the saved tune";
}

// The files box: Save keeps the picture at once under a name made for it,
// Open shows the shelf, and a click on a tile opens that picture; a second
// Save asks before it replaces the picture, and Name types a name.
std::string files_box(const char* which) {
    const struct {
        const char* name;
        int x, y;
    } places[] = {{"save", 140, 90}, {"open", 218, 90}, {"name", 140, 139}};
    for (const auto& p : places)
        if (std::string(p.name) == which) return button(files) + click(p.x, p.y) + "wait 500\n";
    return "";
}
// The middle of shelf tile n of the page.
std::string tile(int n) { return click(4 + 80 * (n % 4) + 36, 1 + 60 * (n / 4) + 28); }

TEST_P(inkpot_scenario, one_click_saves_and_one_click_on_its_tile_opens_it) {
    const std::string script = "wait 50\n" + drag(60, 20, 200, 150) + files_box("save") + shot("drawn.png") +
                               "key 0x310E\nkey y\n" + files_box("open") + shot("shelf.png") + tile(0) +
                               "wait 100\n" + shot("opened.png") +
                               // Saved again: asked first; the cross keeps the file, the tick replaces it.
                               drag(60, 150, 200, 150) + files_box("save") + shot("ask.png") + "key n\n" +
                               files_box("name") + "type tree\nkey Enter\nwait 300\n" +
                               files_box("save") + "key y\nwait 300\n";
    const run_result r = run(script);
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot drawn = snap("drawn.png");
    EXPECT_EQ(snap("opened.png"), drawn);
    const snapshot shelf = snap("shelf.png");
    EXPECT_GT(marked(shelf, 8, 5, 71, 46), 20) << "the tile's small picture";
    EXPECT_EQ(other_than(shelf, {84, 1, 155, 58}, colour_at(shelf, 84, 1)), 0) << "one picture only";
    EXPECT_GT(canvas_changes(snap("opened.png"), snap("ask.png")), 1000) << "the question";
    EXPECT_EQ(tones("784"), 3) << "saved: the first, the named one and the replaced one";
    ASSERT_TRUE(fs::exists(pictures() / "pic0001.iff"));
    ASSERT_TRUE(fs::exists(pictures() / "tree.iff"));
    EXPECT_FALSE(fs::exists(pictures() / "pic0002.iff"));
    EXPECT_NE(read_file(pictures() / "pic0001.iff"), read_file(pictures() / "tree.iff"))
        << "the cross kept the first picture";
}

// A child's picture on the test's disk, all of one colour, `age` hours old.
void put_picture(const fs::path& path, const uint8_t (&rgb)[3], int age) {
    std::vector<uint8_t> pixels(size_t(inkpot::picture_width) * inkpot::picture_height, 0);
    const uint8_t colours[1][3] = {{rgb[0], rgb[1], rgb[2]}};
    std::vector<uint8_t> file(lib::ilbm_picture_capacity(inkpot::picture_width, inkpot::picture_height, 1, 1));
    const uint32_t n = lib::write_ilbm_picture(file.data(), uint32_t(file.size()), pixels.data(),
                                               inkpot::picture_width, inkpot::picture_height, 1, colours, 1,
                                               320, 200);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), n);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(age));
}

// Twelve pictures and a damaged one: a page of twelve (the damaged one the
// newest, a plain tile with a mark), the oldest alone on the second page,
// reached by the keys alone and opened with Enter.
// A save is seen as well as heard: the Files button stands out while the
// tune plays (Hercules: the whole button turned over, as a frame there is a
// thin line beside its own edge), and is itself again after.
TEST_P(inkpot_scenario, a_save_marks_the_files_button_plainly_while_its_tune_plays) {
    const std::string script = "wait 50\n" + drag(60, 20, 200, 150) + button(files) + "wait 300\n" +
                               click(140, 90) + "wait 1\nsnap sign.png\nwait 600\n" + shot("after.png");
    const run_result r = run(script);
    ASSERT_EQ(r.status, 125) << r.err;
    ASSERT_TRUE(fs::exists(pictures() / "pic0001.iff"));
    const snapshot sign = snap("sign.png"), after = snap("after.png");
    int changed = 0;
    for (int y = 161; y <= 183; ++y)
        for (int x = 0; x <= 19; ++x) changed += colour(sign, x, y) != colour(after, x, y);
    EXPECT_GT(changed, a().hgc ? 230 : 60) << "of the button's 460 pixels";
    EXPECT_EQ(canvas_changes(sign, after), 0) << "the canvas untouched";
}

TEST_P(inkpot_scenario, the_shelf_pages_by_keys_and_marks_a_damaged_picture) {
    own_disk();
    const uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    put_picture(pictures() / "oldest.iff", black, 20);
    for (int i = 0; i < 11; ++i) put_picture(pictures() / ("white" + std::to_string(i) + ".iff"), white, 10 - i / 2);
    std::ofstream(pictures() / "broken.iff") << "FORM junk that is no picture";
    // The pointer from (180, 92) to the Files button (12, 172), Enter, O.
    std::string to_files = "key";
    for (int i = 0; i < 21; ++i) to_files += " Left";
    for (int i = 0; i < 10; ++i) to_files += " Down";
    const run_result r = run("wait 50\n" + to_files + " Enter\nkey o\nwait 100\nsnap first.png\n"
                             "key Right\nwait 50\nsnap moved.png\nkey Enter\nwait 100\nsnap white.png\n"
                             "key Enter\nkey o\nwait 100\nkey PgDn\nwait 100\nsnap second.png\n"
                             "key PgDn\nkey Enter\nwait 100\nsnap opened.png\n",
                             "--no-mouse");
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot first = snap("first.png"), second = snap("second.png");
    const int wall = colour_at(first, 80, 100);
    // The damaged tile: its mark's cross in the middle, its edges paper.
    EXPECT_NE(colour_at(first, 8 + 32, 5 + 20), a().white) << "the mark";
    EXPECT_EQ(colour_at(first, 8 + 2, 5 + 2), a().white);
    EXPECT_NE(colour_at(first, 88 + 32, 5 + 20), wall) << "a white picture's tile";
    EXPECT_NE(colour_at(first, 244 + 36, 121 + 20), wall) << "the page is full";
    EXPECT_GT(changes(first, snap("moved.png"), {4, 1, 155, 58}), 100) << "the frame moved on";
    EXPECT_TRUE(canvas_white(snap("white.png"))) << "a white picture opened";
    EXPECT_EQ(other_than(second, {84, 1, 315, 178}, wall), 0) << "one tile on the second page";
    EXPECT_NE(colour_at(second, 4, 30), wall) << "its edge";
    EXPECT_EQ(colour(snap("opened.png"), 180, 92), 0) << "the oldest, black, opened";
}

// Unsaved work and the shelf: Clear starts a new picture (its Save makes
// PIC0002), a double click on Open leaves the shelf up (the second click
// would land on a tile), a tile asks before the drawing goes (the cross
// keeps it), and the window's close asks too (the tick leaves).
TEST_P(inkpot_scenario, clear_makes_a_new_picture_and_the_shelf_asks_before_a_drawing_goes) {
    own_disk();
    const uint8_t black[3] = {0, 0, 0};
    for (int i = 0; i < 7; ++i) put_picture(pictures() / ("old" + std::to_string(i) + ".iff"), black, 10 + i);
    const std::string script =
        "wait 50\n" + drag(60, 20, 200, 150) + files_box("save") + button(clear) + click(128, 108) +
        drag(60, 150, 200, 150) + files_box("save") + drag(100, 30, 100, 170) + shot("drawn.png") +
        button(files) + click(218, 90) + "wait 120\n" + click(218, 90) + "wait 100\n" + shot("double.png") +
        "wait 500\n" + tile(0) + "wait 100\n" + shot("ask.png") + "key n\nwait 100\n" + shot("kept.png") +
        files_box("open") + "close\nwait 100\n" + shot("closing.png") + "key y\nwait 100\n";
    const run_result r = run(script);
    EXPECT_EQ(r.status, 0) << r.err << " (the tick after the close leaves)";
    ASSERT_TRUE(fs::exists(pictures() / "pic0002.iff")) << "Clear forgot the first picture's name";
    EXPECT_NE(read_file(pictures() / "pic0001.iff"), read_file(pictures() / "pic0002.iff"));
    const snapshot drawn = snap("drawn.png"), shelf = snap("double.png");
    EXPECT_GT(canvas_changes(drawn, shelf), 1000) << "the shelf stays up";
    EXPECT_GT(canvas_changes(shelf, snap("ask.png")), 1000) << "the question";
    EXPECT_EQ(snap("kept.png"), drawn) << "the cross kept the drawing";
    EXPECT_GT(canvas_changes(shelf, snap("closing.png")), 1000) << "asked on the close";
}

TEST_P(inkpot_scenario, a_save_that_fails_beeps_says_so_and_keeps_what_was_there) {
    // A directory stands where the picture would go: it cannot be written.
    own_disk();
    fs::create_directory(pictures() / "moon.iff");
    std::ofstream(pictures() / "moon.iff" / "keep") << "old";
    const std::string script = "wait 50\n" + drag(60, 20, 200, 150) + shot("drawn.png") +
                               "key 0x1F13\ntype moon\nkey Enter\nwait 300\nsnap refused.png\n"
                               "key Enter\n" + shot("after.png");
    run_result r = run(script, "--speaker-log speaker.log");
    ASSERT_EQ(r.status, 125) << r.err;
    EXPECT_EQ(read_file(pictures() / "moon.iff" / "keep"), "old");
    EXPECT_NE(read_file(dir / "speaker.log").find(" 300\n"), std::string::npos) << "the lib::beep";
    EXPECT_GT(canvas_changes(snap("drawn.png"), snap("refused.png")), 1000) << "the message";
    EXPECT_EQ(snap("after.png"), snap("drawn.png"));
}

TEST_P(inkpot_scenario, the_keys_alone_paint_choose_and_clear) {
    // The pointer starts at (180, 92); arrows move it 8, Ctrl+arrows 1.
    const std::string script =
        "wait 50\nsnap start.png\n"
        "key Space Right Right Right Space\n"          // a stroke to (204, 92)
        "key PgDn PgDn PgDn Tab\n"                     // red, the big brush
        "key Down Down Down Space 0x7400 0x7400 Space\n"  // at (204, 116) to (206, 116)
        "snap painted.png\n"
        "key 0x9100\nsnap nudged.png\n"
        "key 0x1F13\ntype keys\nkey Enter\nwait 300\n";  // Ctrl+S, the name typed at once
    // Without a mouse the pointer cannot be parked, so it shows in these snapshots and the
    // comparisons below allow for it.
    run_result r = run(script, "--no-mouse");
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot start = snap("start.png"), painted = snap("painted.png");
    EXPECT_EQ(colour(painted, 192, 92), 0);
    // The box lies just left of (204, 116), where the second stroke starts, so the brush has to be
    // broad to reach it.
    EXPECT_GT(marked(painted, 200, 114, 203, 118), 4) << "the big brush in red";
    EXPECT_EQ(colour(start, 192, 92), a().white);
    EXPECT_EQ(read_file(pictures() / "keys.iff").substr(0, 4), "FORM");
    // The program's own pointer moved a pixel down.
    EXPECT_GT(canvas_changes(painted, snap("nudged.png")), 0);
    // The second Space ended the stroke, so the step down may change the pointer's few pixels but
    // must not paint.
    EXPECT_LT(canvas_changes(painted, snap("nudged.png")), 80);

    // Enter clicks: the Clear button, then its tick.
    const std::string clearing =
        "wait 50\nkey Space Right Space\n"
        "key Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left\n"
        "key Left Left Left Down Down Down Down Down Down\n"  // to (20, 140): Clear
        "key Enter\nsnap asked.png\nkey Enter\nsnap cleared.png\n";
    // Six steps down from y 92 give 140, inside row 6 of the buttons, which starts at 138. The
    // second Enter answers the question without another arrow key.
    r = run(clearing, "--no-mouse");
    ASSERT_EQ(r.status, 125) << r.err;
    EXPECT_GT(canvas_changes(snap("cleared.png"), snap("asked.png")), 1000);
    // start.png is left over from the first run and shows an empty page with the pointer on it,
    // hence the second way to pass.
    EXPECT_TRUE(canvas_white(snap("cleared.png")) ||
                canvas_changes(snap("cleared.png"), snap("start.png")) < 80)
        << "white, but for the pointer";
}

// The current tool's and paint's frames, both rings, in the highlight colour
// (Hercules: the inner ring dark), and the button as it was once the frame moves on.
TEST_P(inkpot_scenario, the_highlight_frames_take_the_highlight_colour_and_leave_no_trace) {
    run_result r = run("wait 50\n" + shot("start.png") + "key Tab PgDn\n" + shot("moved.png") +
                       "key Shift+Tab PgUp\n" + shot("back.png"));
    ASSERT_EQ(r.status, 125) << r.err;
    const std::string name = a().name;
    const int outer = name == "cga" ? 2 : name == "ega" ? 12 : 1, inner = a().hgc ? 0 : outer;
    const snapshot start = snap("start.png"), moved = snap("moved.png");
    const struct {
        int x, y, colour;
        const char* what;
    } rings[] = {{30, 0, outer, "tool, outer"}, {30, 1, inner, "tool, inner"},
                 {69, 185, outer, "paint, outer"}, {69, 186, inner, "paint, inner"},
                 {10, 23, outer, "next tool, outer"}, {10, 24, inner, "next tool, inner"},
                 {86, 185, outer, "next paint, outer"}, {86, 186, inner, "next paint, inner"}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(colour(i < 4 ? start : moved, rings[i].x, rings[i].y), rings[i].colour) << rings[i].what;
    EXPECT_EQ(snap("back.png"), start);
}

// Every paint's thinnest line, across and down on even rows and columns,
// shows its paint: a dither or a hatch both its colours, so light grey is
// seen on white paper and dark grey is told from black.
TEST_P(inkpot_scenario, every_paints_thinnest_line_shows_its_paint) {
    std::string script = "wait 50\nkey Tab Tab Tab\n";  // the line
    for (int n = 1; n < 16; ++n) {
        if (n > 1) script += "key PgDn\n";
        const int y = 8 + 10 * (n - 1), x = 160 + 8 * (n - 1);
        script += drag(60, y, 140, y) + drag(x, 10, x, 170);
    }
    script += shot("lines.png");
    run_result r = run(script);
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot s = snap("lines.png");
    lib::library_state library;
    library.video_mode = a().hgc ? lib::mode_hgc : std::string(a().name) == "cga" ? lib::mode_cga : lib::mode_ega;
    lib::use_library_state(library);
    const inkpot::paint* paints = inkpot::adapter_paints();
    // The colours shown in a logical rectangle, corners included.
    auto shown = [&](int x1, int y1, int x2, int y2) {
        std::set<int> colours;
        const int dx1 = a().hgc ? x1 * 72 / 32 : x1, dx2 = a().hgc ? (x2 + 1) * 72 / 32 : x2 + 1;
        const int dy1 = a().hgc ? y1 * 87 / 50 : y1, dy2 = a().hgc ? (y2 + 1) * 87 / 50 : y2 + 1;
        for (int y = dy1; y < dy2; ++y)
            for (int x = dx1; x < dx2; ++x) colours.insert(s.at(x, y));
        return colours;
    };
    for (int n = 1; n < 16; ++n) {
        const int y = 8 + 10 * (n - 1), x = 160 + 8 * (n - 1);
        const std::set<int> across = shown(70, y - 1, 130, y + 1), down = shown(x - 1, 30, x + 1, 150);
        for (int colour : {int(paints[n].a), int(paints[n].b)}) {
            if (colour == a().white && paints[n].a == paints[n].b) continue;
            EXPECT_TRUE(across.count(colour)) << "paint " << n << " across lacks colour " << colour;
            EXPECT_TRUE(down.count(colour)) << "paint " << n << " down lacks colour " << colour;
        }
    }
    lib::state = nullptr;
}

TEST_P(inkpot_scenario, shift_with_an_arrow_steps_one_pixel) {
    // From (180, 92): two small steps right with the button held, then away.
    run_result r = run("wait 50\nkey Space Shift+Right Shift+Right Space\nkey Up Up Up Up\n"
                       "snap stroke.png\n",
                       "--no-mouse");
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot s = snap("stroke.png");
    EXPECT_EQ(colour(s, 182, 92), 0) << "the stroke";
    EXPECT_EQ(colour(s, 190, 92), a().white) << "no 8-pixel steps";
}

TEST_P(inkpot_scenario, esc_leaves_at_once_unless_work_would_be_lost) {
    run_result r = run("wait 50\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Undo that brings back the blank or the saved page leaves nothing unsaved;
    // Undo again (forward) does. 125: the question held the run.
    const std::string stroke = drag(60, 20, 200, 150), save = "key 0x1F13\ntype undone\nkey Enter\nwait 300\n";
    const struct {
        std::string steps;
        int status;
    } undos[] = {{stroke + button(undo), 0},
                 {stroke + save + drag(70, 30, 90, 30) + button(undo), 0},
                 {stroke + save + drag(70, 30, 90, 30) + button(undo) + button(undo), 125},
                 {stroke + save + button(undo), 125}};
    for (const auto& u : undos) {
        fs::remove(pictures() / "undone.iff");
        r = run("wait 50\n" + u.steps + "key Esc\n");
        EXPECT_EQ(r.status, u.status) << u.steps << r.err;
    }
    r = run("wait 50\n" + drag(60, 20, 200, 150) + "key Esc\nsnap asked.png\nkey n\n" +
            shot("stayed.png") + button(quit) + "key y\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(canvas_changes(snap("asked.png"), snap("stayed.png")), 1000);
}

// The machine knows the suite's own files (the disk's list): a save under
// one of their names is refused with a word why, whatever folder it is in;
// a device name is refused and the work stays unsaved; a save over the
// child's own picture asks first; a new page forgets the last name.
TEST_P(inkpot_scenario, a_save_never_replaces_the_suites_files_and_asks_before_the_childs_own) {
    own_disk();
    std::ofstream(pictures() / "sun.iff") << "the suite's sun";
    std::ofstream(disk() / ".suite-files", std::ios::app) << "suite 0 15 inkpot/sun.iff\n";
    const std::string save = "key 0x1F13\n";  // Ctrl+S
    const std::string script =
        "wait 50\n" + drag(60, 20, 200, 150) + save + "type sun\nkey Enter\nwait 300\n" +
        "snap suites.png\nkey Enter\n" + save + "type con\nkey Enter\nwait 300\nsnap device.png\n" +
        "key Enter\n" + save + "type pic_ega\nkey Enter\nwait 300\n" + drag(60, 150, 200, 20) + save +
        "type pic_ega\nkey Enter\nwait 300\nsnap ask.png\nkey n\n" + shot("kept.png") +
        "key 0x310E\nkey y\n" + save + "click 360 124\nkey Esc\n" + shot("new.png") + "key Esc\n";
    const run_result r = run(script, "--speaker-log speaker.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("script lines left"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(pictures() / "sun.iff"), "the suite's sun");
    EXPECT_FALSE(fs::exists(pictures() / "con.iff"));
    EXPECT_FALSE(fs::exists(pictures() / "con"));
    const std::string first = read_file(pictures() / "pic_ega.iff");
    EXPECT_EQ(first.substr(0, 4), "FORM") << "a name with _ as typed";
    const snapshot kept = snap("kept.png");
    EXPECT_GT(canvas_changes(kept, snap("suites.png")), 1000) << "the refusal";
    EXPECT_GT(canvas_changes(snap("suites.png"), snap("device.png")), 50) << "another reason";
    EXPECT_GT(canvas_changes(kept, snap("ask.png")), 1000) << "the question";
    EXPECT_TRUE(canvas_white(snap("new.png")));
    EXPECT_EQ(test_support::tone_times(dir / "speaker.log", "300").size(), 3u)
        << "two refusals, and RETURN without a name after the new page";
    EXPECT_EQ(read_file(pictures() / "pic_ega.iff"), first) << "the cross kept it";
}

// The window's close asks INKPOT to leave as its door does: with unsaved
// work it asks first (the cross keeps the painting); a second close within
// a few seconds ends the suite at once; with nothing unsaved it leaves.
TEST_P(inkpot_scenario, closing_the_window_asks_before_a_painting_is_lost) {
    run_result r = run("wait 50\n" + drag(60, 20, 200, 150) + shot("drawn.png") + "close\n" +
                       shot("asked.png") + "key n\nwait 4000\n" + shot("stayed.png") +
                       "close\nwait 10\nclose\n");
    EXPECT_EQ(r.status, 125) << r.err << " (ended at once by the second close)";
    EXPECT_GT(canvas_changes(snap("drawn.png"), snap("asked.png")), 1000) << "the question";
    EXPECT_EQ(snap("stayed.png"), snap("drawn.png"));
    r = run("wait 50\nclose\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("still running"), std::string::npos) << r.err;
}

// With a mouse present, the keys alone still walk Open's box to a picture.
// Ctrl+O's box by the keys: the list walked, or the name typed at once (its
// first letter starts it), with a mouse present and without.
TEST_P(inkpot_scenario, open_works_from_the_keys_with_a_mouse_present_and_without) {
    const struct {
        const char* options;
        const char* choose;
    } cases[] = {
        {"", "key Tab Down Down Enter\nkey Enter\n"},
        {"", "type tree\nkey Enter\n"},
        {"--no-mouse", "type tree\nkey Enter\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " " + c.choose);
        const bool mouse = c.options[0] == 0;
        const std::string draw = mouse ? drag(60, 20, 200, 150) : "key Space Right Right Right Space\n";
        const std::string script = "wait 50\n" + draw + shot("drawn.png") +
                                   "key 0x1F13\ntype tree\nkey Enter\nwait 300\n"
                                   "key 0x310E\nkey y\nkey 0x180F\n" + c.choose +
                                   "wait 100\n" + shot("opened.png") + "key Esc\n";
        fs::remove(pictures() / "tree.iff");
        const run_result r = run(script, c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(snap("opened.png"), snap("drawn.png"));
    }
}

// The file's ILBM with one chunk taken out (the FORM's length mended).
std::string without_chunk(const std::string& file, const char* id) {
    size_t at = 12;
    while (at + 8 <= file.size()) {
        const uint32_t n = uint32_t(uint8_t(file[at + 4])) << 24 | uint32_t(uint8_t(file[at + 5])) << 16 |
                           uint32_t(uint8_t(file[at + 6])) << 8 | uint8_t(file[at + 7]);
        const size_t whole = 8 + n + (n & 1);
        if (file.compare(at, 4, id) == 0) {
            std::string out = file.substr(0, at) + file.substr(at + whole);
            const uint32_t form = uint32_t(out.size() - 8);
            for (int i = 0; i < 4; ++i) out[size_t(4 + i)] = char(form >> (24 - 8 * i));
            return out;
        }
        at += whole;
    }
    return file;
}

// A picture without a colour map would open all black: it is refused, with
// the reason, and the page stays.
TEST_P(inkpot_scenario, a_picture_without_a_colour_map_is_refused_and_the_page_stays) {
    ASSERT_EQ(run("wait 50\n" + drag(60, 20, 200, 20) + "key 0x1F13\ntype plain\nkey Enter\nwait 300\n").status,
              125);
    const std::string file = read_file(pictures() / "plain.iff");
    const std::string stripped = without_chunk(file, "CMAP");
    ASSERT_LT(stripped.size(), file.size());
    std::ofstream(pictures() / "plain.iff", std::ios::binary) << stripped;
    const run_result r = run("wait 50\n" + drag(60, 60, 200, 150) + shot("drawn.png") +
                                 "key 0x180F\ntype plain\nkey Enter\nwait 300\nsnap told.png\n"
                                 "key Enter\n" + shot("after.png"),
                             "--speaker-log speaker.log");
    ASSERT_EQ(r.status, 125) << r.err;
    EXPECT_NE(read_file(dir / "speaker.log").find(" 300\n"), std::string::npos) << "the refusal beep";
    EXPECT_GT(canvas_changes(snap("drawn.png"), snap("told.png")), 1000) << "the message";
    EXPECT_EQ(snap("after.png"), snap("drawn.png"));
}

TEST_P(inkpot_scenario, a_picture_from_another_adapter_opens_in_the_nearest_paints) {
    // Saved on EGA in black and red, opened here.
    const adapter ega{"ega", 15, false};
    own_disk();
    std::ofstream(dir / "save") << "wait 50\n" + drag(60, 20, 200, 20) + click(44 + 17 * 4 + 8, 192) +
                                       button(filled_box) + drag(60, 60, 120, 100) +
                                       "key 0x1F13\ntype two\nkey Enter\nwait 300\n";
    run_result r = test_support::run_in(
        dir, test_support::headless_run(INKPOT_TEST_PLAYDISK, ega.name, disk(), "", dir / "save", "inkpot"));
    ASSERT_EQ(r.status, 125) << r.err;
    r = run("wait 50\nkey 0x180F\nclick 440 148\nkey Esc\ntype two\nkey Enter\nsnap opened.png\n");
    ASSERT_EQ(r.status, 125) << r.err;
    const snapshot opened = snap("opened.png");
    EXPECT_EQ(colour(opened, 100, 20), 0) << "black stays black";
    EXPECT_GT(marked(opened, 80, 70, 100, 90), 40) << "red becomes the nearest paint";
    EXPECT_EQ(colour(opened, 150, 150), a().white);
}

TEST_P(inkpot_scenario, damaged_art_leaves_a_plain_screen_that_still_paints) {
    own_disk();
    const std::string ext = a().name;
    fs::resize_file(pictures() / ("screen." + ext), 300);
    fs::remove(pictures() / ("stamps." + ext));
    run_result r = run("wait 50\n" + drag(60, 20, 200, 150) + button(stamp) + click(120, 60) +
                       click(250, 150) + shot("painted.png"));
    ASSERT_EQ(r.status, 125) << r.err;
    EXPECT_EQ(colour(snap("painted.png"), 130, 85), 0) << "the brush";
}

// Read from the voice log: a tool's name as it is chosen (again when it is
// chosen twice), a paint's name as this adapter shows it, the keys' choices
// too, and the speaking mouth (its button and F10) saying the tool and paint
// in hand. With the voices off nothing is said.
TEST_P(inkpot_scenario, the_tool_and_the_paint_are_named_as_they_are_chosen) {
    // Paint 4: red on EGA, magenta (pink) on CGA, a dark quarter-lit grey on Hercules.
    const std::string paint = a().hgc ? "i_dgrey" : std::string(a().name) == "cga" ? "i_pink" : "i_red";
    const std::string script = "wait 500\n" + button(spray) + "wait 1500\n" + click(44 + 17 * 4 + 8, 191) +
                               "wait 1500\n" + button(spray) + "wait 1500\n" + click(25, 191) +
                               "wait 2500\nkey F10\nwait 2500\nkey Tab\nwait 1500\nkey PgDn\nwait 1500\nkey Esc\n";
    run_result r = run(script, "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::clips_said(test_support::voice_log(dir / "voice.log")),
              "i_spray " + paint + " i_spray i_spray " + paint + " i_spray " + paint + " i_line " +
                  (a().hgc ? "i_wdots" : std::string(a().name) == "cga" ? "i_lpink" : "i_lred"));

    r = run(script, "--voice-log voice.log --voices no");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir / "voice.log"), "");
}

// Each of the sixteen paints has a name of its own on this adapter, and a clip.
TEST_P(inkpot_scenario, every_paint_has_a_name_of_its_own) {
    std::string script = "wait 500\n";
    for (int k = 0; k < 16; ++k) script += "key PgDn\nwait 300\n";
    const run_result r = run(script + "key Esc\n", "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& s : test_support::voice_log(dir / "voice.log")) names.push_back(s.clip);
    ASSERT_EQ(names.size(), 16u) << test_support::clips_said(test_support::voice_log(dir / "voice.log"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end())
        << test_support::clips_said(test_support::voice_log(dir / "voice.log"));
}

INSTANTIATE_TEST_SUITE_P(adapters, inkpot_scenario, ::testing::ValuesIn(adapters), adapter_name);

// The menu's first tile, on both disk sets.
class inkpot_from_menu : public test_support::scenario<> {
  protected:
    inkpot_from_menu() : scenario("inkpot_from_menu") {}
    // Runs on the built disks themselves and not on a copy, which holds only while the scripts
    // here save nothing.
    run_result run(const std::string& options, const std::string& script) {
        std::ofstream(dir / "script") << script;
        return test_support::run_in(dir,
                                    std::string("'") + INKPOT_TEST_PLAYDISK +
                                        "' --headless --script script " + options + " menu",
                                    test_support::streams::apart);
    }
};

TEST_F(inkpot_from_menu, the_ink_pot_tile_starts_inkpot_and_esc_comes_back) {
    const std::string disk = std::string("--disk '") + INKPOT_TEST_DISK + "'";
    run_result r = run(disk, "key n\nwait 100\nsnap menu.png\nkey Enter\nwait 300\nsnap inkpot.png\n"
                             "key Esc\nwait 100\nsnap back.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot menu = snap("menu.png"), inkpot = snap("inkpot.png");
    EXPECT_FALSE(inkpot == menu);
    EXPECT_EQ(inkpot.at(200, 100), 15) << "the white page";
    EXPECT_EQ(snap("back.png"), menu);

    const std::string floppy = std::string("--floppy '") + INKPOT_TEST_DISK360 + "/disk1," +
                               INKPOT_TEST_DISK360 + "/disk2'";
    r = run(floppy, "key n\nwait 100\nkey Enter\nwait 100\nsnap prompt.png\n"
                    "disk 2\nkey Enter\nwait 100\nkey Esc\nwait 300\nsnap inkpot360.png\nkey Esc\nwait 100\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(snap("prompt.png").at(200, 100), 15) << "the disk prompt first";
    EXPECT_EQ(snap("inkpot360.png"), inkpot);
}

// A close while INKPOT runs from the menu: INKPOT leaves, then the menu,
// as their own Esc does.
TEST_F(inkpot_from_menu, closing_the_window_leaves_inkpot_and_then_the_menu) {
    const std::string disk = std::string("--disk '") + INKPOT_TEST_DISK + "'";
    const run_result r = run(disk, "key n\nwait 100\nkey Enter\nwait 300\nclose\nwait 100\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("script lines left"), std::string::npos) << "the menu ended: " << r.err;
}

// The close goes with the child's answer, however soon or late it comes: a
// cross keeps INKPOT and a later door brings the menu back; a tick given
// after a long look leaves the menu too.
TEST_F(inkpot_from_menu, a_close_answered_with_the_cross_or_a_late_tick_goes_with_that_answer) {
    const std::string disk = std::string("--disk '") + INKPOT_TEST_DISK + "'";
    const std::string paint = "key n\nwait 100\nsnap menu.png\nkey Enter\nwait 300\n"
                              "key Space Right Right Right Space\nwait 100\nclose\nwait 300\n";
    run_result r = run(disk, paint + "key n\nwait 100\nkey Esc\nwait 100\nkey y\nwait 300\nsnap back.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("script line"), std::string::npos) << "the menu stayed for its own Esc: " << r.err;
    EXPECT_EQ(snap("back.png"), snap("menu.png"));

    r = run(disk, paint + "wait 6000\nkey y\nwait 300\nsnap never.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("script lines left"), std::string::npos) << "the menu ended too: " << r.err;
}

}  // namespace

#endif
