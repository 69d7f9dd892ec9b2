// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the changing parts of the screen from the state: blank blocks cut
// from the screen picture clear an area, then pieces and PC-font text fill it.
#include "ledger/board.h"

#include <cstdio>
#include <cstring>

#include "ledger/money.h"
#include "ledger/pictures.h"
#include "ledger/state.h"
#include "lib/mouth_picture.h"

namespace ledger {

namespace {

// The answer asked: "?" until something is typed, then what is typed; the
// block cursor after it.
struct asked {
    // Room for the typed answer, the one cursor character and the closing zero; asked_text passes
    // this size to snprintf, which cuts anything longer.
    char text[answer_length + 3];
};
// The text comes back by value, so asked_text().text lives only until the end of the calling
// statement. Use it within that one call and keep no pointer to it.
asked asked_text() {
    asked a;
    std::snprintf(a.text, sizeof a.text, "%s%c", shop->answer[0] ? shop->answer : "?", char(0xDB));
    return a;
}

// Draws over what is there without erasing, so the caller blanks the row and hides the pointer
// first. A negative icon, first or second means that part is left out.
void draw_row(int16_t n) {
    const page_row& r = shop->rows[n];
    const int16_t y = row_y(n);
    char text[12];
    if (r.icon >= 0) put_piece(r.icon, 203, y);
    if (r.first >= 0) {
        format_amount(text, r.first, r.first_minus);
        put_text(222, int16_t(y + 3), text, on_paper);
    }
    if (r.take) put_text(222, int16_t(y + 3), "-", on_paper);
    // The row being asked shows the typed answer whatever r.second holds.
    if (n == shop->answer_row) {
        put_text_right(317, int16_t(y + 3), asked_text().text, on_paper);
    } else if (r.second >= 0) {
        format_amount(text, r.second);
        put_text_right(317, int16_t(y + 3), text, on_paper);
    }
}

void draw_bottom() {
    // A negative bottom that is not asked for leaves the line empty.
    if (!shop->bottom_asks && shop->bottom < 0) return;
    put_text(204, 130, shop->bottom_change ? "Change" : "=", on_paper);
    if (shop->bottom_asks) {
        put_text_right(317, 130, asked_text().text, on_paper);
    } else {
        char text[12];
        format_amount(text, shop->bottom);
        put_text_right(317, 130, text, on_paper);
    }
}

// The instruction's big picture, while the tray holds at most the one piece
// of level 3 (more pieces would lie under it).
void draw_instruction() {
    if (shop->instruction >= 0 && shop->tray_count <= 1)
        put_piece(shop->instruction, instruction_x, instruction_y);
}

}  // namespace

// Target numbers run in consecutive ranges, tested in rising order, and each branch subtracts its
// range's start to get an index. The order of the tests must follow the order of the numbers.
// Corners are included, so +39 and +47 make a cell 40 by 48.
area target_area(int16_t t) {
    if (t < target_piece) return {cell_x(t), cell_y(t), int16_t(cell_x(t) + 39), int16_t(cell_y(t) + 47)};
    if (t < target_give_back) {
        const int16_t k = int16_t(t - target_piece);
        return {purse_x(k), purse_y, int16_t(purse_x(k) + 29), int16_t(purse_y + 31)};
    }
    if (t == target_give_back) return {160, 162, 195, 197};
    if (t < target_level) {
        const int16_t i = int16_t(t - target_key);
        const int16_t x = key_x(int16_t(i % keys_a_row)), y = key_y(int16_t(i / keys_a_row));
        return {x, y, int16_t(x + key_width - 1), int16_t(y + 27)};
    }
    if (t < target_door) {
        const int16_t l = int16_t(t - target_level);
        return {level_x(l), 1, int16_t(level_x(l) + level_width - 1), 20};
    }
    return {298, 1, 317, 20};
}

void draw_tags() {
    pointer_off();
    char text[12];
    for (int16_t i = 0; i < item_count; ++i) {
        put_blank(shop->blank_tag, int16_t(cell_x(i) - 2), int16_t(cell_y(i) + 33));
        format_amount(text, shop->prices[i]);
        put_text_centred(int16_t(cell_x(i) - 1), int16_t(cell_x(i) + 42), int16_t(cell_y(i) + 34), text,
                         on_paper);
    }
    pointer_on();
}

void draw_page() {
    pointer_off();
    put_blank(shop->blank_page, 200, 24);
    for (int16_t n = 0; n < shop->row_count; ++n) draw_row(n);
    draw_bottom();
    pointer_on();
}

// The blank starts at column 222, where a row's first amount also begins and which "Change" from
// 204 can reach, so the whole row or bottom line is drawn again. When the bottom asks, the answer
// row is left alone.
void draw_answer() {
    pointer_off();
    if (shop->bottom_asks) {
        put_blank(shop->blank_line, 222, 130);
        draw_bottom();
    } else if (shop->answer_row >= 0) {
        put_blank(shop->blank_line, 222, int16_t(row_y(shop->answer_row) + 3));
        draw_row(shop->answer_row);
    }
    pointer_on();
}

void draw_tray() {
    pointer_off();
    put_blank(shop->blank_tray, 4, 164);
    // Pieces past the last place are not drawn, but the sum below is still the full tray_cents.
    const int16_t shown = shop->tray_count < tray_places ? shop->tray_count : tray_places;
    // Places fill a row 18 columns apart, then go 14 rows down: j = tray_row_places lands at
    // column 6, row 178.
    for (int16_t j = 0; j < shown; ++j)
        put_piece(int16_t(piece_small_coin + shop->tray[j]), int16_t(6 + 18 * (j % tray_row_places)),
                  int16_t(164 + 14 * (j / tray_row_places)));
    char text[12];
    format_amount(text, shop->tray_cents);
    put_text(8, 189, text, on_tray);
    draw_instruction();
    lib::draw_mouth_button(mouth_x1, mouth_y1, mouth_x2, mouth_y2, device_x, device_y);
    pointer_on();
}

void draw_counts() {
    pointer_off();
    for (int16_t l = 0; l < level_count; ++l) {
        const int16_t x = level_x(l);
        put_blank(shop->blank_count[l], int16_t(x + count_left), 3);
        // Every count to 9999 is shown whole; from three digits on it takes the star's place.
        const uint16_t n = shop->stars[l];
        if (n < 100) put_piece(piece_star, int16_t(x + count_star), 4);
        put_count(int16_t(x + count_right), 6, n);
    }
    pointer_on();
}

// The big picture is chosen by the exact wording of a single line, so a changed text in a caller
// loses its picture. That choice comes before the line is broken in two, since breaking it sets
// second.
void draw_message(int16_t picture, const char* first, const char* second) {
    pointer_off();
    put_blank(shop->blank_message, 186, 2);
    if (picture >= 0) put_piece(int16_t(piece_message + picture), message_x, message_y);
    // The instructions a child must follow also come as a big picture.
    const int16_t big = !first || second                       ? int16_t(-1)
                        : std::strcmp(first, "Pick two") == 0    ? int16_t(piece_big_pick_two)
                        : std::strcmp(first, "Type it") == 0     ? int16_t(piece_big_type_it)
                        : std::strcmp(first, "Bigger one!") == 0 ? int16_t(piece_big_bigger)
                                                                 : int16_t(-1);
    // A line too long beside the picture goes on two, broken at its last space.
    char top[message_line_chars + 1], bottom[message_line_chars + 1];
    if (first && !second && std::strlen(first) > size_t(message_line_chars)) {
        const char* space = std::strrchr(first, ' ');
        // The space may stand right at message_line_chars, as it is not copied itself. If either
        // half would still be too long, the line stays whole.
        if (space && space - first <= message_line_chars && std::strlen(space + 1) <= size_t(message_line_chars)) {
            std::memcpy(top, first, size_t(space - first));
            top[space - first] = 0;
            std::strcpy(bottom, space + 1);
            first = top;
            second = bottom;
        }
    }
    if (first) put_text_centred(message_text_x1, message_text_x2, second ? 3 : 7, first, on_paper);
    if (second) put_text_centred(message_text_x1, message_text_x2, 11, second, on_paper);
    if (big != shop->instruction) {
        // The old picture is blanked only under the condition that draw_instruction shows it; with
        // more pieces in the tray the blank would wipe them instead.
        if (shop->instruction >= 0 && shop->tray_count <= 1)
            put_blank(shop->blank_instruction, instruction_x, instruction_y);
        // Set before the call, because draw_instruction reads it; -1 then draws nothing.
        shop->instruction = big;
        draw_instruction();
    }
    pointer_on();
}

void flip_chosen(int16_t item) {
    // A negative item means nothing is chosen.
    if (item < 0) return;
    pointer_off();
    flip_frame(cell_x(item), cell_y(item), int16_t(cell_x(item) + 39), int16_t(cell_y(item) + 31), 2);
    pointer_on();
}

void flip_focus(int16_t t) {
    // Two pixels wide just outside the target, kept on the screen.
    const area a = target_area(t);
    // The door's area (298, 1)-(317, 20) gives the frame (296, 0)-(319, 22): its top stops at row
    // 0 and so overlaps the target by a row.
    const int16_t x1 = int16_t(a.x1 < 2 ? 0 : a.x1 - 2), y1 = int16_t(a.y1 < 2 ? 0 : a.y1 - 2);
    const int16_t x2 = int16_t(a.x2 > 317 ? 319 : a.x2 + 2), y2 = int16_t(a.y2 > 197 ? 199 : a.y2 + 2);
    pointer_off();
    flip_frame(x1, y1, x2, y2, 2);
    pointer_on();
}

void draw_everything() {
    draw_tags();
    draw_page();
    draw_tray();
    draw_counts();
    // Flipping an already framed item would remove its frame, so this needs a freshly shown
    // picture. The message and the focus frame are left to the caller.
    for (int16_t c : shop->chosen) flip_chosen(c);
}

}  // namespace ledger
