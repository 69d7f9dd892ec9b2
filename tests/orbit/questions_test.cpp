// SPDX-License-Identifier: GPL-3.0-or-later
// The question sets the fixed generator gives, and what every set keeps to:
// no repeats, no result 0, no carry or borrow where a level forbids it.
#include "orbit/questions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "orbit/state.h"
#include "tests/orbit/orbit_unit.h"

namespace {

// Sets are made through the game's own routine and read back from its state as strings, so whole
// sets compare at once.
class questions : public orbit_unit {
  protected:
    // Entries 0 to 3 stand for addition, subtraction, multiplication and division; a 1 selects
    // one. All four get the same level, so a mixed set does not mix levels.
    void generate(int16_t level, std::array<int16_t, 4> selected) {
        const int16_t levels[4] = {level, level, level, level};
        orbit::generate_question_set(levels, selected.data());
    }
    std::vector<std::string> texts() const {
        return {std::begin(state->question_texts), std::end(state->question_texts)};
    }
    std::vector<std::string> answers() const {
        return {std::begin(state->answer_texts), std::end(state->answer_texts)};
    }
};

// Worked out by hand from the generator's start (state 1): its first draws
// are 346, 130, 10982, 1090, 11656, 7117, 17595, 6415, ... so for addition at
// level 1 the operation is 4 x 346 / 32767 = 0, then a = 9 x 130 / 32767 = 0
// and b = 9 x 10982 / 32767 = 3: "0+3="; then 4 x 1090 / 32767 = 0, a = 3,
// b = 1: "3+1="; then 4 x 17595 / 32767 = 2 is not selected and is drawn again.
TEST_F(questions, the_first_sets_of_a_run) {
    struct first_set {
        int16_t level;
        std::array<int16_t, 4> selected;
        std::vector<std::string> texts, answers;
    };
    const first_set sets[] = {
        {1,
         {1, 0, 0, 0},
         {"0+3=", "3+1=", "6+8=", "6+5=", "1+7=", "3+8=", "6+4=", "3+6=", "4+5=", "7+2="},
         {"3", "4", "14", "11", "8", "11", "10", "9", "9", "9"}},
        {1,
         {1, 1, 1, 1},
         {"0+3=", "3+1=", "2*5=", "8/2=", "6+5=", "1+7=", "7*5=", "40/5=", "25/5=", "6*5="},
         {"3", "4", "10", "4", "11", "8", "35", "8", "5", "30"}},
        {3,
         {1, 0, 0, 0},
         {"0+33=", "35+14=", "70+28=", "62+17=", "11+68=", "42+55=", "40+7=", "42+40=", "53+30=",
          "74+5="},
         {"33", "49", "98", "79", "79", "97", "47", "82", "83", "79"}},
        {3,
         {0, 0, 0, 1},
         {"40/10=", "42/6=", "16/8=", "63/7=", "18/3=", "20/10=", "50/10=", "9/3=", "8/2=",
          "10/5="},
         {"4", "7", "2", "9", "6", "2", "5", "3", "4", "2"}},
        {5,
         {0, 1, 0, 0},
         {"$0.34-$0.12=", "$4.44-$0.44=", "$9.52-$7.52=", "$6.05-$4.00=", "$1.22-$0.22=",
          "$4.91-$2.77=", "$8.68-$2.29=", "$6.95-$1.13=", "$4.61-$1.61=", "$5.81-$3.50="},
         {"$0.22", "$4.00", "$2.00", "$2.05", "$1.00", "$2.14", "$6.39", "$5.82", "$3.00",
          "$2.31"}},
    };
    for (const first_set& s : sets) {
        // Without a new machine the second set would go on from the first one's draws and miss its
        // expected texts.
        make_machine(pc::adapter_kind::ega);  // the generator back at its start
        generate(s.level, s.selected);
        EXPECT_EQ(texts(), s.texts) << "level " << s.level;
        EXPECT_EQ(answers(), s.answers) << "level " << s.level;
    }
}

// Many sets in a row at every level of every operation.
TEST_F(questions, every_set_keeps_the_rules_of_its_level) {
    // The generator is not put back between sets, so the 1200 sets run on through its sequence
    // instead of repeating one.
    for (int16_t op = 0; op < 4; ++op)
        for (int16_t level = 1; level <= 5; ++level)
            for (int set = 0; set < 60; ++set) {
                std::array<int16_t, 4> selected{};
                selected[size_t(op)] = 1;
                generate(level, selected);
                for (int i = 0; i < orbit::question_count; ++i) {
                    const std::string q = state->question_texts[i], a = state->answer_texts[i];
                    SCOPED_TRACE(q + " " + a + " level " + std::to_string(level));
                    EXPECT_EQ(state->question_operations[size_t(i)], op);
                    // The longest form is money, as in "$0.34-$0.12=": two operands of five
                    // characters, the sign and the '='.
                    EXPECT_LE(q.size(), 12u);
                    EXPECT_LE(a.size(), 5u);
                    // Repeats are judged by text, so the same operands in the other order count as
                    // a different question.
                    for (int j = 0; j < i; ++j) EXPECT_NE(q, state->question_texts[j]);
                    const bool money = q[0] == '$';
                    EXPECT_EQ(money, level == 5 && op < 2);
                    // Operands and result back from the texts, money in cents.
                    auto value = [&](const std::string& t) {
                        // "$4.91" becomes 4 x 100 + 91 = 491; the fixed places work because money
                        // has one dollar digit and two cent digits.
                        if (t[0] != '$') return std::atoi(t.c_str());
                        return std::atoi(t.substr(1, 1).c_str()) * 100 +
                               std::atoi(t.substr(3, 2).c_str());
                    };
                    const size_t at = q.find_first_of("+-*/", 1);
                    // The 2 taken off covers the sign and the closing '=': in "42/6=" the sign is
                    // at 2, leaving 5 - 2 - 2 = 1 character for y.
                    const int x = value(q.substr(0, at)),
                              y = value(q.substr(at + 1, q.size() - at - 2));
                    const int r = value(a);
                    const int whole = op == 0 ? x + y : op == 1 ? x - y : op == 2 ? x * y : x / y;
                    // Money answers keep one dollar digit: $6.50 + $4.25 is 1075 cents, written as
                    // $0.75.
                    EXPECT_EQ(r, money ? whole % 1000 : whole);
                    // This also rules out equal operands in subtraction and money sums of exactly
                    // 1000 cents, which would read $0.00.
                    EXPECT_NE(r, 0);
                    if (op == 0 && level == 3) {
                        // No carry out of the units: 62+17 gives 2 + 7 = 9.
                        EXPECT_LT(x % 10 + y % 10, 10);
                    }
                    if (op == 0 && (level == 3 || level == 4)) {
                        EXPECT_LE(x + y, 100);
                    }
                    if (op == 0 && money) {
                        // Cents may not carry into the dollars, though the dollars themselves may
                        // pass 9.
                        EXPECT_LT(x % 100 + y % 100, 100);
                    }
                    if (op == 1) {
                        EXPECT_GE(x, y);
                    }
                    if (op == 1 && level == 3) {
                        EXPECT_GE(x % 10, y % 10);
                    }
                    if (op == 1 && money) {
                        // Only a borrow from the dollars is barred: $4.91-$2.77 passes as 91
                        // covers 77, although its last digits, 1 and 7, need a borrow from the
                        // tens.
                        EXPECT_GE(x % 100, y % 100);
                    }
                    if (op == 3) {
                        // Multiplying back catches a remainder that the whole-number division
                        // above would hide.
                        EXPECT_EQ(x, r * y);  // always even
                    }
                }
            }
}

TEST_F(questions, money_texts_drop_the_thousands) {
    const struct {
        int16_t cents;
        const char* text;
    } cases[] = {{345, "$3.45"}, {5, "$0.05"}, {0, "$0.00"}, {999, "$9.99"}, {1000, "$0.00"}};
    for (const auto& c : cases) {
        // Five characters and the terminator.
        char text[6];
        orbit::money_text(c.cents, text);
        EXPECT_STREQ(text, c.text) << c.cents;
    }
    // A result of exactly 1000 cents is written so too.
    state->question_result = 1000;
    // The call is given only the operands and the sign, so the result has to be in the state
    // beforehand.
    orbit::format_money_question(999, "+", 1);
    EXPECT_STREQ(state->made_question, "$9.99+$0.01=");
    EXPECT_STREQ(state->made_answer, "$0.00");
}

TEST_F(questions, a_set_without_a_selected_operation_makes_nothing) {
    generate(1, {0, 0, 0, 0});  // would draw for ever
    // The texts are left as blanks, not as empty strings, and the comparison covers their length
    // too.
    for (const auto& text : state->question_texts) EXPECT_STREQ(text, "             ");
}

}  // namespace
