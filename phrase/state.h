// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's run state: one instance a run, its member initialisers the start.
#pragma once

#include <cstdint>

#include "phrase/page_file.h"
#include "phrase/words.h"
#include "phrase/words_report.h"
#include "lib/drawn_pointer.h"
#include "lib/stars.h"

namespace phrase {

constexpr int16_t level_count = 5;
constexpr int16_t pictures_kept = 4;  // the word's picture, the stamp, and the last ones

// A picture read and fitted, kept as the block of the screen it was drawn in.
struct kept_picture {
    picture_ref picture;
    uint8_t* block = nullptr;  // null: it cannot be shown (the box stays paper)
    bool used = false;
};
enum level_number : int16_t { first_letter = 0, missing_letter, spell_it, make_sentence, my_page };

struct phrase_state {
    int16_t level = first_letter;
    word_list list;
    char words_note[words_note_most] = {};  // the first screen's word on the words file, or empty
    int16_t word_order[word_limit] = {};
    int16_t sentence_order[sentence_limit] = {};
    int16_t turn = 0;          // place in the order of the current level
    int16_t current = -1;      // word or sentence shown, -1 none
    int16_t letters_lit = 0;   // level 3
    int16_t misses = 0;        // level 3: wrong letters in a row for the next one
    bool hint_shown = false;   // level 3: the next letter shown after two misses
    bool solved = false;       // the round is won; the next key or click moves on
    // level 4: the cards in their shuffled order, whether each is placed, the focus
    int16_t card_word[sentence_words] = {};
    bool card_placed[sentence_words] = {};
    int16_t cards_placed = 0;
    int16_t focus = 0;
    bool focus_shown = false;  // the keyboard's frame is on a card
    // level 5
    page sheet_page;
    int16_t cursor_row = 0, cursor_column = 0;
    bool page_changed = false;
    char page_path[160] = "";  // the page's file once saved or loaded; SAVE goes there
    uint16_t stars[level_count] = {};
    lib::stars_keeping keeping;  // the stars file's last write, and whether a refusal was told
    uint8_t* sheet_pictures[picture_count] = {};  // CGA and Hercules: their own drawings of the shipped
    kept_picture kept_pictures[pictures_kept];
    int16_t next_kept = 0;  // the one given up for the next picture
    uint8_t* hgc_font = nullptr;
    lib::drawn_pointer pointer;
    bool keys_shown = false;  // the letter keys are on the screen
    bool leaving = false;
};

extern phrase_state* desk;

}  // namespace phrase
