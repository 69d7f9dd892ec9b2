// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes and sound effects, played by the timer-tick routine: one tone at a
// time with its vibrato and sweep, and a tune text stepped two characters a
// note.
//
// Who calls this: orbit_main (the hook), the options screen, the rules and
// the robot's chatter.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace orbit {

void install_timer_hook();
void remove_timer_hook();  // only when installed
void timer_hook(pc::regs& r);

void start_sound(int16_t frequency, int16_t ticks, int16_t vibrato_step, int16_t vibrato_period,
                 int16_t sweep);
// The note `letter` in octave `octave` (1..8; another value leaves octave 8).
int16_t note_frequency(char letter, int16_t octave);
void start_note(char letter, int16_t octave, int16_t ticks);
void play_tune(const char* text, int16_t note_ticks);
void play_effect(int16_t n);

}  // namespace orbit
