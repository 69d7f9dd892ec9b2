// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's screen for the level in play: where each target lies, and the
// drawing of the whole board and of the parts that change.
#pragma once

#include <cstdint>

#include "phrase/screen.h"

namespace phrase {

constexpr int16_t command_count = 6;
enum command : int16_t { command_space, command_back, command_enter, command_picture, command_save, command_load,
                         command_name };  // NAME stands under the stamp, not in the row
constexpr int16_t command_next = 5;  // levels 1-4 show NEXT in the last place

area level_button(int16_t level);
area door_area();
area mouth_area();  // the speaking mouth: the instruction said again
area letter_key(int16_t letter);  // 0 A .. 25 Z
area command_key(int16_t place);
area name_key();  // level 5: a save under a typed name
area card_area(int16_t card);     // level 4, in the cards' shuffled order
area page_cell(int16_t row, int16_t column);

// Clears the screen and draws everything of the current level.
void draw_board();
void draw_level_buttons();
void draw_word();       // levels 1-3: the picture and the word as far as shown
void draw_sentence();   // level 4: the cards and the sentence so far
// Level 4's changes alone: the keyboard's frame on the focused card, the
// words placed so far (drawn again over themselves), a card taken away.
void draw_focus(bool shown);
void draw_placed_words();
void take_card(int16_t card);
void draw_page_cell(int16_t row, int16_t column);
void draw_cursor(bool shown);
void draw_stamp();
void show_message(const char* text);
// The level's own line ("Spell the word"), or "No words" when there are none.
void show_level_message();
// Level 3's help after misses: the wanted letter's key lit, or back as it was.
void draw_hint_key(bool shown);

}  // namespace phrase
