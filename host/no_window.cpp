// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the window when it is not built.
#include <cstdio>

#include "host/window/window.h"

namespace host {

int run_window(pc::machine&, const std::string&, const window_options&, pc::host_hooks*) {
    std::fprintf(stderr, "playdisk: the window is not built; use --headless\n");
    return 2;
}

}  // namespace host
