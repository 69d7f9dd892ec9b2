// SPDX-License-Identifier: GPL-3.0-or-later
// The command panel: its hit-test table, the choice of an entry with mouse or
// keys, the highlight frame, the macro name box, and running one command.
//
// Who calls this: the main loop, the command handlers, the dialogs, the macros and the
// macro editor.
#pragma once

#include <cstdint>

#include "trace/state.h"

namespace trace {

// The command panel's hit-test table: entry 0 the whole screen, 1..13 the
// buttons, 14 the macro name box, 15 and 16 the arrows, then the end entry.
extern const menu_rectangle command_menu[18];

// One poll of mouse and keyboard; 0 when nothing was chosen.
int16_t choose_from_menu(int16_t& selection, int16_t count, const menu_rectangle* table);
int16_t hit_test(const menu_rectangle* table);
void toggle_highlight(int16_t index, const menu_rectangle* table);
// The current macro's name in the box under the panel.
void show_macro_name();

// Lets the child choose one command and carries it out with the handler of
// the command table in force (trace->commands); returns the command number.
// The macro editor calls it too, for the step it inserts.
int16_t run_one_command();

}  // namespace trace
