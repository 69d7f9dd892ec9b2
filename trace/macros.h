// Macros: the table of twenty named step lists, recording and playing.
#pragma once

#include <cstdint>

#include "trace/state.h"

// Fields of macro slot m as the table keeps them (16-bit little-endian).
int16_t macro_field(int16_t m, int offset);
void set_macro_field(int16_t m, int offset, int16_t value);
// The name of slot m, up to 8 characters and a terminator (9 bytes).
void macro_name(int16_t m, char* name);
void macro_step(int16_t m, int16_t n, int16_t& type, int16_t& value);

void record_step(int16_t type, int16_t value);
void play_macro(int16_t m);

void edit_macro_command();
void record_command();
void play_macro_command();
void previous_macro_command();
void next_macro_command();
