// SPDX-License-Identifier: GPL-3.0-or-later
// Playing steps as a macro file may bring them: types the program does not
// know, macro steps that name no slot, counts out of range, start places off
// the field, and macros that reach themselves. The robot is hidden and the
// pen up, so only its state and the beeps are looked at.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/trace/trace_unit.h"
#include "trace/macro_table.h"
#include "trace/macros.h"
#include "trace/state.h"

namespace {

struct beep_count : pc::host_hooks {
    int refusals = 0;
    void on_wait(pc::wait_kind) override {}
    void on_speaker(uint64_t, unsigned hz) override { refusals += hz == 70; }
};

class played_steps : public trace_unit {
  protected:
    beep_count host;

    void SetUp() override {
        trace_unit::SetUp();
        machine.attach_host(&host);
        state.pen_down = 0;
        state.robot_hidden = 1;
    }
    void set_steps(int16_t m, const std::vector<std::pair<int16_t, int16_t>>& steps) {
        for (size_t i = 0; i < steps.size(); ++i)
            trace::set_macro_step(m, int16_t(i), steps[i].first, steps[i].second);
        trace::set_macro_step(m, int16_t(steps.size()), trace::step_end, 0);
        trace::set_macro_field(m, trace::macro_step_count_offset, int16_t(steps.size()));
        trace::set_macro_field(m, trace::macro_adapter_offset, 3);
    }
};

TEST_F(played_steps, unknown_types_and_missing_slots_are_passed_over) {
    set_steps(0, {{15, 9},
                  {trace::step_forward, 10},
                  {300, 1},
                  {-4, 2},
                  {trace::step_play_macro, 25},
                  {trace::step_play_macro, -1},
                  {6, 7},
                  {trace::step_right, 90}});
    trace::play_macro(0);
    EXPECT_NEAR(state.robot_x, 110.0, 0.001);
    EXPECT_EQ(state.heading, 180);
    EXPECT_EQ(host.refusals, 0);
}

TEST_F(played_steps, a_count_out_of_range_plays_at_most_99_steps) {
    for (int16_t i = 0; i < trace::macro_steps; ++i) trace::set_macro_step(0, i, trace::step_left, 1);
    trace::set_macro_field(0, trace::macro_adapter_offset, 3);
    trace::set_macro_field(0, trace::macro_step_count_offset, 500);
    trace::play_macro(0);
    EXPECT_EQ(state.heading, 90 - 99 + 360);
    state.heading = 90;
    trace::set_macro_field(0, trace::macro_step_count_offset, -5);
    trace::play_macro(0);
    EXPECT_EQ(state.heading, 90);
}

// A plays B, B plays A and then moves: the second A is skipped with the beep,
// and B goes on with its move.
TEST_F(played_steps, a_macro_reaching_itself_is_skipped_and_the_rest_plays) {
    set_steps(0, {{trace::step_play_macro, 1}});
    set_steps(1, {{trace::step_play_macro, 0}, {trace::step_forward, 10}});
    trace::play_macro(0);
    EXPECT_EQ(host.refusals, 1);
    EXPECT_NEAR(state.robot_x, 110.0, 0.001);
    for (uint8_t playing : state.macro_playing) EXPECT_EQ(playing, 0);
    // B played itself reaches itself through A: nothing was left marked.
    trace::play_macro(1);
    EXPECT_EQ(host.refusals, 2);
    EXPECT_NEAR(state.robot_x, 120.0, 0.001);
}

TEST_F(played_steps, a_start_place_off_the_field_is_brought_onto_it) {
    const struct {
        int16_t x, y, ix, iy;
    } places[] = {{-40, 300, 0, 199}, {500, -1, 190, 0}, {37, 120, 37, 120}};
    for (const auto& p : places) {
        trace::set_macro_field(2, trace::macro_start_x_offset, p.x);
        trace::set_macro_field(2, trace::macro_start_y_offset, p.y);
        trace::set_macro_field(2, trace::macro_start_heading_offset, 45);
        trace::set_start_state(2);
        EXPECT_EQ(state.robot_ix, p.ix) << p.x;
        EXPECT_EQ(state.robot_iy, p.iy) << p.y;
        EXPECT_EQ(state.robot_x, p.ix);
        EXPECT_EQ(state.robot_y, p.iy);
        EXPECT_EQ(state.heading, 45);
    }
}

}  // namespace
