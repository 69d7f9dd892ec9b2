// SPDX-License-Identifier: GPL-3.0-or-later
// The macro commands: Edit macro, Record, Play macro, Previous and Next.
//
// Who calls this: the command table (trace/commands.cpp).
#pragma once

namespace trace {

void edit_macro_command();
void record_command();
void play_macro_command();
void previous_macro_command();
void next_macro_command();

}  // namespace trace
