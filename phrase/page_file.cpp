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

// "[PICTURE N]" or "[PICTURE NAME.IFF]": the line is the stamp's, and the
// stamp is set when the picture is one the page may show.
bool stamp_line(const char* line, int16_t pictures, picture_ref& stamp) {
    const size_t n = std::strlen(stamp_prefix), length = std::strlen(line);
    if (length < n + 2 || std::strncmp(line, stamp_prefix, n) != 0 || line[length - 1] != ']') return false;
    char name[picture_name_most + 2] = {};
    const size_t inside = length - n - 1;
    if (inside > picture_name_most) return true;
    std::memcpy(name, line + n, inside);
    bool digits = true;
    for (size_t i = 0; i < inside; ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
    if (digits && inside > 3) return true;  // a number too big for a stamp
    read_picture_name(name, pictures, stamp);
    return true;
}

}  // namespace

void clear_page(page& p) {
    for (auto& row : p.rows) {
        std::memset(row, ' ', page_columns);
        row[page_columns] = 0;
    }
    p.stamp = picture_ref{};
}

bool page_empty(const page& p) {
    if (has_picture(p.stamp)) return false;
    for (const auto& row : p.rows)
        for (int c = 0; c < page_columns; ++c)
            if (row[c] != ' ' && row[c] != 0) return false;
    return true;
}

bool page_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == ',' ||
           c == '?' || c == '!' || c == '\'' || c == '-';
}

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
    if (p.stamp.number >= 0)
        n += uint32_t(std::snprintf(out + n, 32, "%s%d]\r\n", stamp_prefix, p.stamp.number));
    else if (p.stamp.file[0])
        n += uint32_t(std::snprintf(out + n, 32, "%s%s]\r\n", stamp_prefix, p.stamp.file));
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
