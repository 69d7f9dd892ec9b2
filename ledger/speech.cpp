// SPDX-License-Identifier: GPL-3.0-or-later
// What LEDGER says, put together from its clips and the number parts.
#include "ledger/speech.h"

#include "ledger/state.h"
#include "lib/spoken_numbers.h"
#include "lib/voice.h"

namespace ledger {

// Puts what is to be said into one list of clip names, the amount's parts first and the words
// after them, and hands it to the voice in a single call, with the round's step and level choosing
// the words.
void say_amount(int32_t cents, const char* first, const char* second) {
    // Two places beyond the most parts an amount takes, so first and second still fit after the
    // longest one.
    const char* parts[lib::amount_parts_most + 2];
    int16_t n = 0;
    // no_amount is negative and adds no parts, while 0 is spoken as an amount.
    if (cents >= 0) n = lib::cents_parts(cents, parts, 0, lib::amount_parts_most);
    if (first) parts[n++] = first;
    if (second) parts[n++] = second;
    if (n > 0) lib::say_sequence(parts, n);
}

const char* pick_clip() { return shop->level == 1 ? "l_pick2" : "l_pick1"; }

const char* type_clip() {
    switch (shop->level) {
        case 1: return "l_add";
        case 2: return "l_change";
        default: return "l_left";
    }
}

void say_instruction() {
    switch (shop->step) {
        case phase_pay: say_amount(shop->due, "l_pay"); return;
        case phase_answer: say_amount(no_amount, type_clip()); return;
        default: say_amount(no_amount, pick_clip()); return;
    }
}

}  // namespace ledger
