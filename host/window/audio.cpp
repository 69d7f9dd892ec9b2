// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker synthesiser, its schedule and the SDL sound device.
#include "host/window/audio.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace host {
namespace {

// Turns speaker changes and voice clips stamped with machine time into samples for SDL's audio
// callback. audio_speaker and audio_voice place their work on the device's sample count; the
// callback runs schedule_fill, which calls synth_fill between changes, and then voice_fill adds
// the clips on top. While the device is still opening, work waits in pending queues that
// open_device replays from its own thread. Callers take the mutex first and SDL's device lock
// second; the callback runs under the device lock alone, so whatever it reads must change under
// that lock once the device plays.
constexpr double ramp_seconds = 0.003;  // start and stop, against clicks
constexpr double mute_ramp_seconds = 0.010;
constexpr double low_pass_hz = 5000;  // takes the edge off the square
constexpr uint64_t silence_reanchor_us = 250000;
constexpr size_t max_events = 4096;

// Rounds the square wave's jumps so that high tones do not alias.
double poly_blep(double t, double dt) {
    // Here t is the phase and dt the phase covered by one sample, so only samples within one step
    // of the jump are touched. At t = 0 the result is -1, which pulls the square's +1 to 0, the
    // middle of the jump; at t = dt it has faded to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

void synth_set_tone(speaker_synth& synth, unsigned hz) {
    synth.hz = hz;
    if (hz != 0) {
        // The phase restarts only from full silence. A change while a tone still sounds keeps it,
        // so the wave goes on from where it is.
        if (synth.level == 0) synth.phase = 0;
        // Left alone when the tone goes off, because the oscillator must keep running while the
        // level ramps down.
        synth.period_hz = hz;
    }
}

void synth_set_muted(speaker_synth& synth, bool muted) { synth.gain_target = muted ? 0 : 1; }

void synth_fill(speaker_synth& synth, float* out, size_t frames) {
    const double rate = synth.rate;
    // At 48000 samples a second the start and stop ramp lasts 144 samples and the mute ramp 480.
    const double level_step = 1 / (ramp_seconds * rate);
    const double gain_step = 1 / (mute_ramp_seconds * rate);
    const double a = 1 - std::exp(-2 * M_PI * low_pass_hz / rate);
    for (size_t i = 0; i < frames; ++i) {
        double level_target = synth.hz != 0 ? 1 : 0;
        // The clamp makes the level land exactly on its target; the tests for a level of 0 here
        // and in synth_set_tone rely on that.
        if (synth.level < level_target)
            synth.level = std::min(level_target, synth.level + level_step);
        else if (synth.level > level_target)
            synth.level = std::max(level_target, synth.level - level_step);
        if (synth.gain < synth.gain_target)
            synth.gain = std::min(synth.gain_target, synth.gain + gain_step);
        else if (synth.gain > synth.gain_target)
            synth.gain = std::max(synth.gain_target, synth.gain - gain_step);

        double v = 0;
        double dt = synth.period_hz / rate;
        // A tone at or above half the sample rate, 24000 Hz at 48000, cannot be represented and
        // comes out as silence.
        if (synth.level > 0 && dt > 0 && dt < 0.5) {
            v = synth.phase < 0.5 ? 1 : -1;
            v += poly_blep(synth.phase, dt);
            // The falling jump sits half a period later, so the same correction is looked up there
            // and subtracted.
            v -= poly_blep(std::fmod(synth.phase + 0.5, 1.0), dt);
            synth.phase += dt;
            if (synth.phase >= 1) synth.phase -= 1;
        } else if (synth.level == 0) {
            synth.phase = 0;
        }
        double sample = v * synth.level * synth.gain * synth.volume * speaker_volume;
        // The filters run on when the input is 0, so their tail dies away instead of being cut
        // off.
        synth.low1 += a * (sample - synth.low1);
        synth.low2 += a * (synth.low1 - synth.low2);
        out[i] = static_cast<float>(synth.low2);
    }
}

void schedule_speaker(speaker_schedule& schedule, const speaker_synth& synth, uint64_t machine_us,
                      unsigned hz) {
    const uint64_t rate = synth.rate;
    // With the anchor at 10000 us and a rate of 48000, a change at 11000 us falls 48 samples after
    // the anchor sample. The subtraction is unsigned, so a time before the anchor must be
    // re-anchored first.
    auto sample_at = [&](uint64_t us) {
        return schedule.anchor_sample + (us - schedule.anchor_us) * rate / 1000000;
    };
    auto anchor = [&] {
        schedule.anchored = true;
        schedule.anchor_us = machine_us;
        schedule.anchor_sample = schedule.sample_position + schedule.latency_samples;
    };
    // A silence counts only when the last change was an off and has already been played. Rests of
    // up to 250 ms keep the anchor, and with it the rhythm of a tune.
    bool after_silence = schedule.last_hz == 0 && schedule.events.empty() &&
                         machine_us - schedule.last_event_us > silence_reanchor_us;
    if (!schedule.anchored || machine_us < schedule.anchor_us || after_silence) anchor();
    uint64_t sample = sample_at(machine_us);
    // Late (the machine ran ahead of the device) or far ahead (the device
    // stalled): start again from here.
    uint64_t too_far = schedule.sample_position + schedule.latency_samples + rate / 2;
    if (sample < schedule.sample_position || sample > too_far) {
        anchor();
        sample = schedule.anchor_sample;
    }
    // A new anchor can land before changes already queued. The queue must stay in sample order,
    // since schedule_fill looks only at its front.
    if (!schedule.events.empty() && sample < schedule.events.back().sample)
        sample = schedule.events.back().sample;
    if (schedule.events.size() >= max_events) schedule.events.pop_front();
    schedule.events.push_back({sample, hz});
    schedule.last_event_us = machine_us;
    schedule.last_hz = hz;
}

void schedule_fill(speaker_schedule& schedule, speaker_synth& synth, float* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        // Applies every change that is due, the last one winning when several share a sample. The
        // front is then strictly later than the position, so the next chunk is never empty.
        // Changes at 100 and 250 split 512 frames from position 0 into 100, 150 and 262.
        while (!schedule.events.empty() &&
               schedule.events.front().sample <= schedule.sample_position) {
            synth_set_tone(synth, schedule.events.front().hz);
            schedule.events.pop_front();
        }
        size_t chunk = frames - done;
        if (!schedule.events.empty())
            chunk = std::min<uint64_t>(chunk,
                                       schedule.events.front().sample - schedule.sample_position);
        synth_fill(synth, out + done, chunk);
        done += chunk;
        schedule.sample_position += chunk;
    }
}

void schedule_voice(voice_mix& mix, const speaker_schedule& schedule, int device_rate,
                    uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate) {
    if (count == 0 || rate == 0 || device_rate <= 0) return;
    voice_clip_play clip;
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) clip.samples[i] = (int(samples[i]) - 128) / 128.0f;
    clip.step = double(rate) / device_rate;
    // A clip that follows no other starts one latency ahead of what has been played; its machine
    // time only decides whether it joins the previous clip.
    const uint64_t soonest = schedule.sample_position + schedule.latency_samples;
    clip.start_sample = soonest;
    // Following the last clip on the machine's clock: on the device's too.
    if (machine_us == mix.last_end_us && mix.last_end_sample >= schedule.sample_position)
        clip.start_sample = mix.last_end_sample;
    clip.start_us = machine_us;
    clip.end_us = machine_us + uint64_t(count) * 1000000 / rate;
    // 4000 samples at 8000 a second last 500000 us; on a 48000 device the step is 1/6, so they
    // fill 24000 device samples.
    mix.last_end_sample = clip.start_sample + uint64_t(double(count) / clip.step);
    mix.last_end_us = clip.end_us;
    if (mix.clips.size() >= 64) mix.clips.pop_front();
    mix.clips.push_back(std::move(clip));
}

void end_voice(voice_mix& mix, uint64_t machine_us) {
    if (mix.clips.empty()) return;
    voice_clip_play& clip = mix.clips.back();
    // An end at or past the clip's own end needs no cut, and one before its start does not belong
    // to it.
    if (machine_us >= clip.end_us || machine_us < clip.start_us) return;
    // The share of the clip's time that has passed gives the samples to keep: 125000 us into 4000
    // samples lasting 500000 us keeps 1000.
    const size_t keep = size_t((machine_us - clip.start_us) * (clip.samples.size()) /
                               std::max<uint64_t>(1, clip.end_us - clip.start_us));
    if (keep < clip.samples.size()) {
        // A short fade where it is cut, against a click.
        const size_t fade = std::min<size_t>(keep, 48);
        for (size_t i = 0; i < fade; ++i) clip.samples[keep - fade + i] *= float(fade - i) / fade;
        clip.samples.resize(keep);
    }
    // Both ends move to the cut, so a clip that starts at this machine time joins on there.
    mix.last_end_us = machine_us;
    mix.last_end_sample = clip.start_sample + uint64_t(double(keep) / clip.step);
}

void voice_fill(voice_mix& mix, float* out, size_t frames, uint64_t first, double gain) {
    for (voice_clip_play& clip : mix.clips) {
        for (size_t i = 0; i < frames; ++i) {
            if (first + i < clip.start_sample) continue;
            const size_t at = size_t(clip.position);
            // Also ends a clip that end_voice shortened to before the position already reached.
            if (at >= clip.samples.size()) break;
            const double t = clip.position - double(at);
            const float next = at + 1 < clip.samples.size() ? clip.samples[at + 1] : clip.samples[at];
            out[i] += float(gain * ((1 - t) * clip.samples[at] + t * next));
            clip.position += clip.step;
            ++mix.frames_played;
        }
    }
    // Only the front is dropped; a finished clip behind a longer one adds nothing and waits its
    // turn.
    while (!mix.clips.empty() && size_t(mix.clips.front().position) >= mix.clips.front().samples.size())
        mix.clips.pop_front();
}

// ---- The device ---------------------------------------------------------------

namespace {

// Opening a sound device can take a tenth of a second (longer when there is
// none and every driver is tried), so it opens beside the program's start; the
// speaker's state until then is kept and played once the device runs.
struct audio_device {
    std::mutex mutex;  // guards everything below but the callback's use
    SDL_AudioDeviceID id = 0;
    bool opening = false;  // the opener runs (detached: never left to join at exit)
    std::condition_variable opened;
    speaker_synth synth;
    speaker_schedule schedule;
    voice_mix voices;
    bool muted = false;
    bool focused = true;
    double volume = 1;  // 0..1, kept while no device is open
    bool subsystem = false;
    // No device could be opened: the audio subsystem (and the driver's thread
    // that watches for new devices) is shut down again by the main thread.
    bool open_failed = false;
    // The speaker's changes before the device ran (the device opens at the
    // first tone), played in order once it runs.
    std::deque<speaker_event> pending;  // sample: the machine time of the change
    // The voice's clips while the device opens, and where each was cut.
    struct pending_clip {
        uint64_t machine_us;
        std::vector<uint8_t> samples;
        unsigned rate;
        uint64_t end_us = UINT64_MAX;
    };
    std::deque<pending_clip> pending_voices;
};

constexpr size_t max_pending = 256;

audio_device device;

void audio_callback(void*, Uint8* stream, int length) {
    float* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(length) / sizeof(float);
    // Read before schedule_fill, which moves the position to the end of this buffer.
    const uint64_t first = device.schedule.sample_position;
    schedule_fill(device.schedule, device.synth, out, frames);
    // Taken after the synthesiser has run, so clips follow the user's volume and the mute ramp one
    // buffer at a time.
    if (!device.voices.clips.empty())
        voice_fill(device.voices, out, frames, first,
                   voice_volume * device.synth.volume * device.synth.gain);
}

// The ALSA library prints its own complaints when there is no sound card; we
// say it once ourselves, so it is told to keep quiet (when it is there at all).
void quiet_alsa_handler(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // Looked up at run time, so the program does not need ALSA to start. The handle stays open,
    // which keeps the library loaded with its handler set.
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    using handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set_handler =
        reinterpret_cast<int (*)(handler)>(dlsym(library, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(quiet_alsa_handler);
}

// The mutex held.
void apply_mute() {
    if (device.id) SDL_LockAudioDevice(device.id);
    // With no device open this does not last: open_device makes a new synthesiser and works the
    // mute out again from the same two flags.
    synth_set_muted(device.synth, device.muted || !device.focused);
    if (device.id) SDL_UnlockAudioDevice(device.id);
}

void open_device() {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = audio_callback;
    // Opened without the mutex, so callers are not held up meanwhile. Only the rate and buffer
    // size may differ from the request; SDL converts the rest, so the callback can count on mono
    // floats.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        std::fprintf(stderr, "playdisk: no sound (%s); going on without it\n", SDL_GetError());
        std::lock_guard<std::mutex> lock(device.mutex);
        device.opening = false;
        device.open_failed = true;
        device.opened.notify_all();
        return;
    }
    std::lock_guard<std::mutex> lock(device.mutex);
    device.synth = speaker_synth{};
    device.synth.rate = have.freq;
    device.synth.volume = device.volume;
    device.schedule = speaker_schedule{};
    device.voices = voice_mix{};
    // Two device buffers and a little behind the machine: enough to ride out
    // the callback's period, short enough that a key's beep feels immediate.
    device.schedule.latency_samples = 2 * static_cast<uint64_t>(have.samples) + have.freq / 100;
    bool quiet = device.muted || !device.focused;
    synth_set_muted(device.synth, quiet);
    // Set straight to its target, so that a device opened while muted does not start with an
    // audible ramp down.
    device.synth.gain = quiet ? 0 : 1;
    for (const speaker_event& e : device.pending)
        schedule_speaker(device.schedule, device.synth, e.sample, e.hz);
    device.pending.clear();
    for (const audio_device::pending_clip& c : device.pending_voices) {
        schedule_voice(device.voices, device.schedule, device.synth.rate, c.machine_us,
                       c.samples.data(), c.samples.size(), c.rate);
        // The cut must come before the next clip is added, because end_voice works on the last
        // clip only.
        if (c.end_us != UINT64_MAX) end_voice(device.voices, c.end_us);
    }
    device.pending_voices.clear();
    device.id = id;
    // SDL opens a device paused, so the callback cannot run before this line; that is why the
    // state above is filled in without the device lock.
    SDL_PauseAudioDevice(id, 0);
    device.opening = false;
    device.opened.notify_all();
}

}  // namespace

bool audio_open(bool muted) {
    {
        std::lock_guard<std::mutex> lock(device.mutex);
        device.muted = muted;
        device.focused = true;
        device.pending.clear();
        if (device.id || device.opening) return true;
    }
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "playdisk: no sound (%s); going on without it\n", SDL_GetError());
        return false;
    }
    device.subsystem = true;
    {
        std::lock_guard<std::mutex> lock(device.mutex);
        // Set before the thread starts, so that audio_voice already keeps clips and audio_close
        // already waits for the opener.
        device.opening = true;
    }
    std::thread(open_device).detach();
    return true;
}

void audio_settle() {
    {
        std::lock_guard<std::mutex> lock(device.mutex);
        // The flag is taken down under the mutex, so one failed opening shuts the subsystem down
        // once.
        if (!device.open_failed) return;
        device.open_failed = false;
    }
    if (device.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.subsystem = false;
}

void audio_close() {
    SDL_AudioDeviceID id;
    {
        std::unique_lock<std::mutex> lock(device.mutex);
        // The opener is detached and could otherwise install a device after this function had
        // finished closing.
        device.opened.wait(lock, [] { return !device.opening; });
        id = device.id;
        // Cleared first, so later calls no longer reach the device. It is closed outside the
        // mutex, and before its subsystem goes.
        device.id = 0;
    }
    if (id) SDL_CloseAudioDevice(id);
    if (device.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.subsystem = false;
}

void audio_speaker(uint64_t machine_us, unsigned hz) {
    std::lock_guard<std::mutex> lock(device.mutex);
    if (device.id == 0) {
        if (device.pending.empty() && hz == 0) return;
        // Changes also gather here when no device ever opens, so the queue is capped and loses its
        // oldest first.
        if (device.pending.size() >= max_pending) device.pending.pop_front();
        device.pending.push_back({machine_us, hz});
        return;
    }
    SDL_LockAudioDevice(device.id);
    schedule_speaker(device.schedule, device.synth, machine_us, hz);
    SDL_UnlockAudioDevice(device.id);
}

void audio_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate) {
    std::lock_guard<std::mutex> lock(device.mutex);
    if (device.id == 0) {
        // Kept while the device opens (the first clip is what opens it).
        if (!device.opening) return;
        if (device.pending_voices.size() >= 16) device.pending_voices.pop_front();
        // The samples are copied because the replay happens later, on the opener's thread.
        device.pending_voices.push_back({machine_us, std::vector<uint8_t>(samples, samples + count),
                                         rate});
        return;
    }
    SDL_LockAudioDevice(device.id);
    schedule_voice(device.voices, device.schedule, device.synth.rate, machine_us, samples, count,
                   rate);
    SDL_UnlockAudioDevice(device.id);
}

void audio_voice_end(uint64_t machine_us) {
    std::lock_guard<std::mutex> lock(device.mutex);
    if (device.id == 0) {
        // Only noted here; open_device makes the cut once the clip is scheduled.
        if (!device.pending_voices.empty()) device.pending_voices.back().end_us = machine_us;
        return;
    }
    SDL_LockAudioDevice(device.id);
    end_voice(device.voices, machine_us);
    SDL_UnlockAudioDevice(device.id);
}

uint64_t audio_voice_frames() {
    std::lock_guard<std::mutex> lock(device.mutex);
    if (device.id == 0) return 0;
    SDL_LockAudioDevice(device.id);
    const uint64_t frames = device.voices.frames_played;
    SDL_UnlockAudioDevice(device.id);
    return frames;
}

void audio_set_muted(bool muted) {
    std::lock_guard<std::mutex> lock(device.mutex);
    device.muted = muted;
    apply_mute();
}

void audio_set_volume(int percent) {
    std::lock_guard<std::mutex> lock(device.mutex);
    // Kept even with no device, for open_device to pick up; 150 is held to 1.0 and 50 gives 0.5.
    device.volume = std::clamp(percent, 0, 100) / 100.0;
    if (!device.id) return;
    SDL_LockAudioDevice(device.id);
    device.synth.volume = device.volume;
    SDL_UnlockAudioDevice(device.id);
}

bool audio_muted() {
    std::lock_guard<std::mutex> lock(device.mutex);
    return device.muted;
}

void audio_set_focused(bool focused) {
    std::lock_guard<std::mutex> lock(device.mutex);
    device.focused = focused;
    apply_mute();
}

}  // namespace host
