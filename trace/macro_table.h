// SPDX-License-Identifier: GPL-3.0-or-later
// The macro table and the step store as bytes (the layout of a macro file):
// the fields of a slot and its steps, read and written 16-bit little-endian.
//
// Who calls this: the step list (trace/screen.cpp), the name box (trace/panel.cpp), the
// macros and the macro editor.
#pragma once

#include <cstdint>

#include "trace/state.h"

namespace trace {

// Fields of macro slot m as the table keeps them (16-bit little-endian).
int16_t macro_field(int16_t m, int offset);
void set_macro_field(int16_t m, int offset, int16_t value);
// The name of slot m, up to 8 characters and a terminator (9 bytes).
void macro_name(int16_t m, char* name);
// Stores 9 bytes (8 characters and the terminator) as the name of slot m.
void set_macro_name(int16_t m, const char* name);
// Step n of slot m.
void macro_step(int16_t m, int16_t n, int16_t& type, int16_t& value);
void set_macro_step(int16_t m, int16_t n, int16_t type, int16_t value);

}  // namespace trace
