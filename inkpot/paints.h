// SPDX-License-Identifier: GPL-3.0-or-later
// The paints of the display kind in use: the library's tables (lib/paints.h),
// which PHRASE shows pictures with too, taken for the mode INKPOT runs in.
#pragma once

#include <cstdint>

#include "lib/paints.h"

namespace inkpot {

using lib::paint;
using lib::paint_colour;
using lib::pattern;
using enum lib::pattern;

// The 16 paints of the display kind in use (lib::state->video_mode).
const paint* adapter_paints();
// Nominal RGB of the paints of the display kind in use, 16 entries.
void nominal_colours(uint8_t (*colours)[3]);
using lib::nearest_paint;

}  // namespace inkpot
