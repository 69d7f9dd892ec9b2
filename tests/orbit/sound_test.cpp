// SPDX-License-Identifier: GPL-3.0-or-later
// The tick routine's tone: vibrato, sweep and the end of a tone; the tune
// stepped two characters a note; rests, odd texts and restarts.
#include "orbit/sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "orbit/state.h"
#include "tests/orbit/orbit_unit.h"

namespace {

// What the speaker does, change by change (0 for off).
struct speaker_recorder : pc::host_hooks {
    std::vector<unsigned> changes;
    void on_wait(pc::wait_kind) override {}
    void on_speaker(uint64_t, unsigned hz) override { changes.push_back(hz); }
};

// The speaker's frequency for a tone of f Hz: the timer's divisor rounds it.
unsigned heard(int f) {
    const unsigned divisor = 1193181u / unsigned(f);
    return (1193182u + divisor / 2) / divisor;
}

class sound : public orbit_unit {
  protected:
    speaker_recorder speaker;
    pc::regs regs;

    void SetUp() override {
        orbit_unit::SetUp();
        machine->attach_host(&speaker);
    }
    void TearDown() override {
        machine->attach_host(nullptr);
        orbit_unit::TearDown();
    }
    // One tick; what the speaker plays afterwards (0 off).
    unsigned tick() {
        orbit::timer_hook(regs);
        return speaker.changes.empty() ? 0 : speaker.changes.back();
    }
    int tone() const { return state->frequency + state->vibrato_deviation; }
};

TEST_F(sound, a_note_wavers_rises_and_ends) {
    // B in octave 5: 3951 / 8 = 493 Hz, vibrato step 493 / 25 = 19 flipping
    // every second tick, sweep 493 / 75 = 6 a tick.
    orbit::start_note('B', 5, 6);
    const int tones[6] = {518, 505, 492, 517, 542, 529};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(tick(), heard(tones[t])) << "tick " << t;
        EXPECT_EQ(tone(), tones[t]);
    }
    EXPECT_EQ(tick(), 0u);  // ticks used up: off
    EXPECT_EQ(state->remaining, 0);
}

TEST_F(sound, effects_follow_their_rows) {
    // Effect 3 (an option chosen): 700 Hz, 4 ticks, step -50 flipping after
    // every second tick, sweep 50.
    orbit::play_effect(orbit::effect_option);
    const int tones[4] = {700, 700, 800, 900};
    for (int t = 0; t < 4; ++t) {
        tick();
        EXPECT_EQ(tone(), tones[t]) << "tick " << t;
    }
    EXPECT_EQ(tick(), 0u);
}

TEST_F(sound, a_tone_too_low_leaves_the_speaker_as_it_was) {
    orbit::start_sound(600, 2, 0, 1, 0);
    EXPECT_EQ(tick(), heard(600));
    orbit::start_sound(10, 2, 0, 1, 0);
    EXPECT_EQ(tick(), heard(600));  // 10 Hz changes nothing
    orbit::start_sound(-5, 2, 0, 1, 0);    // taken as 65531 Hz: inaudibly high
    EXPECT_GT(tick(), 20000u);
}

TEST_F(sound, a_tune_plays_a_note_every_length_plus_one_ticks) {
    // The countdown starts at 1: the first note starts on the second tick and
    // is heard from the third; it sounds length - 1 ticks.
    orbit::play_tune("A5  A4B", 4);
    std::vector<unsigned> heard_at;
    for (int t = 0; t < 17; ++t) heard_at.push_back(tick());
    // A5 (440 Hz, step 17, sweep 5) starts on tick 1 and sounds on ticks 2..4;
    // ticks 5 and 6 are silent, and so is the rest "  " throughout; A4 (220:
    // step 8, sweep 2) starts on tick 11; the last letter, without an octave
    // digit, is B at octave 8 and starts on tick 16.
    const unsigned expected[17] = {0, 0, heard(462), heard(450), heard(438), 0,          0, 0, 0,
                                   0, 0, 0,          heard(230), heard(224), heard(218), 0, 0};
    for (int t = 0; t < 17; ++t) EXPECT_EQ(heard_at[size_t(t)], expected[t]) << "tick " << t;
    EXPECT_EQ(state->tune_playing, 0);  // the text ran out at "B"
    EXPECT_EQ(state->frequency, 3951);
    EXPECT_EQ(state->vibrato_step, 3951 / 25);
}

TEST_F(sound, play_tune_while_playing_starts_from_the_first_note) {
    orbit::play_tune(orbit::game_tune, 7);
    for (int t = 0; t < 20; ++t) tick();
    EXPECT_EQ(state->tune_position, 6);
    orbit::play_tune(orbit::game_tune, 7);
    tick();
    tick();
    EXPECT_EQ(state->tune_position, 2);
    EXPECT_EQ(state->frequency, orbit::note_frequency('B', 5));  // set, not yet swept
}

TEST_F(sound, note_frequencies_by_octave) {
    EXPECT_EQ(orbit::note_frequency('A', 5), 440);
    EXPECT_EQ(orbit::note_frequency('A', 4), 220);
    EXPECT_EQ(orbit::note_frequency('c', 6), 554);
    EXPECT_EQ(orbit::note_frequency('C', 1), 2093 / 128);
    EXPECT_EQ(orbit::note_frequency('g', 9), 3322);  // not an octave: undivided
    EXPECT_EQ(orbit::note_frequency(' ', 5), 0);
}

}  // namespace
