// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game: what the options change, how a set of ten questions
// is played, judged and scored, promotions, energy and the rating of a set.
//
// Who calls this: the options screen and the game loop.
#pragma once

#include <cstdint>

namespace orbit {

void toggle_operation(int16_t i);
void raise_levels();
void step_speeds();
void reset_levels();
void play_question_set();
void draw_operation_button(int16_t i, int16_t selected);
void draw_level_digit(int16_t i);

void enter_answer();
void reward_answer();
void show_typed_answer(const char* text);
void show_bonus(int16_t n);
void add_score(int16_t n);  // also draws the score
void check_high_score();
void check_promotion();
void lose_energy();

}  // namespace orbit
