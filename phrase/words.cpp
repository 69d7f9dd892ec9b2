// SPDX-License-Identifier: GPL-3.0-or-later
// The words file read line by line into fixed tables; every check a line must
// pass is here, so a teacher's typing slip costs that line only.
#include "phrase/words.h"

#include <cstring>

namespace phrase {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }

// Splits `line` at blanks into at most `most` pieces; -1 when there are more.
int16_t split(char* line, char** pieces, int16_t most) {
    // Works in place: blanks become zeros and each piece points into the line itself, so "cat  7"
    // yields "cat" and "7". The pieces last only as long as the caller's buffer.
    int16_t n = 0;
    char* p = line;
    while (*p) {
        while (is_blank(*p)) *p++ = 0;
        if (!*p) break;
        // Tested before the store, so the array is never overrun; trailing blanks have already
        // left the loop and do not count as a piece.
        if (n == most) return -1;
        pieces[n++] = p;
        while (*p && !is_blank(*p)) ++p;
    }
    return n;
}

bool word_line(char* line, word_list& list) {
    char* pieces[3];
    // A third field makes split return -1, which fails here as a missing number does.
    if (split(line, pieces, 2) != 2) return false;
    const size_t n = std::strlen(pieces[0]);
    if (n < 2 || n > size_t(word_letters)) return false;
    for (size_t i = 0; i < n; ++i)
        if (!is_letter(pieces[0][i] = upper(pieces[0][i]))) return false;
    const size_t digits = std::strlen(pieces[1]);
    if (digits < 1 || digits > 2) return false;
    // Two digits at most keep this within 99, so it cannot overflow before the range check.
    int16_t number = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (pieces[1][i] < '0' || pieces[1][i] > '9') return false;
        number = int16_t(number * 10 + (pieces[1][i] - '0'));
    }
    if (number >= picture_count || list.word_count == word_limit) return false;
    // The count rises only after every check has passed, so a rejected line leaves no half-filled
    // entry.
    word_entry& w = list.words[list.word_count++];
    std::memcpy(w.text, pieces[0], n + 1);
    w.picture = number;
    return true;
}

bool sentence_line(char* line, word_list& list) {
    char* pieces[sentence_words];
    const int16_t n = split(line, pieces, sentence_words);
    if (n < 2 || list.sentence_count == sentence_limit) return false;
    sentence_entry s;
    for (int16_t i = 0; i < n; ++i) {
        // split never yields an empty piece, so len - 1 is a valid index.
        size_t len = std::strlen(pieces[i]);
        const char last = pieces[i][len - 1];
        const bool stop = last == '.' || last == '?' || last == '!';
        // The stop must be on the last word and on no other: "THE CAT SAT." passes, "THE CAT.
        // SAT." fails at CAT.
        if (stop != (i == n - 1)) return false;
        const size_t letters = stop ? len - 1 : len;
        if (letters < 1 || letters > size_t(word_letters)) return false;
        for (size_t k = 0; k < letters; ++k)
            if (!is_letter(pieces[i][k] = upper(pieces[i][k]))) return false;
        // Ten letters, a stop and the zero make 12 bytes, exactly the size of a slot.
        std::memcpy(s.words[i], pieces[i], len + 1);
    }
    s.count = n;
    list.sentences[list.sentence_count++] = s;
    return true;
}

// A sentence's picture: that of the first of its words in the list.
void find_pictures(word_list& list) {
    for (int16_t s = 0; s < list.sentence_count; ++s) {
        sentence_entry& e = list.sentences[s];
        for (int16_t i = 0; i < e.count && e.picture < 0; ++i) {
            char bare[word_letters + 2];
            std::strcpy(bare, e.words[i]);
            const size_t len = std::strlen(bare);
            // Words are listed without a stop, so "SAT." must become "SAT" to match.
            if (!is_letter(bare[len - 1])) bare[len - 1] = 0;
            for (int16_t w = 0; w < list.word_count; ++w)
                if (std::strcmp(bare, list.words[w].text) == 0) {
                    e.picture = list.words[w].picture;
                    break;
                }
        }
    }
}

void read_line(char* line, word_list& list) {
    char* p = line;
    while (is_blank(*p)) ++p;
    if (*p == 0 || *p == ';') return;
    const bool good = *p == '>' ? sentence_line(p + 1, list) : word_line(p, list);
    if (!good) ++list.bad_lines;
}

}  // namespace

void read_word_list(const uint8_t* text, uint32_t length, word_list& list) {
    list = word_list{};
    char line[line_limit + 1];
    int16_t used = 0;
    bool too_long = false;
    // The extra step at i == length ends a last line that has no line end; the test for it comes
    // first, so text[length] is never read.
    for (uint32_t i = 0; i <= length; ++i) {
        const bool end = i == length || text[i] == '\n' || text[i] == '\r';
        if (!end) {
            const char c = char(text[i]);
            if (c == 0 || c == 0x1A) too_long = true;  // binary: the line is bad
            // used stops at line_limit, which leaves room for the closing zero; the 81st character
            // marks the line bad.
            if (used < line_limit) line[used++] = c;
            else too_long = true;
            continue;
        }
        line[used] = 0;
        // This comes before any parsing, so an overlong comment line counts as bad too.
        if (too_long) ++list.bad_lines;
        else read_line(line, list);
        used = 0;
        too_long = false;
    }
    // Done after the last line, so a sentence may stand above the words it uses.
    find_pictures(list);
}

}  // namespace phrase
