// SPDX-License-Identifier: GPL-3.0-or-later
// The disk's spoken clips: every line and word has one, each decodes, lasts
// about as long as its text takes to say, is loud enough and never clipped,
// keeps the hiss of an s; and each diskette of both sets fits and carries
// its programs' clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/art.h"
#include "assets/voices.h"
#include "lib/voice_clip.h"

namespace fs = std::filesystem;

namespace {

const std::string disk = PLAYDISK_DISK_DIR;

// PHRASE's words and the words of its sentences: clip name and word.
std::map<std::string, std::string> phrase_word_clips() {
    std::map<std::string, std::string> clips;
    std::istringstream words(art::phrase_words_text());
    for (std::string line; std::getline(words, line);) {
        if (line.empty() || line[0] == ';') continue;
        std::istringstream parts(line[0] == '>' ? line.substr(1) : line);
        for (std::string w; parts >> w;) {
            if (!std::isalpha(static_cast<unsigned char>(w[0]))) break;
            clips.emplace(art::word_clip_name(w), w);
            if (line[0] != '>') break;
        }
    }
    return clips;
}

// Every clip's name and text: the lines file's and PHRASE's words.
std::map<std::string, std::string> expected_clips() {
    std::map<std::string, std::string> texts;
    std::ifstream in(PLAYDISK_VOICE_LINES);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t blank = line.find(' ');
        if (blank != std::string::npos) texts[line.substr(0, blank)] = line.substr(blank + 1);
    }
    for (const auto& [clip, word] : phrase_word_clips()) texts.emplace(clip, word);
    return texts;
}

TEST(voices, every_clip_is_there_and_sounds_like_its_text) {
    if (!fs::is_directory(disk + "/voice")) GTEST_SKIP() << "no voices: espeak-ng is not installed";
    for (const auto& [name, text] : expected_clips()) {
        char file_name[13];
        ASSERT_TRUE(lib::clip_file_name(name.c_str(), file_name)) << name;
        std::ifstream in(disk + "/voice/" + file_name, std::ios::binary);
        ASSERT_TRUE(in) << name << " has no clip";
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        lib::clip_info info;
        ASSERT_TRUE(lib::read_clip_header(file.data(), file.size(), name.c_str(), info)) << name;
        std::vector<uint8_t> samples(info.samples);
        lib::decode_clip(file.data(), info, samples.data());
        // A slow voice: a short word takes a quarter second or more, and no
        // text takes more than a sixth of a second a letter and a little air.
        const double seconds = double(info.samples) / info.rate;
        size_t letters = 0;
        for (char c : text) letters += std::isalnum(static_cast<unsigned char>(c)) ? 1 : 0;
        EXPECT_GE(seconds, 0.2) << name;
        EXPECT_LE(seconds, 0.6 + letters / 6.0) << name << ": \"" << text << "\"";
        int peak = 0;
        double power = 0;
        size_t clipped = 0;
        for (uint8_t s : samples) {
            const int v = int(s) - 128;
            peak = std::max(peak, std::abs(v));
            power += double(v) * v;
            clipped += (s == 0 || s == 255) ? 1 : 0;
        }
        EXPECT_GE(peak, 80) << name << " is too quiet";
        EXPECT_GE(std::sqrt(power / samples.size()), 8.0) << name << " is mostly silence";
        EXPECT_LT(clipped, samples.size() / 200 + 1) << name << " is clipped";
    }
}

// Each clip name the programs and lib ask for by name ("b_leave",
// "i_brush", "letter_a") is one the disk carries: a name with no line stays
// silent where the child was meant to hear it. (Names without a '_' are
// words and numbers, checked with PHRASE's words and the number parts.)
TEST(voices, every_clip_the_programs_ask_for_has_its_line) {
    const auto clips = expected_clips();
    const fs::path source = fs::path(PLAYDISK_ASSETS_DIR).parent_path();
    const std::regex clip_literal("\"([a-z]{1,6}_[a-z0-9_]{1,7})\"");
    size_t seen = 0;
    for (const char* folder : {"lib", "inkpot", "phrase", "compass", "ledger"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(source / folder)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), clip_literal), end; m != end; ++m, ++seen)
                EXPECT_TRUE(clips.count((*m)[1].str()))
                    << e.path().filename().string() << " asks for " << (*m)[1].str() << ", which has no line";
        }
    EXPECT_GT(seen, 0u) << "no clip names found in " << source;
}

// A clip from a voice folder (the disk's unless given), decoded to signed
// samples, and its rate.
std::vector<double> decoded_clip(const std::string& name, unsigned& rate, const std::string& folder = disk + "/voice") {
    char file_name[13];
    if (!lib::clip_file_name(name.c_str(), file_name)) return {};
    std::ifstream in(folder + "/" + file_name, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lib::clip_info info;
    if (!lib::read_clip_header(file.data(), file.size(), name.c_str(), info)) return {};
    std::vector<uint8_t> samples(info.samples);
    lib::decode_clip(file.data(), info, samples.data());
    rate = info.rate;
    std::vector<double> out;
    for (uint8_t v : samples) out.push_back(double(v) - 128);
    return out;
}

// How many 20 ms frames are hiss: most of the frame's sound above 2.5 kHz,
// and not faint beside the clip's loudest frame.
int hiss_frames(const std::vector<double>& x, unsigned rate) {
    // A two-pole high-pass at 2.5 kHz.
    const double w = 2 * M_PI * 2500 / rate, a = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    const double b0 = (1 + c) / 2 / (1 + a), b1 = -(1 + c) / (1 + a), a1 = -2 * c / (1 + a),
                 a2 = (1 - a) / (1 + a);
    std::vector<double> high;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double v : x) {
        const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = v, y2 = y1, y1 = y;
        high.push_back(y);
    }
    const size_t frame = rate / 50;
    std::vector<double> all, top;
    for (size_t i = 0; i + frame <= x.size(); i += frame) {
        double e = 0, h = 0;
        for (size_t k = i; k < i + frame; ++k) e += x[k] * x[k], h += high[k] * high[k];
        all.push_back(e), top.push_back(h);
    }
    const double loudest = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    int n = 0;
    for (size_t f = 0; f < all.size(); ++f) n += top[f] > 0.01 * loudest && top[f] > 0.5 * all[f];
    return n;
}

TEST(voices, an_s_keeps_its_hiss) {
    // At too low a rate the hiss of s is lost: S sounds like F, "six" like
    // "ick", "cents" like "cent".
    if (!fs::is_directory(disk + "/voice")) GTEST_SKIP() << "no voices: espeak-ng is not installed";
    const struct {
        const char* clip;
        bool hiss;
    } cases[] = {{"letter_s", true}, {"letter_x", true}, {"six", true},   {"cents", true},
                 {"letter_f", false}, {"one", false},    {"five", false}};
    // The 360 KB set's smaller copies keep it too: S on PHRASE's disk, the
    // numbers on COMPASS's and LEDGER's voice disk.
    for (const std::string& folder : {disk + "/voice", std::string(PLAYDISK_DISK360_DIR) + "/disk1/voice",
                                      std::string(PLAYDISK_DISK360_DIR) + "/disk4/voice"})
        for (const auto& t : cases) {
            unsigned rate = 0;
            const std::vector<double> x = decoded_clip(t.clip, rate, folder);
            if (folder != disk + "/voice" && x.empty()) continue;  // a clip of the other disk
            ASSERT_FALSE(x.empty()) << t.clip;
            const int n = hiss_frames(x, rate);
            if (t.hiss)
                EXPECT_GE(n, 2) << folder << ": " << t.clip << " has lost its hiss";
            else
                EXPECT_EQ(n, 0) << folder << ": " << t.clip << " hisses";
        }
}

// What the files take on a diskette of 1 KB clusters, directories included.
uint64_t allocated(const fs::path& root) {
    uint64_t bytes = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (e.is_directory()) {
            size_t entries = 2;
            for (auto it = fs::directory_iterator(e.path()); it != fs::directory_iterator(); ++it)
                ++entries;
            bytes += (entries * 32 + 1023) / 1024 * 1024;
        } else {
            bytes += (e.file_size() + 1023) / 1024 * 1024;
        }
    }
    return bytes;
}

// Which programs say each clip: the lines file's "# program:" tags, and
// PHRASE for its words.
std::map<std::string, std::set<std::string>> clip_speakers() {
    std::map<std::string, std::set<std::string>> speakers;
    std::set<std::string> tag;
    std::ifstream in(PLAYDISK_VOICE_LINES);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# program:", 0) == 0) {
            tag.clear();
            std::istringstream names(line.substr(10));
            for (std::string p; names >> p;) tag.insert(p);
        }
        if (line.empty() || line[0] == '#') continue;
        speakers[line.substr(0, line.find(' '))].insert(tag.begin(), tag.end());
    }
    for (const auto& [clip, word] : phrase_word_clips()) speakers[clip].insert("phrase");
    return speakers;
}

// Both diskette sets fit their diskettes (354 clusters of 1 KB on a 360 KB
// one, 713 on a 720 KB one), PHRASE's sheets for CGA and Hercules are on its
// disk, and each program finds every clip it says on a
// disk it runs with: on the 720 KB set its own, on the 360 KB set its own or
// its voice disk in drive B (the one the menu asks for). No disk carries a
// clip that no program run with it says.
TEST(voices, each_diskette_fits_and_carries_the_clips_of_its_programs) {
    struct program_disks {
        const char* program;
        std::set<int> disks;  // where its clips may be: its own disk, its voice disk
    };
    const struct {
        std::string set;
        int disks;
        uint64_t clusters;
        std::vector<program_disks> programs;
    } sets[] = {{PLAYDISK_DISK360_DIR, 5, 354,
                 {{"phrase", {1, 3}}, {"compass", {2, 4}}, {"ledger", {2, 4}}, {"inkpot", {2, 5}}}},
                {PLAYDISK_DISK720_DIR, 3, 713,
                 {{"phrase", {1}}, {"compass", {2}}, {"ledger", {3}}, {"inkpot", {2}}}}};
    const bool voices = fs::is_directory(disk + "/voice");
    const auto speakers = clip_speakers();
    for (const auto& s : sets) {
        SCOPED_TRACE(s.set);
        for (int d = 1; d <= s.disks; ++d) {
            const fs::path root = s.set + "/disk" + std::to_string(d);
            ASSERT_TRUE(fs::is_directory(root)) << root;
            EXPECT_LE(allocated(root), s.clusters * 1024) << root << " is more than its diskette holds";
        }
        for (const program_disks& p : s.programs)
            EXPECT_TRUE(fs::is_directory(s.set + "/disk" + std::to_string(*p.disks.begin()) + "/" + p.program))
                << p.program << " is not on its disk";
        // PHRASE's own drawings for CGA and Hercules go with it, or those
        // adapters show the EGA pictures mapped down.
        for (const char* sheet : {"pictures.cga", "pictures.hgc"})
            EXPECT_TRUE(fs::exists(s.set + "/disk1/phrase/" + sheet)) << sheet << " is not beside PHRASE";
        if (!voices) continue;
        for (const auto& [clip, said_by] : speakers) {
            char file_name[13];
            ASSERT_TRUE(lib::clip_file_name(clip.c_str(), file_name));
            std::set<int> on, allowed;
            for (int d = 1; d <= s.disks; ++d) {
                const fs::path path = s.set + "/disk" + std::to_string(d) + "/voice/" + file_name;
                if (!fs::exists(path)) continue;
                on.insert(d);
                // Each copy a clip of its name (the 360 KB set's are its own, smaller).
                std::ifstream in(path, std::ios::binary);
                const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                lib::clip_info info;
                EXPECT_TRUE(lib::read_clip_header(bytes.data(), bytes.size(), clip.c_str(), info)) << path;
            }
            for (const program_disks& p : s.programs) {
                if (!said_by.count(p.program)) continue;
                allowed.insert(p.disks.begin(), p.disks.end());
                bool found = false;
                for (int d : p.disks) found = found || on.count(d);
                EXPECT_TRUE(found) << p.program << " cannot find " << clip;
            }
            for (int d : on) EXPECT_TRUE(allowed.count(d)) << "disk " << d << " carries " << clip << " for no program";
        }
    }
}

}  // namespace
