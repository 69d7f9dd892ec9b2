// SPDX-License-Identifier: GPL-3.0-or-later
// The ten questions of a set: an operation drawn among the selected ones, a
// question made at its level, drawn again while it repeats another of the
// set or comes out 0. The draws follow a fixed order, so the generator's
// fixed start gives the same sets every run.
#include "orbit/questions.h"

#include <cstdio>
#include <cstring>

#include "orbit/base.h"

namespace orbit {

// Each candidate question comes from make_question, whose makers leave the operands, the result
// and both texts in shared fields of orbit. generate_question_set tests that one candidate and
// copies it into the set only when it passes, so the next draw may overwrite the fields. The
// makers adjust their operands before formatting, which keeps results whole and never negative,
// and is_repeat compares the finished texts rather than the numbers.
void generate_question_set(const int16_t* levels, const int16_t* selected) {
    // Blanking every slot first keeps the previous set from counting as repeats. A blank slot
    // can't match a made question, which ends in "=".
    for (auto& text : orbit->question_texts) {
        std::memset(text, ' ', 13);
        text[13] = 0;
    }
    // Without a selected operation no draw could ever end.
    if (!selected[0] && !selected[1] && !selected[2] && !selected[3]) return;
    for (int i = 0; i < question_count; ++i) {
        int16_t op = random_below(4);
        while (op < 0 || op > 3 || !selected[op]) op = random_below(4);
        // The operation stays fixed while its question is drawn again, so each level has to offer
        // enough different questions for this loop to end.
        do {
            make_question(levels[op], op);
        } while (is_repeat() || orbit->question_result == 0);
        std::strcpy(orbit->question_texts[i], orbit->made_question);
        std::strcpy(orbit->answer_texts[i], orbit->made_answer);
        orbit->question_operations[i] = op;
    }
}

void make_question(int16_t level, int16_t operation) {
    if (level < 1) level = 1;
    if (level > 5) level = 5;
    switch (operation) {
        case 0: make_addition(level); break;
        case 1: make_subtraction(level); break;
        case 2: make_multiplication(level); break;
        default: make_division(level); break;
    }
}

void make_addition(int16_t level) {
    int16_t a, b;
    if (level <= 2) {
        // c is 0 at level 1 and 5 at level 2, so level 2 has no operand below 5.
        const int16_t c = int16_t(5 * (level - 1)), range = level_ranges[level];
        a = int16_t(random_below(range) + c);
        b = int16_t(random_below(range) + c);
    } else if (level <= 4) {
        a = random_below(100);
        // Drawing b below 100 - a keeps the sum within 99: a = 63 allows b up to 36.
        b = a < 100 ? random_below(int16_t(100 - a)) : int16_t(0);
        // 47 + 38 would carry, so a drops to 41. A units digit of 0 ends the loop at the latest,
        // so the tens of a never change.
        if (level == 3)
            while (a % 10 + b % 10 >= 10) --a;  // no carry into the tens
    } else {
        a = random_below(999);
        // The sum stays within 999 cents, the most that the single dollar digit of money_text can
        // show.
        b = random_below(int16_t(1000 - a));
        while (a % 100 + b % 100 >= 100) --a;  // no carry from the cents
    }
    orbit->first_operand = a;
    orbit->second_operand = b;
    orbit->question_result = int16_t(a + b);
    if (level == 5)
        format_money_question(a, "+", b);
    else
        format_whole_question(a, "+", b);
}

void make_subtraction(int16_t level) {
    int16_t a, b;
    if (level <= 4) {
        const int16_t c = level == 2 ? 5 : 0, range = level_ranges[level];
        a = int16_t(random_below(range) + c);
        b = int16_t(random_below(range) + c);
        if (a < b) {
            const int16_t t = a;
            a = b;
            b = t;
        }
        // 52 - 38 would borrow, so b drops to 32 and the result is 20.
        if (level == 3)
            while (a % 10 < b % 10) --b;  // no borrow
    } else {
        // With a at least 1, b has a value below it to take, and the result is above 0.
        a = int16_t(random_below(999) + 1);
        b = random_below(a);
        while (a % 100 < b % 100) --b;  // no borrow from the dollars
    }
    orbit->first_operand = a;
    orbit->second_operand = b;
    orbit->question_result = int16_t(a - b);
    if (level == 5)
        format_money_question(a, "-", b);
    else
        format_whole_question(a, "-", b);
}

void make_multiplication(int16_t level) {
    const int16_t a = int16_t(random_below(largest_factor[level]) + 1);
    const int16_t b = times_tables[random_below(table_counts[level])];
    orbit->first_operand = a;
    orbit->second_operand = b;
    orbit->question_result = int16_t(a * b);
    format_whole_question(a, "*", b);
}

// Works back from the quotient so that the division leaves no remainder: b = 6 and q = 7 give
// "42/6=". The table is drawn before the quotient, the reverse of make_multiplication; swapping
// the draws would change the sets.
void make_division(int16_t level) {
    const int16_t b = times_tables[random_below(table_counts[level])];
    const int16_t q = int16_t(random_below(largest_factor[level]) + 1);
    orbit->first_operand = int16_t(q * b);
    orbit->second_operand = b;
    orbit->question_result = q;
    format_whole_question(int16_t(q * b), "/", b);
}

void format_whole_question(int16_t a, const char* op, int16_t b) {
    std::snprintf(orbit->made_question, sizeof orbit->made_question, "%d%s%d=", a, op, b);
    std::snprintf(orbit->made_answer, sizeof orbit->made_answer, "%d", orbit->question_result);
}

void money_text(int16_t v, char* text) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", v);
    const size_t n = std::strlen(digits);  // the last four are d0 d1 d2 d3
    // 325 becomes "0325" and then "$3.25"; 5 becomes "0005" and then "$0.05".
    const char* d = digits + (n - 4);
    text[0] = '$';
    text[1] = d[1];
    text[2] = '.';
    text[3] = d[2];
    text[4] = d[3];
    text[5] = 0;
}

void format_money_question(int16_t a, const char* op, int16_t b) {
    char first[6], second[6];
    money_text(a, first);
    money_text(b, second);
    std::snprintf(orbit->made_question, sizeof orbit->made_question, "%s%s%s=", first, op, second);
    money_text(orbit->question_result, orbit->made_answer);
}

bool is_repeat() {
    // Operand order counts: "3+4=" and "4+3=" are two different questions.
    for (const auto& text : orbit->question_texts)
        if (std::strcmp(text, orbit->made_question) == 0) return true;
    return false;
}

}  // namespace orbit
