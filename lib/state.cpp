#include "lib/state.h"

library_state* lib = nullptr;

void use_library_state(library_state& state) { lib = &state; }
