// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the four levels: a shelf drawn, an item picked, pieces into
// the tray, an answer typed and checked, and the stars a round earns.
#pragma once

#include <cstdint>

namespace ledger {

// A new shelf and an empty page for `level` (0..3), drawn.
void start_level(int16_t level);
void pick_item(int16_t item);
void add_piece(int16_t kind);
void give_back();
// Typing the answer: a character of 0-9 . $, the last one off, and OK.
void type_character(char c);
void erase_character();
void check_answer();
bool answer_asked();

}  // namespace ledger
