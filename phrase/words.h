// SPDX-License-Identifier: GPL-3.0-or-later
// The words file: one word and its picture a line (a shipped picture's
// number, or the name of a picture file beside the words file), and the
// sentences of level 4, read from plain DOS text a teacher may edit. A bad line is
// skipped, never fatal, and kept with its number and the reason, so the
// teacher can be told which lines were skipped and why.
#pragma once

#include <cstdint>

namespace phrase {

constexpr int16_t word_limit = 2000;
constexpr int16_t sentence_limit = 32;
constexpr int16_t word_letters = 10;     // longest word
constexpr int16_t sentence_words = 8;    // most words in a sentence
constexpr int16_t picture_count = 48;    // shipped pictures, by number
constexpr int16_t picture_name_most = 12;  // a plain 8.3 file name, "ZEBRA.IFF"
constexpr int16_t line_limit = 80;       // a longer line is bad
// The most of the file read: 2000 of the longest word lines take 30,000
// bytes, so there is room for comments and sentences beside them.
constexpr uint32_t words_file_limit = 65536;
constexpr int16_t skipped_kept = 50;     // skipped lines told one by one
constexpr int16_t skipped_text = 40;     // of each, its first characters

// Why a line was skipped.
enum skip_reason : int16_t {
    skip_long,            // longer than line_limit
    skip_not_text,        // a NUL or end-of-file byte
    skip_not_word_line,   // not a word and its picture
    skip_word_letters,    // the word not 2..10 letters A..Z
    skip_picture_number,  // the number not 0..47
    skip_picture_name,    // not a plain 8.3 file name (a folder, a drive, a bad character)
    skip_picture_device,  // a name DOS keeps for a device (CON, NUL...)
    skip_words_full,      // past word_limit
    skip_sentence_length, // not 2..8 words
    skip_sentence_word,   // a word not 1..10 letters A..Z
    skip_sentence_stop,   // the stop not on the last word alone
    skip_sentences_full,  // past sentence_limit
    skip_cut,             // cut by the end of what is read
};

// A word's picture: a shipped one by number, or a file of PHRASE's folder.
struct picture_ref {
    int16_t number = -1;                    // 0..47, or -1
    char file[picture_name_most + 1] = {};  // upper case, the extension included; or empty
};
inline bool has_picture(const picture_ref& p) { return p.number >= 0 || p.file[0] != 0; }

struct word_entry {
    char text[word_letters + 1] = {};
    picture_ref picture;
    uint32_t line = 0;  // its line in the file, for the teacher's report
};

struct sentence_entry {
    char words[sentence_words][word_letters + 2] = {};  // the last keeps its stop
    int16_t count = 0;
    picture_ref picture;  // none when none of its words is in the list
};

struct skipped_line {
    uint32_t number = 0;  // 1 the file's first line
    int16_t reason = skip_long;
    char text[skipped_text + 1] = {};  // control bytes shown as '?'
};

// Why a named picture file is not shown (the word still plays, without it).
enum picture_problem : int16_t {
    picture_shown,       // no problem
    picture_missing,     // no such file beside the words file
    picture_too_big,     // longer than picture_file_limit
    picture_unreadable,  // not a picture PHRASE reads (damaged, another kind of file)
    picture_no_colours,  // a picture without a colour map
    picture_suite_file,  // one of the suite's own files (its art, a sheet), not a teacher's picture
    picture_blank,       // bare paper: nothing painted on it
    picture_elsewhere,   // not beside the words file, and no painting program's folder beside PHRASE's
};

struct picture_note {
    uint32_t line = 0;
    int16_t problem = picture_shown;
    char word[word_letters + 1] = {};
    char file[picture_name_most + 1] = {};
};

// A word on a second line: the later line's picture replaces the earlier's
// (a teacher adding the word again means the new picture) unless the later
// one cannot be shown and the earlier can, and the word keeps its first
// place in the list.
struct again_note {
    uint32_t line = 0;     // the later line
    uint32_t earlier = 0;  // the line it replaces
    int16_t refused = picture_shown;  // why the later picture is not taken, or picture_shown when it is
    char file[picture_name_most + 1] = {};  // the later line's picture file, when refused
    char text[skipped_text + 1] = {};  // the later line's first characters
};

struct word_list {
    word_entry words[word_limit];
    int16_t word_count = 0;
    sentence_entry sentences[sentence_limit];
    int16_t sentence_count = 0;
    int32_t bad_lines = 0;
    skipped_line skipped[skipped_kept];  // the first bad lines
    uint32_t lines = 0;                  // lines read
    bool longer = false;                 // the file goes on past words_file_limit
    bool last_cut = false;               // the last line read was cut by that limit
    int32_t pictures_not_shown = 0;      // words whose named picture file cannot be shown
    picture_note picture_notes[skipped_kept];  // the first of them
    int32_t words_again = 0;                   // lines naming a word listed before
    again_note again_notes[skipped_kept];      // the first of them
    // Set by the reader's caller after start_words: why a picture cannot be
    // shown, so a word listed again keeps a picture it can show. Without it
    // the later line always wins.
    int16_t (*picture_problem)(const picture_ref&) = nullptr;
};

// The file read piece by piece, as DOS hands it over: the line being read
// and where the reader is. A CR LF may fall between two pieces.
struct words_reader {
    char line[line_limit + 1] = {};
    int16_t used = 0;
    bool too_long = false;
    bool not_text = false;
    bool after_cr = false;  // the last byte ended a line with CR
    uint32_t taken = 0;     // bytes of the file seen, the byte-order mark included
};

// A fresh list and reader.
void start_words(words_reader& reader, word_list& list);
// The next bytes of the file; bytes past words_file_limit are not read (the
// list notes that the file is longer).
void read_words_part(words_reader& reader, const uint8_t* bytes, uint32_t length, word_list& list);
// The end of the file: the last line, and each sentence's picture.
void finish_words(words_reader& reader, word_list& list);

// The three above for a file held whole (any line ends; a UTF-8 byte-order
// mark at the start is skipped).
void read_word_list(const uint8_t* text, uint32_t length, word_list& list);

// The reason in words, for the teacher ("the picture number is not 0 to 47").
const char* skip_reason_text(int16_t reason);
// A picture as a words line or a page names it: a number below `pictures`,
// or a plain 8.3 file name (upper-cased, ".IFF" added without an extension).
// False for anything else (a drive, a folder, a device's name).
bool read_picture_name(const char* text, int16_t pictures, picture_ref& picture);
// Level 5's next stamp after `stamp`: none, the list's own picture files
// (each once, in the list's order, none the start found it could not
// show), then the 48 shipped pictures, then none again.
picture_ref next_stamp(const word_list& list, const picture_ref& stamp);
// A named picture's problem in words, after its file name ("is not in
// PHRASE's folder").
const char* picture_problem_text(int16_t problem);
// Notes that word `w`'s picture file cannot be shown (kept for the report).
void note_picture_problem(word_list& list, int16_t w, int16_t problem);

}  // namespace phrase
