// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a set called in the test's own process, on an EGA machine
// with no pictures loaded: the score's wrap, promotions and their limits,
// and the energy.
#include <gtest/gtest.h>

#include <memory>

#include "lib/state.h"
#include "orbit/rules.h"
#include "orbit/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

class rules : public ::testing::Test {
  protected:
    std::unique_ptr<pc::machine> machine;
    lib::library_state library;
    std::unique_ptr<orbit::orbit_state> state = std::make_unique<orbit::orbit_state>();

    void SetUp() override {
        pc::machine_config config;
        config.adapter = pc::adapter_kind::ega;
        config.echo_output = false;
        machine = std::make_unique<pc::machine>(config);
        pc::set_current(machine.get());
        library.video_mode = lib::mode_ega;
        lib::state = &library;
        orbit::orbit = state.get();
        state->operator_selected = {1, 0, 0, 0};
        state->question_operations.fill(0);
    }
    void TearDown() override {
        orbit::orbit = nullptr;
        lib::state = nullptr;
        pc::set_current(nullptr);
    }
};

TEST_F(rules, the_score_wraps_past_99999) {
    struct step {
        int32_t score;
        int16_t points;
        int32_t after;
    };
    const step steps[] = {{99999, 15, 15}, {99990, 9, 99999}, {99990, 10, 1}, {0, 0, 0}};
    for (const step& s : steps) {
        state->score = s.score;
        orbit::add_score(s.points);
        EXPECT_EQ(state->score, s.after) << s.score << " + " << s.points;
    }
}

// The fifth right answer in a row raises the level, then the speed, each
// with 50 points per level; with nothing left to raise it only resets every
// operation's streak.
TEST_F(rules, five_in_a_row_raise_the_level_then_the_speed) {
    struct case_ {
        int16_t level, speed;
        int16_t level_after, speed_after;
        int32_t points;
    };
    const case_ cases[] = {
        {1, 0, 2, 0, 100}, {4, 2, 5, 2, 250}, {5, 3, 5, 4, 250}, {5, 4, 5, 4, 0}};
    for (const case_& c : cases) {
        state->operator_level[0] = c.level;
        state->operator_speed[0] = c.speed;
        state->operator_streak = {4, 3, 2, 1};
        state->score = 0;
        state->question_index = 4;
        orbit::check_promotion();
        EXPECT_EQ(state->operator_level[0], c.level_after) << c.level << "/" << c.speed;
        EXPECT_EQ(state->operator_speed[0], c.speed_after) << c.level << "/" << c.speed;
        EXPECT_EQ(state->score, c.points) << c.level << "/" << c.speed;
        EXPECT_EQ(state->operator_streak, (std::array<int16_t, 4>{0, 0, 0, 0}));
    }
    // Four in a row are just counted.
    state->operator_streak = {3, 0, 0, 0};
    state->score = 0;
    orbit::check_promotion();
    EXPECT_EQ(state->operator_streak[0], 4);
    EXPECT_EQ(state->score, 0);
}

// A question lost costs 16 per level of its operation; after Esc nothing.
TEST_F(rules, a_lost_question_costs_sixteen_times_its_level) {
    state->question_operations[2] = 1;
    state->operator_level = {1, 3, 1, 1};
    state->question_index = 2;
    state->energy = 255;
    orbit::lose_energy();
    EXPECT_EQ(state->energy, 255 - 48);
    state->abort_requested = 1;
    state->question_index = 10;  // where Esc leaves it
    orbit::lose_energy();
    EXPECT_EQ(state->energy, 255 - 48);
}

}  // namespace
