// SPDX-License-Identifier: GPL-3.0-or-later
// Clips from text with espeak-ng: one English voice, slowed for children,
// cut to the speech, brought to one loudness, and put into the suite's clip
// format at 11025 samples a second; the 360 KB set's copy of one that does
// not hiss (s, x, z) at 8000.
#include "assets/voices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "lib/voice_clip.h"

extern char** environ;

namespace art {

namespace fs = std::filesystem;

namespace {

// The hiss of s, x and z lies near 5 kHz: a rate of 11025 carries it (6000 or
// 8000 lose it, and S sounds like F); 5.5 KB a second on the disk. The 360 KB
// set has too little room for that: its copy of a clip with no hiss, which
// has next to nothing above 4 kHz (3 % of its sound at most), is at 8000, 4 KB
// a second, and loses only that (the letters keep 11025: make_voice_clip).
constexpr unsigned hiss_rate = 11025;
constexpr unsigned plain_rate = 8000;
// The voice and its pace: words a minute, well below the usual 175.
const char* const voice_name = "en-us";
const char* const voice_speed = "120";
const char* const voice_pitch = "55";
const char* const programs_with_voices[] = {"phrase", "compass", "ledger", "inkpot"};

bool read_file(const fs::path& path, bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

uint32_t le32(const bytes& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

// The 16-bit mono samples of a WAV file and their rate.
bool read_wav(const bytes& wav, std::vector<int16_t>& samples, unsigned& rate) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
        std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
        return false;
    bool format_ok = false;
    for (size_t at = 12; at + 8 <= wav.size();) {
        const uint32_t length = le32(wav, at + 4);
        const size_t body = at + 8;
        // espeak-ng writing to a file leaves the data length as it found it.
        const size_t end = std::min<size_t>(wav.size(), body + length);
        if (std::memcmp(&wav[at], "fmt ", 4) == 0 && end - body >= 16) {
            const unsigned channels = wav[body + 2] | wav[body + 3] << 8;
            rate = le32(wav, body + 4);
            const unsigned bits = wav[body + 14] | wav[body + 15] << 8;
            format_ok = channels == 1 && bits == 16 && rate > 0;
        } else if (std::memcmp(&wav[at], "data", 4) == 0) {
            if (!format_ok) return false;
            const size_t stop = length == 0 || length == 0xFFFFFFFF ? wav.size() : end;
            for (size_t i = body; i + 1 < stop; i += 2)
                samples.push_back(static_cast<int16_t>(wav[i] | wav[i + 1] << 8));
            return true;
        }
        at = body + length + (length & 1);
    }
    return false;
}

// Runs espeak-ng on `text` into `wav_path`: its argument list, never a shell.
bool run_espeak(const std::string& text, const std::string& wav_path, std::string& why) {
    std::vector<std::string> words = {"espeak-ng", "-v", voice_name, "-s", voice_speed,
                                      "-p",        voice_pitch, "-w", wav_path, "--", text};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
        why = "espeak-ng is not installed";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "espeak-ng is not installed"
                                                              : "espeak-ng failed on \"" + text + "\"";
        return false;
    }
    return true;
}

// A two-pole high-pass (Butterworth) at `corner` Hz.
std::vector<double> high_pass(const std::vector<double>& x, unsigned rate, double corner) {
    const double w = 2 * M_PI * corner / rate, a = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    const double b0 = (1 + c) / 2 / (1 + a), b1 = -(1 + c) / (1 + a), a1 = -2 * c / (1 + a),
                 a2 = (1 - a) / (1 + a);
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        y[i] = b0 * x[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x[i], y2 = y1, y1 = y[i];
    }
    return y;
}

// How many 20 ms frames of the speech are hiss: most of the frame's sound
// above 4 kHz, and not faint beside the loudest frame.
int hiss_frames(const std::vector<int16_t>& speech, unsigned rate) {
    const std::vector<double> x(speech.begin(), speech.end());
    const std::vector<double> high = high_pass(high_pass(x, rate, 3600), rate, 3600);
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

// A low-pass at `corner` Hz: a sinc of 63 taps under a Hann window.
std::vector<double> low_pass(const std::vector<int16_t>& x, unsigned rate, double corner) {
    constexpr int half = 31;
    const double fc = corner / rate;
    double taps[2 * half + 1], sum = 0;
    for (int k = -half; k <= half; ++k) {
        const double sinc = k == 0 ? 2 * fc : std::sin(2 * M_PI * fc * k) / (M_PI * k);
        const double hann = 0.5 + 0.5 * std::cos(M_PI * k / (half + 1));
        sum += taps[k + half] = sinc * hann;
    }
    std::vector<double> y(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        double v = 0;
        for (int k = -half; k <= half; ++k) {
            const long j = long(i) + k;
            if (j >= 0 && j < long(x.size())) v += taps[k + half] * x[size_t(j)];
        }
        y[i] = v / sum;
    }
    return y;
}

// The speech alone, at one loudness and the rate it needs (`clip_rate`, kept
// when it comes as the hiss rate).
std::vector<int16_t> shape_speech(const std::vector<int16_t>& in, unsigned rate, unsigned& clip_rate) {
    constexpr int quiet = 400;
    size_t first = 0, last = in.size();
    while (first < last && std::abs(in[first]) < quiet) ++first;
    while (last > first && std::abs(in[last - 1]) < quiet) --last;
    // A little air before and after, so the first sound is not cut.
    const size_t air = rate / 50;
    first = first > air ? first - air : 0;
    last = std::min(in.size(), last + air);
    std::vector<int16_t> out;
    if (last <= first) return out;
    // The pauses between words and after a comma are kept short: the words
    // stay slow, and the disk holds more of them.
    std::vector<int16_t> kept;
    const size_t longest_pause = rate / 8;
    size_t quiet_run = 0;
    for (size_t i = first; i < last; ++i) {
        quiet_run = std::abs(in[i]) < quiet ? quiet_run + 1 : 0;
        if (quiet_run <= longest_pause) kept.push_back(in[i]);
    }
    first = 0;
    last = kept.size();
    if (clip_rate != hiss_rate) clip_rate = hiss_frames(kept, rate) >= 2 ? hiss_rate : plain_rate;
    std::vector<double> mid;
    if (clip_rate == hiss_rate) {
        // Down to the clip's rate: each new sample the mean of the old ones it
        // covers (a low-pass good enough for speech, and gentle on the hiss).
        const double ratio = double(rate) / clip_rate;
        for (double at = double(first); at + ratio <= double(last); at += ratio) {
            double sum = 0;
            int n = 0;
            for (size_t i = size_t(at); i < size_t(at + ratio) && i < last; ++i, ++n) sum += kept[i];
            mid.push_back(n ? sum / n : 0);
        }
    } else {
        // Nothing above 4 kHz may fold back below it: a windowed-sinc low-pass
        // a little under the new half rate, then each new sample read between
        // the old ones.
        const std::vector<double> low = low_pass(kept, rate, 0.45 * clip_rate);
        const double ratio = double(rate) / clip_rate;
        for (double at = 0; at + 1 < double(low.size()); at += ratio) {
            const size_t i = size_t(at);
            const double f = at - double(i);
            mid.push_back(low[i] * (1 - f) + low[i + 1] * f);
        }
    }
    // The peak at about -2 dB.
    double peak = 1;
    for (double v : mid) peak = std::max(peak, std::abs(v));
    const double gain = 26000.0 / peak;
    for (double v : mid) out.push_back(static_cast<int16_t>(std::lround(v * gain)));
    if (out.size() > lib::clip_sample_limit) out.resize(lib::clip_sample_limit);
    return out;
}

std::string cache_key(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    const std::string all = text + '\n' + voice_name + voice_speed + voice_pitch + "v1";
    for (unsigned char c : all) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

std::string word_clip_name(const std::string& word) {
    std::string clip;
    for (char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)) && clip.size() < lib::clip_name_limit)
            clip += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return clip;
}

bool make_voice_clip(const std::string& clip, const std::string& text, const std::string& cache,
                     bytes& out, std::string& why, bytes* small) {
    char file_name[13];
    if (!lib::clip_file_name(clip.c_str(), file_name)) {
        why = "not a clip name: " + clip;
        return false;
    }
    fs::path wav_path;
    std::error_code ec;
    if (!cache.empty()) {
        fs::create_directories(cache, ec);
        wav_path = fs::path(cache) / (cache_key(text) + ".wav");
    } else {
        wav_path = fs::temp_directory_path(ec) / ("playdisk-voice-" + std::to_string(getpid()) + ".wav");
    }
    bytes wav;
    if (cache.empty() || !read_file(wav_path, wav)) {
        const fs::path part = wav_path.string() + ".part";
        if (!run_espeak(text, part.string(), why)) return false;
        fs::rename(part, wav_path, ec);
        if (ec || !read_file(wav_path, wav)) {
            why = "cannot read what espeak-ng wrote";
            return false;
        }
        if (cache.empty()) fs::remove(wav_path, ec);
    }
    std::vector<int16_t> samples;
    unsigned rate = 0;
    if (!read_wav(wav, samples, rate)) {
        why = "espeak-ng wrote no sound for \"" + text + "\"";
        return false;
    }
    // The letters' names and sounds keep the whole band, hiss or not, also
    // in the small copy: they are what a child learns to tell apart (a
    // listening check heard F, J and Q right at 11025 and not at 8000).
    const bool letter = clip.rfind("letter_", 0) == 0 || clip.rfind("sound_", 0) == 0;
    for (int copy = 0; copy < (small ? 2 : 1); ++copy) {
        unsigned clip_rate = copy == 0 || letter ? hiss_rate : plain_rate;
        const std::vector<int16_t> speech = shape_speech(samples, rate, clip_rate);
        if (speech.empty()) {
            why = "espeak-ng wrote only silence for \"" + text + "\"";
            return false;
        }
        bytes& to = copy == 0 ? out : *small;
        to.resize(lib::clip_encoded_bytes(clip.c_str(), uint32_t(speech.size())));
        lib::encode_clip(clip.c_str(), clip_rate, speech.data(), uint32_t(speech.size()), to.data());
    }
    if (small && *small == out) small->clear();
    return true;
}

std::vector<voice_clip_file> suite_voice_files(const std::string& lines_file,
                                               const std::string& phrase_words,
                                               const std::string& cache, std::string& why) {
    // clip -> (text, programs)
    std::map<std::string, std::pair<std::string, std::set<std::string>>> clips;
    std::ifstream in(lines_file);
    if (!in) {
        why = "cannot read " + lines_file;
        return {};
    }
    std::set<std::string> programs(std::begin(programs_with_voices), std::end(programs_with_voices));
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty()) continue;
        if (line[0] == '#') {
            const std::string tag = "# program:";
            if (line.rfind(tag, 0) == 0) {
                std::istringstream names(line.substr(tag.size()));
                programs.clear();
                for (std::string p; names >> p;) {
                    // The speakers are kept, so a diskette carries the clips of
                    // the programs on it; the disk has them once, in its root's folder.
                    if (p == "all") {
                        programs.insert(std::begin(programs_with_voices), std::end(programs_with_voices));
                    } else if (p == "numbers") {
                        programs.insert({"compass", "ledger"});
                    } else {
                        programs.insert(p);
                    }
                }
            }
            continue;
        }
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        auto& entry = clips[line.substr(0, blank)];
        entry.first = trim(line.substr(blank + 1));
        entry.second.insert(programs.begin(), programs.end());
    }
    // PHRASE's words, and each word of its sentences by itself.
    std::istringstream words(phrase_words);
    while (std::getline(words, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        std::istringstream parts(line[0] == '>' ? line.substr(1) : line);
        std::string word;
        bool first = true;
        while (parts >> word) {
            // A word's line is the word and its picture's number.
            if (line[0] != '>' && !first) break;
            first = false;
            const std::string clip = word_clip_name(word);
            if (clip.empty()) continue;
            std::string text;
            for (char c : word)
                if (std::isalpha(static_cast<unsigned char>(c)))
                    text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            auto& entry = clips[clip];
            if (entry.first.empty()) entry.first = text;
            entry.second.insert("phrase");
        }
    }
    std::vector<voice_clip_file> files;
    std::map<std::string, std::string> file_of;  // file name -> clip
    for (const auto& [clip, what] : clips) {
        char file_name[13];
        if (!lib::clip_file_name(clip.c_str(), file_name)) {
            std::fprintf(stderr, "make_disk: no clip %s: not a clip name (a device's?)\n", clip.c_str());
            continue;
        }
        // Two clips under one file name would have one say the other's words.
        auto [at, fresh] = file_of.emplace(file_name, clip);
        if (!fresh) {
            why = "clips " + at->second + " and " + clip + " share the file name " + file_name;
            return {};
        }
        bytes data, small;
        if (!make_voice_clip(clip, what.first, cache, data, why, &small)) {
            if (why.find("not installed") != std::string::npos) return {};
            std::fprintf(stderr, "make_disk: no clip %s: %s\n", clip.c_str(), why.c_str());
            why.clear();
            continue;
        }
        // One folder for the whole disk: a VOICE folder in a program's own
        // would show in its file boxes, where the child keeps pictures.
        files.push_back({std::string("voice/") + file_name, data,
                         std::vector<std::string>(what.second.begin(), what.second.end()), small});
    }
    return files;
}

}  // namespace art
