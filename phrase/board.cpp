// SPDX-License-Identifier: GPL-3.0-or-later
// The board of each level drawn from the run state; the rules call these
// after each change, inside pointer_off / pointer_on.
#include "phrase/board.h"

#include <cstdio>
#include <cstring>

#include "lib/mouth_picture.h"
#include "phrase/files.h"
#include "phrase/state.h"
#include "phrase/word_pictures.h"

namespace phrase {

namespace {

// Paints the screen of the chosen level, or one changed part of it, from the shared desk; the one
// field written here is keys_shown. draw_board is the full pass: wall and keys, level buttons,
// then the page, the word or the sentence. The smaller functions redraw a cell, card, focus ring
// or key between such passes, taking their rectangles from the area functions. A negative
// desk->current means there is no entry to show; card_area and draw_placed_words index with it
// unchecked, so their callers must rule that out first.
constexpr area picture_frame{8, 28, 91, 99};
constexpr area word_box{100, 28, 317, 99};
constexpr area message_box{8, 104, 317, 115};
constexpr area page_box{4, 24, 267, 121};
constexpr area stamp_box{272, 24, 317, 67};

// The order matters: draw_board puts entry j on command_key(j).
const char* const command_labels[command_count] = {"SPACE", "BACK", "ENTER", "PICT", "SAVE", "LOAD"};

const char* level_text(int16_t level) {
    if (level != my_page && desk->current < 0)
        return level == make_sentence ? "No sentences in WORDS.TXT" : "No words in WORDS.TXT";
    switch (level) {
        case first_letter: return "Press the first letter";
        case missing_letter: return "Press the missing letter";
        case spell_it: return "Spell the word";
        case make_sentence: return "Click the words in order";
        default: return "Write your page";
    }
}

// Tells whether letter i is drawn or still asked for. The missing letter is the one at length / 2:
// index 1 of a three-letter word, index 2 of a four-letter one. When spelling, the letters before
// letters_lit show.
bool letter_shown(int16_t i, int16_t length) {
    if (desk->solved) return true;
    switch (desk->level) {
        case first_letter: return i > 0;
        case missing_letter: return i != length / 2;
        default: return i < desk->letters_lit;
    }
}

// Level 3's help: the letter to type shown in its hole, in ink, not lit.
bool letter_hinted(int16_t i) { return desk->level == spell_it && desk->hint_shown && i == desk->letters_lit; }

void draw_picture_frame(const picture_ref& picture) {
    fill_area(picture_frame, ink(ink_paper));
    frame_area(picture_frame, ink(ink_edge));
    put_picture(picture, 30, 48);
}

void draw_mouth_button() {
    const area a = mouth_area();
    lib::draw_mouth_button(a.x1, a.y1, a.x2, a.y2, device_x, device_y);
}

void draw_keys() {
    for (int16_t i = 0; i < 26; ++i) {
        const char label[2] = {char('A' + i), 0};
        draw_key(letter_key(i), label);
    }
}

}  // namespace

area level_button(int16_t level) { return {int16_t(2 + 36 * level), 1, int16_t(35 + 36 * level), 20}; }
area door_area() { return {290, 1, 317, 20}; }
area mouth_area() { return {254, 1, 285, 20}; }

// Two rows of 13 keys, 24 pixels apart. Letter 13, N, falls to row 1, column 0: x 4 to 27, y 146
// to 167.
area letter_key(int16_t letter) {
    const int16_t i = int16_t(letter % 13), row = int16_t(letter / 13);
    return {int16_t(4 + 24 * i), int16_t(122 + 24 * row), int16_t(27 + 24 * i), int16_t(143 + 24 * row)};
}

area command_key(int16_t place) { return {int16_t(4 + 52 * place), 172, int16_t(55 + 52 * place), 195}; }
area name_key() { return {274, 100, 315, 119}; }

// Finds a card by laying out the row from card 0 up to it, 8 pixels a letter plus 16. A
// three-letter first card takes x 4 to 43 and the next starts at 48. Cards already placed still
// count, so the remaining ones keep their places as the sentence grows.
area card_area(int16_t card) {
    int16_t x = 4, row = 0;
    for (int16_t k = 0; k <= card; ++k) {
        const sentence_entry& s = desk->list.sentences[desk->current];
        const int16_t w = int16_t(8 * std::strlen(s.words[desk->card_word[k]]) + 16);
        // A card that would pass x 316 starts a new row, 24 pixels lower.
        if (x + w > 316) {
            x = 4;
            ++row;
        }
        if (k == card) return {x, int16_t(122 + 24 * row), int16_t(x + w - 1), int16_t(143 + 24 * row)};
        x = int16_t(x + w + 4);
    }
    // Reached only for a negative card, when the loop does not run.
    return {0, 0, 0, 0};
}

area page_cell(int16_t row, int16_t column) {
    const int16_t x = int16_t(8 + 16 * column), y = int16_t(25 + 24 * row);
    return {x, y, int16_t(x + 15), int16_t(y + 23)};
}

void draw_level_buttons() {
    for (int16_t l = 0; l < level_count; ++l) {
        const area a = level_button(l);
        const bool chosen = l == desk->level;
        // Drawn with an empty label, because the digit and the star count go on top as two lines
        // of their own.
        draw_key(a, "", chosen);
        const int16_t bg = chosen ? ink(ink_lit) : ink(ink_key);
        const int16_t fg = chosen ? ink(ink_paper) : ink(ink_ink);
        char digit[2] = {char('1' + l), 0};
        put_text_centred(a, 3, digit, fg, bg);
        char count[8];
        std::snprintf(count, sizeof count, "%c%u", desk->stars[l] < 1000 ? '*' : ' ', unsigned(desk->stars[l]));
        put_text_centred(a, 11, count, fg, bg);
    }
}

void show_message(const char* text) {
    // On the page level the message box lies inside the page box, so a message would paint over
    // the child's writing.
    if (desk->level == my_page) return;
    fill_area(message_box, ink(ink_wall));
    put_text(12, 106, text, ink(ink_paper), ink(ink_wall));
}

void draw_word() {
    fill_area(word_box, ink(ink_paper));
    frame_area(word_box, ink(ink_edge));
    if (desk->current < 0) {
        draw_picture_frame({});
        put_text_centred(word_box, 60, "No words", ink(ink_ink), ink(ink_paper));
        return;
    }
    const word_entry& w = desk->list.words[desk->current];
    draw_picture_frame(w.picture);
    const int16_t n = int16_t(std::strlen(w.text));
    // Centres the word in the 218 pixels of the word box, 16 to a letter: three letters start at
    // 100 + (218 - 48) / 2 = 185.
    const int16_t x0 = int16_t(100 + (218 - 16 * n) / 2);
    for (int16_t i = 0; i < n; ++i) {
        const int16_t x = int16_t(x0 + 16 * i);
        const area cell{x, 50, int16_t(x + 15), 79};
        if (letter_shown(i, n)) {
            // Spelling lights every letter shown; the other two levels light just the letter that
            // was asked for, once solved. The index n / 2 must stay the same as in letter_shown.
            const bool lit = desk->level == spell_it || (desk->solved && desk->level != spell_it &&
                                                         ((desk->level == first_letter && i == 0) ||
                                                          (desk->level == missing_letter && i == n / 2)));
            put_big(x, 52, 16, 24, w.text[i], lit ? ink(ink_lit) : ink(ink_ink));
            fill_area({int16_t(x + 1), 78, int16_t(x + 14), 79}, ink(ink_paper));
            // Comes last, since the cell reaches down to row 79, over the strip just painted.
            if (lit) lit_letter_box(cell);
            continue;
        } else if (desk->level == first_letter) {
            // The first letter is hidden under a box, not left as a hole.
            fill_area(cell, ink(ink_key));
            frame_area(cell, ink(ink_edge));
            continue;
        } else if (letter_hinted(i)) {
            // No continue here: the hinted letter still gets the hole line below it, as it has not
            // been typed yet.
            put_big(x, 52, 16, 24, w.text[i], ink(ink_ink));
        }
        fill_area({int16_t(x + 1), 78, int16_t(x + 14), 79}, ink(ink_hole));
    }
}

// The ring is two frames, 1 and 2 pixels outside the card, and is hidden by drawing it in the wall
// colour. Cards in a row stand 4 pixels apart, so it never touches its neighbours. A placed card
// gets no ring, drawn or erased.
void draw_focus(bool shown) {
    if (desk->current < 0 || desk->card_placed[desk->focus]) return;
    const area a = card_area(desk->focus);
    for (int16_t d = 1; d <= 2; ++d)
        frame_area({int16_t(a.x1 - d), int16_t(a.y1 - d), int16_t(a.x2 + d), int16_t(a.y2 + d)},
                   shown ? ink(ink_focus) : ink(ink_wall));
}

// Shows the first cards_placed words in the sentence's own order, not the order of the cards, so
// this is right only while cards are accepted in sentence order.
void draw_placed_words() {
    const sentence_entry& s = desk->list.sentences[desk->current];
    int16_t x = 104, y = 34;
    for (int16_t i = 0; i < desk->cards_placed; ++i) {
        const int16_t n = int16_t(std::strlen(s.words[i]));
        // A word of five letters at x 280 would end at 320, past 314, so it moves to x 104 and 20
        // pixels down.
        if (x + 8 * n > 314) {
            x = 104;
            y = int16_t(y + 20);
        }
        for (int16_t c = 0; c < n; ++c) put_big(int16_t(x + 8 * c), y, 8, 16, s.words[i][c], ink(ink_ink));
        x = int16_t(x + 8 * n + 8);
    }
}

// Clears 2 pixels beyond the card to take its focus ring too, which draw_focus will not erase once
// the card is marked as placed.
void take_card(int16_t card) {
    const area a = card_area(card);
    fill_area({int16_t(a.x1 - 2), int16_t(a.y1 - 2), int16_t(a.x2 + 2), int16_t(a.y2 + 2)}, ink(ink_wall));
}

void draw_sentence() {
    fill_area(word_box, ink(ink_paper));
    frame_area(word_box, ink(ink_edge));
    fill_area({0, 120, 319, 169}, ink(ink_wall));
    // A long sentence's third row lies left of NEXT: cleared with the rest,
    // so no card of the last sentence stays there.
    fill_area({0, 170, 261, 197}, ink(ink_wall));
    if (desk->current < 0) {
        draw_picture_frame({});
        put_text_centred(word_box, 60, "No sentences", ink(ink_ink), ink(ink_paper));
        return;
    }
    const sentence_entry& s = desk->list.sentences[desk->current];
    draw_picture_frame(s.picture);
    draw_placed_words();
    for (int16_t k = 0; k < s.count; ++k)
        if (!desk->card_placed[k]) draw_key(card_area(k), s.words[desk->card_word[k]]);
    // Goes after the cards, so that the ring lies over what is already drawn.
    if (desk->focus_shown) draw_focus(true);
}

void draw_page_cell(int16_t row, int16_t column) {
    const area a = page_cell(row, column);
    // Paper first, so a blank wipes the old letter, and a cursor bar in the cell goes with it.
    fill_area(a, ink(ink_paper));
    const char c = desk->sheet_page.rows[row][column];
    if (c != ' ') put_big(a.x1, a.y1, 16, 24, c, ink(ink_ink));
}

void draw_cursor(bool shown) {
    // A cursor past the last row has no cell to mark.
    if (desk->cursor_row >= page_rows) return;
    const area a = page_cell(desk->cursor_row, desk->cursor_column);
    fill_area({a.x1, int16_t(a.y2 - 1), a.x2, a.y2}, shown ? ink(ink_hole) : ink(ink_paper));
}

void draw_stamp() {
    fill_area(stamp_box, ink(ink_paper));
    frame_area(stamp_box, ink(ink_edge));
    put_picture(desk->sheet_page.stamp, 275, 30);
}

void draw_board() {
    // The letter keys stay from the level before when it had them too: a
    // level change redraws only what differs.
    // With no words the letter keys and NEXT would answer nothing: not shown.
    const bool with_keys = desk->level == my_page || (desk->level != make_sentence && desk->current >= 0);
    if (!with_keys || !desk->keys_shown) {
        fill_area({0, 0, 319, 199}, ink(ink_wall));
        draw_key(door_area(), "\x1B");
        draw_mouth_button();
        if (with_keys) draw_keys();
    } else {
        // Rows 0 to 21 and 122 to 169 are left alone: the top buttons and the two rows of letter
        // keys. The second fill removes the command keys of the level before.
        fill_area({0, 22, 319, 121}, ink(ink_wall));
        fill_area({0, 170, 319, 199}, ink(ink_wall));
    }
    // Stored after the test above, which needs to know what the previous pass left on the screen.
    desk->keys_shown = with_keys;
    draw_level_buttons();
    if (desk->level == my_page) {
        fill_area(page_box, ink(ink_paper));
        frame_area(page_box, ink(ink_edge));
        for (int16_t r = 0; r < page_rows; ++r)
            for (int16_t c = 0; c < page_columns; ++c)
                if (desk->sheet_page.rows[r][c] != ' ') draw_page_cell(r, c);
        // Follows the letters, because draw_page_cell repaints its whole cell and would wipe the
        // bar.
        draw_cursor(true);
        draw_stamp();
        for (int16_t j = 0; j < command_count; ++j) draw_key(command_key(j), command_labels[j]);
        draw_key(name_key(), "NAME");
        return;
    }
    if (desk->level == make_sentence) draw_sentence();
    else draw_word();
    if (desk->current >= 0) draw_key(command_key(command_next), "NEXT");
    show_level_message();
}

void show_level_message() { show_message(level_text(desk->level)); }

// Lights or unlights the key of the next letter to type. The key is found from letters_lit, so the
// light must be put out before that count moves on, or another key is redrawn instead. A finished
// word has no next letter.
void draw_hint_key(bool shown) {
    if (desk->current < 0 || desk->letters_lit >= int16_t(std::strlen(desk->list.words[desk->current].text))) return;
    const char letter = desk->list.words[desk->current].text[desk->letters_lit];
    // Other characters have no key, and letter_key would give a place outside the two rows.
    if (letter < 'A' || letter > 'Z') return;
    const char label[2] = {letter, 0};
    draw_key(letter_key(int16_t(letter - 'A')), label, shown);
}

}  // namespace phrase
