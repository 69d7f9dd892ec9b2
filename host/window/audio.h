// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker on the host's sound device: a square wave at the programmed
// frequency, timed from the machine clock, with short ramps at start and stop, a
// gentle low-pass and a comfortable volume.
//
// Who calls this: host/window/window.cpp (speaker changes, mute, focus) and the audio
// device's thread (through the callback in audio.cpp); tests drive the
// synthesiser and the schedule directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace host {

// The sound itself: one oscillator with an envelope, sample by sample.
struct speaker_synth {
    int rate = 48000;
    unsigned hz = 0;       // tone in force (0 = off)
    double phase = 0;      // 0..1 within one period
    double period_hz = 0;  // the oscillator's frequency (kept while ramping down)
    double level = 0;      // envelope 0..1
    double gain = 1;       // mute ramp 0..1
    double gain_target = 1;
    double volume = 1;          // the user's volume, 0..1 of speaker_volume
    double low1 = 0, low2 = 0;  // two one-pole low-pass stages
};

// Peak amplitude of the square wave: a tone stands as loud as the speech
// beside it (voice_volume), with room for both at once.
constexpr double speaker_volume = 0.12;

void synth_set_tone(speaker_synth& synth, unsigned hz);
void synth_set_muted(speaker_synth& synth, bool muted);
void synth_fill(speaker_synth& synth, float* out, size_t frames);

// A speaker change at the sample where it plays.
struct speaker_event {
    uint64_t sample;
    unsigned hz;
};

struct speaker_schedule {
    std::deque<speaker_event> events;
    uint64_t sample_position = 0;  // samples played since the device started
    bool anchored = false;
    uint64_t anchor_us = 0;  // machine time that plays at anchor_sample
    uint64_t anchor_sample = 0;
    uint64_t latency_samples = 0;  // how far behind the machine the sound runs
    uint64_t last_event_us = 0;
    unsigned last_hz = 0;  // the tone of the last change queued
};

// Adds a change stamped with machine time (the device lock held when a device
// is running). The machine and the sound device keep their own clocks: the
// schedule re-anchors one to the other after a silence and whenever a change
// would fall in the past or too far ahead, so tunes keep their rhythm.
void schedule_speaker(speaker_schedule& schedule, const speaker_synth& synth, uint64_t machine_us,
                      unsigned hz);
// Fills `frames` samples, applying the changes that fall inside them.
void schedule_fill(speaker_schedule& schedule, speaker_synth& synth, float* out, size_t frames);

// The voice device's clips, mixed in after the speaker: each starts as soon
// as the sound device can play it, or where the last one ended when it
// follows it in machine time, so the parts of a sentence join up.
struct voice_clip_play {
    std::vector<float> samples;  // -1..1 at the clip's own rate
    double step = 1;             // clip samples a device sample
    double position = 0;         // in clip samples
    uint64_t start_sample = 0;   // the device sample it starts at
    uint64_t start_us = 0, end_us = 0;  // its machine time
};
struct voice_mix {
    std::deque<voice_clip_play> clips;
    uint64_t last_end_sample = 0;
    uint64_t last_end_us = UINT64_MAX;
    uint64_t frames_played = 0;  // device samples a clip sounded in, for tests
};
// Of the full scale, at the user's volume 100: the clips peak near 0.8, so
// speech stands as loud as the speaker's tones.
constexpr double voice_volume = 1.0;
// Adds a clip of 8-bit unsigned samples (the device lock held).
void schedule_voice(voice_mix& mix, const speaker_schedule& schedule, int device_rate,
                    uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate);
// The clip that began last ends at `machine_us`: cut short when that is early.
void end_voice(voice_mix& mix, uint64_t machine_us);
// Adds the clips' sound at `gain` into the `frames` samples at `out`, which
// start at device sample `first`.
void voice_fill(voice_mix& mix, float* out, size_t frames, uint64_t first, double gain);

// The device (program-wide: one speaker per process).
// Opens the default sound device; on failure says so in one line on standard
// error and stays silent. Returns whether sound is on.
bool audio_open(bool muted);
// On the main thread, now and then: after a failed opening, shuts the sound
// subsystem down again (nothing of it is left running).
void audio_settle();
void audio_close();
void audio_speaker(uint64_t machine_us, unsigned hz);
void audio_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate);
void audio_voice_end(uint64_t machine_us);
// Device samples a voice clip has sounded in since the device opened.
uint64_t audio_voice_frames();
// The user's mute (--mute, the mute key) and the window's focus: sound plays
// only when not muted and focused.
void audio_set_muted(bool muted);
bool audio_muted();
// The user's volume in per cent (0..100) of the comfortable level.
void audio_set_volume(int percent);
void audio_set_focused(bool focused);

}  // namespace host
