// SPDX-License-Identifier: GPL-3.0-or-later
// The suite set up for a child, headless: the mouse question answered, the
// kiosk's menu that Esc does not end, the looks that leave snapshots alone,
// --version and --help.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "host/suite.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/scenario.h"

namespace fs = std::filesystem;

namespace {

using test_support::run_result;
using test_support::snapshot;

class suite : public test_support::scenario<> {
  protected:
    suite() : scenario("suite") {}
    run_result run(const std::string& options, const std::string& script) {
        std::ofstream(dir / "script") << script;
        return test_support::run_in(dir, std::string("'") + PLAYDISK_BINARY + "' --disk '" +
                                             DISK_DIR + "' --headless --script script " + options);
    }
};

// The menu's label frames: in 15 on EGA when highlighted.
bool framed(const snapshot& s, int entry) {
    const int x = entry == 0 ? 2 : 104;
    return s.at(x, 111) == 15 && s.at(x + 40, 121) == 15;
}

TEST_F(suite, the_mouse_question_is_asked_and_answered_at_once) {
    // "no": the keyboard's choice, the first label framed straight away and
    // Space moving on; the question is still on standard error, answered.
    run_result r = run("--mouse no", "snap first.png\nkey Space\nsnap second.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Do you want to use a mouse? (Y/N) \n");
    EXPECT_TRUE(framed(snap("first.png"), 0));
    EXPECT_TRUE(framed(snap("second.png"), 1));
    EXPECT_FALSE(framed(snap("second.png"), 0));
    // "yes": the pointer's choice; nothing framed until it is over a label.
    r = run("--mouse yes", "snap none.png\nmouse 300 116\nsnap over.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(framed(snap("none.png"), 0));
    EXPECT_FALSE(framed(snap("none.png"), 1));
    EXPECT_TRUE(framed(snap("over.png"), 1));
    // The same answer kept in a settings file named for the run.
    std::ofstream(dir / "playdisk.conf") << "mouse = no\n";
    r = run("--config playdisk.conf", "snap kept.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(framed(snap("kept.png"), 0));
}

// A program that has too little memory to run says so on the text screen,
// where a parent sees it, for some seconds, and ends with status 1; with
// the memory it needs it starts as ever.
TEST_F(suite, too_little_memory_is_said_on_the_screen_by_every_program) {
    const struct {
        const char* program;
        int kb;
    } cases[] = {{"orbit", 192}, {"inkpot", 256}, {"compass", 128},
                 {"ledger", 128}, {"phrase", 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string memory = "--memory " + std::to_string(c.kb) + " ";
        run_result r = run(memory + c.program, "wait 1000\ntext said.txt\nwait 9000\n");
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string said = test_support::read_file(dir / "said.txt");
        EXPECT_NE(said.find("cannot start: it needs"), std::string::npos) << said;
        std::string upper = c.program;
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_NE(said.find(upper), std::string::npos) << said;
        r = run(std::string("--adapter hgc ") + c.program, "wait 1000\ntext fine.txt\n");
        EXPECT_EQ(r.status, 125) << r.err;
        EXPECT_EQ(test_support::read_file(dir / "fine.txt").find("cannot start"), std::string::npos);
    }
}

TEST_F(suite, in_the_kiosk_esc_brings_the_menu_back_instead_of_ending) {
    // The child answers the question once; the menu that comes back after Esc
    // takes that answer itself and shows the same picture.
    run_result r = run("--kiosk",
                       "key n\nsnap menu.png\nkey Esc\nsnap again.png\nkey Space\n"
                       "snap stepped.png\nkey Esc\nkey Esc\nsnap still.png\n");
    EXPECT_EQ(r.status, 125) << "the script ends first: " << r.err;
    EXPECT_NE(r.err.find("kiosk: the program ended; starting it again"), std::string::npos)
        << r.err;
    const snapshot menu = snap("menu.png");
    EXPECT_TRUE(framed(menu, 0));
    EXPECT_EQ(snap("again.png"), menu);
    EXPECT_TRUE(framed(snap("stepped.png"), 1));
    EXPECT_EQ(snap("still.png"), menu);
    // Without the kiosk Esc ends the menu, as always.
    r = run("", "key n\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // A menu that cannot run on the display (Hercules) ends the kiosk with a word.
    r = run("--kiosk --adapter hgc --mouse no", "key Esc\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("playdisk: kiosk: MENU ended with status 1; the kiosk ends\n"),
              std::string::npos)
        << r.err;
}

TEST_F(suite, looks_leave_the_snapshots_of_scripts_as_they_are) {
    for (const char* adapter : {"ega", "hgc"}) {
        SCOPED_TRACE(adapter);
        const std::string program = std::string("--adapter ") + adapter + " trace";
        ASSERT_EQ(run(program, "wait 500\nsnap plain.png\n").status, 125);
        const snapshot plain = snap("plain.png");
        ASSERT_EQ(run(program + " --look " + (adapter[0] == 'h' ? "amber" : "crt"),
                      "wait 500\nsnap looked.png\n")
                      .status,
                  125);
        const snapshot looked = snap("looked.png");
        EXPECT_EQ(looked, plain);
        EXPECT_EQ(looked.palette, plain.palette);
    }
}

TEST_F(suite, version_help_and_bad_values) {
    run_result r = test_support::run_in(dir, std::string("'") + PLAYDISK_BINARY + "' --version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "playdisk 1.0\n");
    r = test_support::run_in(dir, std::string("'") + PLAYDISK_BINARY + "' --help");
    EXPECT_EQ(r.status, 0);
    for (const char* said : {"--kiosk", "--mouse yes|no", "--look", "--volume", "Ctrl+Alt+Q", "F12",
                             "Ctrl+F10", "Ctrl+F4", "snap FILE", "click X Y", "disk N"})
        EXPECT_NE(r.out.find(said), std::string::npos) << said;
    struct bad_case {
        const char* options;
        const char* said;
    };
    for (const bad_case& c : {bad_case{"--mouse maybe", "--mouse takes yes or no"},
                              bad_case{"--look purple", "unknown look 'purple'"},
                              bad_case{"--volume 101", "--volume takes a whole number"},
                              bad_case{"--kiosk=yes", "--kiosk takes no value"}}) {
        r = test_support::run_in(dir, std::string("'") + PLAYDISK_BINARY + "' " + c.options);
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST_F(suite, options_are_for_the_run_and_the_settings_file_keeps_its_own) {
    // A window run (on SDL's invisible display) given window options: the
    // file stays as the parent wrote it.
    std::ofstream(dir / "playdisk.conf") << "# for Anna\nvolume = 40\n";
    std::ofstream(dir / "script") << "key Esc\n";
    run_result r = test_support::run_in(
        dir, std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + PLAYDISK_BINARY +
                 "' --disk '" + DISK_DIR +
                 "' --config playdisk.conf --look crt --mute --fullscreen --scale 2 --volume 90"
                 " --mouse no --script script");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::read_file(dir / "playdisk.conf"), "# for Anna\nvolume = 40\n");
    // In the window the program's console shows on its screen only.
    EXPECT_EQ(r.err.find("use a mouse?"), std::string::npos) << r.err;
}

TEST_F(suite, an_endless_settings_file_is_not_read) {
    // /dev/zero once read as one endless line; now one line and the defaults.
    run_result r = run("--config /dev/zero --mouse no", "snap menu.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("playdisk: /dev/zero is not read (not a regular file): the settings are "
                         "the defaults\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(framed(snap("menu.png"), 0));
}

TEST_F(suite, the_desktop_entrys_mouse_answer_gives_way_to_the_settings_file) {
    std::ofstream(dir / "ask.conf") << "mouse = ask\n";
    // No answer in the file: --mouse-default answers (the keyboard's "no" here).
    run_result r = run("--mouse-default no --config none.conf", "snap first.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(framed(snap("first.png"), 0));
    // "ask" in the file: the question waits for the child.
    r = run("--mouse-default no --config ask.conf", "snap asked.png\nkey n\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(framed(snap("asked.png"), 0));
}

// A program that asks its question in words of its own: the answer comes all
// the same, by the first console read, whatever the program wrote.
std::vector<int> read_by_asker;
int silent_asker() {
    for (int i = 0; i < 2; ++i) read_by_asker.push_back(pc::dos_getch());
    return 0;
}

TEST(suite_answer, is_typed_ahead_for_the_first_console_read_of_every_run) {
    pc::register_program("silentasker", silent_asker);
    pc::machine_config config;
    config.echo_output = false;
    pc::machine m(config);
    m.press_key(pc::key_code_for_char('a'));
    m.press_key(pc::key_code_for_char('b'));
    m.press_key(pc::key_code_for_char('c'));
    host::suite_hooks answered(m, nullptr, 'n', true);
    m.attach_host(&answered);
    read_by_asker.clear();
    EXPECT_EQ(m.run("silentasker"), 0);
    EXPECT_EQ(m.run("silentasker"), 0);
    EXPECT_EQ(read_by_asker, (std::vector<int>{'n', 'a', 'n', 'b'}));

    // Without an answer the child's first y or n is noted for the next runs.
    pc::machine fresh(config);
    for (char c : {'x', 'Y', 'q'}) fresh.press_key(pc::key_code_for_char(c));
    host::suite_hooks noting(fresh, nullptr, 0, true);
    fresh.attach_host(&noting);
    read_by_asker.clear();
    EXPECT_EQ(fresh.run("silentasker"), 0);
    EXPECT_EQ(noting.mouse_answer(), 'y') << "x is no answer; Y is";
    EXPECT_EQ(fresh.run("silentasker"), 0);
    EXPECT_EQ(read_by_asker, (std::vector<int>{'x', 'Y', 'y', 'q'}));
}

}  // namespace
