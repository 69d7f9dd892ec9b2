// SPDX-License-Identifier: GPL-3.0-or-later
// The shelf's list and its made names, on a machine whose drive C is a
// folder of the test's own: newest first, only the child's files of the
// kind asked for, and a new name that never takes one in use.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "lib/own_files.h"
#include "lib/shelf.h"
#include "lib_fixture.h"

namespace {

namespace fs = std::filesystem;

class shelf_list : public lib_test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("shelf_test_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        pc::machine_config config;
        config.drives[2] = dir.string();
        machine = std::make_unique<pc::machine>(config);
        machine->attach_host(&feeder);
        pc::set_current(machine.get());
        state = lib::library_state{};
        lib::state = &state;
    }
    void TearDown() override {
        lib_test::TearDown();
        fs::remove_all(dir);
    }
    void put(const std::string& name, int hours_old = 0) {
        std::ofstream(dir / name) << "x";
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::hours(hours_old));
    }
    std::string made(const char* prefix, const char* extension) {
        char path[lib::shelf_path_most];
        if (!lib::make_shelf_name(prefix, extension, path)) return "none";
        char stem[9];
        lib::file_stem(path, stem);
        return stem;
    }
};

TEST_F(shelf_list, newest_first_of_the_kind_asked_for_and_no_folders) {
    put("old.iff", 30);
    put("new.iff", 1);
    put("mid.iff", 10);
    put("b.iff", 20);
    put("a.iff", 20);  // the same two seconds as B: by name backwards
    put("page.txt", 0);
    fs::create_directories(dir / "folder.iff");
    lib::shelf_entry entries[8];
    const int16_t n = lib::read_shelf("*.IFF", entries, 8);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(entries[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"NEW.IFF", "MID.IFF", "B.IFF", "A.IFF", "OLD.IFF"}));
    // Fewer asked for than there are: the newest, whatever order the folder lists them in.
    ASSERT_EQ(lib::read_shelf("*.IFF", entries, 2), 2) << "no more than asked for";
    EXPECT_EQ(std::string(entries[0].name) + " " + entries[1].name, "NEW.IFF MID.IFF");
}

TEST_F(shelf_list, a_made_name_follows_the_highest_and_never_takes_one_in_use) {
    const struct {
        std::vector<std::string> there;
        const char* expected;
    } cases[] = {
        {{}, "PIC0001"},
        {{"pic0001.iff", "pic0007.iff", "cat.iff"}, "PIC0008"},
        {{"picnic.iff", "pic12.iff", "pic0003.txt"}, "PIC0001"},  // not of the made form
        {{"pic9999.iff", "pic0001.iff", "pic0002.iff"}, "PIC0003"},  // the lowest free after 9999
    };
    for (const auto& c : cases) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& name : c.there) put(name);
        EXPECT_EQ(made("PIC", ".IFF"), c.expected) << (c.there.empty() ? "empty" : c.there.front());
    }
    fs::create_directories(dir / "page0001.txt");  // a folder of that name is taken too
    EXPECT_EQ(made("PAGE", ".TXT"), "PAGE0002");
}

}  // namespace
