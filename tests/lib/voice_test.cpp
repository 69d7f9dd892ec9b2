// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' voice over the machine's sound device: clips read from the
// program's folder, parts played back to back, damaged or missing clips
// left out, and the clip files' reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "lib/voice.h"
#include "lib/voice_clip.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace fs = std::filesystem;

namespace {

// Plays clips through lib's voice on an emulated machine and judges it by what reaches the sound
// device. voice_host turns the device's calls into a log of played records, one a clip, with start
// and end in milliseconds of machine time; pc::delay makes that time pass. The voice fixture
// writes generated clips into a program folder and a shared folder on drive C:, and each of its
// tests builds a machine and calls lib::start_voice before it speaks. The voice_clip tests check
// the file format without a machine.
struct played {
    uint64_t start_ms, end_ms;
    size_t count;
    unsigned rate;
    std::string label;
};

// A clip is logged when it starts, with UINT64_MAX as its end until on_voice_end fills it in. The
// end goes to the last entry, so a clip's end must be reported before the next start, and a test
// may clear the log only when nothing is playing.
struct voice_host : pc::host_hooks {
    std::vector<played> log;
    void on_wait(pc::wait_kind) override {}
    void on_voice(uint64_t us, const uint8_t*, size_t count, unsigned rate,
                  const char* label) override {
        log.push_back({us / 1000, UINT64_MAX, count, rate, label});
    }
    void on_voice_end(uint64_t us) override { log.back().end_ms = us / 1000; }
};

// Makes a sine wave of changing loudness, asks for the encoded size for this name and length, and
// encodes into a buffer of that size. At 8000 Hz a millisecond is 8 samples, so 4000 samples last
// 500 ms.
std::vector<uint8_t> clip_of(const char* name, uint32_t samples) {
    std::vector<int16_t> wave(samples);
    for (uint32_t i = 0; i < samples; ++i)
        wave[i] = int16_t(12000 * std::sin(i * 0.3) * std::sin(i * 0.001 + 0.5));
    std::vector<uint8_t> file(lib::clip_encoded_bytes(name, samples));
    lib::encode_clip(name, 8000, wave.data(), samples, file.data());
    return file;
}

class voice : public ::testing::Test {
  protected:
    fs::path disk = fs::temp_directory_path() / ("voice_test_" + std::to_string(::getpid()));
    std::unique_ptr<pc::machine> machine;
    voice_host host;

    void SetUp() override {
        fs::create_directories(disk / "prog" / "voice");
        fs::create_directories(disk / "voice");
        // Each clip a different length (ms at 8 kHz), to tell them apart.
        const std::pair<const char*, uint32_t> own[] = {{"hello", 4000}, {"cat", 2400}};
        const std::pair<const char*, uint32_t> shared[] = {
            {"one", 800}, {"dollar", 1600}, {"and", 2400}, {"twenty", 3200}, {"five", 4000},
            {"cents", 4800}, {"steps", 5600}, {"seventeen", 6400}};
        for (auto [name, samples] : own) write(disk / "prog" / "voice", name, clip_of(name, samples));
        for (auto [name, samples] : shared) write(disk / "voice", name, clip_of(name, samples));
    }
    void TearDown() override {
        pc::set_current(nullptr);
        machine.reset();
        fs::remove_all(disk);
    }
    static void write(const fs::path& folder, const char* name, const std::vector<uint8_t>& data) {
        // Eight letters, a dot, three more and the closing zero. The function returns void because
        // ASSERT_TRUE can only be used in one that does.
        char file[13];
        ASSERT_TRUE(lib::clip_file_name(name, file));
        // The stream is a temporary, so the file is closed by the end of the statement and
        // complete before the voice reads it.
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    void make_machine(bool device) {
        pc::machine_config config;
        config.voice = device;
        config.drives[2] = disk.string();
        machine = std::make_unique<pc::machine>(config);
        machine->attach_host(&host);
        pc::set_current(machine.get());
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> l;
        for (const played& p : host.log) l.push_back(p.label);
        return l;
    }
};

TEST_F(voice, amounts_play_their_parts_back_to_back_from_both_folders) {
    make_machine(true);
    // Only the program's folder is named, yet the parts of an amount lie in C:\VOICE: both are
    // searched.
    ASSERT_TRUE(lib::start_voice("C:\\PROG\\VOICE"));
    lib::say_cents(125);
    EXPECT_TRUE(lib::speaking());
    // The six parts last 100 + 200 + 300 + 400 + 500 + 600 = 2100 ms, so 3000 is enough for all.
    pc::delay(3000);
    EXPECT_FALSE(lib::speaking());
    EXPECT_EQ(labels(), (std::vector<std::string>{"one", "dollar", "and", "twenty", "five", "cents"}));
    for (size_t i = 0; i < host.log.size(); ++i) {
        EXPECT_EQ(host.log[i].end_ms - host.log[i].start_ms, host.log[i].count / 8) << i;
        if (i > 0) {
            EXPECT_EQ(host.log[i].start_ms, host.log[i - 1].end_ms) << "gap before " << i;
        }
    }
    host.log.clear();
    lib::say_steps(17);  // a part whose name is longer than a DOS name
    pc::delay(2000);
    EXPECT_EQ(labels(), (std::vector<std::string>{"seventeen", "steps"}));
}

// A run longer than one block of memory holds (a sentence, the praise and
// the next sentence) is said whole, each part in its turn.
TEST_F(voice, a_run_longer_than_one_block_is_said_whole) {
    // 30000 samples last 3750 ms. The run holds five of these, one and cat: 153200 samples, more
    // than 64 KB at a byte each, and 19150 ms, within the delay below.
    write(disk / "voice", "long", clip_of("long", 30000));
    make_machine(true);
    ASSERT_TRUE(lib::start_voice("C:\\PROG\\VOICE"));
    const char* const run[] = {"long", "one", "long", "long", "cat", "long", "long"};
    lib::say_sequence(run, 7);
    pc::delay(30000);
    EXPECT_EQ(labels(), (std::vector<std::string>{"long", "one", "long", "long", "cat", "long", "long"}));
    for (size_t i = 1; i < host.log.size(); ++i) EXPECT_EQ(host.log[i].start_ms, host.log[i - 1].end_ms) << i;
}

TEST_F(voice, a_new_clip_cuts_the_one_in_progress_and_the_program_never_waits) {
    make_machine(true);
    ASSERT_TRUE(lib::start_voice("C:\\PROG\\VOICE"));
    const uint64_t before = machine->time_us();
    lib::say("hello");
    // Machine time may move by less than 50 ms during the call, though the clip lasts 500: it
    // returns while the clip plays.
    EXPECT_LT(machine->time_us() - before, 50000u);
    pc::delay(100);
    lib::say("cat");
    pc::delay(1000);
    ASSERT_EQ(labels(), (std::vector<std::string>{"hello", "cat"}));
    EXPECT_EQ(host.log[0].end_ms, host.log[1].start_ms);
    EXPECT_LT(host.log[0].end_ms - host.log[0].start_ms, 500u);
}

TEST_F(voice, missing_and_damaged_clips_are_left_out) {
    std::vector<uint8_t> cut = clip_of("and", 2400);
    // The missing last byte belongs to the check, so the file is refused although its samples are
    // there.
    cut.resize(cut.size() - 1);
    write(disk / "voice", "and", cut);
    std::vector<uint8_t> other = clip_of("five", 4000);
    other[16] = 'x';  // a clip of another name under this one's file name
    write(disk / "voice", "five", other);
    make_machine(true);
    ASSERT_TRUE(lib::start_voice("C:\\PROG\\VOICE"));
    lib::say_cents(125);
    pc::delay(3000);
    EXPECT_EQ(labels(), (std::vector<std::string>{"one", "dollar", "twenty", "cents"}));
    host.log.clear();
    lib::say("nothing");
    EXPECT_FALSE(lib::speaking());
    pc::delay(100);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(voice, without_the_device_or_the_clips_nothing_plays) {
    make_machine(false);
    EXPECT_FALSE(lib::start_voice("C:\\PROG\\VOICE"));
    lib::say("hello");
    EXPECT_FALSE(lib::speaking());
    // make_machine replaces the old machine, which destroys it, before it sets the new one as
    // current; clearing the pointer first keeps it from pointing at a destroyed machine meanwhile.
    pc::set_current(nullptr);
    fs::remove_all(disk / "voice");
    fs::remove_all(disk / "prog" / "voice");
    make_machine(true);
    EXPECT_FALSE(lib::start_voice("C:\\PROG\\VOICE"));
    lib::say_number(5);
    pc::delay(100);
    EXPECT_TRUE(host.log.empty());
}

// The page's clips come after the program has started: the voice looks
// again when asked to speak, not at every say, and then speaks.
TEST_F(voice, clips_that_come_later_are_found_at_a_say_after_a_while) {
    const fs::path later = disk.string() + "_later";
    fs::rename(disk / "voice", later);
    make_machine(true);
    EXPECT_FALSE(lib::start_voice("C:\\VOICE"));
    fs::rename(later, disk / "voice");
    // Asked right after the failed start, the voice does not look for clips again, so this say is
    // lost; after 2100 ms the next one does.
    lib::say("one");
    pc::delay(100);
    EXPECT_TRUE(host.log.empty()) << "looked again at once";
    pc::delay(2000);
    lib::say("one");
    EXPECT_TRUE(lib::voice_present());
    pc::delay(300);
    EXPECT_EQ(labels(), std::vector<std::string>{"one"});
}

TEST(voice_clip, a_clip_decodes_close_to_what_was_encoded) {
    std::vector<int16_t> wave(4000);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = int16_t(20000 * std::sin(i * 0.2));
    std::vector<uint8_t> file(lib::clip_encoded_bytes("tone", 4000));
    lib::encode_clip("tone", 8000, wave.data(), 4000, file.data());
    lib::clip_info info;
    ASSERT_TRUE(lib::read_clip_header(file.data(), file.size(), "tone", info));
    std::vector<uint8_t> out(info.samples);
    lib::decode_clip(file.data(), info, out.data());
    int worst = 0;
    // Output is 8 bits with silence at 128, so it is brought back to the 16-bit scale by 256 a
    // step; 2500 is under ten such steps on a wave of 20000. The first 100 samples are not judged.
    for (size_t i = 100; i < wave.size(); ++i)
        worst = std::max(worst, std::abs((int(out[i]) - 128) * 256 - wave[i]));
    EXPECT_LT(worst, 2500);
}

TEST(voice_clip, the_reader_refuses_damaged_clips) {
    const std::vector<uint8_t> good = clip_of("cat", 100);
    struct damage {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const damage cases[] = {{"magic", 0, 'X'},   {"version", 4, 3}, {"name length", 5, 0},
                            {"long name", 5, 40}, {"rate", 7, 0},    {"samples", 9, 1},
                            {"step index", 14, 89}, {"reserved", 15, 1}};
    for (const damage& d : cases) {
        std::vector<uint8_t> bad = good;
        bad[d.at] = d.value;
        lib::clip_info info;
        EXPECT_FALSE(lib::read_clip_header(bad.data(), bad.size(), nullptr, info)) << d.what;
    }
    lib::clip_info info;
    // Damage inside the samples, or in the check, is found: the clip is not
    // played as noise.
    for (size_t at : {size_t(20), good.size() / 2, good.size() - 3, good.size() - 1}) {
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x5A;
        EXPECT_FALSE(lib::read_clip_header(bad.data(), bad.size(), nullptr, info)) << "byte " << at;
    }
    // A clip of the first version, without the check, still reads.
    std::vector<uint8_t> first(good.begin(), good.end() - lib::clip_check_bytes);
    // A first-version file is the same one with the check cut off and 1 in the version byte.
    first[4] = 1;
    EXPECT_TRUE(lib::read_clip_header(first.data(), first.size(), "cat", info));
    EXPECT_EQ(info.samples, 100u);
    EXPECT_FALSE(lib::read_clip_header(good.data(), good.size() - 1, nullptr, info));
    EXPECT_FALSE(lib::read_clip_header(good.data(), good.size(), "dog", info));
    char name[13];
    EXPECT_TRUE(lib::clip_file_name("letter_a", name));
    EXPECT_STREQ(name, "letter_a.say");
    // Nine letters are too many for a DOS name; the result is still 8 + 1 + 3 = 12 characters.
    EXPECT_TRUE(lib::clip_file_name("well_done", name));
    EXPECT_EQ(std::string(name).size(), 12u);
    EXPECT_FALSE(lib::clip_file_name("", name));
}

}  // namespace
