// SPDX-License-Identifier: GPL-3.0-or-later
// Showing, reading and counting money.
#include "ledger/money.h"

#include <cstdio>

namespace ledger {

// Keeps money as whole cents, so no rounding arises. format_amount and parse_amount share the
// most_cents limit, but the first clamps an amount outside it while the second refuses one.
const int32_t piece_cents[piece_kinds] = {1, 5, 10, 25, 100, 500};

namespace {

constexpr char cent_sign = char(0x9B);

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void format_amount(char* out, int32_t cents, bool minus) {
    // Clamping bounds the text: the longest, "-$999.99", takes 9 of the 12 bytes with its
    // terminator.
    if (cents < 0) cents = 0;
    if (cents > most_cents) cents = most_cents;
    const char* sign = minus ? "-" : "";
    if (cents < 100)
        std::snprintf(out, 12, "%s%d%c", sign, int(cents), cent_sign);
    else
        std::snprintf(out, 12, "%s$%d.%02d", sign, int(cents / 100), int(cents % 100));
}

int32_t parse_amount(const char* typed) {
    const char* p = typed;
    const bool dollar = *p == '$';
    if (dollar) ++p;
    int32_t whole = 0, fraction = 0;
    int whole_digits = 0, fraction_digits = 0;
    bool point = false, cent = false;
    for (; *p; ++p) {
        if (cent) return -1;  // nothing after the cent sign
        if (is_digit(*p)) {
            if (point) {
                if (++fraction_digits > 2) return -1;
                fraction = fraction * 10 + (*p - '0');
            } else {
                // Five digits keep the later multiplication by 100 well inside 32 bits.
                if (++whole_digits > 5) return -1;
                whole = whole * 10 + (*p - '0');
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else if (*p == cent_sign) {
            cent = true;
        } else {
            return -1;
        }
    }
    // A lone "$", "." or cent sign has no digits and is no amount.
    if (whole_digits + fraction_digits == 0) return -1;
    int32_t cents;
    if (cent) {
        if (dollar || point) return -1;
        cents = whole;
    } else if (point) {
        // One digit after the point means tens of cents: "1.5" is 100 + 50 = 150.
        cents = whole * 100 + (fraction_digits == 1 ? fraction * 10 : fraction);
    } else {
        cents = dollar ? whole * 100 : whole;
    }
    return cents > most_cents ? -1 : cents;
}

int16_t fewest_pieces(int32_t cents) {
    int16_t n = 0;
    // Taking the largest piece first gives the fewest for these values: 41 is 25 + 10 + 5 + 1,
    // four pieces. The 1-cent piece guarantees the loop reaches zero; zero or less gives 0.
    for (int16_t k = piece_kinds - 1; k >= 0; --k)
        while (cents >= piece_cents[k]) {
            cents -= piece_cents[k];
            ++n;
        }
    return n;
}

}  // namespace ledger
