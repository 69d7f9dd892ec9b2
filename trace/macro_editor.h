// SPDX-License-Identifier: GPL-3.0-or-later
// The macro editor: it replays the edited macro up to a cursor and lets the
// child delete the step there, insert the next command used as a new step,
// or step on.
//
// Who calls this: the Edit macro command (trace/macro_commands.cpp).
#pragma once

#include "trace/state.h"

namespace trace {

// The editor panel's menu: delete, insert, next step, leave.
extern const menu_rectangle editor_menu[6];

// Runs the editor on trace->edited_macro until the child leaves it; the
// screen, the robot and the button flags are put back as they were.
void macro_editor();
void draw_editor_panel();
void replay_to_cursor();

}  // namespace trace
