// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of a words file shared by PHRASE's two fuzz targets: every word
// kept is 2 to 10 capitals, once, with a shipped picture or a plain file name of
// PHRASE's folder, every sentence 2 to 8
// such words ending in a stop; the file reads the same in pieces as whole; one
// longer than is read keeps only what its whole lines inside the limit say (a
// line cut there is skipped); the teacher's report and first-screen line stay
// inside their buffers.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "phrase/words.h"
#include "phrase/words_report.h"

namespace words_checks {


inline void check(bool ok) {
    if (!ok) std::abort();
}

inline bool capitals(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s[i] < 'A' || s[i] > 'Z') return false;
    return true;
}

// A shipped picture's number, or a plain 8.3 name (no drive, no folder, no
// wildcard) of capitals, digits and DOS's signs, never both.
inline bool good_picture(const phrase::picture_ref& p) {
    if (p.number >= 0) return p.number < phrase::picture_count && p.file[0] == 0;
    const size_t n = strnlen(p.file, sizeof p.file);
    if (n == 0 || n >= sizeof p.file) return false;
    const char* dot = std::strchr(p.file, '.');
    const size_t stem = dot ? size_t(dot - p.file) : n;
    if (stem < 1 || stem > 8 || (dot && (n - stem - 1 < 1 || n - stem - 1 > 3))) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = p.file[i];
        if (c == '.' && p.file + i == dot) continue;
        if ((c >= 'a' && c <= 'z') || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '.' ||
            uint8_t(c) <= ' ')
            return false;
    }
    return true;
}

inline phrase::word_list list, other;

inline bool same_tables(const phrase::word_list& a, const phrase::word_list& b) {
    if (a.word_count != b.word_count || a.sentence_count != b.sentence_count) return false;
    for (int16_t w = 0; w < a.word_count; ++w)
        if (std::strcmp(a.words[w].text, b.words[w].text) != 0 ||
            a.words[w].picture.number != b.words[w].picture.number ||
            std::strcmp(a.words[w].picture.file, b.words[w].picture.file) != 0)
            return false;
    for (int16_t s = 0; s < a.sentence_count; ++s) {
        if (a.sentences[s].count != b.sentences[s].count) return false;
        for (int16_t i = 0; i < a.sentences[s].count; ++i)
            if (std::strcmp(a.sentences[s].words[i], b.sentences[s].words[i]) != 0) return false;
    }
    return true;
}

inline bool line_end(uint8_t c) { return c == '\r' || c == '\n'; }

inline void check_words(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);  // exact size, so a step past the end is seen
    phrase::read_word_list(file.data(), uint32_t(file.size()), list);
    check(list.word_count <= phrase::word_limit && list.sentence_count <= phrase::sentence_limit);
    for (int16_t w = 0; w < list.word_count; ++w) {
        const size_t n = std::strlen(list.words[w].text);
        check(n >= 2 && n <= 10 && capitals(list.words[w].text, n));
        check(good_picture(list.words[w].picture));
        for (int16_t e = 0; e < w; ++e) check(std::strcmp(list.words[e].text, list.words[w].text) != 0);
    }
    for (int16_t s = 0; s < list.sentence_count; ++s) {
        const phrase::sentence_entry& e = list.sentences[s];
        check(e.count >= 2 && e.count <= phrase::sentence_words);
        check(!phrase::has_picture(e.picture) || good_picture(e.picture));
        const char* last = e.words[e.count - 1];
        const char stop = last[std::strlen(last) - 1];
        check(stop == '.' || stop == '?' || stop == '!');
    }
    check(list.bad_lines >= 0 && uint32_t(list.bad_lines) <= list.lines);
    check(list.longer == (size > phrase::words_file_limit));

    // In pieces of a size the input chooses, as DOS may hand them over.
    const uint32_t piece = size > 0 ? 3u + data[0] % 61u : 1u;
    phrase::words_reader reader;
    phrase::start_words(reader, other);
    for (size_t at = 0; at < size; at += piece)
        phrase::read_words_part(reader, file.data() + at, uint32_t(size - at < piece ? size - at : piece), other);
    phrase::finish_words(reader, other);
    check(same_tables(list, other) && other.bad_lines == list.bad_lines && other.lines == list.lines);

    // Past the limit: the same as the part read, up to its last whole line
    // (a line end just past the limit ends the line before it whole).
    if (size > phrase::words_file_limit) {
        std::vector<uint8_t> part(file.begin(), file.begin() + phrase::words_file_limit);
        if (line_end(file[phrase::words_file_limit])) {
            part.push_back('\n');
        } else {
            while (!part.empty() && !line_end(part.back())) part.pop_back();
        }
        phrase::read_word_list(part.data(), uint32_t(part.size()), other);
        check(same_tables(list, other));
    }

    char report[phrase::words_report_most];
    check(phrase::words_report(list, report, sizeof report) < sizeof report);
    char note[phrase::words_note_most];
    for (bool written : {false, true}) {
        phrase::words_note(list, true, written, note);
        check(std::strlen(note) <= 38);
    }
}

}  // namespace words_checks
