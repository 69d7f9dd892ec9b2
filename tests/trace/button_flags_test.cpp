// SPDX-License-Identifier: GPL-3.0-or-later
// The flags that say which picture the pen and robot buttons show (the macro
// editor redraws the panel from them) follow the picture each command draws,
// also when Clear shows a robot whose button shows it already.
#include <gtest/gtest.h>

#include "tests/trace/trace_unit.h"
#include "trace/commands.h"
#include "trace/state.h"

namespace {

class button_flags : public trace_unit {};

TEST_F(button_flags, follow_the_pictures_drawn) {
    state.robot_hidden = 0;
    trace::robot_command();  // hides: the button shows "no robot"
    EXPECT_EQ(state.robot_hidden, 1);
    EXPECT_EQ(state.robot_button_default, 0);
    trace::robot_command();  // shows again
    EXPECT_EQ(state.robot_button_default, 1);
    // Clear sets the robot hidden and runs the Robot command, which shows it
    // and draws the shown picture the button already had.
    state.robot_hidden = 1;
    trace::robot_command();
    EXPECT_EQ(state.robot_hidden, 0);
    EXPECT_EQ(state.robot_button_default, 1);

    trace::pen_command();  // up
    EXPECT_EQ(state.pen_button_default, 0);
    trace::pen_command();  // down
    EXPECT_EQ(state.pen_button_default, 1);
    // A played step lifted the pen, and the button still shows "down": Pen
    // lowers it and draws "down" again.
    state.pen_down = 0;
    trace::pen_command();
    EXPECT_EQ(state.pen_down, 1);
    EXPECT_EQ(state.pen_button_default, 1);
}

}  // namespace
