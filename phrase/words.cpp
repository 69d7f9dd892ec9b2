// SPDX-License-Identifier: GPL-3.0-or-later
// The words file read line by line into fixed tables; every check a line must
// pass is here, so a teacher's typing slip costs that line only, and the line
// is kept with the reason for the teacher's report.
#include "phrase/words.h"

#include <cstring>

namespace phrase {

namespace {

constexpr int16_t line_good = -1;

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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters DOS takes in a file name besides letters and digits.
bool name_character(char c) {
    return is_letter(c) || is_digit(c) || (c != 0 && std::strchr("_-$~!#%&'()@^{}`", c) != nullptr);
}

// The names DOS keeps for its devices, with any extension.
bool device_name(const char* stem, size_t n) {
    static const char* const devices[] = {"CON",  "NUL",  "AUX",  "PRN",  "CLOCK$", "COM1", "COM2",
                                          "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    for (const char* d : devices)
        if (std::strlen(d) == n && std::strncmp(stem, d, n) == 0) return true;
    return false;
}

// A picture named on a word's line: a shipped one's number, or a plain 8.3
// file name in PHRASE's folder (no drive, no folder: the words file cannot
// send PHRASE reading elsewhere). A name without an extension gets ".IFF",
// the painting program's own.
int16_t picture_of(char* text, picture_ref& picture) {
    const size_t n = std::strlen(text);
    bool digits = true;
    for (size_t i = 0; i < n; ++i) digits = digits && is_digit(text[i]);
    if (digits) {
        if (n > 2) return skip_picture_number;
        int16_t number = 0;
        for (size_t i = 0; i < n; ++i) number = int16_t(number * 10 + (text[i] - '0'));
        if (number >= picture_count) return skip_picture_number;
        picture.number = number;
        return line_good;
    }
    for (size_t i = 0; i < n; ++i) text[i] = upper(text[i]);
    const char* dot = std::strchr(text, '.');
    const size_t stem = dot ? size_t(dot - text) : n;
    const size_t extension = dot ? n - stem - 1 : 0;
    if (stem < 1 || stem > 8 || (dot && (extension < 1 || extension > 3 || std::strchr(dot + 1, '.'))))
        return skip_picture_name;
    for (size_t i = 0; i < n; ++i)
        if (text[i] != '.' && !name_character(text[i])) return skip_picture_name;
    if (device_name(text, stem)) return skip_picture_device;
    std::memcpy(picture.file, text, n + 1);
    if (!dot) std::memcpy(picture.file + n, ".IFF", 5);
    return line_good;
}

// The line's first characters for the teacher's report, control bytes as '?'.
void keep_text(char (&out)[skipped_text + 1], const char* line) {
    int16_t i = 0;
    for (; i < skipped_text && line[i]; ++i) {
        const uint8_t c = uint8_t(line[i]);
        out[i] = c < 32 && c != '\t' ? '?' : char(c);
    }
    out[i] = 0;
}

// `whole` is the line as read, for the report.
int16_t word_line(char* line, const char* whole, word_list& list) {
    char* pieces[3];
    if (split(line, pieces, 2) != 2) return skip_not_word_line;
    const size_t n = std::strlen(pieces[0]);
    if (n < 2 || n > size_t(word_letters)) return skip_word_letters;
    for (size_t i = 0; i < n; ++i)
        if (!is_letter(pieces[0][i] = upper(pieces[0][i]))) return skip_word_letters;
    picture_ref picture;
    const int16_t reason = picture_of(pieces[1], picture);
    if (reason != line_good) return reason;
    for (int16_t e = 0; e < list.word_count; ++e) {
        word_entry& before = list.words[e];
        if (std::strcmp(before.text, pieces[0]) != 0) continue;
        if (list.words_again < skipped_kept) {
            again_note& a = list.again_notes[list.words_again];
            a.line = list.lines;
            a.earlier = before.line;
            keep_text(a.text, whole);
        }
        // A later picture that cannot be shown leaves a good earlier one:
        // a teacher who forgot to copy the file keeps the word's picture.
        int16_t refused = picture_shown;
        if (list.picture_problem && picture.file[0]) {
            refused = list.picture_problem(picture);
            if (refused != picture_shown && before.picture.file[0] &&
                list.picture_problem(before.picture) != picture_shown)
                refused = picture_shown;  // neither shows: the later line wins as ever
        }
        if (list.words_again < skipped_kept) {
            again_note& a = list.again_notes[list.words_again];
            a.refused = refused;
            if (refused != picture_shown) std::memcpy(a.file, picture.file, sizeof a.file);
        }
        ++list.words_again;
        if (refused != picture_shown) return line_good;
        before.picture = picture;
        before.line = list.lines;
        return line_good;
    }
    if (list.word_count == word_limit) return skip_words_full;
    word_entry& w = list.words[list.word_count++];
    std::memcpy(w.text, pieces[0], n + 1);
    w.picture = picture;
    w.line = list.lines;
    return line_good;
}

int16_t sentence_line(char* line, word_list& list) {
    char* pieces[sentence_words];
    const int16_t n = split(line, pieces, sentence_words);
    if (n < 2) return skip_sentence_length;
    sentence_entry s;
    for (int16_t i = 0; i < n; ++i) {
        size_t len = std::strlen(pieces[i]);
        const char last = pieces[i][len - 1];
        const bool stop = last == '.' || last == '?' || last == '!';
        if (stop != (i == n - 1)) return skip_sentence_stop;
        const size_t letters = stop ? len - 1 : len;
        if (letters < 1 || letters > size_t(word_letters)) return skip_sentence_word;
        for (size_t k = 0; k < letters; ++k)
            if (!is_letter(pieces[i][k] = upper(pieces[i][k]))) return skip_sentence_word;
        std::memcpy(s.words[i], pieces[i], len + 1);
    }
    if (list.sentence_count == sentence_limit) return skip_sentences_full;
    s.count = n;
    list.sentences[list.sentence_count++] = s;
    return line_good;
}

// A sentence's picture: that of the first of its words in the list.
void find_pictures(word_list& list) {
    for (int16_t s = 0; s < list.sentence_count; ++s) {
        sentence_entry& e = list.sentences[s];
        for (int16_t i = 0; i < e.count && !has_picture(e.picture); ++i) {
            char bare[word_letters + 2];
            std::strcpy(bare, e.words[i]);
            const size_t len = std::strlen(bare);
            if (!is_letter(bare[len - 1])) bare[len - 1] = 0;
            for (int16_t w = 0; w < list.word_count; ++w)
                if (std::strcmp(bare, list.words[w].text) == 0) {
                    e.picture = list.words[w].picture;
                    break;
                }
        }
    }
}

void skip(word_list& list, const char* line, int16_t length, int16_t reason) {
    if (list.bad_lines < skipped_kept) {
        skipped_line& k = list.skipped[list.bad_lines];
        k.number = list.lines;
        k.reason = reason;
        int16_t i = 0;
        for (; i < skipped_text && i < length; ++i) {
            const uint8_t c = uint8_t(line[i]);
            k.text[i] = c < 32 && c != '\t' ? '?' : char(c);
        }
        k.text[i] = 0;
    }
    ++list.bad_lines;
}

// One whole line of the file (its end seen, or cut by the end of the reading).
void take_line(words_reader& r, word_list& list, bool cut) {
    r.line[r.used] = 0;
    ++list.lines;
    list.last_cut = cut;
    if (cut || r.too_long || r.not_text) {
        skip(list, r.line, r.used, cut ? skip_cut : r.too_long ? skip_long : skip_not_text);
    } else {
        char copy[line_limit + 1];  // the checks cut the line up; the report shows it whole
        std::memcpy(copy, r.line, size_t(r.used) + 1);
        char* p = copy;
        while (is_blank(*p)) ++p;
        if (*p != 0 && *p != ';') {
            const int16_t reason = *p == '>' ? sentence_line(p + 1, list) : word_line(p, r.line, list);
            if (reason != line_good) skip(list, r.line, r.used, reason);
        }
    }
    r.used = 0;
    r.too_long = false;
    r.not_text = false;
}

bool line_end(uint8_t c) { return c == '\n' || c == '\r'; }

}  // namespace

void start_words(words_reader& reader, word_list& list) {
    reader = words_reader{};
    list = word_list{};
}

void read_words_part(words_reader& r, const uint8_t* bytes, uint32_t length, word_list& list) {
    uint32_t i = 0;
    static const uint8_t byte_order_mark[] = {0xEF, 0xBB, 0xBF};
    if (r.taken == 0 && length >= 3 && std::memcmp(bytes, byte_order_mark, 3) == 0) i = 3, r.taken = 3;
    for (; i < length; ++i) {
        const uint8_t c = bytes[i];
        if (r.taken == words_file_limit) {
            // Past what is read. A line end just past it shows the line
            // before was whole; anything else, that it was cut.
            if (!list.longer && (r.used > 0 || r.too_long || r.not_text) && line_end(c))
                take_line(r, list, false);
            list.longer = true;
            return;
        }
        ++r.taken;
        if (c == '\n' && r.after_cr) {  // the LF of a CR LF
            r.after_cr = false;
            continue;
        }
        r.after_cr = c == '\r';
        if (line_end(c)) {
            take_line(r, list, false);
            continue;
        }
        if (c == 0 || c == 0x1A) r.not_text = true;
        if (r.used < line_limit) r.line[r.used++] = char(c);
        else r.too_long = true;
    }
}

void finish_words(words_reader& r, word_list& list) {
    if (r.used > 0 || r.too_long || r.not_text) take_line(r, list, list.longer);
    find_pictures(list);
}

void read_word_list(const uint8_t* text, uint32_t length, word_list& list) {
    words_reader reader;
    start_words(reader, list);
    if (length > 0) read_words_part(reader, text, length, list);
    finish_words(reader, list);
}

const char* skip_reason_text(int16_t reason) {
    switch (reason) {
        case skip_long: return "longer than 80 characters";
        case skip_not_text: return "holds a byte that is not text";
        case skip_not_word_line: return "not a word and its picture (a number or a file name)";
        case skip_word_letters: return "the word is not 2 to 10 letters A to Z";
        case skip_picture_number: return "the picture number is not 0 to 47";
        case skip_picture_name: return "the picture is not a file name like ZEBRA.IFF (no folder or drive)";
        case skip_picture_device: return "the picture's name is the computer's own (CON, NUL...)";
        case skip_words_full: return "more than 2000 words";
        case skip_sentence_length: return "a sentence has 2 to 8 words";
        case skip_sentence_word: return "a word of the sentence is not 1 to 10 letters A to Z";
        case skip_sentence_stop: return "only the last word ends in . ? or !";
        case skip_sentences_full: return "more than 32 sentences";
        default: return "cut: only the first 65536 bytes of the file are read";
    }
}

bool read_picture_name(const char* text, int16_t pictures, picture_ref& picture) {
    char copy[picture_name_most + 1];
    const size_t n = std::strlen(text);
    if (n > picture_name_most) return false;
    std::memcpy(copy, text, n + 1);
    picture_ref read;
    if (picture_of(copy, read) != line_good || read.number >= pictures) return false;
    picture = read;
    return true;
}

picture_ref next_stamp(const word_list& list, const picture_ref& stamp) {
    // The shipped pictures come last: they run on to none.
    if (stamp.number >= 0) return stamp.number + 1 < picture_count ? picture_ref{int16_t(stamp.number + 1), {}} : picture_ref{};
    // The teacher's own come first, a child's few presses from none.
    bool passed = !has_picture(stamp);
    for (int16_t w = 0; w < list.word_count; ++w) {
        const char* file = list.words[w].picture.file;
        if (!file[0]) continue;
        bool again = false;
        for (int16_t e = 0; e < w && !again; ++e) again = std::strcmp(list.words[e].picture.file, file) == 0;
        const int32_t noted = list.pictures_not_shown < skipped_kept ? list.pictures_not_shown : skipped_kept;
        for (int32_t k = 0; k < noted && !again; ++k) again = std::strcmp(list.picture_notes[k].file, file) == 0;
        if (again) continue;
        if (passed) {
            picture_ref next;
            std::memcpy(next.file, file, sizeof next.file);
            return next;
        }
        passed = std::strcmp(file, stamp.file) == 0;
    }
    return {0, {}};
}

const char* picture_problem_text(int16_t problem) {
    switch (problem) {
        case picture_missing: return "is in neither PHRASE's folder nor INKPOT's";
        case picture_too_big: return "is too big: more than 32768 bytes";
        case picture_no_colours: return "is a picture without colours";
        case picture_suite_file: return "is the suite's own file, not a picture of yours";
        case picture_blank: return "is bare paper: nothing is painted on it";
        case picture_elsewhere: return "is not in PHRASE's folder: copy it there from INKPOT's disk";
        default: return "is not a picture PHRASE can read";
    }
}

void note_picture_problem(word_list& list, int16_t w, int16_t problem) {
    if (list.pictures_not_shown < skipped_kept) {
        picture_note& n = list.picture_notes[list.pictures_not_shown];
        n.line = list.words[w].line;
        n.problem = problem;
        std::memcpy(n.word, list.words[w].text, sizeof n.word);
        std::memcpy(n.file, list.words[w].picture.file, sizeof n.file);
    }
    ++list.pictures_not_shown;
}

}  // namespace phrase
