// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's sound: pitch, timing from the machine clock, and no clicks.
#include "host/window/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <fstream>
#include <iterator>
#include <vector>

#include "lib/voice_clip.h"

namespace {

constexpr int rate = 48000;

struct sound {
    host::speaker_synth synth;
    host::speaker_schedule schedule;
    sound() {
        synth.rate = rate;
        schedule.latency_samples = 1000;
    }
    std::vector<float> play(size_t frames, size_t chunk = 512) {
        std::vector<float> out(frames);
        for (size_t at = 0; at < frames; at += chunk)
            host::schedule_fill(schedule, synth, out.data() + at, std::min(chunk, frames - at));
        return out;
    }
};

// Sign changes between `from` and `to` (samples).
int crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

size_t first_sound(const std::vector<float>& s, float above = 0.01f) {
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > above) return i;
    return s.size();
}

size_t last_sound(const std::vector<float>& s, float above = 0.01f) {
    for (size_t i = s.size(); i-- > 0;)
        if (std::fabs(s[i]) > above) return i;
    return 0;
}

TEST(speaker, tone_plays_at_its_pitch_for_its_machine_time) {
    sound s;
    host::schedule_speaker(s.schedule, s.synth, 5000000, 440);
    host::schedule_speaker(s.schedule, s.synth, 5000000 + 200000, 0);  // 200 ms later
    std::vector<float> out = s.play(rate / 2);
    size_t start = first_sound(out), end = last_sound(out);
    EXPECT_NEAR(double(start), 1000, 100);  // one latency after the device's start
    EXPECT_NEAR(double(end - start), 0.2 * rate, 0.005 * rate);
    // 440 Hz: 88 periods in 200 ms, two sign changes each.
    EXPECT_NEAR(crossings(out, start, start + rate / 5), 176, 3);
    // Loud enough, never harsh.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.25f);
}

TEST(speaker, starts_and_stops_without_clicks) {
    // A click is a jump between neighbouring samples far larger than the tone
    // itself makes; a low tone's flat tops make any jump at start or stop show.
    sound s;
    host::schedule_speaker(s.schedule, s.synth, 0, 100);
    host::schedule_speaker(s.schedule, s.synth, 12345, 0);  // stops in the middle of a period
    host::schedule_speaker(s.schedule, s.synth, 30000, 3000);
    host::schedule_speaker(s.schedule, s.synth, 30000 + 7321, 0);
    std::vector<float> out = s.play(rate / 10);
    float worst = 0;
    for (size_t i = 1; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - out[i - 1]));
    EXPECT_LT(worst, 0.09f);
    EXPECT_LT(std::fabs(out.back()), 0.001f);  // and silence after
}

TEST(speaker, tune_keeps_its_rhythm_across_device_chunks) {
    // Notes of 50 ms with 10 ms gaps, the way a tune driven by delays sounds.
    sound s;
    for (int note = 0; note < 8; ++note) {
        uint64_t at = 1000000 + note * 60000;
        host::schedule_speaker(s.schedule, s.synth, at, 500 + 100 * note);
        host::schedule_speaker(s.schedule, s.synth, at + 50000, 0);
    }
    std::vector<float> out = s.play(rate, 441);
    std::vector<size_t> starts;
    bool on = false;
    size_t quiet = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        bool loud = std::fabs(out[i]) > 0.01f;
        if (loud && !on) {
            starts.push_back(i);
            on = true;
        }
        quiet = loud ? 0 : quiet + 1;
        if (on && quiet > 240) on = false;  // 5 ms of quiet ends a note
    }
    ASSERT_EQ(starts.size(), 8u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(double(starts[i] - starts[i - 1]), 0.06 * rate, 0.002 * rate) << "note " << i;
}

TEST(speaker, the_users_volume_scales_the_tone) {
    float peaks[2] = {};
    for (int i = 0; i < 2; ++i) {
        sound s;
        s.synth.volume = i == 0 ? 1.0 : 0.25;
        host::schedule_speaker(s.schedule, s.synth, 0, 440);
        for (float v : s.play(rate / 10)) peaks[i] = std::max(peaks[i], std::fabs(v));
    }
    EXPECT_GT(peaks[0], 0.1f);
    EXPECT_NEAR(peaks[1], peaks[0] / 4, 0.01f);
}

TEST(speaker, late_changes_play_at_once_and_mute_ramps_down) {
    sound s;
    host::schedule_speaker(s.schedule, s.synth, 0, 800);
    std::vector<float> out = s.play(rate / 10);
    // The machine stalled for a second: the next change is far in the past of
    // the anchor; it plays right away instead of waiting or being lost.
    host::schedule_speaker(s.schedule, s.synth, 5000000, 0);
    out = s.play(rate / 10);
    EXPECT_LT(last_sound(out), 1000u + 200);
    // Mute while a tone plays: a ramp, not a cut.
    host::schedule_speaker(s.schedule, s.synth, 9000000, 800);
    s.play(rate / 10);
    host::synth_set_muted(s.synth, true);
    out = s.play(rate / 10);
    float worst = 0;
    for (size_t i = 1; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - out[i - 1]));
    EXPECT_LT(worst, 0.09f);
    EXPECT_LT(last_sound(out), size_t(0.02 * rate));
}

TEST(speaker_device, missing_or_present_never_stops_the_program) {
    // No such sound system: one line, then silence.
    setenv("SDL_AUDIODRIVER", "no-such-sound", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::audio_open(false));
    host::audio_speaker(1000, 440);
    host::audio_set_muted(true);
    host::audio_set_focused(false);
    host::audio_close();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no sound"), std::string::npos) << said;
    // A device that opens beside the caller: changes before and after it runs.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(host::audio_open(true));
    host::audio_speaker(0, 440);
    EXPECT_TRUE(host::audio_muted());
    host::audio_set_muted(false);
    host::audio_speaker(50000, 0);
    host::audio_close();
    EXPECT_FALSE(host::audio_muted());
}

// A clip of `count` samples of a 400 Hz tone at 8 kHz, as the device gives them.
std::vector<uint8_t> voice_tone(size_t count) {
    std::vector<uint8_t> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = uint8_t(128 + 100 * std::sin(i * 2 * M_PI / 20));
    return v;
}

TEST(voice_mix, parts_join_up_a_cut_clip_stops_and_mute_silences) {
    sound s;
    host::voice_mix mix;
    const std::vector<uint8_t> part = voice_tone(4000);  // half a second each
    host::schedule_voice(mix, s.schedule, rate, 1000000, part.data(), part.size(), 8000);
    host::schedule_voice(mix, s.schedule, rate, 1500000, part.data(), part.size(), 8000);
    std::vector<float> out(rate * 2);
    host::voice_fill(mix, out.data(), out.size(), 0, 1.0);
    const size_t start = first_sound(out), end = last_sound(out);
    EXPECT_NEAR(double(start), 1000.0, 5.0);  // after the latency
    EXPECT_NEAR(double(end - start), double(rate), rate / 100.0);
    // No hole where the second part begins.
    for (size_t at = start; at + 60 < end; at += 60) {
        float loudest = 0;
        for (size_t i = at; i < at + 60; ++i) loudest = std::max(loudest, std::fabs(out[i]));
        ASSERT_GT(loudest, 0.3f) << "silence at " << at;
    }
    EXPECT_TRUE(mix.clips.empty());

    // Cut after 0.1 s of machine time by the next request.
    host::voice_mix cut;
    host::schedule_voice(cut, s.schedule, rate, 0, part.data(), part.size(), 8000);
    host::end_voice(cut, 100000);
    std::vector<float> short_out(rate);
    host::voice_fill(cut, short_out.data(), short_out.size(), 0, 1.0);
    EXPECT_NEAR(double(last_sound(short_out) - first_sound(short_out)), rate / 10.0, rate / 100.0);

    host::voice_mix muted;
    host::schedule_voice(muted, s.schedule, rate, 0, part.data(), part.size(), 8000);
    std::vector<float> quiet(rate);
    host::voice_fill(muted, quiet.data(), quiet.size(), 0, 0.0);
    EXPECT_EQ(last_sound(quiet), 0u);
}

TEST(voice_mix, the_device_plays_a_clip_given_as_it_opens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(host::audio_open(false));
    const std::vector<uint8_t> clip = voice_tone(2400);  // 0.3 s
    host::audio_voice(0, clip.data(), clip.size(), 8000);
    host::audio_voice_end(300000);
    uint64_t frames = 0;
    for (int i = 0; i < 200 && frames < 1000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames = host::audio_voice_frames();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    frames = host::audio_voice_frames();
    host::audio_close();
    // Every sample of the clip, at the device's rate (which may differ from ours).
    EXPECT_GT(frames, 0.29 * 22050);
    EXPECT_LT(frames, 0.31 * 96000);
}

// Speech stands as loud as the speaker's tones beside it: a child who turns
// the volume down for the beeps still hears the words. Measured on real
// clips of the disk through the mix, at the user's full volume.
TEST(voice_mix, speech_is_as_loud_as_the_speakers_tones) {
    sound s;
    host::schedule_speaker(s.schedule, s.synth, 0, 440);
    const std::vector<float> tone = s.play(rate / 2);
    double tone_power = 0;
    for (size_t i = rate / 4; i < tone.size(); ++i) tone_power += double(tone[i]) * tone[i];
    const double tone_rms = std::sqrt(tone_power / double(tone.size() - rate / 4));
    float tone_peak = 0;
    for (float v : tone) tone_peak = std::max(tone_peak, std::fabs(v));

    int clips = 0;
    for (const char* name : {"welldone", "tryagain", "cat", "moon", "letter_a", "cents"}) {
        char file_name[13];
        ASSERT_TRUE(lib::clip_file_name(name, file_name));
        std::ifstream in(std::string(PLAYDISK_DISK_DIR) + "/voice/" + file_name, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lib::clip_info info;
        if (!lib::read_clip_header(file.data(), file.size(), name, info)) continue;  // a disk without voices
        ++clips;
        std::vector<uint8_t> samples(info.samples);
        lib::decode_clip(file.data(), info, samples.data());
        host::voice_mix mix;
        host::schedule_voice(mix, s.schedule, rate, 0, samples.data(), samples.size(), info.rate);
        std::vector<float> out(size_t(double(info.samples) * rate / info.rate) + 2 * rate);
        host::voice_fill(mix, out.data(), out.size(), 0, host::voice_volume);
        // The 20 ms frames that carry speech (within 20 dB of the loudest).
        std::vector<double> frames;
        float peak = 0;
        for (size_t at = 0; at + rate / 50 <= out.size(); at += rate / 50) {
            double p = 0;
            for (size_t i = at; i < at + rate / 50; ++i) p += double(out[i]) * out[i], peak = std::max(peak, std::fabs(out[i]));
            frames.push_back(std::sqrt(p / (rate / 50)));
        }
        const double loudest = *std::max_element(frames.begin(), frames.end());
        std::vector<double> voiced;
        for (double f : frames)
            if (f > loudest / 10) voiced.push_back(f);
        std::sort(voiced.begin(), voiced.end());
        const double median = voiced[voiced.size() / 2];
        const double db = 20 * std::log10(median / tone_rms);
        EXPECT_GT(db, -4.0) << name << ": speech " << median << " against tones " << tone_rms;
        EXPECT_LT(db, 4.0) << name << ": speech " << median << " against tones " << tone_rms;
        EXPECT_LE(peak + tone_peak, 1.0f) << name << ": speech and a tone together would clip";
    }
    if (clips == 0) GTEST_SKIP() << "no voices on the disk";
}

}  // namespace
