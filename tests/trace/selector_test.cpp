// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector in the program's own process on EGA, driven from the
// keyboard: the path it hands back, the place it puts back, paging and the
// list cursor, the focus, the path lines, the drives it refuses, the prompt
// for a drive without a disk, and the short form when memory is short. The
// window is read back cell by cell from the shown screen.
#include "lib/file_selector.h"
#include "trace/selector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lib/state.h"
#include "pc/fonts/fonts.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/run_playdisk.h"
#include "tests/trace/trace_unit.h"
#include "trace/state.h"

namespace fs = std::filesystem;

namespace {

// Raised once the selector waits for a key and the test has none left.
struct selector_idle {};

// What the window showed when the selector asked for the next key.
struct seen {
    std::vector<std::string> rows;        // 21 rows of 34 cells
    std::vector<std::string> highlights;  // '#' where a cell is drawn highlighted
    int16_t focus = 0, list_top = 0, list_cursor = 0;
};

std::map<uint64_t, char> glyph_patterns() {
    std::map<uint64_t, char> patterns;
    auto add = [&](int c) {
        uint64_t p = 0;
        for (int row = 0; row < 8; ++row) p = p << 8 | rom_font_8x8[c * 8 + row];
        patterns.emplace(p, char(c));
    };
    for (int c = 32; c < 127; ++c) add(c);
    for (int c = 128; c < 256; ++c) add(c);
    return patterns;
}

class selector_host : public pc::host_hooks {
  public:
    pc::machine* machine = nullptr;
    // Each step gives keys (or changes the machine) when the selector waits.
    std::vector<std::function<void()>> steps;
    std::vector<seen> screens;
    std::vector<unsigned> tones;

    void on_wait(pc::wait_kind kind) override {
        if (kind != pc::wait_kind::key_read || machine->keys_waiting() != 0) return;
        screens.push_back(read_window());
        if (next_ >= steps.size()) throw selector_idle{};
        steps[next_++]();
    }
    // A new use of the selector: new steps, new screens.
    void restart() {
        steps.clear();
        screens.clear();
        next_ = 0;
    }
    void on_speaker(uint64_t, unsigned hz) override {
        if (hz) tones.push_back(hz);
    }

  private:
    size_t next_ = 0;
    std::map<uint64_t, char> patterns_ = glyph_patterns();

    seen read_window() {
        pc::screen_image image;
        machine->render(image);
        seen s;
        for (int r = 0; r < 21; ++r) {
            std::string text, marks;
            for (int c = 0; c < 34; ++c) {
                const int x0 = (3 + c) * 8, y0 = (2 + r) * 8;
                // The window's text is in colour 14 on 0; only a highlighted
                // cell has colour 15 (its background).
                bool highlighted = false;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        highlighted |= image.pixels[size_t((y0 + y) * image.width + x0 + x)] == 15;
                uint64_t p = 0;
                for (int y = 0; y < 8; ++y) {
                    uint8_t bits = 0;
                    for (int x = 0; x < 8; ++x) {
                        const uint8_t v = image.pixels[size_t((y0 + y) * image.width + x0 + x)];
                        bits = uint8_t(bits << 1 | (highlighted ? v == 0 : v != 0));
                    }
                    p = p << 8 | bits;
                }
                auto it = patterns_.find(p);
                text += it == patterns_.end() ? '?' : it->second;
                marks += highlighted ? '#' : ' ';
            }
            s.rows.push_back(text);
            s.highlights.push_back(marks);
        }
        s.focus = lib::state->selector.focus;
        s.list_top = lib::state->selector.list_top;
        s.list_cursor = lib::state->selector.list_cursor;
        return s;
    }
};

pc::machine_config keyboard_machine(const fs::path& disk, int diskettes) {
    pc::machine_config c;
    c.mouse = false;
    c.diskette_drives = diskettes;
    c.fixed_disks = 1;
    c.drives[2] = disk.string();
    c.start_directory = "TRACE";
    c.echo_output = false;
    return c;
}

fs::path make_disk(const std::string& name) {
    fs::path dir = test_support::fresh_test_dir(name);
    fs::create_directories(dir / "disk" / "trace");
    return dir;
}

class selector_base : public trace_unit {
  protected:
    selector_base(const fs::path& dir, int diskettes)
        : trace_unit(keyboard_machine(dir / "disk", diskettes)), dir(dir) {}

    fs::path dir;
    selector_host host;

    void SetUp() override {
        trace_unit::SetUp();
        host.machine = &machine;
        machine.attach_host(&host);
        pc::bios_set_mode(0x0D);
        library.cell_width = 8;
        library.cell_height = 8;
        state.robot_colour = 15;
    }
    void TearDown() override {
        trace_unit::TearDown();
        fs::remove_all(dir);
    }

    void file(const std::string& relative) {
        fs::path p = dir / "disk" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    // Typed text and key names: one step.
    void type(const std::string& text, const char* then = "Enter") {
        host.steps.push_back([this, text, then] {
            for (char c : text) machine.press_key(pc::key_code_for_char(c));
            machine.press_key(pc::key_code_for_name(then));
        });
    }
    // Keys by their script names, one step each time the selector waits.
    void keys(std::initializer_list<std::vector<std::string>> groups) {
        for (const auto& group : groups)
            host.steps.push_back([this, group] {
                for (const std::string& k : group) machine.press_key(pc::key_code_for_name(k));
            });
    }

    // The selector's answer; "<none>" for no file, "<waiting>" when it still
    // waited after the last key.
    std::string run() {
        try {
            const char* path = trace::file_selector("", "Save picture file", "*.pic", 14);
            return path ? path : "<none>";
        } catch (const selector_idle&) {
            return "<waiting>";
        }
    }

    // The same in a child's own save box (as INKPOT and PHRASE open it).
    std::string run_childs_save() {
        lib::file_selector_settings settings;
        settings.title = "Save picture";
        settings.mask = "*.pic";
        settings.colour = 14;
        settings.name_typed_at_once = true;
        settings.saving = true;
        settings.childs_box = true;
        try {
            const char* path = lib::file_selector("", settings);
            return path ? path : "<none>";
        } catch (const selector_idle&) {
            return "<waiting>";
        }
    }

    static std::string cwd() {
        char buffer[160] = {};
        pc::dos_get_cwd(buffer, sizeof buffer);
        return buffer;
    }
    // The text of window row r from column c on, cut to `n` cells.
    static std::string cells(const seen& s, int c, int r, int n) {
        return s.rows[size_t(r)].substr(size_t(c), size_t(n));
    }
};

class selector : public selector_base {
  protected:
    selector() : selector_base(make_disk("selector"), 2) {}
};

class one_diskette : public selector_base {
  protected:
    one_diskette() : selector_base(make_disk("one_diskette"), 1) {}
};

}  // namespace

// The window as it opens: the title, the frames, the buttons, the list of
// directories first, the path, and the focus on the name field.
TEST_F(selector, opens_with_directories_first_and_the_focus_on_the_name) {
    file("trace/zeta.pic");
    file("trace/alpha.pic");
    file("trace/notes.txt");
    fs::create_directories(dir / "disk/trace/sub");
    EXPECT_EQ(run(), "<waiting>");
    ASSERT_EQ(host.screens.size(), 1u);
    const seen& s = host.screens[0];
    EXPECT_EQ(cells(s, 1, 1, 17), "Save picture file");
    EXPECT_EQ(cells(s, 0, 0, 1), "\xDA");
    EXPECT_EQ(cells(s, 33, 20, 1), "\xD9");
    EXPECT_EQ(cells(s, 1, 3, 16), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4UP\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(cells(s, 7, 17, 4), "DOWN");
    EXPECT_EQ(cells(s, 17, 3, 16),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\xDA\xC4\xBF\xDA\xC4\xBF");
    EXPECT_EQ(cells(s, 17, 4, 16),
              "\xB3PREVIOUS\xB3\xB3"
              "A\xB3\xB3"
              "B\xB3");
    EXPECT_EQ(cells(s, 20, 10, 4), "QUIT");
    EXPECT_EQ(cells(s, 19, 13, 6), "RETURN");
    EXPECT_EQ(cells(s, 2, 4, 14), "*.            ");
    EXPECT_EQ(cells(s, 2, 5, 14), "*..           ");
    EXPECT_EQ(cells(s, 2, 6, 14), "*SUB          ");
    EXPECT_EQ(cells(s, 2, 7, 14), " ALPHA   .PIC ");
    EXPECT_EQ(cells(s, 2, 8, 14), " ZETA    .PIC ");
    EXPECT_EQ(cells(s, 2, 9, 14), std::string(14, ' '));
    EXPECT_EQ(cells(s, 1, 18, 10), "C:\\TRACE  ");
    EXPECT_EQ(s.focus, 4);
    EXPECT_EQ(s.highlights[16].substr(18, 14), std::string(14, '#'));
}

// Enter on a file puts its name in the field, a second Enter chooses it; the
// path has one backslash in the root and between directory and name, and the
// drive and directory in force before are put back.
TEST_F(selector, hands_back_full_paths_and_puts_the_place_back) {
    file("pic1.pic");
    file("trace/sub/pic2.pic");
    keys({{"Tab", "Down", "Enter"},  // ".." to the root: TRACE, PIC1.PIC
          {"Down", "Enter"},         // the name into the field
          {"Enter"}});
    EXPECT_EQ(run(), "C:\\PIC1.PIC");
    EXPECT_EQ(host.screens[2].rows[16].substr(19, 12), "PIC1.PIC    ");
    EXPECT_EQ(cwd(), "C:\\TRACE");

    host.restart();
    keys({{"Tab", "Down", "Down", "Enter"}, {"Down", "Down", "Enter"}, {"Enter"}});
    EXPECT_EQ(run(), "C:\\TRACE\\SUB\\PIC2.PIC");
    EXPECT_EQ(cwd(), "C:\\TRACE");
    EXPECT_EQ(pc::dos_get_drive(), 2);

    // The name kept from the last use: RETURN chooses it at once, here.
    host.restart();
    keys({{"Space", "Space", "Space", "Space", "Space", "Space", "Space", "Space", "Space",
           "Enter"}});
    EXPECT_EQ(run(), "C:\\TRACE\\PIC2.PIC");  // focus 4 + 9 = 3, RETURN
}

TEST_F(selector, pages_and_the_list_cursor) {
    for (int i = 0; i < 20; ++i) file("trace/p" + std::to_string(10 + i) + ".pic");
    // With the dots: 22 entries.
    keys({{"Tab"},
          {"PgDn"},  // cursor to row 12
          {"PgDn"},  // list_top to 22 - 13
          {"PgUp"},  // cursor to row 0
          {"PgUp"},  // list_top back to 0
          {"Up"},    // nothing above: a beep
          {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
           "Down"},  // row 12
          {"Down"},  // a page down; the cursor stays on an entry
          {"Esc"}});
    EXPECT_EQ(run(), "<none>");
    ASSERT_EQ(host.screens.size(), 9u);
    auto at = [&](int i) {
        return std::make_pair(host.screens[size_t(i)].list_top,
                              host.screens[size_t(i)].list_cursor);
    };
    using p = std::pair<int16_t, int16_t>;
    EXPECT_EQ(at(1), (p{0, 0}));
    EXPECT_EQ(at(2), (p{0, 12}));
    EXPECT_EQ(at(3), (p{9, 12}));
    EXPECT_EQ(cells(host.screens[3], 2, 4, 14), " P17     .PIC ");
    EXPECT_EQ(host.screens[3].highlights[16].substr(2, 14), std::string(14, '#'));
    EXPECT_EQ(at(4), (p{9, 0}));
    EXPECT_EQ(at(5), (p{0, 0}));
    EXPECT_EQ(host.tones, std::vector<unsigned>{300});
    EXPECT_EQ(at(7), (p{0, 12}));
    EXPECT_EQ(at(8), (p{13, 8}));  // entries 13 to 21 shown
    EXPECT_EQ(cells(host.screens[8], 2, 12, 14), " P29     .PIC ");
    EXPECT_EQ(cells(host.screens[8], 2, 13, 14), std::string(14, ' '));
}

TEST_F(selector, the_cursor_stays_on_the_entries_there_are) {
    file("trace/a.pic");
    file("trace/b.pic");
    file("trace/c.pic");
    fs::create_directories(dir / "disk/empty");
    keys({{"Tab", "Down", "Down", "Down", "Down"},  // 5 entries: row 4
          {"Down"},                                 // stays on row 4
          {"PgDn"},                                 // the last entry is row 4
          {"Up", "Up", "Up", "Enter"},              // "..": EMPTY and TRACE in the root
          {"Enter"},                                // into EMPTY
          {"Esc"}});
    EXPECT_EQ(run(), "<none>");
    EXPECT_EQ(host.screens[1].list_cursor, 4);
    EXPECT_EQ(host.screens[2].list_cursor, 4);
    EXPECT_EQ(host.screens[3].list_cursor, 4);
    EXPECT_EQ(cells(host.screens[4], 2, 4, 14), "*EMPTY        ");
    EXPECT_EQ(cells(host.screens[5], 1, 18, 10), "C:\\EMPTY  ");
}

TEST_F(selector, an_empty_directory_keeps_the_cursor_on_row_0) {
    fs::create_directories(dir / "disk/trace");
    ASSERT_EQ(pc::dos_change_directory("\\"), 0);
    fs::remove_all(dir / "disk/trace");
    keys({{"Tab", "Down", "Down"}, {"Enter"}, {"Esc"}});
    EXPECT_EQ(run(), "<none>");
    EXPECT_EQ(host.screens[1].list_cursor, 0);
    EXPECT_EQ(cells(host.screens[2], 2, 4, 14), std::string(14, ' '));
    EXPECT_EQ(host.screens[2].focus, 9);
}

// Space walks the ten items in order, Tab moves between the list and the
// buttons and comes back to the button it left.
TEST_F(selector, the_focus_moves_through_ten_items) {
    std::vector<std::vector<std::string>> steps;
    for (int i = 0; i < 10; ++i) steps.push_back({"Space"});
    steps.push_back({"Space", "Space", "Tab"});  // from 4 to 6 (drive B), Tab: the list
    steps.push_back({"Tab"});                    // the name field
    steps.push_back({"Right"});                  // back to drive B
    steps.push_back({"Esc"});
    for (const auto& s : steps)
        host.steps.push_back([this, s] {
            for (const std::string& k : s) machine.press_key(pc::key_code_for_name(k));
        });
    EXPECT_EQ(run(), "<none>");
    std::vector<int16_t> focus;
    for (const seen& s : host.screens) focus.push_back(s.focus);
    EXPECT_EQ(focus, (std::vector<int16_t>{4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 9, 4, 6}));
    // Each item highlighted where it stands: PREVIOUS, then " RETURN ".
    EXPECT_EQ(host.screens[6].highlights[4].substr(17, 10), " ######## ");
    EXPECT_EQ(host.screens[9].rows[13].substr(18, 8), " RETURN ");
    EXPECT_EQ(host.screens[9].highlights[13].substr(18, 8), "########");
    EXPECT_EQ(host.screens[9].highlights[4].substr(18, 8), "        ");
    EXPECT_EQ(host.screens[2].highlights[4].substr(31, 1), "#");  // drive B
}

// RETURN with an empty name chooses nothing: a beep, and the window stays.
TEST_F(selector, return_without_a_name_beeps_and_stays) {
    keys(
        {{"Space", "Space", "Space", "Space", "Space", "Space", "Space", "Space", "Space", "Enter"},
         {"Space", "Enter"}});  // the name field
    type("new.pic");
    EXPECT_EQ(run(), "C:\\TRACE\\new.pic");
    EXPECT_EQ(host.tones, std::vector<unsigned>{300});
    EXPECT_EQ(host.screens[1].focus, 3);
}

TEST_F(selector, a_long_path_goes_on_in_the_second_line) {
    struct path_case {
        const char* directory;
        const char* first_line;
        const char* second_line;
    };
    // The first line holds the drive and 30 characters, the second the next 32;
    // neither runs onto the window's right frame.
    const path_case cases[] = {
        {"AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DD", "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DD", ""},
        {"AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEE", "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DD",
         "DDDDDD\\EEE"},
        {"AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GG",
         "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DD", "DDDDDD\\EEEEEEEE\\FFFFFFFF\\GG"},
    };
    for (const path_case& c : cases) {
        SCOPED_TRACE(c.directory);
        std::string host_dir = c.directory;
        for (char& ch : host_dir)
            if (ch == '\\') ch = '/';
        fs::create_directories(dir / "disk" / host_dir);
        ASSERT_EQ(pc::dos_change_directory((std::string("\\") + c.directory).c_str()), 0);
        host.restart();
        keys({{"Esc"}});
        EXPECT_EQ(run(), "<none>");
        const std::string first = c.first_line;
        EXPECT_EQ(cells(host.screens[0], 1, 18, int(first.size())), first);
        EXPECT_EQ(cells(host.screens[0], 1, 19, 32),
                  std::string(c.second_line) + std::string(32 - std::strlen(c.second_line), ' '));
        EXPECT_EQ(cells(host.screens[0], 33, 18, 1), "\xB3");
        EXPECT_EQ(cells(host.screens[0], 33, 19, 1), "\xB3");
    }
}

// A folder whose path would be longer than DOS keeps for a drive's current
// directory (64 characters) is refused with the beep, as DOS refuses the
// change of directory, and nothing changes; going up still works.
TEST_F(selector, a_folder_too_deep_for_dos_is_refused) {
    const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF";
    fs::create_directories(dir / "disk/trace" / deep / "GGGGGGGG");
    ASSERT_EQ(pc::dos_change_directory(
                  "\\TRACE\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF"),
              0);
    host.restart();
    keys({{"Tab", "Down", "Down", "Enter"},  // GGGGGGGG: 71 characters
          {"Up", "Enter"},                   // "..": 53
          {"Esc"}});
    EXPECT_EQ(run(), "<none>");
    EXPECT_EQ(host.tones, std::vector<unsigned>{300});
    // 62 characters fill the two path lines; the refused folder changed nothing.
    EXPECT_EQ(cells(host.screens[0], 1, 18, 32), "C:\\TRACE\\AAAAAAAA\\BBBBBBBB\\CCCCC");
    EXPECT_EQ(cells(host.screens[0], 1, 19, 32), "CCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF  ");
    EXPECT_EQ(host.screens[1].rows, host.screens[0].rows);
    EXPECT_EQ(cells(host.screens[2], 1, 19, 32), "CCC\\DDDDDDDD\\EEEEEEEE           ");
}

// A name typed without an extension is a file of the listed kind; one with
// an extension of its own is kept as typed.
TEST_F(selector, a_typed_name_without_an_extension_gets_the_lists) {
    const struct {
        const char* typed;
        const char* path;
    } cases[] = {
        {"cat", "C:\\TRACE\\cat.pic"},
        {"cat.xyz", "C:\\TRACE\\cat.xyz"},
        {"cat.", "C:\\TRACE\\cat.pic"},  // the dot alone is no extension
    };
    for (const auto& c : cases) {
        library.selector.name_field[0] = 0;
        host.restart();
        keys({{"Enter"}});  // the name field, focused at opening
        type(c.typed);
        EXPECT_EQ(run(), c.path) << c.typed;
    }
}

// A child's save box leaves out the suite's own files (read-only to DOS),
// takes every character DOS takes, and gives a name of another kind the
// list's own extension, so the file is listed again.
TEST_F(selector, a_childs_save_box_hides_the_suites_files_and_keeps_names_listable) {
    file("trace/robot.pic");
    file("trace/mine.pic");
    std::ofstream(dir / "disk" / ".suite-files") << "suite 0 1 trace/robot.pic\n";
    EXPECT_EQ(run_childs_save(), "<waiting>");
    EXPECT_EQ(cells(host.screens[0], 2, 6, 14), " MINE    .PIC ");
    EXPECT_EQ(cells(host.screens[0], 2, 7, 14), std::string(14, ' '));
    host.restart();
    EXPECT_EQ(run(), "<waiting>");
    EXPECT_EQ(cells(host.screens[0], 2, 7, 14), " ROBOT   .PIC ") << "TRACE's box lists every file";

    const struct {
        const char* typed;
        const char* path;
    } cases[] = {
        {"pic_ega", "C:\\TRACE\\pic_ega.pic"},
        {"a-b!", "C:\\TRACE\\a-b!.pic"},
        {"my.pg", "C:\\TRACE\\my.pic"},
        {"c.", "C:\\TRACE\\c.pic"},
        {"cat.PIC", "C:\\TRACE\\cat.PIC"},
    };
    for (const auto& c : cases) {
        library.selector.name_field[0] = 0;
        host.restart();
        type(c.typed);
        EXPECT_EQ(run_childs_save(), c.path) << c.typed;
    }
}

// Drive B needs a second diskette drive and D a second fixed disk; a refused
// drive beeps and the drive stays. A drive without a disk asks what to do:
// R reads again (here after the disk went in), S ends without a file.
TEST_F(one_diskette, refuses_drives_the_machine_lacks_and_asks_about_an_empty_one) {
    file("floppy/disk.pic");
    keys({{"Space", "Space", "Enter"},                                               // B: refused
          {"Space", "Space", "Enter"},                                               // D: refused
          {"Space", "Space", "Space", "Space", "Space", "Space", "Space", "Enter"},  // A: no disk
          {"R"},  // still none: asked again
          {"S"}});
    EXPECT_EQ(run(), "<none>");
    EXPECT_EQ(host.tones, (std::vector<unsigned>{300, 300}));
    EXPECT_EQ(cells(host.screens[2], 1, 18, 10), "C:\\TRACE  ");
    for (int i : {3, 4}) {
        EXPECT_EQ(cells(host.screens[size_t(i)], 1, 18, 18), "Drive is not ready");
        EXPECT_EQ(cells(host.screens[size_t(i)], 1, 19, 32), "Press 'R' to retry, 'S' to stop.");
    }
    EXPECT_EQ(cwd(), "C:\\TRACE");
    EXPECT_EQ(pc::dos_get_drive(), 2);

    host.restart();
    keys({{"Space", "Enter"}});  // A: no disk
    host.steps.push_back([this] {
        machine.change_disk(0, (dir / "disk/floppy").string());
        machine.press_key(pc::key_code_for_name("R"));
    });
    keys({{"Tab", "Enter"}, {"Enter"}});  // the only entry: DISK.PIC
    EXPECT_EQ(run(), "A:\\DISK.PIC");
    EXPECT_EQ(cells(host.screens[2], 1, 18, 4), "A:\\ ");
    EXPECT_EQ(cwd(), "C:\\TRACE");
}

TEST_F(one_diskette, a_drive_that_cannot_be_read_says_so) {
    fs::create_directories(dir / "gone");
    machine.change_disk(0, (dir / "gone").string());
    fs::remove(dir / "gone");
    keys({{"Space", "Enter"}, {"S"}});
    EXPECT_EQ(run(), "<none>");
    EXPECT_EQ(cells(host.screens[1], 1, 18, 19), "Error reading drive");
}

// The name of the last use is offered again for a file of the same kind only.
TEST_F(selector, a_name_of_another_kind_is_not_offered) {
    struct name_case {
        const char* kept;
        const char* offered;
    };
    const name_case cases[] = {
        {"KIDS.MAC", ""}, {"house.pic", "house.pic"}, {"PIC1.PIC", "PIC1.PIC"}, {"HOUSE", "HOUSE"},
        {"A.PI", ""},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.kept);
        std::strcpy(library.selector.name_field, c.kept);
        host.restart();
        keys({{"Esc"}});
        EXPECT_EQ(run(), "<none>");
        EXPECT_STREQ(library.selector.name_field, c.offered);
        EXPECT_EQ(host.screens[0].rows[16].substr(19, 12),
                  std::string(c.offered) + std::string(12 - std::strlen(c.offered), ' '));
    }
}

// Without memory for the window only the name is asked for; the path is made
// from the drive and directory of the last use (none before the first).
TEST_F(selector, the_short_form_when_memory_is_short) {
    std::vector<void*> taken;
    while (void* block = pc::dos_alloc(1024)) taken.push_back(block);
    type("x.pic");
    EXPECT_EQ(run(), "x.pic");
    library.selector.name_field[0] = 0;
    std::strcpy(library.selector.drive_text, "C:");
    std::strcpy(library.selector.directory_text, "\\TRACE");
    type("");
    EXPECT_EQ(run(), "<none>");
    type("y.pic");
    EXPECT_EQ(run(), "C:\\TRACE\\y.pic");
    for (void* block : taken) pc::dos_free(block);
}
