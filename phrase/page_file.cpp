// SPDX-License-Identifier: GPL-3.0-or-later
// The page's text file both ways. Reading takes whatever an editor or another
// machine may have left: lone CRs, LFs, long lines, NULs and bytes past 127.
#include "phrase/page_file.h"

#include <cstdio>
#include <cstring>

namespace phrase {

namespace {

// Turns a page into text and any text back into a page. page_to_text writes trimmed rows and then
// the stamp line; page_from_text clears the page, splits the bytes into lines, and offers each to
// stamp_line before taking it as a row.
constexpr char stamp_prefix[] = "[PICTURE ";

// True means the line has the stamp's form and is no row of text, even if its number is too high.
// With 48 pictures "[PICTURE 47]" sets 47, "[PICTURE 99]" leaves stamp alone, and "[PICTURE 1234]"
// is plain text, as only three digits are read.
bool stamp_line(const char* line, int16_t pictures, int16_t& stamp) {
    const size_t n = std::strlen(stamp_prefix);
    if (std::strncmp(line, stamp_prefix, n) != 0) return false;
    int16_t number = 0, digits = 0;
    const char* p = line + n;
    while (*p >= '0' && *p <= '9' && digits < 3) number = int16_t(number * 10 + (*p++ - '0')), ++digits;
    if (digits == 0 || *p != ']' || p[1] != 0) return false;
    if (number < pictures) stamp = number;
    return true;
}

}  // namespace

void clear_page(page& p) {
    for (auto& row : p.rows) {
        std::memset(row, ' ', page_columns);
        row[page_columns] = 0;
    }
    p.stamp = -1;
}

bool page_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == ',' ||
           c == '?' || c == '!' || c == '\'' || c == '-';
}

// out must hold page_text_most bytes. A blank row still writes its CR LF, so the rows below keep
// their places.
uint32_t page_to_text(const page& p, char* out) {
    uint32_t n = 0;
    for (const auto& row : p.rows) {
        int16_t len = page_columns;
        while (len > 0 && row[len - 1] == ' ') --len;
        std::memcpy(out + n, row, size_t(len));
        n += uint32_t(len);
        out[n++] = '\r';
        out[n++] = '\n';
    }
    if (p.stamp >= 0) n += uint32_t(std::snprintf(out + n, 16, "%s%d]\r\n", stamp_prefix, p.stamp));
    return n;
}

void page_from_text(const uint8_t* text, uint32_t length, int16_t pictures, page& p) {
    clear_page(p);
    char line[page_columns + 16];
    int16_t used = 0, row = 0;
    uint32_t i = 0;
    // i reaches length itself so that a last line without a line end is also taken.
    while (i <= length) {
        const bool end = i == length || text[i] == '\r' || text[i] == '\n';
        if (!end) {
            if (used < int16_t(sizeof line) - 1) line[used++] = char(text[i]);
            ++i;
            continue;
        }
        line[used] = 0;
        // CR LF counts as one line end; a lone CR or LF is one too.
        if (i < length && text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
        ++i;
        if (i > length && used == 0) break;  // no row after the last line end
        if (!stamp_line(line, pictures, p.stamp) && row < page_rows) {
            for (int16_t c = 0; c < page_columns && c < used; ++c) {
                char ch = line[c];
                if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
                p.rows[row][c] = page_character(ch) ? ch : ' ';
            }
            ++row;
        }
        used = 0;
    }
}

}  // namespace phrase
