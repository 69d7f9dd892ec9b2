// SPDX-License-Identifier: GPL-3.0-or-later
// The menu driven through `playdisk --headless --script` on the built disks:
// what the child sees and what its keys and clicks do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/lzgk.h"
#include "pc/fonts/fonts.h"
#include "tests/support/scenario.h"

#ifdef MENU_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

class menu_script : public test_support::scenario<> {
  protected:
    menu_script() : scenario("menu_script") {}

    fs::path file(const std::string& name) const { return dir / name; }

    // Runs `program` (the menu unless the options name another) with `options`;
    // snapshot names in the script are files of this test's directory.
    run_result run(const std::string& options, const std::string& script) {
        std::ofstream(file("script")) << script;
        bool names_program = options.ends_with(" trace") || options.ends_with(" orbit") ||
                             options.ends_with(" compass");
        return test_support::run_in(dir,
                                    std::string("'") + MENU_TEST_PLAYDISK +
                                        "' --headless --script script " + options +
                                        (names_program ? "" : " menu"),
                                    test_support::streams::together);
    }
};

std::string disk_option() { return std::string("--disk '") + MENU_TEST_DISK + "'"; }

// True when `text` stands at (x, y) in 8x8 cells, fg on bg, pixel for pixel.
::testing::AssertionResult text_at(const snapshot& s, int x, int y, const std::string& text, int fg,
                                   int bg) {
    if (s.width < x + 8 * int(text.size()) || s.height < y + 8)
        return ::testing::AssertionFailure() << "snapshot too small";
    for (size_t i = 0; i < text.size(); i++)
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                bool on = rom_font_8x8[uint8_t(text[i]) * 8 + row] & (0x80 >> col);
                int px = x + 8 * int(i) + col, py = y + row;
                if (s.at(px, py) != (on ? fg : bg))
                    return ::testing::AssertionFailure() << "'" << text[i] << "' differs at (" << px
                                                         << ", " << py << "): " << s.at(px, py);
            }
    return ::testing::AssertionSuccess();
}

struct adapter_case {
    const char* adapter;
    const char* picture;
};
const adapter_case adapters[] = {{"ega", "menuega.lz"}, {"cga", "menucga.lz"}};

// The disk picture decoded here, as colour numbers.
std::vector<uint8_t> decoded_picture(const adapter_case& a) {
    std::string bytes = read_file(fs::path(MENU_TEST_DISK) / a.picture);
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    EXPECT_GT(file.size(), 6u) << a.picture;
    if (file.size() <= 6) return {};
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "LZGK");
    uint16_t unpacked = uint16_t(file[4] | (file[5] << 8));
    bool ega = std::string(a.adapter) == "ega";
    EXPECT_EQ(unpacked, ega ? 32000 : 16000) << a.picture;
    std::vector<uint8_t> image(unpacked);
    bool overflow = true;
    menu::lzss_reset_window();
    uint16_t n = menu::lzss_decode(image.data(), image.size(), file.data() + 6, uint16_t(file.size() - 6),
                             &overflow);
    EXPECT_EQ(n, unpacked) << a.picture;
    EXPECT_FALSE(overflow) << a.picture;
    std::vector<uint8_t> pixels(320 * 200);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            int c = 0;
            if (ega) {
                for (int plane = 0; plane < 4; plane++)
                    if (image[size_t(plane * 8000 + y * 40 + x / 8)] & (0x80 >> (x % 8)))
                        c |= 1 << plane;
            } else {
                c = (image[size_t(y * 80 + x / 4)] >> (6 - 2 * (x % 4))) & 3;
            }
            pixels[size_t(y * 320 + x)] = uint8_t(c);
        }
    return pixels;
}

// The label boxes, where the frames go (one row higher on CGA).
const int label_boxes[6][4] = {{2, 111, 94, 121}, {104, 111, 197, 121}, {206, 111, 298, 121},
                               {2, 186, 94, 196}, {104, 186, 197, 196}, {206, 186, 298, 196}};

bool near_a_label(int x, int y) {
    for (const auto& b : label_boxes)
        if (x >= b[0] - 1 && x <= b[2] + 1 && y >= b[1] - 2 && y <= b[3] + 1) return true;
    return false;
}

TEST_F(menu_script, asks_about_the_mouse_shows_the_disk_picture_and_ends_with_esc) {
    for (const adapter_case& a : adapters) {
        SCOPED_TRACE(a.adapter);
        run_result r = run(disk_option() + " --adapter " + a.adapter,
                           "text question.txt\nkey n\nwait 100\nsnap menu.png\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.out;
        std::string question = read_file(file("question.txt"));
        EXPECT_NE(question.find("Do you want to use a mouse? (Y/N)"), std::string::npos)
            << question;
        // On standard error as it stands, its blank included, and the answer's new line.
        EXPECT_EQ(r.out, "Do you want to use a mouse? (Y/N) \n");

        snapshot menu = snap("menu.png");
        ASSERT_EQ(menu.width, 320);
        ASSERT_EQ(menu.height, 200);
        std::vector<uint8_t> expected = decoded_picture(a);
        ASSERT_EQ(expected.size(), menu.pixels.size());
        int differing = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++)
                if (!near_a_label(x, y) && menu.at(x, y) != expected[size_t(y * 320 + x)])
                    differing++;
        EXPECT_EQ(differing, 0) << "pixels of the picture not as decoded";
    }
}

TEST_F(menu_script, v_shows_the_version) {
    for (const adapter_case& a : adapters) {
        SCOPED_TRACE(a.adapter);
        run_result r = run(disk_option() + " --adapter " + a.adapter,
                           "key n\nkey v\nsnap version.png\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(text_at(snap("version.png"), 104, 8, "ver 1.0", 1, 0));
    }
}

TEST_F(menu_script, the_pointer_frames_labels_and_selects_strictly_inside_a_box) {
    // Every tile's program is on the built disk: a copy without COMPASS shows
    // the prompt for a program that is not there.
    test_support::copy_disk(MENU_TEST_DISK, dir);
    fs::remove_all(dir / "disk" / "compass");
    run_result r = run("--disk '" + (dir / "disk").string() + "'",
                       "key y\n"
                       "mouse 300 115\n"
                       "snap label.png\n"  // TRACE's label
                       "mouse 300 150\n"
                       "snap picture.png\n"  // LEDGER's picture
                       "mouse 204 150\n"
                       "snap off.png\n"  // its left edge
                       "click 204 150\n"
                       "snap edge.png\n"
                       "click 100 186\n"
                       "snap label_edge.png\n"  // COMPASS's label's top edge
                       "click 96 190\n"
                       "snap prompt.png\n"  // COMPASS's label
                       "key Backspace\n"
                       "wait 100\n"
                       "snap back.png\n"
                       "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    snapshot label = snap("label.png"), picture = snap("picture.png"), off = snap("off.png"),
             edge = snap("edge.png"), label_edge = snap("label_edge.png"),
             prompt = snap("prompt.png"), back = snap("back.png");
    ASSERT_EQ(label.pixels.size(), 320u * 200u);
    // The frame goes on the label, also for the picture.
    EXPECT_EQ(label.at(150, 111), 15);
    EXPECT_EQ(label.at(104, 116), 15);
    EXPECT_EQ(picture.at(150, 186), 15);
    EXPECT_EQ(picture.at(150, 111), 1) << "moving on leaves the old frame";
    // On an edge nothing is over, so the frame goes and a click does nothing.
    EXPECT_EQ(off.at(150, 186), 1);
    EXPECT_EQ(edge, off);
    EXPECT_EQ(label_edge, off);
    // COMPASS is not on this disk: the prompt, with the 720 KB numbering
    // (COMPASS and its voices are on that set's second disk).
    EXPECT_TRUE(text_at(prompt, 72, 72, "PLEASE INSERT DISK 2 ", 0, 1));
    EXPECT_TRUE(text_at(prompt, 80, 80, "AND PRESS RETURN !", 0, 1));
    EXPECT_EQ(prompt.at(0, 0), 1);
    EXPECT_EQ(prompt.at(319, 199), 1);
    // Backspace gives up: the menu again, and its mouse reset puts the pointer
    // in the middle, over TRACE's picture.
    EXPECT_EQ(back.at(150, 111), 15);
    EXPECT_NE(back.at(50, 111), 15);
}

TEST_F(menu_script, space_steps_round_the_labels) {
    run_result r = run(disk_option(),
                       "key n\nwait 100\nsnap first.png\nkey Space\nsnap second.png\n"
                       "key Space Space Space Space Space\nsnap round.png\n"
                       "key Up Tab a\nsnap ignored.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    snapshot first = snap("first.png"), second = snap("second.png");
    ASSERT_EQ(first.pixels.size(), 320u * 200u);
    EXPECT_EQ(first.at(50, 111), 15);
    EXPECT_EQ(second.at(50, 111), 1);
    EXPECT_EQ(second.at(150, 111), 15);
    // Six steps come back to INKPOT; every label left behind has its frame in 1.
    snapshot round = snap("round.png");
    EXPECT_EQ(round.at(50, 111), 15);
    for (int i = 1; i < 6; i++) EXPECT_EQ(round.at(label_boxes[i][0] + 20, label_boxes[i][1]), 1);
    EXPECT_EQ(snap("ignored.png"), round);
}

TEST_F(menu_script, enter_starts_trace_and_its_quit_comes_back_to_the_menu) {
    run_result alone = run(disk_option() + " --no-mouse trace", "wait 500\nsnap alone.png\n");
    EXPECT_EQ(alone.status, 125) << alone.out;  // still running when the script ends
    run_result r = run(disk_option(),
                       "key n\nwait 100\nsnap menu.png\n"
                       "key Space Enter\nwait 500\nsnap trace.png\n"
                       "key Esc\nwait 100\nkey Enter\nwait 100\nsnap back.png\n"
                       "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    snapshot menu = snap("menu.png");
    ASSERT_EQ(menu.pixels.size(), 320u * 200u);
    // Started from the menu, TRACE finds no mouse and its own files, as alone.
    EXPECT_EQ(snap("trace.png"), snap("alone.png"));
    EXPECT_EQ(snap("back.png"), menu);

    // Typed straight on, each key as soon as the last was read: the first one
    // may arrive before the picture is up and must still count.
    r = run(disk_option(), "key n\nkey Space\nkey Enter\nwait 500\nsnap quick.png\n");
    EXPECT_EQ(r.status, 125) << r.out;
    EXPECT_EQ(snap("quick.png"), snap("alone.png"));
}

TEST_F(menu_script, the_ega_picture_never_goes_dark_while_its_palette_loads) {
    // Snapshots while the menu comes up and while it comes back from a child,
    // around the palette loads: never a blank screen.
    run_result r = run(disk_option() + " --adapter ega",
                       "key n\nwait 18\nsnap a.png\nwait 7\nsnap b.png\nwait 8\nsnap c.png\n"
                       "key Space Enter\nwait 500\nkey Esc\nwait 100\nkey Enter\n"
                       "wait 5\nsnap d.png\nwait 15\nsnap e.png\nwait 13\nsnap f.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}) {
        snapshot s = snap(name);
        EXPECT_NE(std::count(s.pixels.begin(), s.pixels.end(), 0), std::ptrdiff_t(s.pixels.size()))
            << name << " is all colour 0";
    }
}

TEST_F(menu_script, the_360_kb_set_asks_for_the_second_disk) {
    std::string floppy =
        std::string("--floppy '") + MENU_TEST_DISK360 + "/disk1," + MENU_TEST_DISK360 + "/disk2'";
    for (const adapter_case& a : adapters) {
        SCOPED_TRACE(a.adapter);
        std::string adapter = std::string(" --adapter ") + a.adapter;
        run_result alone =
            run(disk_option() + adapter + " --no-mouse trace", "wait 500\nsnap alone.png\n");
        EXPECT_EQ(alone.status, 125) << alone.out;
        run_result r = run(floppy + adapter,
                           "key n\nwait 100\nsnap menu.png\n"
                           "key Space Enter\nwait 100\nsnap prompt.png\n"
                           "key Enter\nwait 100\nsnap retry.png\n"
                           "key Backspace\nwait 100\nsnap gave_up.png\n"
                           "key Space Enter\nwait 100\n"
                           "disk 2\nkey Enter\nwait 500\nsnap trace.png\n"
                           "key Esc\nwait 100\nkey Enter\nwait 100\nsnap back.png\n"
                           "key Esc\n");
        EXPECT_EQ(r.status, 0) << r.out;
        snapshot menu = snap("menu.png"), prompt = snap("prompt.png");
        ASSERT_EQ(menu.pixels.size(), 320u * 200u);
        EXPECT_TRUE(text_at(prompt, 72, 72, "PLEASE INSERT DISK 2 ", 0, 1));
        EXPECT_TRUE(text_at(prompt, 80, 80, "AND PRESS RETURN !", 0, 1));
        EXPECT_EQ(snap("retry.png"), prompt) << "Return with the wrong disk asks again";
        EXPECT_EQ(snap("gave_up.png"), menu);
        EXPECT_EQ(snap("trace.png"), snap("alone.png"));
        // The menu comes back from memory with the second disk in the drive.
        EXPECT_EQ(snap("back.png"), menu);
    }
}

TEST_F(menu_script, the_compass_tile_starts_compass_on_both_disk_sets) {
    std::string floppy =
        std::string("--floppy '") + MENU_TEST_DISK360 + "/disk1," + MENU_TEST_DISK360 + "/disk2'";
    for (const adapter_case& a : adapters) {
        SCOPED_TRACE(a.adapter);
        std::string adapter = std::string(" --adapter ") + a.adapter;
        run_result alone =
            run(disk_option() + adapter + " --no-mouse compass", "wait 500\nsnap alone.png\n");
        EXPECT_EQ(alone.status, 125) << alone.out;
        // The whole set in one directory: no prompt; Esc comes back to the menu.
        run_result r = run(disk_option() + adapter,
                           "key n\nwait 100\nsnap menu.png\nkey Space Space Space Enter\n"
                           "wait 500\nsnap compass.png\nkey Esc\nwait 100\nsnap back.png\n"
                           "key Esc\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(snap("compass.png"), snap("alone.png"));
        EXPECT_EQ(snap("back.png"), snap("menu.png"));
        // The 360 KB set: COMPASS lies on the second disk (its voices' disk
        // is asked for next: Esc, without them).
        r = run(floppy + adapter,
                "key n\nwait 100\nkey Space Space Space Enter\nwait 100\nsnap prompt.png\n"
                "disk 2\nkey Enter\nwait 100\nkey Esc\nwait 500\nsnap compass.png\nkey Esc\nwait 100\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(text_at(snap("prompt.png"), 72, 72, "PLEASE INSERT DISK 2 ", 0, 1));
        EXPECT_EQ(snap("compass.png"), snap("alone.png"));
    }
}

// The 720 KB set is two disks: INKPOT, COMPASS and LEDGER with their voices
// on the second. The menu asks for it, and COMPASS speaks from there as it
// does from the whole disk.
TEST_F(menu_script, the_720_kb_set_asks_for_the_second_disk_and_compass_speaks_from_it) {
    const std::string floppy = std::string("--floppy '") + MENU_TEST_DISK720 + "/disk1," +
                               MENU_TEST_DISK720 + "/disk2'";
    run_result alone = run(disk_option() + " --voice-log alone.log --no-mouse compass",
                           "wait 3000\nsnap alone.png\n");
    EXPECT_EQ(alone.status, 125) << alone.out;
    run_result r = run(floppy + " --voice-log set.log",
                       "key n\nwait 100\nkey Space Space Space Enter\nwait 100\nsnap prompt.png\n"
                       "disk 2\nkey Enter\nwait 3000\nsnap compass.png\nkey Esc\nwait 100\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(text_at(snap("prompt.png"), 72, 72, "PLEASE INSERT DISK 2 ", 0, 1));
    EXPECT_EQ(snap("compass.png"), snap("alone.png"));
    const std::string said = test_support::clips_said(test_support::voice_log(file("alone.log")));
    if (!fs::is_directory(fs::path(MENU_TEST_DISK) / "voice")) GTEST_SKIP() << "no voices";
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(test_support::clips_said(test_support::voice_log(file("set.log"))), said);
}

// On the 360 KB set a program's voices are on a disk of their own, for drive
// B: the menu asks for it as for the others, and with it COMPASS says what it
// says from the whole disk. Esc at the ask starts COMPASS silent, on the same
// screen; Backspace gives up, back to the menu; a machine without the sound
// device is never asked.
TEST_F(menu_script, the_360_kb_set_asks_for_the_voice_disk_in_drive_b) {
    std::string set = "--floppy '";
    for (int d = 1; d <= 5; ++d) set += std::string(d > 1 ? "," : "") + MENU_TEST_DISK360 + "/disk" + std::to_string(d);
    set += "'";
    run_result alone = run(disk_option() + " --voice-log alone.log --no-mouse compass", "wait 3000\nsnap alone.png\n");
    EXPECT_EQ(alone.status, 125) << alone.out;
    const std::string to_compass = "key n\nwait 100\nsnap menu.png\nkey Space Space Space Enter\nwait 100\ndisk 2\nkey Enter\nwait 100\n";
    const struct {
        const char* name;
        std::string options, answer;
        bool asked, spoken;
    } cases[] = {{"the voice disk", set, "snap ask.png\ndisk 4 b\nkey Enter\nwait 3000\n", true, true},
                 {"Esc", set, "snap ask.png\nkey Esc\nwait 3000\n", true, false},
                 {"no device", set + " --voices no", "wait 3000\n", false, false},
                 {"one diskette drive", set + " --diskette-drives 1", "wait 3000\n", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file("set.log"));
        run_result r = run(c.options + " --voice-log set.log",
                           to_compass + c.answer + "snap compass.png\nkey Esc\nwait 100\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.out;
        if (c.asked) {
            const snapshot ask = snap("ask.png");
            EXPECT_TRUE(text_at(ask, 72, 72, "PLEASE INSERT DISK 4 ", 0, 1));
            EXPECT_TRUE(text_at(ask, 112, 80, "IN DRIVE B", 0, 1));
            EXPECT_TRUE(text_at(ask, 80, 88, "AND PRESS RETURN !", 0, 1));
        }
        EXPECT_EQ(snap("compass.png"), snap("alone.png"));
        const std::string said = test_support::clips_said(test_support::voice_log(file("set.log")));
        if (!c.spoken) {
            EXPECT_EQ(said, "");
        } else if (fs::is_directory(fs::path(MENU_TEST_DISK) / "voice")) {
            EXPECT_FALSE(said.empty());
            EXPECT_EQ(said, test_support::clips_said(test_support::voice_log(file("alone.log"))));
        }
    }
    // Backspace at the ask: the menu again, COMPASS not started.
    run_result r = run(set, to_compass + "key Backspace\nwait 100\nsnap back.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(snap("back.png"), snap("menu.png"));
}

TEST_F(menu_script, adapters_the_menu_cannot_use_end_it_with_status_1) {
    const struct {
        const char* adapter;
        const char* message;
    } cases[] = {{"hgc", "Sorry, the game runs in EGA, CGA only"},
                 {"none", "You must have a graphics board installed!"}};
    for (const auto& c : cases) {
        run_result r = run(disk_option() + " --adapter " + c.adapter, "key n\nkey Esc\n");
        EXPECT_EQ(r.status, 1) << c.adapter << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

}  // namespace

#endif
