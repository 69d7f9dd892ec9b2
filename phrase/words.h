// SPDX-License-Identifier: GPL-3.0-or-later
// The words file: one word and its picture number a line, and the sentences
// of level 4, read from plain DOS text a teacher may edit. A bad line is
// skipped, never fatal.
#pragma once

#include <cstdint>

namespace phrase {

constexpr int16_t word_limit = 128;
constexpr int16_t sentence_limit = 32;
constexpr int16_t word_letters = 10;     // longest word
constexpr int16_t sentence_words = 8;    // most words in a sentence
constexpr int16_t picture_count = 48;    // slots on the picture sheet
constexpr int16_t line_limit = 80;       // a longer line is bad
constexpr uint32_t words_file_limit = 16384;

struct word_entry {
    char text[word_letters + 1] = {};
    int16_t picture = 0;
};

struct sentence_entry {
    char words[sentence_words][word_letters + 2] = {};  // the last keeps its stop
    int16_t count = 0;
    int16_t picture = -1;  // -1: none of its words has a picture
};

struct word_list {
    word_entry words[word_limit];
    int16_t word_count = 0;
    sentence_entry sentences[sentence_limit];
    int16_t sentence_count = 0;
    int16_t bad_lines = 0;
};

// Fills `list` from the file's bytes (any line ends).
void read_word_list(const uint8_t* text, uint32_t length, word_list& list);

}  // namespace phrase
