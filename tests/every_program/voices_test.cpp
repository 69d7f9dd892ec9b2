// SPDX-License-Identifier: GPL-3.0-or-later
// The programs speak through the machine's sound device on every adapter:
// the voice log says which clip played when; without the device nothing
// plays and the screen is the same; a clip missing or damaged on the disk is
// left out, and the program goes on as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "lib/voice_clip.h"
#include "tests/support/scenario.h"

#ifdef EVERY_PROGRAM_TEST_PLAYDISK

namespace {

namespace fs = std::filesystem;

struct said {
    int start, end;
    std::string clip;
};

std::vector<said> voice_log(const fs::path& path) {
    std::vector<said> log;
    std::istringstream in(test_support::read_file(path));
    for (said s; in >> s.start >> s.end >> s.clip;) log.push_back(s);
    return log;
}

class voices : public test_support::scenario<
                   ::testing::TestWithParam<std::tuple<const char*, const char*>>> {
  protected:
    voices() : scenario("voices") {}
    const char* program() const { return std::get<0>(GetParam()); }
    const char* adapter() const { return std::get<1>(GetParam()); }

    // The program's first four seconds: its voice log and its screen.
    std::vector<said> run(const std::string& name, const std::string& options = "") {
        const fs::path script = dir / "listen.script";
        std::ofstream(script) << "wait 4000\nsnap " << name << ".png\n";
        const auto r = test_support::run_in(
            dir, test_support::headless_run(EVERY_PROGRAM_TEST_PLAYDISK, adapter(), dir / "disk",
                                            "--voice-log " + name + ".log " + options, script,
                                            program()));
        EXPECT_EQ(r.status, 125) << r.err;
        return voice_log(dir / (name + ".log"));
    }
    fs::path clip_file(const std::string& clip) const {
        char name[13];
        EXPECT_TRUE(lib::clip_file_name(clip.c_str(), name));
        return dir / "disk" / "voice" / name;
    }
};

TEST_P(voices, the_first_screen_is_spoken_part_after_part_and_nothing_plays_without_the_device) {
    test_support::copy_disk(EVERY_PROGRAM_TEST_DISK, dir);
    if (!fs::is_directory(dir / "disk" / "voice")) GTEST_SKIP() << "no voices: no espeak-ng";
    const std::vector<said> log = run("spoken");
    ASSERT_GE(log.size(), 2u) << "the instruction and what it is about";
    EXPECT_EQ(log[0].start, 0) << "said as the screen comes";
    for (size_t i = 1; i < log.size(); ++i) {
        EXPECT_EQ(log[i].start, log[i - 1].end) << "a gap before " << log[i].clip;
        EXPECT_GT(log[i].end, log[i].start);
    }
    EXPECT_TRUE(run("silent", "--voices no").empty());
    EXPECT_EQ(snap("silent.png").pixels, snap("spoken.png").pixels);
}

TEST_P(voices, a_clip_missing_or_damaged_is_left_out_and_the_rest_is_said) {
    test_support::copy_disk(EVERY_PROGRAM_TEST_DISK, dir);
    if (!fs::is_directory(dir / "disk" / "voice")) GTEST_SKIP() << "no voices: no espeak-ng";
    const std::vector<said> whole = run("whole");
    ASSERT_GE(whole.size(), 2u);
    const std::string first = whole[0].clip;
    const std::string good = test_support::read_file(clip_file(first));
    // Cut short, another clip's bytes under its name, gone.
    const std::string damages[] = {good.substr(0, good.size() / 2),
                                   test_support::read_file(clip_file(whole[1].clip)), ""};
    for (size_t d = 0; d < std::size(damages); ++d) {
        if (damages[d].empty())
            fs::remove(clip_file(first));
        else
            std::ofstream(clip_file(first), std::ios::binary) << damages[d];
        const std::string name = "damaged" + std::to_string(d);
        const std::vector<said> log = run(name);
        ASSERT_EQ(log.size(), whole.size() - 1) << name;
        for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].clip, whole[i + 1].clip) << name;
        EXPECT_EQ(snap(name + ".png").pixels, snap("whole.png").pixels) << name;
    }
}

class make_voice : public test_support::scenario<> {
  protected:
    make_voice() : scenario("make_voice") {}
};

// The clip of a word read back from a disk's voice folder: its samples, or 0.
uint32_t clip_samples(const fs::path& disk, const char* name) {
    char file_name[13];
    if (!lib::clip_file_name(name, file_name)) return 0;
    const std::string file = test_support::read_file(disk / "voice" / file_name);
    lib::clip_info info;
    if (!lib::read_clip_header(reinterpret_cast<const uint8_t*>(file.data()), file.size(), name, info)) return 0;
    return info.samples;
}

TEST_F(make_voice, a_teachers_word_gets_its_clip_where_the_programs_find_it) {
    if (std::system("command -v espeak-ng >/dev/null 2>&1") != 0) GTEST_SKIP() << "no espeak-ng";
    test_support::copy_disk(EVERY_PROGRAM_TEST_DISK, dir);
    const std::string playdisk = EVERY_PROGRAM_TEST_PLAYDISK;
    const std::string on_disk = " --disk " + (dir / "disk").string();
    // Two words that begin alike, the longer made last, each keep a clip of
    // their own under their whole name.
    for (const char* word : {"Butterfly", "sandwich", "sandwiches"}) {
        const auto r = test_support::run_in(dir, playdisk + " --make-voice " + word + on_disk);
        ASSERT_EQ(r.status, 0) << word << ": " << r.err;
    }
    for (const char* name : {"butterfly", "sandwich", "sandwiches"})
        EXPECT_GT(clip_samples(dir / "disk", name), 11025u / 4) << name << ": a word takes a quarter second or more";
    EXPECT_NE(clip_samples(dir / "disk", "sandwich"), clip_samples(dir / "disk", "sandwiches"));
    // What is not a word, or is a name DOS keeps for a device, is refused,
    // and nothing is written.
    for (const char* bad : {"'two words'", "'../x'", "-v", "''", "'a;rm'", "con", "NUL", "aux", "prn"}) {
        const auto refused = test_support::run_in(dir, playdisk + " --make-voice " + bad + on_disk);
        EXPECT_EQ(refused.status, 2) << bad;
    }
    size_t clips = 0;
    for (auto it = fs::directory_iterator(dir / "disk" / "voice"); it != fs::directory_iterator(); ++it)
        ++clips;
    size_t shipped = 0, made = 0;
    for (auto it = fs::directory_iterator(fs::path(EVERY_PROGRAM_TEST_DISK) / "voice");
         it != fs::directory_iterator(); ++it)
        ++shipped;
    for (const char* name : {"butterfly", "sandwich", "sandwiches"})
        made += clip_samples(EVERY_PROGRAM_TEST_DISK, name) ? 0 : 1;
    EXPECT_EQ(clips, shipped + made);
}

// Onto a diskette the word's clip goes only where PHRASE looks for it, and
// only with room for it: a diskette of the 360 KB set holds 354 KB, and a
// full one is told rather than overflowed. Nothing is written when refused.
TEST_F(make_voice, a_word_onto_a_diskette_needs_phrases_disk_and_room) {
    if (std::system("command -v espeak-ng >/dev/null 2>&1") != 0) GTEST_SKIP() << "no espeak-ng";
    const std::string playdisk = EVERY_PROGRAM_TEST_PLAYDISK;
    const struct {
        const char* name;
        const char* marker;   // at the diskette's root
        const char* program;  // its folder, or none
        size_t filler_kb;     // a file that takes this much of the room
        bool written;
    } cases[] = {{"PHRASE's disk, room to spare", "kq7_360", "phrase", 340, true},
                 {"PHRASE's disk, nearly full", "kq7_360", "phrase", 350, false},
                 {"PHRASE's voice disk", "voices.3", nullptr, 100, true},
                 {"another program's voice disk", "voices.4", nullptr, 100, false},
                 {"a disk without PHRASE", "kq7_720", "ledger", 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disk = dir / "diskette";
        fs::remove_all(disk);
        fs::create_directories(disk);
        std::ofstream(disk / c.marker) << "x";
        if (c.program) fs::create_directories(disk / c.program);
        std::ofstream(disk / "filler.dat", std::ios::binary) << std::string(c.filler_kb * 1024 - 100, 'f');
        const auto r = test_support::run_in(dir, playdisk + " --make-voice butterfly --disk " + disk.string());
        EXPECT_EQ(r.status, c.written ? 0 : 1) << r.err;
        EXPECT_EQ(clip_samples(disk, "butterfly") > 0, c.written);
        if (!c.written) {
            EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    programs, voices,
    ::testing::Combine(::testing::Values("phrase", "compass"), ::testing::Values("cga", "ega", "hgc")),
    [](const ::testing::TestParamInfo<std::tuple<const char*, const char*>>& info) {
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
    });

}  // namespace

#endif
