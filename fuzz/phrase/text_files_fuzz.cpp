// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as PHRASE's words file and as a page file: every word kept is 2 to
// 10 capitals with a picture on the sheet, every sentence 2 to 8 such words
// ending in a stop, and every cell of a loaded page a character the page
// shows; a page written again reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "phrase/page_file.h"
#include "phrase/words.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool capitals(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s[i] < 'A' || s[i] > 'Z') return false;
    return true;
}

phrase::word_list list;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > phrase::words_file_limit) return 0;
    std::vector<uint8_t> file(data, data + size);  // exact size, so a step past the end is seen
    phrase::read_word_list(file.data(), uint32_t(file.size()), list);
    check(list.word_count <= phrase::word_limit && list.sentence_count <= phrase::sentence_limit);
    for (int16_t w = 0; w < list.word_count; ++w) {
        const size_t n = std::strlen(list.words[w].text);
        check(n >= 2 && n <= 10 && capitals(list.words[w].text, n));
        check(list.words[w].picture >= 0 && list.words[w].picture < phrase::picture_count);
    }
    for (int16_t s = 0; s < list.sentence_count; ++s) {
        const phrase::sentence_entry& e = list.sentences[s];
        check(e.count >= 2 && e.count <= phrase::sentence_words);
        check(e.picture >= -1 && e.picture < phrase::picture_count);
        const char* last = e.words[e.count - 1];
        const char stop = last[std::strlen(last) - 1];
        check(stop == '.' || stop == '?' || stop == '!');
    }
    if (size > phrase::page_file_limit) return 0;
    phrase::page p;
    phrase::page_from_text(file.data(), uint32_t(file.size()), phrase::picture_count, p);
    for (const auto& row : p.rows) {
        check(std::strlen(row) == size_t(phrase::page_columns));
        for (int16_t c = 0; c < phrase::page_columns; ++c) check(phrase::page_character(row[c]));
    }
    char text[phrase::page_text_most];
    const uint32_t n = phrase::page_to_text(p, text);
    check(n <= phrase::page_text_most);
    phrase::page back;
    phrase::page_from_text(reinterpret_cast<const uint8_t*>(text), n, phrase::picture_count, back);
    check(std::memcmp(&back, &p, sizeof p) == 0);
    return 0;
}
