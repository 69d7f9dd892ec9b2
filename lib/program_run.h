// SPDX-License-Identifier: GPL-3.0-or-later
// The run of a program of our own, said once: a fresh run state, its own
// directory remembered, memory checked, the program's own start-up (which
// starts the display dark first), its play loop, and the shutdown in one order.
// What a program keeps is what makes it itself: its pictures, its first
// level, what a key or a press does.
#pragma once

#include <cstdint>

#include "lib/state.h"

namespace lib {

struct program_parts {
    const char* name;                 // as the memory refusal says it
    uint32_t memory_needed;           // the most it takes at once, with a margin
    // Starts the display (start_display_dark), loads and draws; false ends
    // the run.
    bool (*start_up)();
    void (*play)();
    // Its pointer taken off and its pictures freed (the voice and the
    // display are stopped here around it).
    void (*put_away)();
    // After the shutdown of a run whose start-up failed: what it tells.
    void (*tell_failure)();
};

// The status the run ends with: 1 when memory or the start-up failed.
int run_parts(const program_parts& parts);

template <class program_state>
int run_program(program_state*& own, const program_parts& parts) {
    run_instance<library_state> library(state);
    run_instance<program_state> instance(own);
    return run_parts(parts);
}

// The display started with the program's adapters and refusal, the mode's
// own palette taken, and the screen dark while the first picture is drawn.
void start_display_dark(const display_settings& display);

// After the pictures: the mouse reset and the voice started from the
// program's own folder; true when the program draws its own pointer
// (Hercules, with a mouse).
bool start_mouse_and_voice();

// The loop of a program that answers keys and the left button's presses
// until it is leaving. each_turn may be null.
struct play_parts {
    bool (*leaving)();
    void (*each_turn)();
    void (*answer_key)(uint16_t code);
    void (*poll_pointer)();
    // At a press: the pointer's place, x in 0..319.
    void (*press)(int16_t x, int16_t y);
};
void play_until_leaving(const play_parts& parts);

}  // namespace lib
