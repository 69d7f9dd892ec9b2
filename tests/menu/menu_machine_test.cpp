// SPDX-License-Identifier: GPL-3.0-or-later
// The menu run on a machine of its own with a small disk: what the started
// program finds, where the menu comes back to, and what it leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "menu/lzgk.h"
#include "menu/menu.h"
#include "pc/fonts/fonts.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace fs = std::filesystem;

namespace {

// What the stand-in for TRACE saw when the menu started it.
struct child_probe {
    int runs = 0;
    // The start value is neither 0 nor 0xFFFF, the two answers the tests expect, so a child that
    // never asked cannot pass for one that got an answer.
    uint16_t mouse_reset_answer = 0xAAAA;
    std::string directory;
    // Set by a test: what the child does before it ends.
    std::function<void()> action;
};
// Programs are registered as plain functions without a context argument, so what the child sees
// has to go through this global. SetUp resets it; a test that runs several machines and counts
// runs per machine must reset it itself.
child_probe probe;

// Stands in for a real program: it resets the mouse, notes its directory and only then runs the
// action, because the action may change drive or directory or delete files.
int probe_program() {
    probe.runs++;
    pc::regs r;
    // Function 0 of interrupt 33h resets the mouse. It answers in AX: 0xFFFF with a driver
    // present, 0 without one.
    r.ax = 0;
    pc::int86(0x33, r);
    probe.mouse_reset_answer = r.ax;
    char cwd[300] = {};
    pc::dos_get_cwd(cwd, sizeof cwd);
    probe.directory = cwd;
    if (probe.action) probe.action();
    return 0;
}

// Feeds one step each time the program waits for input with no key left to
// read; a step may look at the screen or press keys. A step held by `until`
// waits until the program has seen what the step before it did.
struct step_host : pc::host_hooks {
    // Must be set before the machine runs, since on_wait reads the key count through it.
    pc::machine* machine = nullptr;
    std::deque<std::function<void()>> steps;
    // Set by a step to hold back the next one. It is asked again at each input wait and cleared
    // once it is true, so it holds one step only.
    std::function<bool()> until;
    int idle_waits = 0;
    // Called by the machine on each wait; at most one step runs per call, so the program gets to
    // react before the next step looks at the screen.
    void on_wait(pc::wait_kind kind) override {
        // Delays, retrace waits and status polls do not show that the program is ready for input,
        // and with keys still queued it has not yet consumed the last step. Running a step in
        // either case would let it see a screen that is not finished.
        if (kind == pc::wait_kind::delay || kind == pc::wait_kind::retrace ||
            kind == pc::wait_kind::status_poll || machine->keys_waiting() > 0)
            return;
        if (until && !until()) return;
        until = nullptr;
        if (steps.empty()) {
            // Out of steps: a program still polling for input long after is stuck.
            if (++idle_waits > 1000) machine->power_off();
            return;
        }
        // The step is taken off the queue before it runs, so it can set `until` for its successor
        // without being run again itself.
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
};

// Creates missing parent directories and replaces an existing file, so tests can name nested paths
// directly and rewrite the same file for each case.
void write_file(const fs::path& path, const std::vector<uint8_t>& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
}

void write_text(const fs::path& path, const std::string& text) {
    write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// An LZGK file made of literal groups only.
std::vector<uint8_t> lzgk_of(const std::vector<uint8_t>& image, uint16_t unpacked_size) {
    // The size goes low byte first: 32000 is 0x7D00 and is stored as 00 7D. It is written as given
    // and not taken from the image, which lets a test build a header that disagrees with its
    // stream.
    std::vector<uint8_t> file = {
        'L', 'Z', 'G', 'K', uint8_t(unpacked_size), uint8_t(unpacked_size >> 8)};
    for (size_t i = 0; i < image.size(); i += 8) {
        // Eight set bits announce eight literal bytes. A last group with fewer than eight keeps
        // the same flag byte and simply ends with the file. A 32000-byte image becomes 4000 groups
        // of nine bytes, 36006 bytes with the header.
        file.push_back(0xFF);
        for (size_t k = i; k < i + 8 && k < image.size(); k++) file.push_back(image[k]);
    }
    return file;
}

// EGA planes giving colour 5 (planes 0 and 2) everywhere.
std::vector<uint8_t> ega_colour_5_image() {
    // Four planes of 8000 bytes follow one another, each holding 320 x 200 pixels at one bit per
    // pixel. Plane 0 adds 1 to the colour and plane 2, from byte 16000, adds 4.
    std::vector<uint8_t> image(32000, 0);
    std::fill(image.begin(), image.begin() + 8000, 0xFF);
    std::fill(image.begin() + 16000, image.begin() + 24000, 0xFF);
    return image;
}

class menu_machine : public ::testing::Test {
  protected:
    fs::path root;   // drive C
    fs::path suite;  // C:\SUITE, where the menu starts
    fs::path floppy;

    void SetUp() override {
        pc::register_program("menu", menu::menu_main);
        pc::register_program("trace", probe_program);
        probe = child_probe{};
        // Process id and test name keep tests that run at the same time out of each other's
        // directories.
        root = fs::temp_directory_path() /
               ("menu_machine_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        suite = root / "SUITE";
        // Beside the root and not inside it, so the floppy's files do not show up on drive C;
        // TearDown therefore removes it separately.
        floppy = root.string() + "_a";
        fs::create_directories(suite);
        fs::create_directories(floppy);
        // The text ends in the name probe_program is registered under; the two must agree for the
        // tile to start the probe.
        write_text(suite / "TRACE" / "TRACE.EXE", "PLAYDISK PROGRAM trace\n");
        // An empty file is enough, as the markers count by being there. Tests for another disk set
        // remove this one first.
        write_text(suite / "KQ7_720", "");
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove_all(floppy);
    }

    pc::machine_config config(pc::adapter_kind adapter = pc::adapter_kind::ega) {
        pc::machine_config c;
        c.adapter = adapter;
        // Drives are indexed from A, so 0 is A, 1 is B and 2 is C.
        c.drives[0] = floppy.string();
        c.drives[2] = root.string();
        c.start_drive = 2;
        c.start_directory = "SUITE";
        return c;
    }

    static void key(pc::machine& m, const char* name) { m.press_key(pc::key_code_for_name(name)); }

    // Gives one colour number per pixel, row by row, so (x, y) in the 320-wide modes is at y * 320
    // + x.
    static std::vector<uint8_t> pixels(pc::machine& m) {
        pc::screen_image image;
        m.render(image);
        return image.pixels;
    }
};

TEST_F(menu_machine, declining_the_mouse_reaches_the_child_and_is_undone_at_the_end) {
    pc::machine m(config());
    step_host host;
    host.machine = &m;
    m.attach_host(&host);
    pc::set_current(&m);
    // Kept from before the run, to check at the end that the menu put the same handler back after
    // hiding the mouse from the child.
    pc::interrupt_handler driver = pc::get_vector(0x33);
    ASSERT_NE(driver, nullptr);

    // Keys other than y and n are ignored; N counts as n.
    host.steps = {[&] {
                      key(m, "x");
                      key(m, "N");
                  },
                  [&] {
                      key(m, "Space");
                      key(m, "Enter");
                  },
                  [&] { key(m, "Esc"); }};
    // The child wanders off to another drive and directory.
    probe.action = [] {
        // The directory changes on C while C is still current, then A becomes current, so the menu
        // has both to restore.
        pc::dos_change_directory("\\");
        pc::dos_set_drive(0);
    };
    int status = m.run("menu");
    pc::set_current(&m);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(probe.mouse_reset_answer, 0) << "the child found a mouse";
    EXPECT_EQ(probe.directory, "C:\\SUITE\\TRACE");
    EXPECT_EQ(pc::get_vector(0x33), driver);
    char cwd[80] = {};
    pc::dos_get_cwd(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\SUITE");
    EXPECT_EQ(pc::bios_get_mode(), 3) << "the text mode of the start is back";
}

TEST_F(menu_machine, the_way_back_holds_a_deep_start_directory) {
    // 98 characters: far past what a 37-character return path could hold.
    std::string deep = "SUITE";
    fs::path host_dir = suite;
    for (int level = 1; level <= 10; level++) {
        // Counting from 101 to 110 makes each name exactly eight characters, the DOS limit. With
        // its backslash a level adds 9, so "C:\SUITE" grows from 8 to 98.
        std::string name = "LEVEL" + std::to_string(100 + level);
        deep += "\\" + name;
        host_dir /= name;
    }
    write_text(host_dir / "TRACE" / "TRACE.EXE", "PLAYDISK PROGRAM trace\n");
    pc::machine_config c = config();
    c.start_directory = deep;
    pc::machine m(c);
    step_host host;
    host.machine = &m;
    m.attach_host(&host);
    host.steps = {[&] { key(m, "n"); },
                  [&] {
                      key(m, "Space");
                      key(m, "Enter");
                  },
                  [&] { key(m, "Esc"); }};
    probe.action = [] { pc::dos_change_directory("\\"); };
    EXPECT_EQ(m.run("menu"), 0);
    EXPECT_EQ(probe.directory, "C:\\" + deep + "\\TRACE");
    pc::set_current(&m);
    char cwd[300] = {};
    pc::dos_get_cwd(cwd, sizeof cwd);
    EXPECT_EQ(cwd, "C:\\" + deep);
}

TEST_F(menu_machine, accepting_the_mouse_leaves_the_driver_to_the_child) {
    pc::machine m(config());
    step_host host;
    host.machine = &m;
    m.attach_host(&host);
    // With the mouse the choice is a click: on TRACE's label.
    host.steps = {[&] { key(m, "y"); },
                  [&] {
                      // The mouse driver counts 640 units across a 320-pixel screen, so x 300 is
                      // pixel 150, inside TRACE's label.
                      m.mouse_move(300, 115);
                      m.mouse_buttons(1);
                      // The release waits until the program has read the pressed button; otherwise
                      // the press could be over before the program looked.
                      host.until = [&] { return m.mouse_buttons_read() == 1; };
                  },
                  [&] { m.mouse_buttons(0); }, [&] { key(m, "Esc"); }};
    EXPECT_EQ(m.run("menu"), 0);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(probe.mouse_reset_answer, 0xFFFF);
}

TEST_F(menu_machine, the_picture_is_read_once_and_shown_after_every_child) {
    write_file(suite / "MENUEGA.LZ", lzgk_of(ega_colour_5_image(), 32000));
    pc::machine m(config());
    step_host host;
    host.machine = &m;
    m.attach_host(&host);
    std::vector<uint8_t> first, again;
    host.steps = {[&] { key(m, "n"); },
                  [&] {
                      first = pixels(m);
                      key(m, "Space");
                      key(m, "Enter");
                  },
                  [&] {
                      // Taken after the child has ended. Equality with `first`, which was taken
                      // before Space, also means that the frame is back on the first label.
                      again = pixels(m);
                      key(m, "Esc");
                  }};
    // The child takes the picture file away: the menu must not need it.
    probe.action = [&] { fs::remove(suite / "MENUEGA.LZ"); };
    EXPECT_EQ(m.run("menu"), 0);
    ASSERT_EQ(first.size(), 320u * 200u);
    EXPECT_EQ(first[0], 5);
    EXPECT_EQ(first[320 * 100 + 10], 5);
    EXPECT_EQ(again, first);
}

TEST_F(menu_machine, hostile_pictures_are_refused_and_the_menu_still_works) {
    struct hostile {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> too_long = lzgk_of(ega_colour_5_image(), 32000);
    // One more literal group: eight bytes beyond the 32000 the header promises.
    too_long.insert(too_long.end(), {0xFF, 1, 2, 3, 4, 5, 6, 7, 8});
    const hostile cases[] = {
        {"a header smaller than the screen image", lzgk_of(ega_colour_5_image(), 100)},
        {"a stream longer than its header says", too_long},
        {"a magic cut short by a zero byte",
         [] {
             auto f = lzgk_of(ega_colour_5_image(), 32000);
             f[3] = 0;
             return f;
         }()},
        {"a file shorter than its header", {'L', 'Z', 'G', 'K'}},
    };
    for (const hostile& c : cases) {
        write_file(suite / "MENUEGA.LZ", c.file);
        // A new machine for each case, so nothing loaded for one picture can be shown in the next.
        pc::machine m(config());
        step_host host;
        host.machine = &m;
        m.attach_host(&host);
        std::vector<uint8_t> shown;
        host.steps = {[&] { key(m, "n"); },
                      [&] {
                          shown = pixels(m);
                          key(m, "Esc");
                      }};
        EXPECT_EQ(m.run("menu"), 0) << c.what;
        ASSERT_EQ(shown.size(), 320u * 200u) << c.what;
        // The pictures here decode to colour 5 at this pixel, so 0 means that nothing of them
        // reached the screen.
        EXPECT_EQ(shown[320 * 100 + 10], 0) << c.what << ": a picture was shown";
        // The frame of the first label is drawn all the same.
        EXPECT_EQ(shown[320 * 111 + 50], 15) << c.what;
    }
}

TEST_F(menu_machine, picture_files_load_with_their_sizes_or_not_at_all) {
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        bool loads;
        uint16_t unpacked, packed;
    } cases[] = {
        {"a header alone: an empty stream", {'L', 'Z', 'G', 'K', 0x00, 0x7D}, true, 32000, 0},
        {"a header and three bytes",
         {'L', 'Z', 'G', 'K', 0x80, 0x3E, 0x01, 'A', 'B'},
         true,
         16000,
         3},
        {"a magic cut short by a zero byte", {'L', 'Z', 'G', 0, 0x00, 0x7D, 0xFF}, false, 0, 0},
        {"another magic", {'L', 'Z', 'G', 'X', 0x00, 0x7D, 0xFF}, false, 0, 0},
        {"five bytes", {'L', 'Z', 'G', 'K', 0x00}, false, 0, 0},
    };
    pc::machine m(config());
    // The loader is called directly, without a program being run, so the machine whose DOS it uses
    // has to be made current by hand.
    pc::set_current(&m);
    for (const auto& c : cases) {
        write_file(suite / "MENUEGA.LZ", c.file);
        // Two different marks, neither of them a size used in the cases, show whether a refusal
        // wrote to either output.
        uint16_t unpacked = 0xAAAA, packed = 0xBBBB;
        uint8_t* stream = menu::load_lzgk_file("menuega.lz", &unpacked, &packed);
        EXPECT_EQ(stream != nullptr, c.loads) << c.what;
        // A refused file leaves the sizes as they were.
        EXPECT_EQ(unpacked, c.loads ? c.unpacked : 0xAAAA) << c.what;
        EXPECT_EQ(packed, c.loads ? c.packed : 0xBBBB) << c.what;
        // The last stream byte shows that the data starts right after the six header bytes. An
        // empty stream has no last byte, and the index would fall before the buffer.
        if (stream && c.packed) {
            EXPECT_EQ(stream[c.packed - 1], 'B') << c.what;
        }
        // The buffer belongs to the caller and came from DOS memory, so it goes back through
        // dos_free.
        if (stream) pc::dos_free(stream);
    }
    uint16_t unpacked = 1, packed = 2;
    EXPECT_EQ(menu::load_lzgk_file("nothere.lz", &unpacked, &packed), nullptr);
    EXPECT_EQ(unpacked + packed, 3);
}

// The digit of the disk prompt (its 20th cell, at (224, 72)), read back from
// the screen: fg 0 on bg 1.
char prompt_digit(const std::vector<uint8_t>& screen) {
    for (char digit = '0'; digit <= '9'; digit++) {
        bool same = true;
        for (int row = 0; row < 8 && same; row++)
            for (int col = 0; col < 8 && same; col++) {
                // A glyph is eight bytes, one per row, with the leftmost pixel in the top bit. For
                // '3', code 51, the rows are bytes 408 to 415.
                bool on = rom_font_8x8[uint8_t(digit) * 8 + row] & (0x80 >> col);
                same = screen[size_t((72 + row) * 320 + 224 + col)] == (on ? 0 : 1);
            }
        if (same) return digit;
    }
    // Equals none of the expected digits, so a screen without a readable prompt fails the
    // comparison.
    return '?';
}

TEST_F(menu_machine, the_markers_choose_the_disk_numbers) {
    const struct {
        bool kq7_360, kq7_720;
        // In these cases KQ7_720 alone decides: with it TRACE is on disk 3, without it on disk 2,
        // whether or not KQ7_360 is there.
        char trace_disk;
    } cases[] = {{true, true, '3'}, {false, true, '3'}, {true, false, '2'}, {false, false, '2'}};
    // With TRACE gone from the disk, choosing its tile leads to the prompt instead of a start.
    fs::remove_all(suite / "TRACE");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("360 ") + (c.kq7_360 ? "yes" : "no") + ", 720 " +
                     (c.kq7_720 ? "yes" : "no"));
        // Both markers go first, since SetUp or the previous case may have left one behind.
        fs::remove(suite / "KQ7_360");
        fs::remove(suite / "KQ7_720");
        if (c.kq7_360) write_text(suite / "KQ7_360", "");
        if (c.kq7_720) write_text(suite / "KQ7_720", "");
        pc::machine m(config());
        step_host host;
        host.machine = &m;
        m.attach_host(&host);
        std::vector<uint8_t> prompt;
        host.steps = {[&] { key(m, "n"); },
                      [&] {
                          key(m, "Space");
                          key(m, "Enter");
                      },
                      [&] {
                          prompt = pixels(m);
                          key(m, "Backspace");
                      },
                      [&] { key(m, "Esc"); }};
        EXPECT_EQ(m.run("menu"), 0);
        ASSERT_EQ(prompt.size(), 320u * 200u);
        EXPECT_EQ(prompt_digit(prompt), c.trace_disk);
        EXPECT_EQ(probe.runs, 0);
    }
}

// On the 360 KB set the menu asks for a speaking program's voice disk in
// drive B unless it is there: its marker is looked for at B's root, whatever
// directory a file selector left current on B, and a machine with one drive
// is never asked.
TEST_F(menu_machine, the_voice_disk_is_looked_for_at_drive_bs_root) {
    // INKPOT's tile has the frame when the menu comes up, so Enter alone chooses it.
    pc::register_program("inkpot", probe_program);
    fs::remove(suite / "KQ7_720");
    write_text(suite / "KQ7_360", "");
    write_text(suite / "INKPOT" / "INKPOT.EXE", "PLAYDISK PROGRAM inkpot\n");
    const fs::path drive_b = root.string() + "_b";
    const struct {
        const char* name;
        bool voice_disk_in_b;
        int drives;
        const char* b_directory;  // made current on B before the tile is chosen
        bool asked;
    } cases[] = {{"the voice disk, B at its root", true, 2, "B:\\", false},
                 {"the voice disk, B in its VOICE folder", true, 2, "B:\\VOICE", false},
                 {"B empty", false, 2, nullptr, true},
                 {"one drive", false, 1, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(drive_b);
        fs::create_directories(drive_b / "VOICE");
        if (c.voice_disk_in_b) write_text(drive_b / "VOICES.5", "");
        // SetUp runs once for the whole test, so the count has to start again at 0 for each case.
        probe = child_probe{};
        pc::machine_config cfg = config();
        cfg.diskette_drives = c.drives;
        // Left unset, B is a drive without a disk in the third case and does not exist in the
        // fourth.
        if (c.drives == 2 && c.voice_disk_in_b) cfg.drives[1] = drive_b.string();
        pc::machine m(cfg);
        step_host host;
        host.machine = &m;
        m.attach_host(&host);
        // Stays -1 if the step after Enter is never reached, which matches neither expected value.
        int runs_at_once = -1;
        int changed = 0;
        host.steps = {[&] {
                          if (c.b_directory) {
                              char path[16];
                              std::snprintf(path, sizeof path, "%s", c.b_directory);
                              // A path with a drive letter changes B's own current directory and
                              // leaves C the current drive, so the menu still starts in its own
                              // place.
                              changed = pc::dos_change_directory(path);
                          }
                          key(m, "n");
                      },
                      [&] { key(m, "Enter"); },
                      [&] {
                          // Read at the first input wait after Enter: 1 means the child has
                          // already run, 0 that the menu is waiting at the prompt. Backspace then
                          // gives the prompt up.
                          runs_at_once = probe.runs;
                          key(m, "Backspace");
                      },
                      [&] { key(m, "Esc"); }};
        EXPECT_EQ(m.run("menu"), 0);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(runs_at_once, c.asked ? 0 : 1) << (c.asked ? "not asked" : "asked");
    }
    // TearDown does not know this directory, so the test removes it itself.
    fs::remove_all(drive_b);
}

}  // namespace
