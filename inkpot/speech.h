// SPDX-License-Identifier: GPL-3.0-or-later
// What INKPOT says: the name of a tool or a paint as it is chosen, a short
// word. Nothing here waits, so painting goes on while it is said.
#pragma once

#include <cstdint>

namespace inkpot {

void say_tool(int16_t tool);    // a tool or a button of the column
void say_paint(int16_t paint);  // the paint's name as this adapter shows it
void say_tool_and_paint();      // the mouth button and F10: what is in the hand

}  // namespace inkpot
