// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes and sound effects on the speaker, shaped tick by tick by the timer
// hook: one tone with its vibrato and sweep, and a tune text of two
// characters a note.
#include "orbit/sound.h"

#include <cstring>

#include "orbit/base.h"

namespace orbit {

namespace {

// Octave 8; a small letter is the sharp of its capital.
int16_t top_octave(char letter) {
    switch (letter) {
        case 'C': return 2093;
        case 'c': return 2217;
        case 'D': return 2349;
        case 'd': return 2489;
        case 'E': return 2637;
        case 'F': return 2793;
        case 'f': return 2959;
        case 'G': return 3135;
        case 'g': return 3322;
        case 'A': return 3520;
        case 'a': return 3729;
        case 'B': return 3951;
        default: return 0;  // a rest
    }
}

}  // namespace

void install_timer_hook() {
    orbit->previous_timer_hook = pc::get_vector(0x1C);
    pc::set_vector(0x1C, timer_hook);
    orbit->timer_hook_installed = 1;
}

void remove_timer_hook() {
    if (!orbit->timer_hook_installed) return;
    pc::set_vector(0x1C, orbit->previous_timer_hook);
    orbit->timer_hook_installed = 0;
    pc::nosound();
}

void timer_hook(pc::regs& r) {
    orbit_state& s = *orbit;
    if (s.remaining > 0) {
        s.remaining = int16_t(s.remaining - 1);
        const int16_t old = s.vibrato_counter;
        s.vibrato_counter = int16_t(s.vibrato_counter - 1);
        if (old == 0) {
            s.vibrato_counter = s.vibrato_period;
            s.vibrato_step = int16_t(-s.vibrato_step);
        }
        s.vibrato_deviation = int16_t(s.vibrato_deviation + s.vibrato_step);
        s.frequency = int16_t(s.frequency + s.sweep);
        // The tone routine takes the sum as unsigned: a negative one is a
        // very high, inaudible tone; below 19 Hz it changes nothing.
        pc::sound(uint16_t(s.frequency + s.vibrato_deviation));
    } else {
        pc::nosound();
    }
    const int16_t old = s.tune_countdown;
    s.tune_countdown = int16_t(s.tune_countdown - 1);
    if (old <= 0 && s.tune_playing) {
        s.tune_countdown = s.note_length;
        start_note(s.tune_text[s.tune_position], int16_t(s.tune_text[s.tune_position + 1] - '0'),
                   int16_t(s.note_length - 1));
        s.tune_position = int16_t(s.tune_position + 2);
        if (s.tune_position >= s.tune_length) s.tune_playing = 0;
    }
    if (s.previous_timer_hook) s.previous_timer_hook(r);
}

void start_sound(int16_t frequency, int16_t ticks, int16_t vibrato_step, int16_t vibrato_period,
                 int16_t sweep) {
    orbit->frequency = frequency;
    orbit->remaining = ticks;
    orbit->vibrato_step = vibrato_step;
    orbit->vibrato_counter = vibrato_period;
    orbit->vibrato_period = vibrato_period;
    orbit->vibrato_deviation = 0;
    orbit->sweep = sweep;
}

int16_t note_frequency(char letter, int16_t octave) {
    int16_t f = top_octave(letter);
    if (octave >= 1 && octave <= 8) f = int16_t(f / (1 << (8 - octave)));
    return f;
}

void start_note(char letter, int16_t octave, int16_t ticks) {
    const int16_t f = note_frequency(letter, octave);
    start_sound(f, ticks, int16_t(f / 25), 1, int16_t(f / 75));
}

void play_tune(const char* text, int16_t note_ticks) {
    orbit->tune_playing = 0;
    orbit->tune_text = text;
    orbit->tune_length = int16_t(std::strlen(text));
    orbit->note_length = note_ticks;
    orbit->tune_countdown = 1;
    orbit->tune_position = 0;
    orbit->tune_playing = 1;  // last: the tick reads the rest only then
}

void play_effect(int16_t n) {
    if (n < 0 || n > 8) return;
    const sound_effect& e = sound_effects[n];
    start_sound(e.frequency, e.ticks, e.vibrato_step, e.vibrato_period, e.sweep);
}

}  // namespace orbit
