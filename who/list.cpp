// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing WHO.TXT.
#include "lib/file_read.h"
#include "who/list.h"

#include "lib/file_save.h"
#include "pc/pc.h"

namespace who {

namespace {

constexpr uint32_t list_limit = 1024;
constexpr int16_t sheet_pictures = 48;
constexpr const char* list_file = "\\WHO.TXT";

}  // namespace

void read_list(child_list& list) {
    // Emptied first, so that a failed allocation or an empty file leaves a list of no children.
    list = {};
    auto* text = static_cast<char*>(pc::dos_alloc(list_limit));
    if (!text) return;
    const int32_t n = int32_t(lib::read_whole_file(list_file, text, list_limit));
    int32_t at = 0;
    while (at < n && list.count < most_children) {
        int32_t end = at;
        while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
        int32_t i = at;
        int16_t animal = 0;
        bool digits = false;
        // The test against 100 keeps the number far from overflowing: "1234 Anna" stops at 123,
        // finds 4 where the blank should be, and the line is skipped.
        while (i < end && text[i] >= '0' && text[i] <= '9' && animal < 100) {
            animal = int16_t(animal * 10 + (text[i++] - '0'));
            digits = true;
        }
        if (digits && i < end && text[i] == ' ' && animal < sheet_pictures && end - i - 1 >= 1 &&
            end - i - 1 <= longest_name) {
            char* name = list.names[list.count];
            // No end mark is written, because the clearing at the top left zeros behind every
            // name.
            for (int32_t j = i + 1; j < end; ++j) *name++ = text[j];
            list.animals[list.count++] = animal;
        }
        // A run of line ends is passed as one, so blank lines and CR LF pairs yield no entries.
        at = end;
        while (at < n && (text[at] == '\n' || text[at] == '\r')) ++at;
    }
    pc::dos_free(text);
}

bool write_list(const child_list& list) {
    // The longest line takes 13 bytes (two digits, a blank, nine letters, CR, LF), so ten lines
    // fit.
    char text[most_children * (longest_name + 6)] = {};
    uint32_t n = 0;
    for (int16_t k = 0; k < list.count; ++k) {
        const int16_t a = list.animals[k];
        if (a >= 10) text[n++] = char('0' + a / 10);
        text[n++] = char('0' + a % 10);
        text[n++] = ' ';
        for (const char* c = list.names[k]; *c; ++c) text[n++] = *c;
        text[n++] = '\r';
        text[n++] = '\n';
    }
    return lib::save_file(list_file, text, n) == lib::save_done;
}

}  // namespace who
