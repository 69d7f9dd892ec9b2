// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a prefix of the test's own, a run from there in
// another directory, the upgrade of the child's copy, the validators of the
// desktop files, and the uninstall.
#include <gtest/gtest.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_playdisk.h"
#include "tests/support/snapshot_png.h"

namespace fs = std::filesystem;

namespace {

using test_support::read_file;
using test_support::run_in;
using test_support::run_result;

bool have_tool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The installed files go into `prefix`, the list of them into the build's
// install_manifest_Unspecified.txt (so a parent's own install_manifest.txt
// stays as it is).
run_result install_into(const fs::path& prefix) {
    return run_in(prefix.parent_path(), std::string("'") + CMAKE_PROGRAM + "' --install '" +
                                            BUILD_DIR + "' --component Unspecified --prefix '" +
                                            prefix.string() + "'");
}

class installed : public ::testing::Test {
  protected:
    fs::path dir, prefix, data, elsewhere;

    void SetUp() override {
        dir = test_support::fresh_test_dir("playdisk_install");
        prefix = dir / "prefix";
        data = dir / "data";
        elsewhere = dir / "somewhere" / "else";
        fs::create_directories(elsewhere);
        run_result r = install_into(prefix);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The installed playdisk, run in another directory with the child's data
    // directory of this test and no settings file of the machine's user.
    run_result run(const std::string& options, const std::string& script) {
        std::ofstream(elsewhere / "script") << script;
        return run_in(elsewhere, "env XDG_DATA_HOME='" + data.string() + "' XDG_CONFIG_HOME='" +
                                     (dir / "config").string() + "' '" +
                                     (prefix / "bin" / "playdisk").string() +
                                     "' --headless --script script " + options);
    }
    fs::path shipped(const std::string& name) const {
        return prefix / "share" / "playdisk" / "suite-disk" / name;
    }
    fs::path childs(const std::string& name) const { return data / "playdisk" / name; }
};

TEST_F(installed, puts_a_stripped_program_the_disk_and_the_desktop_files_in_place) {
    const fs::path exe = prefix / "bin" / "playdisk";
    ASSERT_TRUE(fs::exists(exe));
    const std::string program = read_file(exe);
    EXPECT_EQ(program.substr(1, 3), "ELF");
    EXPECT_EQ(program.find(".symtab"), std::string::npos) << "not stripped";

    for (const char* f : {"menu.exe", "menuega.lz", "menucga.lz", "kq7_720", "trace/trace.exe",
                          "trace/tracea.ega", "orbit/orbit.exe", "orbit/qzhigh.dat"})
        EXPECT_TRUE(fs::exists(shipped(f))) << f;
    EXPECT_TRUE(fs::exists(prefix / "share" / "playdisk" / "suite-disk360" / "disk2" / "trace"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "playdisk" / "suite-disk720" / "disk2" / "inkpot"));
    int hidden = 0;
    for (const auto& e : fs::recursive_directory_iterator(prefix / "share" / "playdisk"))
        if (e.path().filename().string()[0] == '.' || e.path().extension() == ".new") {
            ADD_FAILURE() << "build leftover installed: " << e.path();
            ++hidden;
        }
    EXPECT_EQ(hidden, 0);

    const std::string module = read_file(prefix / "lib" / "playdisk" / "playdisk-window.so");
    EXPECT_EQ(module.substr(1, 3), "ELF");
    EXPECT_EQ(module.find(".symtab"), std::string::npos) << "the window module is not stripped";

    const fs::path share = prefix / "share";
    EXPECT_NE(read_file(share / "doc" / "playdisk" / "COPYING").find("GNU GENERAL PUBLIC LICENSE"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(share / "applications" / "org.playdisk.Playdisk.desktop"));
    EXPECT_TRUE(fs::exists(share / "metainfo" / "org.playdisk.Playdisk.metainfo.xml"));
    EXPECT_TRUE(fs::exists(share / "man" / "man6" / "playdisk.6"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string s = std::to_string(size);
        const fs::path icon =
            share / "icons" / "hicolor" / (s + "x" + s) / "apps" / "org.playdisk.Playdisk.png";
        ASSERT_TRUE(fs::exists(icon)) << icon;
        const std::string png = read_file(icon);
        // the PNG's own size, and colour with alpha (type 6)
        auto be32 = [&](size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        EXPECT_EQ(be32(16), uint32_t(size));
        EXPECT_EQ(be32(20), uint32_t(size));
        EXPECT_EQ(png[25], 6);
    }
}

TEST_F(installed, runs_from_another_directory_on_the_childs_own_copy_and_uninstalls) {
    run_result r = run("--mouse no", "snap menu.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("copied the suite's disk to " + (data / "playdisk").string()),
              std::string::npos)
        << r.err;
    test_support::snapshot menu = test_support::read_snapshot(elsewhere / "menu.png");
    EXPECT_EQ(menu.width, 320);
    EXPECT_EQ(menu.at(2, 111), 15);  // the first label's frame: the menu is up
    for (const char* f : {"menu.exe", "trace/trace.exe", "orbit/qzhigh.dat"})
        EXPECT_TRUE(fs::exists(childs(f))) << f;
    // The same again: nothing left to copy, nothing said about it.
    r = run("--mouse no", "key Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("playdisk:"), std::string::npos) << r.err;

    r = run_in(BUILD_DIR,
               std::string("'") + CMAKE_PROGRAM +
                   "' -DMANIFEST=install_manifest_Unspecified.txt -P '" + DESKTOP_DIR +
                   "/uninstall.cmake'",
               test_support::streams::apart, dir);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    int left = 0;
    for (const auto& e : fs::recursive_directory_iterator(prefix))
        if (!e.is_directory()) {
            ADD_FAILURE() << "left after uninstall: " << e.path();
            ++left;
        }
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(fs::exists(prefix / "share" / "playdisk"));
    EXPECT_TRUE(fs::exists(childs("trace/trace.exe"))) << "the child's copy is theirs";
}

TEST_F(installed, an_upgrade_brings_back_what_the_copy_lost_and_keeps_the_childs_files) {
    ASSERT_EQ(run("--mouse no", "key Esc\n").status, 0);
    // The child's copy lost TRACE; the child drew a house and played ORBIT.
    fs::remove(childs("trace/trace.exe"));
    std::ofstream(childs("trace/HOUSE.PIC"), std::ios::binary) << "the child's house";
    std::ofstream(childs("trace/ROBOT.MAC"), std::ios::binary) << "the child's macros";
    std::ofstream(childs("orbit/qzhigh.dat"), std::ios::binary) << "the child's best scores";
    // The upgrade ships a newer picture, and a newer empty score table.
    const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    std::ofstream(shipped("trace/tracea.ega"), std::ios::binary | std::ios::app) << "";
    fs::last_write_time(shipped("trace/tracea.ega"), later);
    fs::last_write_time(shipped("orbit/qzhigh.dat"), later);

    // Keyboard: Space to TRACE, Enter starts it; its screen comes up, not the
    // disk prompt.
    run_result r = run("--mouse no", "key Space\nkey Enter\nwait 500\nsnap trace.png\n");
    EXPECT_EQ(r.status, 125) << r.err;
    EXPECT_NE(r.err.find("brought 2 files of the suite up to date"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(childs("trace/trace.exe")));
    EXPECT_EQ(read_file(childs("trace/tracea.ega")), read_file(shipped("trace/tracea.ega")));
    EXPECT_EQ(read_file(childs("trace/HOUSE.PIC")), "the child's house");
    EXPECT_EQ(read_file(childs("trace/ROBOT.MAC")), "the child's macros");
    EXPECT_EQ(read_file(childs("orbit/qzhigh.dat")), "the child's best scores");
    test_support::snapshot trace = test_support::read_snapshot(elsewhere / "trace.png");
    int not_prompt = 0;
    for (uint8_t p : trace.pixels) not_prompt += p != 1;
    EXPECT_GT(not_prompt, 320 * 200 / 2) << "TRACE did not start";
}

// A developer's play in the build tree is never shipped: runs from there
// play on a copy of the built disk, and the install takes the built disk.
TEST_F(installed, ships_the_disk_as_made_not_what_a_run_from_the_build_tree_changed) {
    const fs::path build = BUILD_DIR;
    std::ofstream(elsewhere / "script") << "key Esc\n";
    run_result r = run_in(elsewhere, std::string("'") + PLAYDISK_BINARY +
                                         "' --headless --mouse no --script script");
    ASSERT_EQ(r.status, 0) << r.err;
    // What the child's save and a game's table would leave on the played disk.
    std::ofstream(build / "play-disk" / "trace" / "HOUSE.PIC") << "a developer's house";
    std::ofstream(build / "play-disk" / "orbit" / "qzhigh.dat") << "a developer's scores";
    r = run_in(elsewhere, std::string("'") + PLAYDISK_BINARY +
                              "' --headless --mouse no --script script");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(build / "play-disk" / "trace" / "HOUSE.PIC"), "a developer's house")
        << "the played copy is the developer's";
    EXPECT_FALSE(fs::exists(build / "disk" / "trace" / "HOUSE.PIC"));
    ASSERT_EQ(install_into(prefix).status, 0);
    EXPECT_FALSE(fs::exists(shipped("trace/HOUSE.PIC")));
    EXPECT_EQ(read_file(shipped("orbit/qzhigh.dat")), read_file(build / "disk" / "orbit" / "qzhigh.dat"));
    fs::remove(build / "play-disk" / "trace" / "HOUSE.PIC");
    fs::copy_file(build / "disk" / "orbit" / "qzhigh.dat", build / "play-disk" / "orbit" / "qzhigh.dat",
                  fs::copy_options::overwrite_existing);
}

// A relative XDG_DATA_HOME is no data directory: the child's copy goes to
// ~/.local/share, as the XDG rules say.
TEST_F(installed, a_relative_xdg_data_home_is_ignored) {
    std::ofstream(elsewhere / "script") << "key Esc\n";
    const fs::path home = dir / "home";
    run_result r = run_in(elsewhere, "env HOME='" + home.string() +
                                         "' XDG_DATA_HOME=relative/data XDG_CONFIG_HOME=config '" +
                                         (prefix / "bin" / "playdisk").string() +
                                         "' --headless --mouse no --script script");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "playdisk" / "menu.exe"));
    EXPECT_FALSE(fs::exists(elsewhere / "relative"));
}

// The desktop files say what the window and the build make: the window's
// class, the licence; and the build makes a 4:3 screenshot of each program.
TEST(desktop_files, name_the_window_class_and_the_licence_and_the_build_makes_screenshots) {
    const std::string entry = read_file(fs::path(DESKTOP_DIR) / "org.playdisk.Playdisk.desktop");
    EXPECT_NE(entry.find("\nStartupWMClass=org.playdisk.Playdisk\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=playdisk --mouse-default yes\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=playdisk --kiosk --fullscreen --mouse-default yes\n"),
              std::string::npos);
    const std::string meta = read_file(fs::path(BUILD_DIR) / "desktop" /
                                       "org.playdisk.Playdisk.metainfo.xml");
    EXPECT_NE(meta.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);
    for (const char* program : {"menu", "trace", "orbit"}) {
        const std::string png =
            read_file(fs::path(BUILD_DIR) / "screenshots" / (std::string(program) + ".png"));
        ASSERT_GT(png.size(), 24u) << program << " is not made by the build";
        auto be32 = [&](size_t i) {
            return (uint32_t(uint8_t(png[i])) << 24) | (uint32_t(uint8_t(png[i + 1])) << 16) |
                   (uint32_t(uint8_t(png[i + 2])) << 8) | uint32_t(uint8_t(png[i + 3]));
        };
        EXPECT_EQ(be32(16) * 3, be32(20) * 4) << program << " is not 4:3";
    }
}

// Everything a parent reads names the seven programs, and the version is
// the one --version prints; no placeholder address is left.
TEST(desktop_files, say_what_the_suite_is_with_its_version_everywhere) {
    const fs::path logs = test_support::fresh_test_dir("suite_words");
    run_result help = run_in(logs, std::string("'") + PLAYDISK_BINARY + "' --help");
    run_result version = run_in(logs, std::string("'") + PLAYDISK_BINARY + "' --version");
    ASSERT_EQ(version.status, 0);
    const std::string number = version.out.substr(version.out.rfind(' ') + 1,
                                                  version.out.size() - version.out.rfind(' ') - 2);
    const fs::path built = fs::path(BUILD_DIR) / "desktop";
    const std::string meta = read_file(built / "org.playdisk.Playdisk.metainfo.xml");
    std::string man = read_file(built / "playdisk.6");
    if (have_tool("man")) {
        run_result r = run_in(logs, "LC_ALL=C.UTF-8 MANWIDTH=200 man -l '" +
                                        (built / "playdisk.6").string() + "' | col -b");
        if (r.status == 0) man = r.out;
    }
    struct text {
        const char* what;
        std::string words;
    };
    for (const text& t : {text{"--help", help.out}, text{"the manual page", man},
                          text{"the metainfo", meta}})
        for (const char* program : {"menu", "trace", "orbit", "inkpot", "compass", "ledger",
                                    "phrase"}) {
            std::string upper = program;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(t.words.find(program) != std::string::npos ||
                        t.words.find(upper) != std::string::npos)
                << t.what << " does not name " << upper;
        }
    EXPECT_NE(man.find("--stats"), std::string::npos) << "the manual page lacks --stats";
    EXPECT_NE(man.find("Playdisk " + number), std::string::npos) << "the manual page's version";
    EXPECT_NE(meta.find("<release version=\"" + number + "\""), std::string::npos)
        << "the metainfo's release is not " << number;
    EXPECT_EQ(meta.find("example."), std::string::npos) << "a placeholder address";
    fs::remove_all(logs);
}

// The installed entry as GLib's desktops load it: TryExec finds the program
// on PATH, and a parent's search finds it by what the suite does.
TEST_F(installed, the_desktop_entry_is_shown_by_glib_and_found_by_what_the_suite_does) {
    run_result r = run_in(dir, "env XDG_DATA_DIRS='" + (prefix / "share").string() +
                                   "' XDG_DATA_HOME='" + (dir / "none").string() + "' PATH='" +
                                   (prefix / "bin").string() + ":/usr/bin:/bin' python3 '" +
                                   TESTS_DIR + "/glib_entry.py' org.playdisk.Playdisk.desktop");
    if (r.status == 3) GTEST_SKIP() << "GLib's Python bindings (python3-gi) are not installed";
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nshould_show: True\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ncommandline: playdisk --mouse-default yes\n"), std::string::npos);
    EXPECT_NE(r.out.find("\naction kiosk: "), std::string::npos) << r.out;
    const size_t at = r.out.find("\nkeywords: ");
    ASSERT_NE(at, std::string::npos);
    const std::string keywords = ";" + r.out.substr(at + 11, r.out.find('\n', at + 1) - at - 11) + ";";
    for (const char* word : {"paint", "spelling", "reading", "money", "compass", "maths",
                             "drawing"})
        EXPECT_NE(keywords.find(std::string(";") + word + ";"), std::string::npos)
            << "a parent searching \"" << word << "\" finds nothing: " << keywords;
}

// Installed for one user into ~/.local, the installed suite lies inside the
// child's copy (~/.local/share/playdisk): both work, and an uninstall takes
// only the installed part.
TEST_F(installed, into_the_users_own_share_directory_beside_the_childs_copy) {
    data = prefix / "share";
    run_result r = run("--mouse no", "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("copied the suite's disk to"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(childs("menu.exe")));
    EXPECT_TRUE(fs::exists(childs("suite-disk/menu.exe")));
    std::ofstream(childs("trace/HOUSE.PIC")) << "the child's house";
    r = run_in(BUILD_DIR,
               std::string("'") + CMAKE_PROGRAM +
                   "' -DMANIFEST=install_manifest_Unspecified.txt -P '" + DESKTOP_DIR +
                   "/uninstall.cmake'",
               test_support::streams::apart, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(childs("suite-disk")));
    EXPECT_EQ(read_file(childs("trace/HOUSE.PIC")), "the child's house");
    EXPECT_TRUE(fs::exists(childs("trace/trace.exe")));
}

// The desktop entry, the metainfo and the manual page as the distribution's
// validators see them, where those are installed.
TEST_F(installed, the_guide_comes_with_every_picture_it_shows_after_the_readmes_build) {
    // The README's build before its install must name what the install
    // takes, the guide's pictures among them.
    const std::string readme = read_file(fs::path(DESKTOP_DIR).parent_path() / "README.md");
    const size_t install = readme.find("\ncmake --install build");
    ASSERT_NE(install, std::string::npos);
    const size_t build = readme.rfind("\nscripts/build ", install);
    ASSERT_NE(build, std::string::npos);
    std::string line = readme.substr(build + 1, readme.find('#', build) - build - 1);
    for (const char* target : {" playdisk", " disk", " guide_pictures"})
        EXPECT_NE((line + " ").find(std::string(target) + " "), std::string::npos) << target << " in " << line;
    const fs::path guide = prefix / "share" / "doc" / "playdisk" / "guide";
    const std::string text = read_file(guide / "guide.md");
    int pictures = 0;
    for (size_t at = text.find("](pictures/"); at != std::string::npos;
         at = text.find("](pictures/", at + 1), ++pictures) {
        const std::string name = text.substr(at + 2, text.find(')', at) - at - 2);
        EXPECT_TRUE(fs::exists(guide / name)) << name;
    }
    EXPECT_GT(pictures, 0);
}

TEST(desktop_files, pass_their_validators) {
    const std::string d = DESKTOP_DIR, built = std::string(BUILD_DIR) + "/desktop";
    // What the validators say is caught here, not in the source tree.
    const fs::path logs = test_support::fresh_test_dir("desktop_files");
    int ran = 0;
    if (have_tool("desktop-file-validate")) {
        ++ran;
        run_result r = run_in(d, "desktop-file-validate org.playdisk.Playdisk.desktop",
                              test_support::streams::together, logs);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    }
    if (have_tool("appstreamcli")) {
        ++ran;
        run_result r =
            run_in(built, "appstreamcli validate --strict org.playdisk.Playdisk.metainfo.xml",
                   test_support::streams::together, logs);
        EXPECT_EQ(r.status, 0) << r.out;
    }
    if (have_tool("man")) {
        ++ran;
        run_result r = run_in(built, "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l playdisk.6",
                              test_support::streams::apart, logs);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "") << "warnings from the manual page";
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(logs);
    if (!ran) GTEST_SKIP() << "no validator installed";
}

}  // namespace
