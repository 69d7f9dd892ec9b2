// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's rules: choosing a level, the rounds of levels 1-4 and the writing
// of level 5, each answer checked and rewarded or met with another try.
#pragma once

#include <cstdint>

namespace phrase {

void shuffle_orders();  // once a run, after the words file is read
void start_level(int16_t level);
void next_round();                 // NEXT: the next word or sentence, no star
void press_letter(char letter);    // A..Z typed or clicked
void press_card(int16_t card);     // level 4
void move_focus(int16_t step);     // level 4's keyboard frame
void type_on_page(char c);         // level 5: a page character
void page_command(int16_t command);

}  // namespace phrase
