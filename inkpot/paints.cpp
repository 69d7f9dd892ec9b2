// SPDX-License-Identifier: GPL-3.0-or-later
// The library's paint tables for the display kind INKPOT runs in.
#include "inkpot/paints.h"

#include "lib/state.h"

namespace inkpot {

const paint* adapter_paints() { return lib::paints_of(lib::state->video_mode); }

void nominal_colours(uint8_t (*colours)[3]) { lib::nominal_colours(lib::state->video_mode, colours); }

}  // namespace inkpot
