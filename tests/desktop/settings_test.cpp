// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file read and written back, and the monitor's looks.
#include "host/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/looks.h"
#include "tests/support/run_playdisk.h"

namespace fs = std::filesystem;

namespace {

TEST(settings_file, reads_what_it_can_and_names_the_lines_it_cannot) {
    fs::path dir = test_support::fresh_test_dir("settings");
    const fs::path file = dir / "playdisk.conf";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read. The good lines vary on purpose: with and without blanks round the =,
    // indented, and with both yes and on for true.
    std::ofstream(file) << "# set up for Anna\n"
                           "mono_look = amber\n"
                           "colour_look=crt\n"
                           "  scale = 3  \n"
                           "volume = 40\n"
                           "mute = yes\n"
                           "fullscreen = on\n"
                           "kiosk = yes\n"
                           "mouse = no\n"
                           "\n"
                           "volume = loud\n"     // 11: not a number
                           "mono_look = crt\n"   // 12: not a mono look
                           "colour = red\n"      // 13: no such setting
                           "just some words\n";  // 14
    host::settings s;
    std::vector<std::string> warnings;
    host::read_settings(file.string(), s, warnings);
    EXPECT_EQ(s.mono_look, host::look::amber);
    EXPECT_EQ(s.colour_look, host::look::crt);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.volume, 40);
    EXPECT_TRUE(s.mute);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_TRUE(s.kiosk);
    // Mouse is held as a letter, not a bool: 'n' for no here, 'y' for yes in the next test.
    EXPECT_EQ(s.mouse, 'n');
    // An ASSERT, since the checks below index the vector up to 3 and must not run on a shorter
    // one.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("line 11: volume = 'loud' skipped"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("line 12"), std::string::npos);
    EXPECT_NE(warnings[2].find("line 13: colour = 'red' skipped (no such setting)"),
              std::string::npos)
        << warnings[2];
    EXPECT_NE(warnings[3].find("line 14: not \"name = value\", skipped: 'just some words'"),
              std::string::npos)
        << warnings[3];

    // A missing file is no error and changes nothing.
    host::settings fresh;
    // Drops the four warnings from above, so that the check below speaks of this read alone.
    warnings.clear();
    host::read_settings((dir / "none.conf").string(), fresh, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(fresh.volume, 100);
    fs::remove_all(dir);
}

TEST(settings_file, writing_keeps_the_parents_lines_and_reads_back_the_same) {
    fs::path dir = test_support::fresh_test_dir("settings");
    const fs::path file = dir / "made" / "here" / "playdisk.conf";
    host::settings s;
    std::string error;
    ASSERT_TRUE(host::write_settings(file.string(), s, error)) << error;  // directories made
    { std::ofstream(file, std::ios::app) << "# classroom\nkiosk = yes\nmouse = yes\n"; }
    // The object was made before kiosk and mouse were appended to the file and has not read them
    // since. The second write must therefore leave those two lines as the file has them and not
    // put this object's own values over them.
    s.mono_look = host::look::green;
    s.colour_look = host::look::crt;
    s.scale = 2;
    s.volume = 55;
    s.mute = true;
    s.fullscreen = true;
    ASSERT_TRUE(host::write_settings(file.string(), s, error)) << error;
    const std::string text = test_support::read_file(file);
    EXPECT_NE(text.find("# classroom\nkiosk = yes\nmouse = yes\n"), std::string::npos) << text;
    // The first and the last match at the same place means the name stands no more than once, even
    // after two writes to the same file.
    EXPECT_EQ(text.find("mono_look"), text.rfind("mono_look")) << "one line a setting";

    host::settings back;
    std::vector<std::string> warnings;
    host::read_settings(file.string(), back, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back.mono_look, host::look::green);
    EXPECT_EQ(back.colour_look, host::look::crt);
    EXPECT_EQ(back.scale, 2);
    EXPECT_EQ(back.volume, 55);
    // Mute and fullscreen come from the object that was written, kiosk from the line appended by
    // hand: the file now carries both.
    EXPECT_TRUE(back.mute && back.fullscreen && back.kiosk);
    EXPECT_EQ(back.mouse, 'y');
    fs::remove_all(dir);
}

// Texts a parent's editor may leave, each written into and read back: the
// window's settings come back as written, the parent's own lines stay.
TEST(settings_file, every_text_reads_back_what_the_window_wrote_into_it) {
    struct text_case {
        const char* what;
        std::string text;
        std::string kept;  // a piece of the parent's text that must stay
    };
    // Some kept pieces hold a value of their own. In the last case "[window]" with "volume = 9"
    // must stay word for word and yet 61 must be read back, so the window's volume has to stand on
    // another line.
    const text_case cases[] = {
        {"a byte-order mark before a section", "\xEF\xBB\xBF[a]\nscale=2", "[a]\nscale=2"},
        {"two marks and a setting on the first line", "\xEF\xBB\xBF\xEF\xBB\xBFvolume = 3\n[x]\n",
         "[x]"},
        {"blanks, then a mark before a section", "   \xEF\xBB\xBF[a]\nscale=2", "   \xEF\xBB\xBF[a]"},
        {"a heading too long to read", "[" + std::string(200, 'a') + "]\nscale = 2\n", "aaa]"},
        {"a comment after a value", "volume = 40 # quieter\nkiosk = yes ; the classroom\n",
         "# quieter"},
        {"a heading cut short by a comment", "[a # b]\nscale = 2\n", "[a # b]"},
        {"a setting under a heading only", "[window]\nvolume = 9\n", "[window]\nvolume = 9"},
    };
    for (const text_case& c : cases) {
        host::settings parent;
        std::vector<std::string> warnings;
        host::parse_settings(c.text, "t.conf", parent, warnings);
        // Starts from what the parent's text gave, so that settings not changed here, such as the
        // kiosk = yes before a ; comment, must come through the merge unaltered.
        host::settings mine = parent;
        mine.scale = 7;
        mine.volume = 61;
        mine.mute = true;
        const std::string written = host::settings_text_with(c.text, mine);
        host::settings back;
        warnings.clear();
        host::parse_settings(written, "t.conf", back, warnings);
        EXPECT_EQ(back.scale, 7) << c.what << ":\n" << written;
        EXPECT_EQ(back.volume, 61) << c.what << ":\n" << written;
        EXPECT_TRUE(back.mute) << c.what;
        EXPECT_EQ(back.kiosk, parent.kiosk) << c.what;
        EXPECT_NE(written.find(c.kept), std::string::npos) << c.what << ":\n" << written;
        // An editor's mark stays first, where it belongs, and only once.
        if (c.text.rfind("\xEF\xBB\xBF", 0) == 0) {
            // The last mark found at 0 means there is just one and it is first. The case with two
            // marks has its last at byte 3 before the merge, so one of them has to go.
            EXPECT_EQ(written.rfind("\xEF\xBB\xBF"), 0u) << c.what;
        }
    }

    // A value without a name is one fault of its line, said once.
    {
        host::settings t;
        std::vector<std::string> said;
        host::parse_settings("= 3\n", "t.conf", t, said);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("line 1:"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("no name before the ="), std::string::npos) << said[0];
    }

    // A comment after the value is a comment, as on a line of its own.
    host::settings s;
    std::vector<std::string> warnings;
    // Both # and ; end a value, and no blank is needed after them: "yes ;muted" reads as yes.
    host::parse_settings("volume = 40 # quieter\nmute = yes ;muted\n", "t.conf", s, warnings);
    EXPECT_EQ(s.volume, 40);
    EXPECT_TRUE(s.mute);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(settings_file, what_is_no_small_regular_file_is_not_read_and_bad_lines_come_out_escaped) {
    fs::path dir = test_support::fresh_test_dir("settings");
    // 64 KB of settings is plenty: one byte more and the file is not read.
    std::string big(host::settings_file_limit - 12, '#');
    // These are 12 bytes, two newlines and ten characters, which fill the string up to the limit
    // exactly. The setting comes last, so reading 7 from it later shows that the file was read to
    // its end.
    big += "\nvolume = 7\n";
    ASSERT_EQ(big.size(), host::settings_file_limit);
    std::ofstream(dir / "just.conf") << big;
    std::ofstream(dir / "big.conf") << big << "\n";
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it. In the same way /dev/zero has no end to read up to. The links check
    // that the kind of the target counts, not that of the link.
    ASSERT_EQ(mkfifo((dir / "fifo.conf").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.conf");
    fs::create_symlink(dir / "fifo.conf", dir / "to_fifo.conf");
    fs::create_directories(dir / "dir.conf");
    struct refused_case {
        const char* file;
        const char* why;
    };
    for (const refused_case& c : {refused_case{"big.conf", "larger than 64 KB"},
                                  {"fifo.conf", "not a regular file"},
                                  {"to_fifo.conf", "not a regular file"},
                                  {"zero.conf", "not a regular file"},
                                  {"dir.conf", "not a regular file"}}) {
        // New for each case, so that the 100 below is the default and not left over from another
        // file.
        host::settings s;
        std::vector<std::string> warnings;
        host::read_settings((dir / c.file).string(), s, warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.file;
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("the settings are the defaults"), std::string::npos);
        EXPECT_EQ(s.volume, 100);
        // Nor is it replaced by the window's settings.
        std::string error;
        EXPECT_FALSE(host::write_settings((dir / c.file).string(), s, error)) << c.file;
    }
    host::settings s;
    std::vector<std::string> warnings;
    host::read_settings((dir / "just.conf").string(), s, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.volume, 7);

    // A line's control bytes reach the terminal escaped; a long line is cut short.
    warnings.clear();
    // The first line has an = but its name begins with an escape byte, so it is no known setting;
    // the second has no = at all; the third is 500 characters long. Each gives one warning.
    host::parse_settings("\x1b[2Jvolume = 1\x07\nnonsense \x1b]0;title\x07\n" +
                             std::string(500, 'x') + "\n",
                         "p.conf", s, warnings);
    ASSERT_EQ(warnings.size(), 3u);
    // Nothing below 0x20 also rules out a newline, so each warning stays on one line. The cast
    // matters where char is signed: a byte above 0x7F would be negative and fail the comparison.
    for (const std::string& w : warnings)
        for (char c : w) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << w;
    // The doubled backslashes look for the four visible characters \x1b, not for the escape byte
    // itself.
    EXPECT_NE(warnings[0].find("\\x1b[2Jvolume = '1\\x07' skipped"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("nonsense \\x1b]0;title\\x07"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("line 3: longer than"), std::string::npos) << warnings[2];
    fs::remove_all(dir);
}

TEST(settings_file, a_relative_xdg_config_home_is_ignored) {
    const char* saved_home = std::getenv("HOME");
    // Copied before the first setenv, because the pointer from getenv may no longer hold the old
    // value once the variable is changed.
    const std::string home = saved_home ? saved_home : "";
    setenv("HOME", "/home/anna", 1);
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    // The path is worked out anew at each call from the environment of the moment. The fallback
    // adds .config to HOME, while an absolute XDG_CONFIG_HOME is used as it is.
    EXPECT_EQ(host::settings_path(), "/home/anna/.config/playdisk/playdisk.conf");
    setenv("XDG_CONFIG_HOME", "/etc/xdg-anna", 1);
    EXPECT_EQ(host::settings_path(), "/etc/xdg-anna/playdisk/playdisk.conf");
    unsetenv("XDG_CONFIG_HOME");
    if (saved_home) setenv("HOME", home.c_str(), 1);
}

// One byte of a 0xRRGGBB colour: shift 16 for red, 8 for green, 0 for blue. For 0xAA0000 a shift
// of 16 gives 0xAA and the others 0.
uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

TEST(looks, change_only_the_palette_each_in_its_own_way) {
    pc::screen_image mono;
    mono.colours = 2;
    mono.palette[0] = 0x000000;
    mono.palette[1] = 0xFFFFFF;
    // apply_look changes the image it is given, so each mono look starts from a new copy;
    // otherwise green would be laid over amber.
    pc::screen_image shown = mono;
    host::apply_look(shown, host::look::white);
    EXPECT_EQ(shown.palette, mono.palette);  // white: the screen as the machine shows it
    shown = mono;
    host::apply_look(shown, host::look::amber);
    EXPECT_GT(channel(shown.palette[1], 16), channel(shown.palette[1], 8));  // red over green
    EXPECT_GT(channel(shown.palette[1], 8), channel(shown.palette[1], 0));   // green over blue
    EXPECT_LT(channel(shown.palette[0], 16), 16);                            // dark stays dark
    shown = mono;
    host::apply_look(shown, host::look::green);
    EXPECT_GT(channel(shown.palette[1], 8), channel(shown.palette[1], 16));

    pc::screen_image colour;
    colour.colours = 16;
    colour.palette[0] = 0x000000;
    colour.palette[4] = 0xAA0000;
    colour.palette[15] = 0xFFFFFF;
    shown = colour;
    host::apply_look(shown, host::look::colour);
    EXPECT_EQ(shown.palette, colour.palette);
    // No new copy is needed here: the check above has just shown that the colour look left the
    // palette as it was.
    host::apply_look(shown, host::look::crt);
    EXPECT_NE(shown.palette[0], 0u);          // black glows a little
    EXPECT_LT(shown.palette[15], 0xFFFFFFu);  // white is not harsh
    // red still red, but less saturated: some green and blue come in
    EXPECT_GT(channel(shown.palette[4], 16), 2 * channel(shown.palette[4], 8));
    EXPECT_GT(channel(shown.palette[4], 8), 0u);
    // With 16 colours the last entry in use is 15. Entry 16 is black like entry 0, which crt has
    // lifted, so still being 0 shows it was not touched.
    EXPECT_EQ(shown.palette[16], 0u);  // entries past the screen's colours are left alone
}

// There are two separate rings, colour and crt, and white, amber and green. A step never leads
// from one to the other, so a colour screen cannot end up with a mono look.
TEST(looks, the_key_steps_round_the_looks_of_the_screens_kind) {
    using host::look;
    EXPECT_EQ(host::next_look(look::colour), look::crt);
    EXPECT_EQ(host::next_look(look::crt), look::colour);
    EXPECT_EQ(host::next_look(look::white), look::amber);
    EXPECT_EQ(host::next_look(look::amber), look::green);
    EXPECT_EQ(host::next_look(look::green), look::white);
    for (look l : {look::colour, look::crt, look::white, look::amber, look::green}) {
        look back;
        // The name of each look must lead back to the same look, since the settings file holds
        // looks by name.
        ASSERT_TRUE(host::look_from_name(host::look_name(l), back));
        EXPECT_EQ(back, l);
        EXPECT_EQ(host::mono_look(l), l == look::white || l == look::amber || l == look::green);
    }
    look l;
    EXPECT_FALSE(host::look_from_name("purple", l));
}

}  // namespace
