// SPDX-License-Identifier: GPL-3.0-or-later
// NAMES, the grown-up's screen: the children's list, a name typed and added
// with Enter, the chosen one removed with Del, Esc when done. It ends with 1
// when the list changed (WHO.TXT written anew), 0 when not, 2 when the new
// list could not be written.
#include <cctype>
#include <cstring>

#include "lib/display.h"
#include "lib/sound.h"
#include "pc/pc.h"
#include "who/list.h"
#include "who/screen.h"
#include "who/who.h"

namespace who {

namespace {

struct names_state {
    child_list list;
    char typed[longest_name + 1] = {};
    int16_t typed_count = 0;
    int16_t focus = -1;  // the chosen name, -1 for none
    bool changed = false;
    bool done = false;
    const char* said = "";  // why the last Enter added nothing
};

names_state* page = nullptr;

constexpr int16_t rows_top = 22, row_height = 12, typing_y = 148;

bool same_name(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(uint8_t(*a)) != std::tolower(uint8_t(*b))) return false;
    return *a == *b;
}

void draw_page() {
    fill_area({0, 0, 319, 199}, ink(ink_wall));
    put_text_centred(160, 6, "The children's names", ink(ink_paper), ink(ink_wall));
    for (int16_t k = 0; k < page->list.count; ++k) {
        const int16_t y = int16_t(rows_top + k * row_height);
        const char number[] = {char(k == 9 ? '0' : '1' + k), 0};
        put_text(96, y, number, ink(ink_paper), ink(ink_wall));
        put_text(120, y, page->list.names[k], ink(ink_paper), ink(ink_wall));
        if (k == page->focus)
            logical_frame({88, int16_t(y - 2), 208, int16_t(y + 9)}, ink(ink_focus));
    }
    fill_area({8, int16_t(typing_y - 3), 311, int16_t(typing_y + 10)}, ink(ink_paper));
    put_text(12, typing_y, "New name:", ink(ink_ink), ink(ink_paper));
    char shown[longest_name + 2] = {};
    std::memcpy(shown, page->typed, size_t(page->typed_count));
    shown[page->typed_count] = '_';
    put_text(96, typing_y, shown, ink(ink_ink), ink(ink_paper));
    put_text(8, 164, page->said, ink(ink_focus), ink(ink_wall));
    put_text(8, 176, "Enter adds, Up/Down choose, Del removes", ink(ink_paper), ink(ink_wall));
    put_text(8, 188, "Esc: done", ink(ink_paper), ink(ink_wall));
}

void add_typed() {
    if (page->typed_count == 0) return;
    page->typed[page->typed_count] = 0;
    for (int16_t k = 0; k < page->list.count; ++k)
        if (same_name(page->list.names[k], page->typed)) {
            page->said = "That name is there already";
            lib::beep();
            return;
        }
    if (page->list.count == most_children) {
        page->said = "Ten names at most";
        lib::beep();
        return;
    }
    std::memcpy(page->list.names[page->list.count], page->typed, size_t(page->typed_count) + 1);
    page->list.animals[page->list.count++] = 0;
    page->typed_count = 0;
    std::memset(page->typed, 0, sizeof page->typed);
    page->changed = true;
    page->said = "";
}

void remove_chosen() {
    const int16_t f = page->focus;
    if (f < 0 || f >= page->list.count) return;
    for (int16_t k = f; k + 1 < page->list.count; ++k) {
        std::memcpy(page->list.names[k], page->list.names[k + 1], sizeof page->list.names[k]);
        page->list.animals[k] = page->list.animals[k + 1];
    }
    --page->list.count;
    std::memset(page->list.names[page->list.count], 0, sizeof page->list.names[0]);
    if (page->focus >= page->list.count) page->focus = int16_t(page->list.count - 1);
    page->changed = true;
}

// A name is letters, digits, blanks, - and ', beginning with a letter, as
// the settings file takes it. A key not taken beeps and says why, so the
// grown-up never finds a name cut or a digit gone without a word.
void type_key(char ch) {
    const bool letter = std::isalpha(uint8_t(ch));
    const bool also = std::isdigit(uint8_t(ch)) || ch == ' ' || ch == '-' || ch == '\'';
    if (!letter && !also)
        page->said = "Letters, digits, blanks, - or ' only";
    else if (page->typed_count == 0 && !letter)
        page->said = "A name begins with a letter";
    else if (page->typed_count >= longest_name)
        page->said = "Nine letters at most";
    else {
        page->typed[page->typed_count++] = ch;
        return;
    }
    lib::beep();
}

void answer_key(uint16_t code) {
    const char ch = char(code & 0xFF);
    const uint8_t scan = uint8_t(code >> 8);
    page->said = "";
    if (ch == 27) {
        page->done = true;
    } else if (ch == '\r') {
        add_typed();
    } else if (ch == 8) {
        if (page->typed_count > 0) page->typed[--page->typed_count] = 0;
    } else if (ch == 0 || ch == char(0xE0)) {
        if (scan == 0x48 && page->focus > 0) --page->focus;
        if (scan == 0x48 && page->focus < 0 && page->list.count > 0) page->focus = 0;
        if (scan == 0x50 && page->focus + 1 < page->list.count) ++page->focus;
        if (scan == 0x53) remove_chosen();
    } else if (uint8_t(ch) >= ' ') {
        type_key(ch);
    }
}

}  // namespace

int names_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<names_state> own(page);
    read_list(page->list);
    screen_start();
    draw_page();
    lib::display_on();
    while (!page->done) {
        answer_key(pc::bios_read_key());
        draw_page();
    }
    screen_end();
    if (!page->changed) return 0;
    return write_list(page->list) ? 1 : 2;
}

}  // namespace who
