// SPDX-License-Identifier: GPL-3.0-or-later
// The robot's geometry with the robot hidden and the pen up, so that nothing
// is drawn: headings, the outline and the field's edges.
#include <gtest/gtest.h>

#include "lib/state.h"
#include "pc/machine.h"
#include "tests/trace/trace_unit.h"
#include "trace/robot.h"
#include "trace/state.h"

namespace {

class robot_geometry : public trace_unit {
  protected:
    void SetUp() override {
        // The base fixture goes first so that its own setup cannot overwrite the two flags set
        // after it.
        trace_unit::SetUp();
        state.pen_down = 0;
        state.robot_hidden = 1;
    }
};

// A heading wraps only once it leaves the range, so 0 and 360 both occur: 90 right 270 stays at
// 360, 360 right 10 gives 370 and wraps to 10, and 10 left 20 gives -10 and wraps to 350.
TEST_F(robot_geometry, turns_stay_within_0_to_360) {
    struct turn {
        int16_t from, amount;
        bool right;
        int16_t to;
    };
    const turn turns[] = {
        {0, 360, false, 0},   {90, 270, true, 360}, {360, 10, true, 10},
        {10, 20, false, 350}, {90, 0, false, 90},   {0, 360, true, 360},
    };
    for (const turn& t : turns) {
        state.heading = t.from;
        if (t.right)
            trace::turn_right(t.amount);
        else
            trace::turn_left(t.amount);
        EXPECT_EQ(state.heading, t.to) << t.from << (t.right ? " right " : " left ") << t.amount;
    }
}

TEST_F(robot_geometry, outline_at_headings_90_and_0) {
    // Points around (100, 100), where the base fixture has to have put the robot, as no position
    // is set here. The fifth point repeats the first and closes the outline. The rows are not
    // exact rotations of each other: the tip lies 7 pixels ahead at heading 90 but 8 at heading 0.
    const int16_t expected[2][5][2] = {
        {{107, 100}, {93, 108}, {97, 100}, {92, 93}, {107, 100}},
        {{100, 92}, {108, 108}, {100, 104}, {92, 108}, {100, 92}},
    };
    const int16_t headings[2] = {90, 0};
    for (int h = 0; h < 2; ++h) {
        state.heading = headings[h];
        trace::compute_outline();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(state.outline[i].x, expected[h][i][0])
                << "heading " << headings[h] << " point " << i;
            EXPECT_EQ(state.outline[i].y, expected[h][i][1])
                << "heading " << headings[h] << " point " << i;
        }
    }
}

TEST_F(robot_geometry, moves_stop_at_the_edges_of_the_field) {
    struct move {
        int16_t heading, units;
        bool forward, carried_out;
        int16_t ix, iy;
    };
    // ix and iy are the exact position with its fraction cut off, so 50 units right from (100,
    // 100) end at 149, 99. A refused move leaves the robot at 100, 100.
    const move moves[] = {
        {90, 50, true, true, 149, 99},    // the worked example
        {90, 91, true, true, 190, 99},    // x 190.99999999685
        {90, 92, true, false, 100, 100},  // x 191 is outside
        {0, 100, true, true, 100, 0},     // y 0.0 is inside
        {0, 101, true, false, 100, 100},   {90, 100, false, true, 0, 100},
        {90, 101, false, false, 100, 100}, {180, 100, true, true, 100, 199},  // y 199.99999999
        {180, 101, true, false, 100, 100},                                    // y 201 is outside
        {90, 0, true, true, 100, 100},
    };
    for (const move& m : moves) {
        state.robot_x = state.robot_y = 100.0;
        state.robot_ix = state.robot_iy = 100;
        state.heading = m.heading;
        // Starts at 1 in every row, so a refused move must clear it itself and no earlier refusal
        // carries over.
        state.move_ok = 1;
        if (m.forward)
            trace::move_forward(m.units);
        else
            trace::move_backward(m.units);
        EXPECT_EQ(state.move_ok, m.carried_out ? 1 : 0) << m.heading << " " << m.units;
        EXPECT_EQ(state.robot_ix, m.ix) << m.heading << " " << m.units;
        EXPECT_EQ(state.robot_iy, m.iy) << m.heading << " " << m.units;
    }
    // The whole-number position reads 190 for anything from 190 up to 191; this checks that
    // robot_x keeps the fraction.
    state.robot_x = state.robot_y = 100.0;
    state.heading = 90;
    trace::move_forward(91);
    EXPECT_NEAR(state.robot_x, 190.99999999685, 1e-9);
}

}  // namespace
