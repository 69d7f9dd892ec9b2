// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's programs as the command line names them, and where the disk's
// layout puts each one: what a program name starts.
//
// Who calls this: host/main.cpp and host/web/web_main.cpp.
#pragma once

#include <string>

#include "assets/disk_layout.h"
#include "pc/machine.h"

namespace host {

// The suite's program of that name (any case), or null.
const art::program_place* suite_program(const std::string& name);

// The names of the suite's programs this build has registered: "menu, trace, orbit".
std::string program_names();

// What to run: the program's stub where the disk's layout puts it on the
// start drive, when the disk has it (its directory made the current one, as
// a child at the prompt would), else its bare name.
std::string start_program(pc::machine& machine, const std::string& program);

}  // namespace host
