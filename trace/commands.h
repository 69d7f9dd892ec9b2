// SPDX-License-Identifier: GPL-3.0-or-later
// The command handlers of the robot, the colour box, Speed, Clear and Quit,
// and the command table that holds every command's handler.
//
// Who calls this: the start-up, which hands the command table in (trace/main_loop.cpp).
#pragma once

#include "trace/state.h"

namespace trace {

// The handler of each command, indexed by command number (0 unused).
extern const command_handler command_table[command_table_size];

void colour_command();
void fill_command();
void pen_command();
void robot_command();
void speed_command();
void forward_command();
void backward_command();
void left_command();
void right_command();
void clear_command();
void quit_command();

}  // namespace trace
