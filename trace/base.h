// SPDX-License-Identifier: GPL-3.0-or-later
// The program's base, which every other file of TRACE may call: the running
// instance, the blocks held until the end, the data files, fatal errors and
// the refusal beep.
//
// Who calls this: every file of the program.
#pragma once

#include <cstdint>

#include "trace/state.h"

namespace trace {

// A memory block held until the program ends; fatal_error(1) when there is none.
uint8_t* take_block(uint32_t bytes);
// Releases every block take_block gave, the last first.
void release_blocks();
// Reads up to `limit` bytes of a file of the current directory; the number of
// bytes read, 0 when it cannot be opened.
uint32_t read_data_file(const char* name, uint8_t* buffer, uint32_t limit);

// Abandons the work in progress for the error branch of trace_main.
[[noreturn]] void fatal_error(int16_t code);
// The answer to a command that is not allowed now: 70 Hz, then 170 Hz, 100 ms each.
void refusal_beep();

}  // namespace trace
