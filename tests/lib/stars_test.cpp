// SPDX-License-Identifier: GPL-3.0-or-later
// The stars-per-level file: what is kept comes back, every kind of damage
// reads as no stars, and a refused write says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "lib/own_files.h"
#include "lib/stars.h"
#include "lib_fixture.h"

namespace {

using namespace lib;

namespace fs = std::filesystem;

// Checks that star counts written to a file on an emulated C: drive come back unchanged, and that
// refused reads give zeros. The fixture backs the drive with a fresh host directory, so a test can
// look at the file from outside or block its name with a directory. The file calls go through the
// current machine and lib::state, both set up before each test; the byte-level test needs neither
// and works on plain arrays.
class stars_file : public lib_test {
  protected:
    fs::path dir;
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // directory; what an earlier run left under the same name is removed first.
        dir = fs::temp_directory_path() /
              ("stars_test_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        pc::machine_config config;
        // Drive index 2 is C:, so C:\PHRASE is the phrase directory under dir.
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
};

TEST_F(stars_file, what_is_written_reads_back_and_missing_is_no_stars) {
    // The sevens show that a failed read writes zeros over the counts rather than leaving them
    // alone.
    uint16_t counts[4] = {7, 7, 7, 7};
    EXPECT_FALSE(lib::read_stars("STARS.DAT", "CMPS", 4, counts));
    for (uint16_t c : counts) EXPECT_EQ(c, 0);
    const uint16_t kept[4] = {3, 0, 12, 9999};
    ASSERT_TRUE(lib::write_stars("STARS.DAT", "CMPS", 4, kept));
    EXPECT_EQ(fs::file_size(dir / "stars.dat"), lib::stars_file_bytes);  // new files are made in small letters
    ASSERT_TRUE(lib::read_stars("STARS.DAT", "CMPS", 4, counts));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(counts[i], kept[i]);
    // Another program's file, or the same one read for another level count.
    EXPECT_FALSE(lib::read_stars("STARS.DAT", "LDGR", 4, counts));
    EXPECT_FALSE(lib::read_stars("STARS.DAT", "CMPS", 5, counts));
}

TEST_F(stars_file, a_refused_write_says_so) {
    fs::create_directories(dir / "stars.dat");  // a directory where the file goes
    const uint16_t kept[4] = {1, 2, 3, 4};
    EXPECT_FALSE(lib::write_stars("STARS.DAT", "CMPS", 4, kept));
    EXPECT_FALSE(lib::write_stars("STARS.DAT", "CMPS", 0, kept));
    EXPECT_FALSE(lib::write_stars("STARS.DAT", "CMPS", 17, kept));
}

// lib::keep_stars returns whether the user should be told now, not whether the write worked.
// keeping.failed follows the latest write, while the fact of having told outlasts a later success:
// refused gives true, refused again false, written false, refused once more still false.
TEST_F(stars_file, a_disk_that_will_not_keep_them_is_told_once_a_run) {
    const uint16_t kept[4] = {1, 2, 3, 4};
    lib::stars_keeping keeping;
    EXPECT_FALSE(lib::keep_stars(keeping, "STARS.DAT", "CMPS", 4, kept)) << "kept: nothing to tell";
    fs::remove(dir / "stars.dat");
    fs::create_directories(dir / "stars.dat");
    EXPECT_TRUE(lib::keep_stars(keeping, "STARS.DAT", "CMPS", 4, kept)) << "the first refusal is told";
    EXPECT_TRUE(keeping.failed);
    EXPECT_FALSE(lib::keep_stars(keeping, "STARS.DAT", "CMPS", 4, kept)) << "then kept quiet";
    fs::remove(dir / "stars.dat");
    EXPECT_FALSE(lib::keep_stars(keeping, "STARS.DAT", "CMPS", 4, kept));
    EXPECT_FALSE(keeping.failed);
    fs::remove(dir / "stars.dat");
    fs::create_directories(dir / "stars.dat");
    EXPECT_FALSE(lib::keep_stars(keeping, "STARS.DAT", "CMPS", 4, kept)) << "told once a run, not once a failure";
}

TEST(stars_bytes, every_damage_reads_as_no_stars) {
    const uint16_t kept[4] = {5, 6, 7, 8};
    uint8_t good[lib::stars_file_bytes];
    lib::stars_to_bytes(good, "CMPS", 4, kept);
    uint16_t counts[4];
    ASSERT_TRUE(lib::stars_from_bytes(good, lib::stars_file_bytes, "CMPS", 4, counts));
    EXPECT_EQ(counts[2], 7);

    struct damage {
        const char* what;
        int at;          // byte changed (-1: none)
        uint8_t value;
        uint32_t length;
    };
    const damage cases[] = {
        {"short", -1, 0, lib::stars_file_bytes - 1}, {"long", -1, 0, lib::stars_file_bytes + 1},
        {"empty", -1, 0, 0},                    {"magic", 0, 'X', lib::stars_file_bytes},
        {"layout", 4, 2, lib::stars_file_bytes},     {"level count", 5, 3, lib::stars_file_bytes},
        {"a count", 8, 99, lib::stars_file_bytes},   {"check", 38, 0, lib::stars_file_bytes},
    };
    for (const damage& d : cases) {
        // One byte longer than the file, so that the long case has a last byte to read.
        uint8_t bytes[lib::stars_file_bytes + 1] = {};
        std::copy(good, good + lib::stars_file_bytes, bytes);
        if (d.at >= 0) bytes[d.at] = d.value;
        EXPECT_FALSE(lib::stars_from_bytes(bytes, d.length, "CMPS", 4, counts)) << d.what;
        for (uint16_t c : counts) EXPECT_EQ(c, 0) << d.what;
    }
    // Counts past the level count, or past the most, even with a good check.
    for (const auto& [at, value] : {std::pair{14, 1}, std::pair{7, 0x30}}) {
        uint8_t bytes[lib::stars_file_bytes];
        std::copy(good, good + lib::stars_file_bytes, bytes);
        // Byte 14 is the low byte of a fifth count, past the four levels. Byte 7 is the high byte
        // of the first: 0x30 above a low byte of 5 makes 0x3005, or 12293, while 9999 is accepted.
        bytes[at] = uint8_t(value);
        uint32_t sum = 0;
        // The check is made again after the change, so that the counts themselves must be refused.
        // Each of the first 38 bytes is multiplied by its position from 1, and the low 16 bits of
        // the sum are stored low byte first.
        for (uint32_t i = 0; i < 38; ++i) sum += uint32_t(bytes[i]) * (i + 1);
        bytes[38] = uint8_t(sum);
        bytes[39] = uint8_t(sum >> 8);
        EXPECT_FALSE(lib::stars_from_bytes(bytes, lib::stars_file_bytes, "CMPS", 4, counts)) << at;
    }
}

}  // namespace

namespace {

// A program's stars go to its own directory by their whole path, whatever the
// file selector or a disk change made the current directory since it started.
TEST_F(stars_file, the_stars_are_kept_where_the_program_started_whatever_the_current_directory) {
    fs::create_directories(dir / "phrase");
    ASSERT_EQ(pc::dos_change_directory("C:\\PHRASE"), 0);
    // Must run while C:\PHRASE is current, since it is this directory that later file names are
    // joined to.
    lib::remember_own_directory();
    ASSERT_EQ(pc::dos_change_directory("C:\\"), 0);
    const uint16_t kept[2] = {4, 1};
    ASSERT_TRUE(lib::write_stars("STARS.DAT", "PHRS", 2, kept));
    EXPECT_TRUE(fs::exists(dir / "phrase" / "stars.dat"));
    EXPECT_FALSE(fs::exists(dir / "stars.dat"));
    uint16_t counts[2] = {};
    ASSERT_TRUE(lib::read_stars("STARS.DAT", "PHRS", 2, counts));
    EXPECT_EQ(counts[0], 4);
    EXPECT_STREQ(lib::own_file_path("WORDS.TXT"), "C:\\PHRASE\\WORDS.TXT");
}

}  // namespace
