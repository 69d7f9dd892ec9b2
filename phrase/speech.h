// SPDX-License-Identifier: GPL-3.0-or-later
// What PHRASE says: the word as it appears, a letter's name as it is pressed
// or lit, the sentence once its cards are in order, the level's instruction,
// the praise and the help. Nothing here waits: each call starts a clip (or a
// run of clips) and returns, so a click is answered at once.
#pragma once

#include <cstdint>

namespace phrase {

// The clip of a word: its letters in lower case, all of them (the clip's file
// name is hashed when they are more than 8). `clip` holds lib::clip_name_limit + 1.
void word_clip(const char* word, char* clip);

// The level's instruction, then the word or the sentence to build (the mouth
// button, F10).
void say_instruction();
void say_new_round();                   // the word or sentence just dealt
void say_letter(char letter);           // a letter pressed or typed on the page
// A wrong letter (0 for a card): its name, "Try again", and on level 1 the
// sound the word starts with.
void say_wrong(char pressed, char wanted);
void say_hint(char pressed, char letter);  // level 3's help: the letter now shown
void say_card(int16_t card);            // level 4: the word of a card put in place
// The right answer: the letter or the sentence, the praise, and the next word
// (levels 1-3) or sentence (level 4) when `next` is 0 or more (it appears
// while the praise is said).
void say_won(char letter, int16_t next);
void say_line(const char* clip);        // one clip by its name

}  // namespace phrase
