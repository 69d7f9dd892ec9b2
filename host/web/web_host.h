// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the machine: shows its screen on the page's canvas,
// feeds it the keys and the mouse the page collects, plays its speaker through
// the page's sound, and hands the browser its turn wherever the window would
// sleep.
//
// Who calls this: host/web/web_main.cpp.
#pragma once

#include <string>

#include "host/looks.h"
#include "pc/machine.h"

namespace host {

struct web_options {
    look shown_look = look::colour;
    bool kiosk = false;
    bool headless = false;  // the headless clock: a script run for tests
};

// Runs `program` (the kiosk's way when asked) with the page as the machine's
// host; `script` (may be null) is the script player, which gets every wait.
// Whether the running program holds work it has not saved (for the page's
// question before it is left).
bool page_holds_unsaved_work();
int run_web(pc::machine& machine, const std::string& program, const web_options& options,
            pc::host_hooks* script);

}  // namespace host
