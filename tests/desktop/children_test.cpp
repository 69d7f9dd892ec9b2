// SPDX-License-Identifier: GPL-3.0-or-later
// Children named in the settings file: "Who is playing?" first, each child's
// own copy of the suite, nothing of one child's under another's name, and a
// child started afresh without touching anyone else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/settings.h"
#include "tests/support/scenario.h"

namespace fs = std::filesystem;

namespace {

using test_support::run_result;

// TRACE: one line forward, then Files, Save, Picture and the typed name.
std::string draw_and_save(const std::string& name) {
    return "wait 200\nclick 508 111\nwait 100\ntype 50\nkey Enter\nmouse 508 15\nwait 300\n"
           "click 500 99\nkey S\nkey P\nclick 400 148\ntype " +
           name + "\nkey Enter\nwait 300\nsnap saved.png\n";
}

class children : public test_support::scenario<> {
  protected:
    children() : scenario("children") {}
    fs::path data() const { return dir / "data"; }
    fs::path copy_of(const std::string& name) const { return data() / "playdisk-children" / name; }
    run_result run(const std::string& options, const std::string& script,
                   const std::string& program = "trace") {
        std::ofstream(dir / "script") << script;
        return test_support::run_in(dir, "XDG_DATA_HOME='" + data().string() + "' '" +
                                             PLAYDISK_BINARY +
                                             "' --headless --config kids.conf --script script " +
                                             options + " " + program);
    }
    void SetUp() override {
        scenario::SetUp();
        std::ofstream(dir / "kids.conf") << "children = Anna, Ben\n";
    }
    // Every picture file in `copy` by name, wherever the program put it.
    static std::vector<std::string> pictures_in(const fs::path& copy) {
        std::vector<std::string> found;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(copy, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".PIC" || it->path().extension() == ".pic")
                found.push_back(it->path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::vector<std::string> files_in(const fs::path& copy) {
        std::vector<std::string> found;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(copy, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) found.push_back(fs::relative(it->path(), copy).string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(children, each_child_chosen_plays_on_a_copy_of_their_own) {
    // Anna by her key, Ben by a click on his card: each saves a picture.
    run_result r = run("--pictures pictures",
                       "snap who.png\nkey 1\n" + draw_and_save("anna") + "key Esc\nkey Enter\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // And a star in PHRASE: the first word is CAT.
    r = run("", "key 1\nwait 500\ntype C\nwait 1500\nkey Esc\n", "phrase");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("--pictures pictures", "snap who.png\nmouse 400 110\nclick 400 110\n" +
                                       draw_and_save("ben") + "key Esc\nkey Enter\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> anna = pictures_in(copy_of("Anna")),
                                   ben = pictures_in(copy_of("Ben"));
    EXPECT_NE(std::find(anna.begin(), anna.end(), "anna.pic"), anna.end());
    EXPECT_EQ(std::find(anna.begin(), anna.end(), "ben.pic"), anna.end());
    EXPECT_NE(std::find(ben.begin(), ben.end(), "ben.pic"), ben.end());
    EXPECT_EQ(std::find(ben.begin(), ben.end(), "anna.pic"), ben.end());
    EXPECT_TRUE(fs::exists(copy_of("Anna") / "phrase" / "stars.dat"));
    EXPECT_FALSE(fs::exists(copy_of("Ben") / "phrase" / "stars.dat"));
    // The PNG copies too, each in the child's own folder.
    EXPECT_EQ(files_in(dir / "pictures" / "Anna"), std::vector<std::string>{"TRACE ANNA.png"});
    EXPECT_EQ(files_in(dir / "pictures" / "Ben"), std::vector<std::string>{"TRACE BEN.png"});
    // The report of this computer covers both children, by name.
    fs::create_directories(dir / "config" / "playdisk");
    fs::copy_file(dir / "kids.conf", dir / "config" / "playdisk" / "playdisk.conf");
    r = test_support::run_in(dir, "XDG_CONFIG_HOME='" + (dir / "config").string() +
                                      "' XDG_DATA_HOME='" + data().string() + "' '" +
                                      PLAYDISK_BINARY + "' --report report.html");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = test_support::read_file(dir / "report.html");
    EXPECT_NE(page.find("Anna"), std::string::npos);
    EXPECT_NE(page.find("Ben"), std::string::npos);
    // Each copy is a whole suite; the single copy of a family without names
    // is never made.
    EXPECT_TRUE(fs::exists(copy_of("Ben") / "menu.exe"));
    EXPECT_FALSE(fs::exists(data() / "playdisk"));
}

TEST_F(children, the_kiosk_keeps_to_the_child_until_the_grown_ups_key) {
    // TRACE ended in the kiosk comes back on Anna's copy, with no question.
    std::ofstream(dir / "kids.conf") << "# the family\nchildren = Anna, Ben\nvolume = 40\n";
    run_result r = run("--kiosk", "key 1\nwait 300\nkey Esc\nkey Enter\n" + draw_and_save("again") +
                                      "key Ctrl+Alt+G\nsnap names.png\ntype Cara\nkey Enter\n"
                                      "key Up\nkey Del\nkey Esc\nsnap who.png\nkey 2\nwait 300\n");
    EXPECT_EQ(r.status, 125) << r.err;
    const std::vector<std::string> anna = pictures_in(copy_of("Anna"));
    EXPECT_NE(std::find(anna.begin(), anna.end(), "again.pic"), anna.end());
    // The grown-up's screen took Anna off and put Cara on: the file says so,
    // its other lines kept; Anna's copy stays whole, and Cara plays on her own.
    const std::string kept = test_support::read_file(dir / "kids.conf");
    EXPECT_EQ(kept, "# the family\nchildren = Ben, Cara\nvolume = 40\n");
    EXPECT_EQ(pictures_in(copy_of("Anna")), anna);
    EXPECT_TRUE(fs::exists(copy_of("Cara") / "menu.exe"));
    EXPECT_FALSE(fs::exists(copy_of("Ben")));
    // Ben keeps his dog though he moved up the list; Cara has the free cat.
    EXPECT_EQ(test_support::read_file(data() / "playdisk-children" / ".who" / "WHO.TXT"),
              "3 Ben\r\n0 Cara\r\n");
}

TEST_F(children, the_grown_ups_screen_says_why_a_key_is_not_taken) {
    // A leading digit and a tenth letter each beep (and say why); the rest
    // is taken, and only the children's line is written.
    run_result r = run("--kiosk --speaker-log speaker.log",
                       "key Esc\nkey Ctrl+Alt+G\ntype 2\ntype Alexandria\nkey Enter\nkey Esc\n");
    EXPECT_EQ(r.status, 125) << r.err;
    EXPECT_EQ(test_support::tone_times(dir / "speaker.log", "300").size(), 2u);
    EXPECT_EQ(test_support::read_file(dir / "kids.conf"), "children = Anna, Ben, Alexandri\n");
}

TEST_F(children, a_child_keeps_their_animal_while_listed) {
    // Each list in turn, and the cards it gives (picture, name): a name put
    // back gets its old animal only when no listed child holds it.
    struct {
        const char* list;
        const char* cards;
    } steps[] = {
        {"Anna, Ben", "0 Anna\r\n3 Ben\r\n"},
        {"Ben", "3 Ben\r\n"},
        {"Anna, Ben", "0 Anna\r\n3 Ben\r\n"},
        {"Ben, Cara", "3 Ben\r\n0 Cara\r\n"},
        {"Anna, Ben, Cara", "2 Anna\r\n3 Ben\r\n0 Cara\r\n"},
        {"Cara, Anna", "0 Cara\r\n2 Anna\r\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.list);
        std::ofstream(dir / "kids.conf") << "children = " << step.list << "\n";
        run_result r = run("", "key Esc\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(test_support::read_file(data() / "playdisk-children" / ".who" / "WHO.TXT"),
                  step.cards);
    }
}

TEST_F(children, a_name_in_other_capitals_is_the_same_child) {
    // Anna has played; the parent retypes her name in small letters.
    std::ofstream(dir / "kids.conf") << "children = Anna, Ben\n";
    run_result r = run("", "key 1\nwait 300\nkey Esc\nkey Enter\n");
    ASSERT_EQ(r.status, 0) << r.err;
    fs::create_directories(copy_of("Anna") / "phrase");
    std::ofstream(copy_of("Anna") / "phrase" / "stars.dat") << "stars";
    std::ofstream(dir / "kids.conf") << "children = anna, Ben, Cara\n";
    r = run("", "key 1\nwait 300\nkey Esc\nkey Enter\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(copy_of("anna")));
    // The report names every listed child, played or not.
    fs::create_directories(dir / "config" / "playdisk");
    fs::copy_file(dir / "kids.conf", dir / "config" / "playdisk" / "playdisk.conf");
    const std::string env = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_DATA_HOME='" +
                            data().string() + "' '" + PLAYDISK_BINARY + "' ";
    r = test_support::run_in(dir, env + "--report report.html");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = test_support::read_file(dir / "report.html");
    EXPECT_NE(page.find("<h2>anna</h2>"), std::string::npos);
    EXPECT_EQ(page.find("<h2>anna</h2>\n<p>Not played yet"), std::string::npos);
    for (const char* heading : {"<h2>Ben</h2>\n<p>Not played yet.", "<h2>Cara</h2>\n<p>Not played yet."})
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
    // A reset in any capitals finds her folder; one that finds none says so.
    r = test_support::run_in(dir, env + "--reset-stars ANNA");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(copy_of("Anna") / "phrase" / "stars.dat"));
    EXPECT_TRUE(fs::exists(copy_of("Anna") / "menu.exe"));
    r = test_support::run_in(dir, env + "--reset-stars cara");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("nothing is removed"), std::string::npos) << r.err;
}

TEST_F(children, a_save_the_childs_disk_cannot_take_keeps_what_they_had) {
    run_result r = run("", "key 1\n" + draw_and_save("anna") + "key Esc\nkey Enter\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> before = files_in(copy_of("Anna"));
    // A write-protected disk, then a full one: nothing written, nothing lost.
    for (const char* option : {"--write-protect C", "--disk-space C=0"}) {
        SCOPED_TRACE(option);
        r = run(option, "key 1\n" + draw_and_save("anna") + "key Enter\nkey Esc\nkey Enter\n");
        EXPECT_NE(r.err.find("playdisk"), std::string::npos) << r.err;
        EXPECT_EQ(files_in(copy_of("Anna")), before);
        EXPECT_FALSE(fs::exists(copy_of("Ben")));
    }
}

TEST_F(children, a_copy_that_cannot_be_made_ends_the_run_with_a_word) {
    // The children's folder is a file: no copy, and no other disk in its place.
    fs::create_directories(data());
    std::ofstream(data() / "playdisk-children") << "in the way\n";
    run_result r = run("", "key 1\n");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("cannot make"), std::string::npos) << r.err;
}

TEST_F(children, esc_leaves_the_screen_and_names_the_settings_may_hold) {
    run_result r = run("", "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(copy_of("Anna")));
    // The children's own screens are no programs to start by name.
    for (const char* screen : {"who", "names"}) {
        r = run("", "key Esc\n", screen);
        EXPECT_EQ(r.status, 2) << screen;
    }
    struct {
        const char* line;
        std::vector<std::string> names;  // empty: refused, or none
        bool refused;
    } cases[] = {
        {"children = Anna, Ben, Cara", {"Anna", "Ben", "Cara"}, false},
        {"children =  Mary-Jo ,O'Neil ", {"Mary-Jo", "O'Neil"}, false},
        {"children =", {}, false},
        {"children = Anna, anna", {}, true},
        {"children = Anna,, Ben", {}, true},
        {"children = ../Ben", {}, true},
        {"children = Alexandria", {}, true},  // longer than the card holds
        {"children = 2nd", {}, true},
        {"children = A,B,C,D,E,F,G,H,I,J,K", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        host::settings s;
        std::vector<std::string> warnings;
        host::parse_settings(c.line, "test", s, warnings);
        EXPECT_EQ(s.children, c.names);
        EXPECT_EQ(warnings.size(), c.refused ? 1u : 0u);
    }
}

TEST_F(children, a_child_started_afresh_loses_only_their_own) {
    // Stars in two programs of each child, a picture each, and in Anna's
    // folder a link to Ben's that nothing may follow.
    for (const char* who : {"Anna", "Ben"}) {
        for (const char* program : {"compass", "ledger"}) {
            fs::create_directories(copy_of(who) / program);
            std::ofstream(copy_of(who) / program / "stars.dat") << "stars";
        }
        std::ofstream(copy_of(who) / "trace.pic") << "picture";
    }
    fs::create_directory_symlink(copy_of("Ben"), copy_of("Anna") / "ben");
    const std::vector<std::string> ben = files_in(copy_of("Ben"));
    auto reset = [&](const std::string& how, const std::string& name) {
        return test_support::run_in(dir, "XDG_DATA_HOME='" + data().string() + "' '" +
                                             PLAYDISK_BINARY + "' --config kids.conf " + how + " '" +
                                             name + "'");
    };
    run_result r = reset("--reset-stars", "anna");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(copy_of("Anna") / "compass" / "stars.dat"));
    EXPECT_FALSE(fs::exists(copy_of("Anna") / "ledger" / "stars.dat"));
    EXPECT_TRUE(fs::exists(copy_of("Anna") / "trace.pic"));
    EXPECT_EQ(files_in(copy_of("Ben")), ben);
    r = reset("--reset-everything", "Anna");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(copy_of("Anna")));
    EXPECT_EQ(files_in(copy_of("Ben")), ben);
    // Only a listed child, never a path.
    for (const char* name : {"Cara", "../playdisk-children/Ben", ""}) {
        r = reset("--reset-everything", name);
        EXPECT_NE(r.status, 0) << name;
        EXPECT_EQ(files_in(copy_of("Ben")), ben) << name;
    }
}

}  // namespace
