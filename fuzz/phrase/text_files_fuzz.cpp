// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as PHRASE's words file and as a page file: the words file's
// checks (words_checks.h), and every cell of a loaded page a character the
// page shows, its stamp none or a picture PHRASE may read; a page written
// again reads back the same. The words file past
// its read limit is the other target's (long_words_fuzz.cpp).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/phrase/words_checks.h"
#include "phrase/page_file.h"

using words_checks::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    words_checks::check_words(data, size);
    if (size > phrase::page_file_limit) return 0;
    std::vector<uint8_t> file(data, data + size);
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
    for (int16_t r = 0; r < phrase::page_rows; ++r) check(std::strcmp(back.rows[r], p.rows[r]) == 0);
    check(back.stamp.number == p.stamp.number && std::strcmp(back.stamp.file, p.stamp.file) == 0);
    check(!phrase::has_picture(p.stamp) || words_checks::good_picture(p.stamp));
    return 0;
}
