// SPDX-License-Identifier: GPL-3.0-or-later
// The running program's library instance and the settings in force before any start.
#include "lib/state.h"

namespace lib {

library_state* state = nullptr;
const display_settings default_display_settings{};

void use_library_state(library_state& instance) { state = &instance; }

}  // namespace lib
