// SPDX-License-Identifier: GPL-3.0-or-later
// The Files command driven through `playdisk --headless --script` on a copy of
// the built disk, on each adapter: pictures saved and loaded, macro files
// loaded and saved byte for byte, files that are refused, paging with the
// mouse and a drive without a disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_scenario.h"
#include "tests/trace/screen_text.h"

#ifdef TRACE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

struct adapter {
    const char* name;
    bool hgc;
    size_t picture_bytes;  // the picture file of this display kind
    size_t foreign_bytes;  // one made on another display kind
    int adapter_code;
    int text_colour;  // the dialogs' text
    int x(int lx) const { return hgc ? lx * 72 / 32 : lx; }
    int y(int ly) const { return hgc ? ly * 87 / 50 : ly; }
};

const adapter adapters[] = {
    {"cga", false, 16388, 32010, 1, 2},
    {"ega", false, 32010, 16388, 3, 15},
    {"hgc", true, 32704, 16388, 7, 1},
};

void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

void put16(std::string& s, int v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

// A macro file with something in every byte that matters: twenty named
// macros with their start states and a hundred steps each.
std::string kids_macro_file(int adapter_code) {
    std::string f;
    put16(f, 1234);
    put16(f, 0);
    for (int k = 0; k < 20; ++k) {
        f += {char(k), 1, 2, 3};
        std::string name = "shape" + std::to_string(k + 1);
        name.resize(9, '\0');
        f += name;
        for (int v : {10 + k, 20 + k, adapter_code, 90 * (k % 4), k % 5}) put16(f, v);
        f += {9, 8, 7, char(k)};
    }
    for (int k = 0; k < 20; ++k)
        for (int n = 0; n < 100; ++n) {
            put16(f, (k + n) % 13);
            put16(f, k * 100 + n);
        }
    return f;
}

// The colour number of (x, y) in the screen data of a picture file.
int picture_pixel(const adapter& a, const std::string& file, int x, int y) {
    const auto byte = [&](size_t at) { return uint8_t(file[4 + at]); };
    if (a.hgc) return byte(size_t((y & 3) * 8192 + (y / 4) * 90 + x / 8)) >> (7 - (x & 7)) & 1;
    if (std::string(a.name) == "cga")
        return byte(size_t((y & 1) * 8192 + (y / 2) * 80 + x / 4)) >> (6 - 2 * (x & 3)) & 3;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane)
        colour |= (byte(size_t(4 + plane * 6800 + y * 34 + x / 8)) >> (7 - (x & 7)) & 1) << plane;
    return colour;
}

struct box {
    int x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

class files_scenario : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    files_scenario() : scenario("files_scenario") {}

    fs::path disk;

    void SetUp() override {
        scenario::SetUp();
        disk = test_support::copy_disk(TRACE_TEST_DISK, dir);
    }

    const adapter& a() const { return GetParam(); }
    std::string disk_file(const std::string& name) const {
        return read_file(disk / "trace" / name);
    }
    void put_file(const std::string& name, const std::string& bytes) const {
        std::ofstream(disk / "trace" / name, std::ios::binary) << bytes;
    }

    run_result run(const std::string& script, const std::string& options = "") const {
        return test_support::run_in(
            dir,
            test_support::headless_run(TRACE_TEST_PLAYDISK, a().name, disk, options,
                                       TRACE_TEST_SCRIPTS "/" + script, "trace"),
            test_support::streams::together);
    }

    // A script of the test's own.
    run_result run_text(const std::string& script, const std::string& options = "") const {
        std::ofstream(dir / "own.script") << script;
        return test_support::run_in(dir,
                                    test_support::headless_run(TRACE_TEST_PLAYDISK, a().name, disk,
                                                               options, dir / "own.script", "trace"),
                                    test_support::streams::together);
    }

    int refusals() const { return int(test_support::tone_times(dir / "speaker.log", "70").size()); }

    // A box around the robot at logical (x, y), on the screen.
    box robot_at(int x, int y) const {
        return {a().x(x - 11) - 2, a().y(y - 11) - 2, a().x(x + 11) + 2, a().y(y + 11) + 2};
    }
    // Hercules: the program's own pointer with its halo, at mouse (508, 15), is in video memory.
    box pointer() const {
        return a().hgc ? box{508 * 9 / 8, 15 * 87 / 50, 508 * 9 / 8 + 25, 31 * 87 / 50 + 1}
                       : box{-1, -1, -1, -1};
    }
};

}  // namespace

// S then P saves the screen as this display kind's picture file; after more
// drawing, L then P brings it back: the second trail is gone. On EGA the file
// holds the left 272 columns.
TEST_P(files_scenario, a_picture_saved_and_loaded_back) {
    run_result r = run("save_and_load_a_picture.script");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string file = disk_file("pic1.pic");
    ASSERT_EQ(file.size(), a().picture_bytes);
    EXPECT_EQ(file.substr(0, 4), std::string("\xE1\x10\x00\x00", 4));
    const snapshot drawn = snap("drawn.png"), loaded = snap("loaded.png");
    const int columns = std::string(a().name) == "ega" ? 272 : drawn.width;
    if (std::string(a().name) == "ega") {
        EXPECT_EQ(file.substr(4, 4), std::string("\x22\x00\xC8\x00", 4));  // 34 bytes, 200 rows
        EXPECT_EQ(file.substr(4 + 27204), std::string(4802, '\0'));
    }
    // The file is the screen as drawn, without the robot (and pointer).
    const box first_robot = robot_at(149, 99), second_robot = robot_at(179, 99);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < columns; ++x) {
            if (first_robot.holds(x, y) || pointer().holds(x, y)) continue;
            ASSERT_EQ(picture_pixel(a(), file, x, y), drawn.at(x, y)) << x << ", " << y;
        }
    // Loaded over the longer trail: the drawing as saved, the robot where it is now.
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            if (first_robot.holds(x, y) || second_robot.holds(x, y) || pointer().holds(x, y))
                continue;
            ASSERT_EQ(loaded.at(x, y), drawn.at(x, y)) << x << ", " << y;
        }
    EXPECT_EQ(loaded.at(a().x(150), a().y(100)), 1);  // the first trail's end
    EXPECT_EQ(refusals(), 0);
}

// L then M loads all twenty macros, S then M writes them out again: the same
// 8,544 bytes. The first macro's name is shown.
TEST_P(files_scenario, a_macro_file_loaded_and_saved_byte_for_byte) {
    const std::string kids = kids_macro_file(a().adapter_code);
    ASSERT_EQ(kids.size(), 8544u);
    put_file("kids.mac", kids);
    run_result r = run("load_and_save_macros.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(disk_file("copy.mac"), kids);
    EXPECT_EQ(refusals(), 0);
    // Only the macro name box changed: "shape1" in place of "macro 1".
    const snapshot start = snap("start.png"), loaded = snap("loaded.png");
    const box name_box{a().x(220), a().y(172), a().x(290), a().y(182)};
    int changed = 0;
    for (int y = 0; y < start.height; ++y)
        for (int x = 0; x < start.width; ++x) {
            if (start.at(x, y) == loaded.at(x, y)) continue;
            ASSERT_TRUE(name_box.holds(x, y)) << x << ", " << y;
            ++changed;
        }
    EXPECT_GT(changed, 0);
}

// A macro recorded, saved, and loaded in a new run: the file holds it where
// the format says, and the loaded macro plays.
TEST_P(files_scenario, a_recorded_macro_saved_and_played_after_loading) {
    run_result r = run("record_and_save_a_macro.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(refusals(), 1);  // Files while recording
    const std::string file = disk_file("robot.mac");
    ASSERT_EQ(file.size(), 8544u);
    const auto at16 = [&](size_t i) {
        return int(int16_t(uint8_t(file[i]) | uint8_t(file[i + 1]) << 8));
    };
    EXPECT_EQ(at16(0), 1234);
    EXPECT_EQ(file.substr(8, 3), "box");
    EXPECT_EQ(at16(17), 100);  // the start: x, y, adapter, heading, one step
    EXPECT_EQ(at16(19), 100);
    EXPECT_EQ(at16(21), a().adapter_code);
    EXPECT_EQ(at16(23), 90);
    EXPECT_EQ(at16(25), 1);
    EXPECT_EQ(at16(4 + 27 + 17), 0);  // macro 2: no macro
    EXPECT_EQ(at16(544), 9);          // Forward 50
    EXPECT_EQ(at16(546), 50);

    r = run("load_and_play_a_macro.script");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot played = snap("played.png");
    for (int x = a().x(105); x <= a().x(140); ++x)
        EXPECT_EQ(played.at(x, a().y(100)), 1) << "x " << x;
}

TEST_P(files_scenario, macros_from_the_keyboard) {
    const std::string kids = kids_macro_file(a().adapter_code);
    put_file("kids.mac", kids);
    run_result r = run("macros_from_the_keys.script", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(disk_file("copy2.mac"), kids);
    // The list cursor is drawn on KIDS.MAC, the third row.
    EXPECT_NE(snap("selector.png"), snap("cursor.png"));
}

// A macro file named as a picture and a picture of another display kind are
// refused with the beep, and the screen stays as it was.
TEST_P(files_scenario, pictures_that_do_not_fit_are_refused) {
    std::string macros = kids_macro_file(a().adapter_code);
    put_file("macro.pic", macros);
    std::string foreign =
        std::string("\xE1\x10\x00\x00", 4) + std::string(a().foreign_bytes - 4, '\x55');
    put_file("other.pic", foreign);
    run_result r = run("pictures_that_do_not_fit.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(refusals(), 2);
    const snapshot before = snap("before.png");
    EXPECT_EQ(snap("after_macro.png"), before);
    EXPECT_EQ(snap("after_other.png"), before);
}

// A picture file of this display kind cut short loads as far as it goes and
// the rest of the screen stays as it was; one with more after the picture
// loads whole and the rest is not read. Neither beeps.
TEST_P(files_scenario, short_and_long_pictures_load_as_far_as_they_go) {
    const std::string magic("\xE1\x10\x00\x00", 4);
    const bool ega = std::string(a().name) == "ega";
    // Every pixel lit (on EGA: the block's header, then four planes of ones).
    std::string data = ega ? std::string("\x22\x00\xC8\x00", 4) : std::string();
    data += std::string(ega ? 27200 : a().picture_bytes - 4, '\xFF');
    if (ega) data += std::string(4802, '\0');
    // The short file: the first 4,000 bytes (EGA: plane 0 of the top 100
    // rows), the even rows (Hercules: every fourth) of the top of the screen.
    put_file("ashort.pic", magic + data.substr(0, ega ? 4 + 3400 : 4000));
    put_file("blong.pic", magic + data + std::string(500, '\x0F'));
    run_result r = run("short_and_long_pictures.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(refusals(), 0);
    const snapshot before = snap("before.png"), cut = snap("short.png"), whole = snap("long.png");
    const int lit = std::string(a().name) == "cga" ? 3 : a().hgc ? 1 : 15;
    struct spot {
        int x, y;
    };
    const spot held = a().hgc ? spot{100, 40} : spot{50, 10};
    const spot next_row = a().hgc ? spot{100, 41} : spot{50, 11};
    const spot low = a().hgc ? spot{100, 300} : spot{50, 150};
    EXPECT_EQ(cut.at(held.x, held.y), ega ? before.at(held.x, held.y) | 1 : lit);
    if (!ega) {
        EXPECT_EQ(cut.at(next_row.x, next_row.y), before.at(next_row.x, next_row.y));
    }
    EXPECT_EQ(cut.at(low.x, low.y), before.at(low.x, low.y));
    EXPECT_EQ(whole.at(low.x, low.y), lit);
    EXPECT_EQ(whole.at(held.x, held.y), lit);
}

// DOWN shows the second page of 22 entries; its first row is the 14th entry.
TEST_P(files_scenario, the_mouse_pages_down_the_list) {
    for (int i = 10; i < 30; ++i) put_file("p" + std::to_string(i) + ".pic", "x");
    run_result r = run("selector_pages_down.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(disk_file("p21.pic").size(), a().picture_bytes);
    for (int i : {10, 20, 22, 29}) EXPECT_EQ(disk_file("p" + std::to_string(i) + ".pic"), "x") << i;
}

// With the mouse the selector answers only Esc from the keys, also after a
// key that means nothing: the program then quits with the next Esc and Enter.
TEST_P(files_scenario, esc_closes_the_selector_after_other_keys) {
    run_result r = run("keys_then_esc.script");
    EXPECT_EQ(r.status, 0) << r.out;
}

// The selector's text cells: `n` characters from cell (c, r) of the window,
// '?' where a cell shows none in the selector's colour.
std::string selector_cells(const adapter& a, const snapshot& s, int c, int r, int n) {
    const int ink = a.hgc ? 1 : std::string(a.name) == "cga" ? 3 : 15;
    const int width = a.hgc ? 16 : 8, height = a.hgc ? 14 : 8;
    std::string text;
    for (int k = c; k < c + n; ++k) {
        int found = '?';
        for (int ch = 32; ch < 256 && found == '?'; ++ch)
            if (screen_text::cell_shows(s, (3 + k) * width, (2 + r) * height, ch, ink, a.hgc))
                found = ch;
        text += char(found);
    }
    return text;
}

// Folders three and six deep: the path lines hold the whole path inside the
// window's frame; a seventh folder, deeper than DOS keeps, is refused with the
// beep and changes nothing; back up at TRACE the selector is as it was.
TEST_P(files_scenario, deep_folders_stay_inside_the_window_and_come_back_as_they_were) {
    fs::path folder = disk / "trace";
    for (const char* name :
         {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF", "GGGGGGGG"})
        folder /= name;
    fs::create_directories(folder);
    run_result r = run("into_deep_folders_and_back.script");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot top = snap("top.png"), deep = snap("deep.png"), deepest = snap("deepest.png");
    EXPECT_EQ(selector_cells(a(), top, 1, 18, 33), "C:\\TRACE" + std::string(24, ' ') + "\xB3");
    EXPECT_EQ(selector_cells(a(), deep, 1, 18, 33), "C:\\TRACE\\AAAAAAAA\\BBBBBBBB\\CCCCC\xB3");
    EXPECT_EQ(selector_cells(a(), deep, 1, 19, 33), "CCC" + std::string(29, ' ') + "\xB3");
    EXPECT_EQ(selector_cells(a(), deepest, 1, 18, 33),
              "C:\\TRACE\\AAAAAAAA\\BBBBBBBB\\CCCCC\xB3");
    EXPECT_EQ(selector_cells(a(), deepest, 1, 19, 33), "CCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF  \xB3");
    EXPECT_EQ(snap("refused.png"), deepest);
    EXPECT_EQ(test_support::tone_times(dir / "speaker.log", "300").size(), 1u);
    EXPECT_EQ(snap("back.png"), top);
}

// A name typed without an extension is a file of the list's kind, on load and
// on save; a name with an extension of its own is kept as typed.
TEST_P(files_scenario, a_name_without_an_extension_gets_the_lists) {
    const std::string magic("\xE1\x10\x00\x00", 4);
    const bool ega = std::string(a().name) == "ega";
    std::string lit = ega ? std::string("\x22\x00\xC8\x00", 4) : std::string();
    lit += std::string(ega ? 27200 : a().picture_bytes - 4, '\xFF');
    if (ega) lit += std::string(4802, '\0');
    put_file("dog.pic", magic + lit);
    run_result r = run("names_without_an_extension.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(snap("loaded.png").at(a().x(50), a().y(150)),
              a().hgc ? 1 : std::string(a().name) == "cga" ? 3 : 15);
    EXPECT_EQ(disk_file("cat.pic").size(), a().picture_bytes);
    EXPECT_EQ(disk_file("mouse.abc").size(), a().picture_bytes);
    EXPECT_FALSE(fs::exists(disk / "trace" / "cat"));
    EXPECT_FALSE(fs::exists(disk / "trace" / "mouse.abc.pic"));
    EXPECT_EQ(refusals(), 0);
}

// A button held down acts once: PREVIOUS goes up one level, not to the root.
TEST_P(files_scenario, a_held_button_acts_once) {
    fs::create_directories(disk / "trace" / "sub" / "deep");
    run_result r = run("holding_previous.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(read_file(disk / "trace" / "sub" / "held.pic").size(), a().picture_bytes);
}

// Drive B is there but holds no disk: the selector asks, R asks again, S ends
// it without a file and the drawing is as before.
TEST_P(files_scenario, a_drive_without_a_disk_asks_what_to_do) {
    run_result r = run("drive_without_a_disk.script", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot before = snap("before.png"), asking = snap("asking.png"),
                   closed = snap("closed.png");
    EXPECT_NE(asking, before);
    EXPECT_EQ(snap("asking_again.png"), asking);
    const int field_right = a().x(190);
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < field_right; ++x)
            ASSERT_EQ(closed.at(x, y), before.at(x, y)) << x << ", " << y;
    EXPECT_EQ(refusals(), 0);
}

// Whether the screen shows `line` somewhere in text cells of one colour, as
// a box of the library writes it.
bool shows_line(const adapter& a, const snapshot& s, const std::string& line) {
    const int width = a.hgc ? 16 : 8, height = a.hgc ? 14 : 8;
    for (int y = 0; y + height <= s.height; ++y)
        for (int x = 0; x + width * int(line.size()) <= s.width; ++x)
            for (int ink = 0; ink < 16; ++ink) {
                size_t k = 0;
                while (k < line.size() && screen_text::cell_shows(s, x + int(k) * width, y,
                                                                  line[k], ink, a.hgc))
                    ++k;
                if (k == line.size()) return true;
            }
    return false;
}

// A save the disk cannot take: the refusal beep and the library's message
// box that says why; the old file stays whole and no new one appears; Enter
// closes the box over the screen as it was and the child draws on.
// playdisk names the file on standard error.
TEST_P(files_scenario, a_save_that_does_not_fit_keeps_the_old_file_and_says_why) {
    const std::string old =
        std::string("\xE1\x10\x00\x00", 4) + std::string(a().picture_bytes - 4, '\x33');
    const struct {
        const char* options;
        const char* script;
        const char* file;  // old: pic1.pic; new: robot.mac
        const char* says;
    } saves[] = {
        {"--disk-space C=8192", "save_a_picture_that_does_not_fit.script", "pic1.pic", "Disk full"},
        {"--disk-space C=0", "save_macros_that_do_not_fit.script", "robot.mac", "Disk full"},
        {"--write-protect C", "save_a_picture_that_does_not_fit.script", "pic1.pic",
         "Cannot write the file"},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.options + std::string(" ") + save.script);
        fs::remove(dir / "speaker.log");
        put_file("pic1.pic", old);
        const run_result r = run(save.script, save.options);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(disk_file("pic1.pic"), old);
        EXPECT_FALSE(fs::exists(disk / "trace" / "robot.mac"));
        EXPECT_NE(r.out.find(std::string("C:\\TRACE\\") + (save.file[0] == 'p' ? "PIC1.PIC" : "ROBOT.MAC") +
                             " was not saved"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(refusals(), 1);
        const snapshot drawn = snap("drawn.png"), told = snap("told.png"), after = snap("after.png");
        EXPECT_TRUE(shows_line(a(), told, save.says)) << save.says;
        const int field_right = a().x(190);
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < field_right; ++x)
                ASSERT_EQ(after.at(x, y), drawn.at(x, y)) << x << ", " << y;
        if (save.file[0] == 'p') {
            EXPECT_NE(snap("drew_on.png"), after);  // the program goes on
        }
    }
}

// TRACE keeps a typed extension, but never over a file the suite shipped
// (its font, its stub, its start screens: the disk's list says which), and
// a device name writes nothing: each save says why, with the refusal beep.
TEST_P(files_scenario, a_save_never_replaces_the_suites_files_nor_goes_to_a_device) {
    const struct {
        const char* name;
        const char* says;
    } saves[] = {
        {"hgc.fnt", "Cannot write the file"},
        {"trace.exe", "Cannot write the file"},
        {"con.mac", "That name is the computer's own"},
        {"lpt1", "That name is the computer's own"},
    };
    const std::string font = disk_file("hgc.fnt"), stub = disk_file("trace.exe");
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        fs::remove(dir / "speaker.log");
        const run_result r = run_text(std::string("wait 200\nmouse 508 15\nwait 300\nclick 500 99\n"
                                                  "key S\nkey M\nclick 400 148\ntype ") +
                                          save.name + "\nkey Enter\nwait 300\nsnap told.png\n"
                                          "key Enter\nkey Esc\nkey Enter\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(refusals(), 1);
        EXPECT_TRUE(shows_line(a(), snap("told.png"), save.says)) << save.says;
    }
    EXPECT_EQ(disk_file("hgc.fnt"), font);
    EXPECT_EQ(disk_file("trace.exe"), stub);
    EXPECT_FALSE(fs::exists(disk / "trace" / "con.mac"));
    EXPECT_FALSE(fs::exists(disk / "trace" / "lpt1.mac"));
}

// A disk swap keeps A:\\TRACE as the drive's directory: with a disk that has
// no such directory in the drive, the selector does not fall back to the
// root and the save goes nowhere (and says so); with TRACE's disk back it is
// kept where it belongs.
TEST_P(files_scenario, a_disk_swap_never_puts_a_picture_elsewhere) {
    const fs::path set = dir / "set";
    fs::copy(fs::path(TRACE_TEST_DISK).parent_path() / "disk360", set, fs::copy_options::recursive);
    const auto other_disk = [&] {
        std::vector<std::string> names;
        for (auto& e : fs::recursive_directory_iterator(set / "disk1"))
            names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto other_before = other_disk();
    const run_result r = test_support::run_in(
        dir,
        std::string("'") + TRACE_TEST_PLAYDISK + "' --headless --adapter " + a().name +
            " --speaker-log speaker.log --floppy '" + (set / "disk2").string() + "','" +
            (set / "disk1").string() + "' --script '" TRACE_TEST_SCRIPTS
            "/swaps_the_disk_before_saving.script' trace",
        test_support::streams::together);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(other_disk(), other_before);
    EXPECT_NE(r.out.find("A:\\TRACE\\SWAP.PIC was not saved"), std::string::npos) << r.out;
    EXPECT_TRUE(shows_line(a(), snap("told.png"), "Cannot write the file"));
    EXPECT_EQ(read_file(set / "disk2" / "trace" / "swap.pic").size(), a().picture_bytes);
    EXPECT_EQ(refusals(), 1);
}

INSTANTIATE_TEST_SUITE_P(adapters, files_scenario, ::testing::ValuesIn(adapters), adapter_name);

#endif
