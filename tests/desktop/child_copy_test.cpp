// SPDX-License-Identifier: GPL-3.0-or-later
// The child's copy of the disk: what is copied, what is the child's and stays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "host/user_disk.h"
#include "pc/shipped_files.h"
#include "tests/support/run_playdisk.h"

namespace fs = std::filesystem;

namespace {

using test_support::read_file;

// Tests the sync that brings a player's directory up to date from a shipped one, by comparing file
// contents and the reported number of copies. The name rule for the child's own files is checked
// by itself first. Then a small made-up tree, with modification times set by hand, goes through
// the sync twice, and last the built disk is copied to a place that holds nothing yet. Trees are
// removed only after a run without failures, so a failed one stays on disk to be looked at.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(childs_copy, own_files_are_pictures_macros_pages_words_stars_and_scores_in_any_case) {
    for (const char* own : {"HOUSE.PIC", "house.pic", "ROBOT.MAC", "qzhigh.dat", "QZHIGH.DAT",
                            "STARS.DAT", "stars.dat", "words.txt", "MYPAGE.TXT"})
        EXPECT_TRUE(host::childs_own_file(own)) << own;
    for (const char* suite : {"trace.exe", "tracea.ega", "pic", "qzhigh.da", "layout.cga"})
        EXPECT_FALSE(host::childs_own_file(suite)) << suite;
}

TEST(childs_copy, gets_what_is_missing_or_older_and_never_the_childs_own) {
    fs::path dir = test_support::fresh_test_dir("childs_copy");
    const fs::path shipped = dir / "shipped", mine = dir / "mine";
    write(shipped / "menu.exe", "menu v2");
    write(shipped / "trace" / "trace.exe", "trace v2");
    write(shipped / "trace" / "tracea.ega", "picture v2");
    write(shipped / "orbit" / "qzhigh.dat", "empty table v2");
    write(shipped / "orbit" / "layout.ega", "layout v2");
    // The child's copy as an older version left it, as the PC writes names
    // (capitals), with the child's own files in it.
    write(mine / "MENU.EXE", "menu v1");
    write(mine / "TRACE" / "HOUSE.PIC", "a house");
    write(mine / "ORBIT" / "QZHIGH.DAT", "best scores");
    write(mine / "ORBIT" / "layout.ega", "layout the child's copy has newer");
    // One clock reading serves every file, so the differences below are exact. The times are set
    // after all the writes because writing a file resets its time.
    const auto now = fs::file_time_type::clock::now();
    for (const char* f : {"menu.exe", "trace/trace.exe", "trace/tracea.ega", "orbit/qzhigh.dat",
                          "orbit/layout.ega"})
        fs::last_write_time(shipped / f, now);
    fs::last_write_time(mine / "MENU.EXE", now - std::chrono::hours(24));
    fs::last_write_time(mine / "ORBIT" / "layout.ega", now + std::chrono::hours(1));

    host::disk_sync_result r = host::sync_user_disk(shipped.string(), mine.string());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(read_file(mine / "MENU.EXE"), "menu v2");  // older: replaced, name kept
    // Where case matters in names, a second menu.exe must not appear beside MENU.EXE. Where it
    // does not, both names reach one file, which the equivalent check lets pass.
    EXPECT_FALSE(fs::exists(mine / "menu.exe") &&
                 !fs::equivalent(mine / "menu.exe", mine / "MENU.EXE"));
    // The shipped directory is "trace", yet the file must land in the child's "TRACE": directories
    // are matched without regard to case too.
    EXPECT_EQ(read_file(mine / "TRACE" / "trace.exe"), "trace v2");  // missing: copied
    EXPECT_EQ(read_file(mine / "TRACE" / "tracea.ega"), "picture v2");
    EXPECT_EQ(read_file(mine / "TRACE" / "HOUSE.PIC"), "a house");
    EXPECT_EQ(read_file(mine / "ORBIT" / "QZHIGH.DAT"), "best scores");
    EXPECT_EQ(read_file(mine / "ORBIT" / "layout.ega"), "layout the child's copy has newer");
    // Of the five shipped files, menu.exe, trace.exe and tracea.ega are copied. The score table is
    // the child's own and layout.ega is newer in the copy, so both stay.
    EXPECT_EQ(r.copied, 3);
    // Copies keep the shipped file's time: the next run has nothing to do.
    r = host::sync_user_disk(shipped.string(), mine.string());
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(r.error, "");
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A shipped disk with its list, as the disk maker writes it.
void ship(const fs::path& shipped, const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<pc::shipped_file> list;
    for (const auto& [path, text] : files) {
        write(shipped / path, text);
        const pc::shipped_kind kind = path == "phrase/words.txt"   ? pc::shipped_kind::teacher
                                      : path == "orbit/qzhigh.dat" ? pc::shipped_kind::data
                                                                   : pc::shipped_kind::suite;
        list.push_back({kind, pc::shipped_checksum(text.data(), text.size()), text.size(), path});
    }
    write(shipped / pc::shipped_list_name, pc::shipped_list_text(list));
}

// An upgrade replaces only what is still as it was shipped: the words a
// teacher added to stay, the newer list goes beside them as WORDS.NEW, and
// the teacher is told at each start, with what is new in it, until the
// newer file is removed.
TEST(childs_copy, an_upgrade_keeps_a_teachers_edited_words_and_puts_the_new_ones_beside) {
    fs::path dir = test_support::fresh_test_dir("childs_copy");
    const fs::path v1 = dir / "v1", v2 = dir / "v2", mine = dir / "mine";
    ship(v1, {{"phrase/words.txt", "CAT 1\n"}, {"phrase/phrase.exe", "phrase v1"},
              {"orbit/qzhigh.dat", "empty"}});
    host::disk_sync_result r = host::sync_user_disk(v1.string(), mine.string());
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.beside.empty());
    EXPECT_TRUE(host::waiting_upgrades(mine.string()).empty());
    write(mine / "phrase" / "words.txt", "CAT 1\nHOUSE 25\n> THE CAT SAT.\n");  // the teacher's words
    write(mine / "orbit" / "qzhigh.dat", "best scores");

    const std::string newer = "; new words\r\ncat 1\r\nDOG 2\r\nSUN\t3\r\n>  The cat  sat.\r\n> A DOG RAN.\r\n";
    ship(v2, {{"phrase/words.txt", newer}, {"phrase/phrase.exe", "phrase v2"},
              {"orbit/qzhigh.dat", "empty v2"}});
    r = host::sync_user_disk(v2.string(), mine.string());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(read_file(mine / "phrase" / "words.txt"), "CAT 1\nHOUSE 25\n> THE CAT SAT.\n");
    EXPECT_EQ(read_file(mine / "phrase" / "WORDS.NEW"), newer);
    EXPECT_EQ(read_file(mine / "phrase" / "phrase.exe"), "phrase v2") << "as shipped: replaced";
    EXPECT_EQ(read_file(mine / "orbit" / "qzhigh.dat"), "best scores");
    // Told by the host paths, with what is new, at each start (the same
    // upgrade again adds no second line) until WORDS.NEW is removed.
    host::sync_user_disk(v2.string(), mine.string());
    for (int start = 0; start < 2; ++start) {
        const std::vector<host::waiting_upgrade> waiting = host::waiting_upgrades(mine.string());
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting[0].newer, (mine / "phrase" / "WORDS.NEW").string());
        EXPECT_EQ(waiting[0].theirs, (mine / "phrase" / "words.txt").string());
        EXPECT_EQ(waiting[0].new_words, 2) << "DOG and SUN; CAT in either case is there";
        EXPECT_EQ(waiting[0].new_sentences, 1) << "A DOG RAN.";
    }
    // Once the teacher takes the new words, the note goes, and the next
    // upgrade replaces them again.
    write(mine / "phrase" / "words.txt", newer);
    fs::remove(mine / "phrase" / "WORDS.NEW");
    EXPECT_TRUE(host::waiting_upgrades(mine.string()).empty());
    EXPECT_FALSE(fs::exists(mine / ".upgrade-note"));
    ship(v1, {{"phrase/words.txt", "CAT 1\nDOG 2\nSUN 3\n"}, {"phrase/phrase.exe", "phrase v3"},
              {"orbit/qzhigh.dat", "empty v2"}});
    r = host::sync_user_disk(v1.string(), mine.string());
    EXPECT_EQ(read_file(mine / "phrase" / "words.txt"), "CAT 1\nDOG 2\nSUN 3\n");
    EXPECT_TRUE(r.beside.empty());
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A copy made before the disk kept its list: the words that differ from the
// shipped ones may be a teacher's, so they stay.
TEST(childs_copy, words_without_a_record_of_what_was_shipped_are_kept) {
    fs::path dir = test_support::fresh_test_dir("childs_copy");
    const fs::path shipped = dir / "shipped", mine = dir / "mine";
    write(mine / "phrase" / "words.txt", "CAT 1\nHOUSE 25\n");
    ship(shipped, {{"phrase/words.txt", "CAT 1\nDOG 2\n"}});
    const host::disk_sync_result r = host::sync_user_disk(shipped.string(), mine.string());
    EXPECT_EQ(read_file(mine / "phrase" / "words.txt"), "CAT 1\nHOUSE 25\n");
    EXPECT_EQ(read_file(mine / "phrase" / "WORDS.NEW"), "CAT 1\nDOG 2\n");
    EXPECT_EQ(r.beside.size(), 1u);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(childs_copy, a_first_run_copies_everything_including_the_empty_score_table) {
    fs::path dir = test_support::fresh_test_dir("childs_copy");
    const fs::path mine = dir / "data" / "playdisk";
    host::disk_sync_result r = host::sync_user_disk(DISK_DIR, mine.string());
    EXPECT_EQ(r.error, "");
    int shipped_files = 0;
    for (const auto& e : fs::recursive_directory_iterator(DISK_DIR))
        if (e.is_regular_file()) {
            // The disk's list of its files is copied too, but is no file of the suite.
            if (e.path().filename().string()[0] != '.') ++shipped_files;
            fs::path copy = mine / fs::relative(e.path(), DISK_DIR);
            EXPECT_EQ(read_file(copy), read_file(e.path())) << copy;
        }
    EXPECT_EQ(r.copied, shipped_files);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
