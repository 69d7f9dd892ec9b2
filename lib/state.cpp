// The running program's library instance and the settings in force before any start.
#include "lib/state.h"

library_state* lib = nullptr;
const display_settings default_display_settings{};

void use_library_state(library_state& state) { lib = &state; }
