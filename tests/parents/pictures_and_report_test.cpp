// SPDX-License-Identifier: GPL-3.0-or-later
// What a parent gets out of the suite: every picture a child saves also as a
// PNG with square pixels whose colours are the screen's, --export of a
// picture file, and the progress page over a made-up class of three.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "lib/stars.h"
#include "tests/support/program_scenario.h"

#ifdef PARENTS_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

struct adapter {
    const char* name;
    int copy_width, copy_height;  // the PNG of TRACE's drawing field
};
const adapter adapters[] = {
    {"cga", 384, 480}, {"ega", 384, 480}, {"hgc", 432, 540}};
void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

class parents_scenario : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    parents_scenario() : scenario("parents_scenario") {}

    const adapter& a() const { return GetParam(); }
    fs::path disk;
    void SetUp() override {
        scenario::SetUp();
        disk = test_support::copy_disk(PARENTS_TEST_DISK, dir);
    }
    run_result run(const std::string& script, const std::string& program,
                   const std::string& options) const {
        return test_support::run_in(
            dir,
            test_support::headless_run(PARENTS_TEST_PLAYDISK, a().name, disk, options,
                                       PARENTS_TEST_SCRIPTS "/" + script, program),
            test_support::streams::apart);
    }
};

// Every pixel of `copy` (the PNG) shows the colour of the screen's pixel it
// stands for, outside `skip` (a box of the screen, corners included). The
// screen is `screen_width` wide and `screen_height` high, the 4:3 monitor
// 640x480 or (Hercules) 720x540 pixels that are square.
void expect_same_colours(const snapshot& copy, const snapshot& screen, int screen_width,
                         int screen_height, int skip_x1, int skip_y1, int skip_x2, int skip_y2) {
    const int monitor_width = std::max(640, screen_width), monitor_height = monitor_width * 3 / 4;
    int compared = 0;
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x) {
            const int sx = x * screen_width / monitor_width, sy = y * screen_height / monitor_height;
            if (sx >= skip_x1 && sx <= skip_x2 && sy >= skip_y1 && sy <= skip_y2) continue;
            ASSERT_EQ(copy.palette[size_t(copy.at(x, y))], screen.palette[size_t(screen.at(sx, sy))])
                << x << ", " << y << " (screen " << sx << ", " << sy << ")";
            ++compared;
        }
    EXPECT_GT(compared, copy.width * copy.height / 2);
}

}  // namespace

// A picture saved in TRACE appears in the pictures folder as a PNG of the
// drawing field at 4:3 with square pixels, in the colours the screen showed;
// --export turns the same file into the same PNG.
TEST_P(parents_scenario, a_trace_picture_saved_appears_as_a_png_with_the_screens_colours) {
    const fs::path shelf = dir / "shelf";
    run_result r = run("trace_draws_and_saves.script", "trace", "--pictures " + shelf.string());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(disk / "trace" / "house.pic"));
    const snapshot copy = test_support::read_snapshot(shelf / "TRACE HOUSE.png");
    EXPECT_EQ(copy.width, a().copy_width);
    EXPECT_EQ(copy.height, a().copy_height);
    const snapshot drawn = snap("drawn.png");
    const bool hgc = std::string(a().name) == "hgc";
    // The robot stands at the trail's end (logical 149, 99) in the
    // snapshot, not in the file.
    const auto sx = [&](int x) { return hgc ? x * 72 / 32 : x; };
    const auto sy = [&](int y) { return hgc ? y * 87 / 50 : y; };
    expect_same_colours(copy, drawn, drawn.width, drawn.height, sx(149 - 14), sy(99 - 14),
                        sx(149 + 14), sy(99 + 14));

    const fs::path exported = dir / "exported.png";
    r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --export '" +
                                      (disk / "trace" / "house.pic").string() + "' '" +
                                      exported.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(exported), read_file(shelf / "TRACE HOUSE.png"));
}

// INKPOT's picture too, in the paints' own colours, its pixels made square.
TEST_P(parents_scenario, an_inkpot_picture_saved_appears_as_a_png) {
    const fs::path shelf = dir / "shelf";
    run_result r = run("inkpot_paints_and_saves.script", "inkpot", "--pictures " + shelf.string());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(disk / "inkpot" / "sun.iff"));
    const snapshot copy = test_support::read_snapshot(shelf / "INKPOT SUN.png");
    EXPECT_EQ(copy.width, 560);  // 280 x 184 canvas pixels, each 2 wide and 2.4 high
    EXPECT_EQ(copy.height, 442);
    if (std::string(a().name) == "ega") {
        // The canvas at logical x 40..319, y 0..183, as the screen shows it.
        const snapshot drawn = snap("drawn.png");
        snapshot canvas = drawn;
        canvas.width = 280;
        canvas.height = 184;
        canvas.pixels.clear();
        for (int y = 0; y < 184; ++y)
            for (int x = 40; x < 320; ++x) canvas.pixels.push_back(uint8_t(drawn.at(x, y)));
        expect_same_colours(copy, canvas, 320, 200, -1, -1, -1, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(adapters, parents_scenario, ::testing::ValuesIn(adapters), adapter_name);

namespace {

void write_bytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string stars_file(const char* magic, int16_t levels, std::vector<uint16_t> counts) {
    counts.resize(size_t(levels));
    std::string bytes(lib::stars_file_bytes, '\0');
    lib::stars_to_bytes(reinterpret_cast<uint8_t*>(bytes.data()), magic, levels, counts.data());
    return bytes;
}

std::string orbit_table(int32_t best, const std::string& name) {
    std::string bytes(144, '\0');
    for (int b = 0; b < 4; ++b) bytes[size_t(b)] = char(best >> (8 * b));
    bytes.replace(32, name.size(), name);
    return bytes;
}

// The page's section of one child, from its heading to the next.
std::string section_of(const std::string& html, const std::string& name) {
    const size_t at = html.find("<h2>" + name + "</h2>");
    if (at == std::string::npos) return "";
    const size_t end = html.find("</section>", at);
    return html.substr(at, end - at);
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// A class of three on a server: each child's folder a copy of the suite (one
// in a home folder's place for it). The page holds each child's own stars,
// scores, pictures and pages, and nothing of another child's; the suite's own
// pictures are nobody's.
TEST(progress_report, a_class_of_three_each_with_their_own_work) {
    const fs::path dir = test_support::fresh_test_dir("progress_report");
    const fs::path a = dir / "class" / "Anna", b = dir / "class" / "ben/.local/share/playdisk",
                   c = dir / "class" / "Cara";
    for (const fs::path& child : {a, b, c}) {
        fs::create_directories(child.parent_path());
        fs::copy(PARENTS_TEST_DISK, child, fs::copy_options::recursive);
    }
    fs::create_directories(dir / "class" / "not a child");  // no suite in it
    write_bytes(a / "compass" / "stars.dat", stars_file("CMPS", 4, {3, 1, 0, 150}));
    write_bytes(b / "ledger" / "stars.dat", stars_file("LDGR", 4, {0, 7}));
    write_bytes(c / "phrase" / "stars.dat", stars_file("PHRS", 5, {9999, 0, 2}));
    write_bytes(b / "orbit" / "qzhigh.dat", orbit_table(2750, "BEN"));
    // Anna's picture (a CGA screen of one colour) and Cara's page.
    std::string pic = std::string("\xE1\x10\x00\x00", 4) + std::string(16384, '\x55');
    write_bytes(a / "trace" / "boat.pic", pic);
    write_bytes(a / "trace" / "torn.pic", pic.substr(0, 900));  // damaged: said, not shown
    write_bytes(c / "phrase" / "my.txt", "THE CAT\r\nIS BIG\r\n");
    write_bytes(c / "phrase" / "notes.txt", std::string(40, 'x') + "\n");  // no page

    const fs::path page = dir / "class.html";
    run_result r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --report '" +
                                                 page.string() + "' '" +
                                                 (dir / "class").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = read_file(page);
    ASSERT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(html.find("http"), std::string::npos) << "nothing from the network";
    EXPECT_EQ(count_of(html, "<section class=\"child\">"), 3);

    const std::string anna_s = section_of(html, "Anna"), ben_s = section_of(html, "ben"),
                      cara_s = section_of(html, "Cara");
    ASSERT_FALSE(anna_s.empty() || ben_s.empty() || cara_s.empty()) << html.substr(0, 2000);
    const auto stars = [](const std::string& s, const std::string& level) {
        const std::regex row(level + "</td><td class=\"n\">([^<]*)</td>");
        std::smatch m;
        return std::regex_search(s, m, row) ? m[1].str() : "?";
    };
    EXPECT_EQ(stars(anna_s, "1\\. Follow the clues"), "3");
    EXPECT_EQ(stars(anna_s, "4\\. Eight points"), "150");
    EXPECT_EQ(stars(anna_s, "2\\. Two things"), "&ndash;") << "no LEDGER stars kept";
    EXPECT_EQ(stars(ben_s, "2\\. Two things"), "7");
    EXPECT_EQ(stars(cara_s, "1\\. First letter"), "9999");
    EXPECT_NE(ben_s.find("2750"), std::string::npos);
    EXPECT_NE(anna_s.find("No scores yet."), std::string::npos);
    EXPECT_EQ(count_of(anna_s, "<img"), 1);
    EXPECT_NE(anna_s.find("TRACE/BOAT.PIC"), std::string::npos);
    EXPECT_NE(anna_s.find("1 picture file could not be read"), std::string::npos);
    EXPECT_EQ(count_of(ben_s, "<img"), 0) << "ORBIT's shipped sheets are nobody's pictures";
    EXPECT_EQ(count_of(cara_s, "<img"), 0);
    EXPECT_NE(cara_s.find("THE CAT\nIS BIG"), std::string::npos);
    EXPECT_EQ(cara_s.find("NOTES.TXT"), std::string::npos);
    EXPECT_EQ(cara_s.find("WORDS.TXT"), std::string::npos);

    // No such folder, or none with a child in it: a line, and status 2.
    r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --report x.html '" +
                                      (dir / "class" / "not a child").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no copy of the suite"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.html"));
    fs::remove_all(dir);
}

// Files that are no picture of ours are refused with a line, and no PNG.
TEST(picture_export, what_is_no_picture_is_refused) {
    const fs::path dir = test_support::fresh_test_dir("picture_export");
    const std::pair<const char*, std::string> files[] = {
        {"short.pic", std::string("\xE1\x10\x00\x00", 4) + "abc"},
        {"wrong.pic", std::string(16388, '\0')},
        {"words.iff", "FORM not really"},
        {"notes.txt", "hello"},
    };
    for (const auto& [name, bytes] : files) {
        write_bytes(dir / name, bytes);
        run_result r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --export " +
                                                     name + " out.png");
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "out.png")) << name;
    }
    run_result r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --export x.pic");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("OUT.png"), std::string::npos) << r.err;

    // A good picture is never written over itself, over what is not a plain
    // file, or under a name that is no PNG's; a folder is no picture.
    const std::string pic = std::string("\xE1\x10\x00\x00", 4) + std::string(16384, '\x55');
    write_bytes(dir / "cat.pic", pic);
    fs::create_directory(dir / "a folder.png");
    fs::create_symlink("cat.pic", dir / "link.png");
    const std::pair<std::string, std::string> refused[] = {
        {"cat.pic", "cat.pic"}, {"cat.pic", "cat.iff"}, {"cat.pic", "'a folder.png'"},
        {"cat.pic", "link.png"}, {"'a folder.png'", "out.png"}};
    for (const auto& [in, out] : refused) {
        r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --export " + in + " " + out);
        EXPECT_EQ(r.status, 1) << in << " " << out;
        EXPECT_FALSE(r.err.empty()) << in << " " << out;
    }
    EXPECT_EQ(read_file(dir / "cat.pic"), pic);
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    r = test_support::run_in(dir, std::string(PARENTS_TEST_PLAYDISK) + " --export cat.pic cat.png");
    EXPECT_EQ(r.status, 0) << r.err;
    fs::remove_all(dir);
}

#endif
