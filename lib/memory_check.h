// SPDX-License-Identifier: GPL-3.0-or-later
// Too little memory to run, said on the screen: before a program takes its
// display and its blocks, it asks whether the memory it needs at the most
// is free. When it is not, the reason stands on the text screen (where a
// parent or teacher sees it, in the window as headless) until a key is
// pressed or some seconds have passed, and the program ends with status 1.
//
// Who calls this: the start of every program but TRACE (whose own fatal
// error screen says it): ORBIT, INKPOT, COMPASS, LEDGER, PHRASE.
#pragma once

#include <cstdint>

namespace lib {

// How long the reason stands without a key, in milliseconds.
constexpr unsigned memory_message_ms = 8000;

// True when `bytes` are free; otherwise the message for `program` ("INKPOT"),
// the wait, and false.
bool enough_memory(const char* program, uint32_t bytes);

// Any other reason a program cannot start (a picture file missing or
// damaged), said the same way: "PROGRAM cannot start: WHY." and what to do,
// on the text screen, until a key or some seconds.
void tell_cannot_start(const char* program, const char* why, const char* what_to_do);

}  // namespace lib
