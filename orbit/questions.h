// SPDX-License-Identifier: GPL-3.0-or-later
// Making the ten questions of a set: an operation among the selected ones, a
// question at its level, no repeat and no result 0.
//
// Who calls this: the rules of a set (at its start and after a promotion).
#pragma once

#include <cstdint>

namespace orbit {

void generate_question_set(const int16_t* levels, const int16_t* selected);
void make_question(int16_t level, int16_t operation);
void make_addition(int16_t level);
void make_subtraction(int16_t level);
void make_multiplication(int16_t level);
void make_division(int16_t level);
void format_whole_question(int16_t a, const char* op, int16_t b);
void format_money_question(int16_t a, const char* op, int16_t b);
// "$d.dd" of v cents, the thousands digit left out; `text` has room for 6.
void money_text(int16_t v, char* text);
bool is_repeat();

}  // namespace orbit
