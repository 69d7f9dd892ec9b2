// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and amounts as clip names.
#include "lib/spoken_numbers.h"

namespace lib {

namespace {

// Turns a number or an amount of cents into clip names appended to the caller's array. cents_parts
// splits dollars from cents and hands each to number_parts, which peels off thousands and hundreds
// before the last two digits. Both thread the running count `at` through put, so the result can
// follow parts already in the array.
const char* const ones[20] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                              "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                              "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const tens[10] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Once `most` is reached, further names are dropped and the count stays put, so a long phrase
// loses its end.
int16_t put(const char* name, const char** parts, int16_t at, int16_t most) {
    if (at < most) parts[at++] = name;
    return at;
}

}  // namespace

int16_t number_parts(int32_t n, const char** parts, int16_t at, int16_t most) {
    if (n < 0 || n > 9999) return at;
    if (n >= 1000) {
        at = put(ones[n / 1000], parts, at, most);
        at = put("thousand", parts, at, most);
        n %= 1000;
        // Without this return 2000 would end in "zero".
        if (n == 0) return at;
    }
    if (n >= 100) {
        at = put(ones[n / 100], parts, at, most);
        at = put("hundred", parts, at, most);
        n %= 100;
        if (n == 0) return at;
    }
    if (n < 20) return put(ones[n], parts, at, most);
    at = put(tens[n / 10], parts, at, most);
    if (n % 10 != 0) at = put(ones[n % 10], parts, at, most);
    return at;
}

int16_t cents_parts(int32_t cents, const char** parts, int16_t at, int16_t most) {
    if (cents < 0 || cents > 999999) return at;
    const int32_t dollars = cents / 100, rest = cents % 100;
    if (dollars > 0) {
        at = number_parts(dollars, parts, at, most);
        at = put(dollars == 1 ? "dollar" : "dollars", parts, at, most);
        if (rest == 0) return at;
        at = put("and", parts, at, most);
    }
    // An amount of 0 also lands here and gives "zero", "cents".
    at = number_parts(rest, parts, at, most);
    return put(rest == 1 ? "cent" : "cents", parts, at, most);
}

}  // namespace lib
