// The steps and the macros that hold them: carrying out one step, recording
// steps into a macro, and playing a macro back.
#pragma once

#include <cstdint>

// Carries out one robot step (a step_type) with the pointer off and the
// drawing-field clip; leaves the full-screen viewport selected.
void execute_step(int16_t type, int16_t value);

void record_step(int16_t type, int16_t value);
void play_macro(int16_t m);
