// SPDX-License-Identifier: GPL-3.0-or-later
// The steps and the macros that hold them: carrying out one step, recording
// steps into a macro, playing a macro back, and the start state of a slot.
//
// Who calls this: the command handlers (trace/commands.cpp, trace/macro_commands.cpp) and
// the macro editor.
#pragma once

#include <cstdint>

namespace trace {

// Carries out one robot step (a step_type) with the pointer off; the caller
// selects the viewport that clips it. Leaves the full-screen viewport selected.
void execute_step(int16_t type, int16_t value);

// Stores the step in the macro being recorded, if a recording runs; the 99th
// step ends the recording.
void record_step(int16_t type, int16_t value);
// The start fields of the current slot from the robot's place and heading;
// an empty step list.
void start_macro_record();
// The Record command's work: starts a recording into the current slot (asking
// whether to overwrite, and for the name) or stops the one that runs.
void switch_recording();

// Carries out the steps of slot m (a step of type step_play_macro). A slot
// whose steps are already being carried out is refused with the beep and
// skipped, and the playback goes on.
void play_macro(int16_t m);
// Carries out steps 0..n-1 of slot m, each clipped to the drawing field (or
// to the editor's field when that is selected).
void play_steps(int16_t m, int16_t n);
// Puts the robot at slot m's start place and heading.
void set_start_state(int16_t m);

// The slot holds a macro (recorded under some adapter).
bool macro_defined(int16_t m);
int16_t macro_step_count(int16_t m);

}  // namespace trace
