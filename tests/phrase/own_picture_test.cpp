// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's own picture, from INKPOT to PHRASE, as the README tells it:
// INKPOT paints ZEBRA and saves it, the words file gets "ZEBRA ZEBRA.IFF",
// and PHRASE shows the painting in ZEBRA's picture box, in the paints of the
// adapter it runs on, wherever it was painted. A picture that cannot be shown
// leaves the box plain and is told in WORDS.LOG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "lib/ilbm.h"
#include "lib/paints.h"
#include "lib/state.h"
#include "phrase/picture_fit.h"
#include "tests/support/program_scenario.h"

#ifdef PHRASE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::adapters;
using test_support::area;
using test_support::click;
using test_support::read_file;
using test_support::run_in;
using test_support::snapshot;

std::string at(int x, int y) { return std::to_string(2 * x) + " " + std::to_string(y); }
std::string drag(int x1, int y1, int x2, int y2) {
    return "mouse " + at(x1, y1) + "\ndown\nmouse " + at((x1 + x2) / 2, (y1 + y2) / 2) + "\nmouse " +
           at(x2, y2) + "\nup\n";
}
std::string paint_cell(int k) { return click(52 + 17 * k, 191); }
const std::string filled_box_tool = click(10, 80);

// A red box with a black stripe down its middle, on white paper, saved as ZEBRA.
const std::string paint_and_save_zebra = "wait 50\n" + paint_cell(4) + filled_box_tool + drag(100, 40, 260, 140) +
                                         paint_cell(1) + drag(170, 40, 190, 140) +
                                         "key 0x1F13\ntype zebra\nkey Enter\nwait 300\nkey Esc\n";

int16_t mode_of(const char* adapter) {
    const std::string a = adapter;
    return a == "cga" ? lib::mode_cga : a == "hgc" ? lib::mode_hgc : lib::mode_ega;
}

// The device colours a paint of `from`'s picture shows in on `to`.
std::set<int> shown_as(const char* from, int paint, const char* to) {
    lib::ilbm_picture_info info;
    lib::nominal_colours(mode_of(from), info.colours);
    info.colour_count = 16;
    uint8_t paint_of[256];
    phrase::picture_paints(info, mode_of(to), paint_of);
    const lib::paint& p = lib::paints_of(mode_of(to))[paint_of[paint]];
    return p.a == p.b ? std::set<int>{p.a} : std::set<int>{p.a, p.b};
}

class own_picture : public test_support::program_scenario<> {
  protected:
    own_picture() : program_scenario("phrase_own_picture", PHRASE_TEST_PLAYDISK, PHRASE_TEST_DISK, "phrase") {}

    fs::path home() const { return disk() / "phrase"; }
    void write_words(const std::string& text) {
        std::ofstream(own_disk() / "phrase" / "words.txt", std::ios::binary) << text;
    }
    // PHRASE's first screen on `adapter`, snapped as `name`.
    snapshot phrase_on(const char* adapter, const std::string& name) {
        std::ofstream(dir / "phrase.script") << "wait 300\nmouse 0 199\nsnap " << name << "\nkey Esc\n";
        const test_support::run_result r = run_in(
            dir, test_support::headless_run(PHRASE_TEST_PLAYDISK, adapter, disk(), "", dir / "phrase.script", "phrase"),
            test_support::streams::apart);
        EXPECT_EQ(r.status, 0) << r.err;
        return snap(name);
    }
    // The device colours seen in a logical box of a snapshot on `adapter`.
    static std::set<int> colours(const snapshot& s, const char* adapter, area r) {
        const bool hgc = std::string(adapter) == "hgc";
        if (hgc) r = {r.x1 * 9 / 4, r.y1 * 87 / 50, (r.x2 + 1) * 9 / 4 - 1, (r.y2 + 1) * 87 / 50 - 1};
        std::set<int> seen;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) seen.insert(s.at(x, y));
        return seen;
    }
};

// The picture box is (30, 48)-(69, 79). The painting, 161x101 of paint, is
// made 40 wide: red from its left edge, the black stripe near x 17..22 of the box.
constexpr area red_part{32, 57, 42, 71}, black_part{49, 57, 50, 71}, above{30, 48, 69, 50};

TEST_P(own_picture, a_picture_painted_in_inkpot_shows_in_phrase_on_every_adapter) {
    const test_support::run_result painted = run(paint_and_save_zebra, "", "inkpot");
    ASSERT_EQ(painted.status, 0) << painted.err;
    ASSERT_TRUE(fs::exists(disk() / "inkpot" / "zebra.iff"));
    // The one line a teacher adds; the picture stays where INKPOT saved it.
    write_words("ZEBRA ZEBRA.IFF\r\n" + read_file(fs::path(PHRASE_TEST_DISK) / "phrase" / "words.txt"));
    for (const auto& to : adapters) {
        SCOPED_TRACE(std::string(a().name) + " picture on " + to.name);
        const snapshot s = phrase_on(to.name, std::string("zebra-") + to.name + ".png");
        EXPECT_EQ(colours(s, to.name, red_part), shown_as(a().name, 4, to.name)) << "red, in this adapter's paint";
        EXPECT_EQ(colours(s, to.name, black_part), std::set<int>{0}) << "the stripe";
        EXPECT_EQ(colours(s, to.name, above).size(), 1u) << "paper above the shrunk painting";
    }
    EXPECT_FALSE(fs::exists(home() / "words.log")) << "nothing to tell the teacher";

    // On the page, PICTURE's first press gives ZEBRA, and the saved page
    // names it.
    const test_support::run_result r = run("key F5\nkey F8\nmouse 0 199\nsnap stamp.png\nkey F6\nwait 300\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(colours(snap("stamp.png"), a().name, {277, 39, 287, 53}), shown_as(a().name, 4, a().name));
    EXPECT_NE(read_file(home() / "page0001.txt").find("[PICTURE ZEBRA.IFF]\r\n"), std::string::npos);
}

// Missing, damaged, not a picture, a picture without colours, bare paper,
// the suite's own art (a sheet, INKPOT's screen, a copy of TRACE's): each
// word still plays in a plain box, and the report names the file and why. A
// copy of a shipped word picture is shown as any picture.
TEST_P(own_picture, a_picture_that_cannot_be_shown_leaves_a_plain_box_and_is_told) {
    own_disk();
    std::ofstream(home() / "notpic.iff") << "FORM and nothing else";
    std::ofstream(home() / "cut.iff") << std::string("FORM\0\0\x10\0ILBMBMHD\0\0\0\x14\0\x28\0\x20", 28);
    auto write_picture = [&](const char* name, const uint8_t* pixels, int16_t w, int16_t h, bool colours) {
        static uint8_t file[40000];
        uint8_t map[16][3];
        lib::nominal_colours(mode_of(a().name), map);
        const uint32_t n = lib::write_ilbm_picture(file, sizeof file, pixels, w, h, colours ? 4 : 1,
                                                   colours ? map : nullptr, colours ? 16 : 0, 320, 200);
        ASSERT_GT(n, 0u);
        std::ofstream(home() / name, std::ios::binary).write(reinterpret_cast<const char*>(file), n);
    };
    const uint8_t grey[4] = {1, 1, 1, 1};
    write_picture("grey.iff", grey, 2, 2, false);
    static const uint8_t paper[280 * 184] = {};  // INKPOT's page saved before anything was painted
    write_picture("bare.iff", paper, 280, 184, true);
    std::ofstream(home() / "big.iff") << std::string(40000, 'x');
    fs::copy_file(disk() / "trace" / "tracea.ega", home() / "mytrace.iff");
    fs::copy_file(disk() / "phrase" / "pictures" / "cat.iff", home() / "kitty.iff");
    write_words("GONE GONE.IFF\r\nCAT 0\r\nJUNK NOTPIC.IFF\r\nCUT CUT.IFF\r\nGREY GREY\r\nBIG BIG.IFF\r\n"
                "GONER GONE.IFF\r\nBARE BARE\r\nSCREEN SCREEN.EGA\r\nSHEET PICTURES.EGA\r\nTRACE MYTRACE.IFF\r\n"
                "KITTY KITTY.IFF\r\nCAT GONE.IFF\r\n");
    const snapshot s = phrase_on(a().name, "gone.png");
    EXPECT_EQ(colours(s, a().name, {30, 48, 69, 79}).size(), 1u) << "GONE, the first word, in a plain box";
    const std::string report = read_file(home() / "words.log");
    for (const char* told :
         {"Line 1: GONE.IFF is in neither PHRASE's folder nor INKPOT's\r\n    GONE GONE.IFF",
          "Line 3: NOTPIC.IFF is not a picture PHRASE can read", "Line 4: CUT.IFF is not a picture PHRASE can read",
          "Line 5: GREY.IFF is a picture without colours", "Line 6: BIG.IFF is too big: more than 32768 bytes",
          "Line 8: BARE.IFF is bare paper: nothing is painted on it",
          "Line 9: SCREEN.EGA is the suite's own file, not a picture of yours",
          "Line 10: PICTURES.EGA is the suite's own file", "Line 11: MYTRACE.IFF is the suite's own file",
          "Line 13: the word is on line 2 too; line 2's picture stays, as\r\n    GONE.IFF is in neither"})
        EXPECT_NE(report.find(told), std::string::npos) << told << "\n" << report;
    EXPECT_EQ(report.find("Line 7:"), std::string::npos) << "a file is told once, at its first line";
    EXPECT_EQ(report.find("KITTY"), std::string::npos) << "a shipped word picture's copy is shown";
    EXPECT_NE(report.find("12 words, 0 sentences"), std::string::npos) << "every word plays";

    // A page naming the suite's art as its stamp loads without it.
    std::ofstream(home() / "odd.txt", std::ios::binary) << "HI\r\n[PICTURE SCREEN.EGA]\r\n";
    const test_support::run_result r = run("key F5\nkey F7\nkey Enter\nwait 100\nkey F6\nkey y\nwait 300\nkey Esc\n", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(home() / "odd.txt"), "HI\r\n\r\n\r\n\r\n") << "loaded and saved again, with no stamp";
}

// On a diskette set INKPOT is on another disk: the teacher is told to copy
// the picture into PHRASE's folder.
TEST_P(own_picture, a_picture_without_inkpot_beside_phrase_is_to_be_copied_over) {
    own_disk();
    fs::remove_all(disk() / "inkpot");
    write_words("ZEBRA ZEBRA.IFF\r\n");
    phrase_on(a().name, "apart.png");
    const std::string report = read_file(home() / "words.log");
    EXPECT_NE(report.find("Line 1: ZEBRA.IFF is not in PHRASE's folder: copy it there from INKPOT's disk"),
              std::string::npos)
        << report;
}

// A shipped picture is its file, pictures\CAT.IFF; CGA and Hercules show
// their own drawing of it from their sheet while they have it.
TEST_P(own_picture, a_shipped_picture_is_its_file_and_cga_and_hercules_draw_their_own) {
    own_disk();
    const area box{30, 48, 69, 79};
    const snapshot drawn = phrase_on(a().name, "drawn.png");
    EXPECT_GT(colours(drawn, a().name, box).size(), 1u) << "CAT, the first word";
    fs::remove(home() / (std::string("pictures.") + a().name));
    const snapshot from_file = phrase_on(a().name, "from_file.png");
    EXPECT_GT(colours(from_file, a().name, box).size(), 1u) << "without the sheet, the file";
    if (std::string(a().name) == "ega") {
        EXPECT_EQ(from_file, drawn) << "EGA reads the file always";
    }
    fs::remove(home() / "pictures" / "cat.iff");
    EXPECT_EQ(colours(phrase_on(a().name, "none.png"), a().name, box).size(), 1u) << "neither: a plain box";
}

INSTANTIATE_TEST_SUITE_P(adapters, own_picture, ::testing::ValuesIn(adapters), adapter_name);

}  // namespace

#endif
