// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite's programs sit on its disk: the disk maker writes each
// program's stub there, and the playdisk command starts a program from there.
//
// Who calls this: assets/disk.cpp (the stubs) and host/main.cpp (what a
// program name starts).
#pragma once

namespace art {

struct program_place {
    const char* name;  // as the command line and the stub name it: "trace"
    const char* stub;  // its file on the disk, '/' between directories
    // Its run begins by reading the answer to "use a mouse?" from the console.
    bool asks_mouse_question;
};

inline constexpr program_place suite_programs[] = {
    {"menu", "menu.exe", true},
    {"trace", "trace/trace.exe", false},
    {"orbit", "orbit/orbit.exe", false},
    {"inkpot", "inkpot/inkpot.exe", false},
    {"compass", "compass/compass.exe", false},
    {"ledger", "ledger/ledger.exe", false},
    {"phrase", "phrase/phrase.exe", false},
};

}  // namespace art
