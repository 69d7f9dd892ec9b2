// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the five levels. A wrong answer costs nothing but the soft
// sound; a right word or sentence plays the tune, adds a star and moves on.
#include "phrase/rounds.h"

#include <cstring>

#include "pc/pc.h"
#include "phrase/board.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "lib/stars.h"
#include "phrase/page_io.h"
#include "phrase/progress.h"
#include "phrase/sounds.h"
#include "phrase/speech.h"
#include "phrase/state.h"

namespace phrase {

namespace {

constexpr unsigned pause_ms = 700;
constexpr int16_t misses_before_help = 2;  // level 3 shows the next letter then
constexpr unsigned not_kept_ms = 3000;

// Scales 15 random bits to 0..n-1: for n = 6 a draw of 16384 gives 3, and 32767 gives 5. The
// 32-bit product keeps the multiplication from overflowing.
int16_t draw_below(int16_t n) { return int16_t(int32_t(n) * (pc::rtl_rand() & 0x7FFF) / 32768); }

void shuffle(int16_t* order, int16_t n) {
    for (int16_t i = 0; i < n; ++i) order[i] = i;
    // Works from the end down, swapping each place with one at or below it, so order stays a
    // permutation of 0..n-1. An n of 0 does nothing.
    for (int16_t i = int16_t(n - 1); i > 0; --i) {
        const int16_t j = draw_below(int16_t(i + 1));
        const int16_t t = order[i];
        order[i] = order[j];
        order[j] = t;
    }
}

void deal_cards() {
    const sentence_entry& s = desk->list.sentences[desk->current];
    shuffle(desk->card_word, s.count);
    // Never dealt reading as the sentence already (by words: a word said twice
    // reads the same from either card): the first card changes places with
    // the first that reads otherwise.
    bool in_order = true;
    for (int16_t k = 0; k < s.count; ++k)
        in_order = in_order && std::strcmp(s.words[desk->card_word[k]], s.words[k]) == 0;
    for (int16_t k = 1; in_order && k < s.count; ++k)
        if (std::strcmp(s.words[desk->card_word[k]], s.words[desk->card_word[0]]) != 0) {
            const int16_t t = desk->card_word[0];
            desk->card_word[0] = desk->card_word[k];
            desk->card_word[k] = t;
            in_order = false;
        }
    for (bool& p : desk->card_placed) p = false;
    desk->cards_placed = 0;
    desk->focus = 0;
}

// The lit key of level 3's help goes back to a plain key before the round or
// the level changes (the keys stay on the screen from one to the next).
void clear_hint() {
    if (!desk->hint_shown) return;
    pointer_off();
    draw_hint_key(false);
    pointer_on();
    desk->hint_shown = false;
}

// An emptied page is a new one: the next SAVE makes a new name, and there is
// nothing on it to lose.
void forget_an_empty_page() {
    if (!page_empty(desk->sheet_page)) return;
    desk->page_path[0] = 0;
    desk->page_changed = false;
}

void set_round() {
    clear_hint();
    desk->solved = false;
    desk->letters_lit = 0;
    desk->misses = 0;
    desk->hint_shown = false;
    desk->current = -1;
    if (desk->level == make_sentence) {
        if (desk->list.sentence_count == 0) return;
        desk->current = desk->sentence_order[desk->turn % desk->list.sentence_count];
        deal_cards();
    } else if (desk->level != my_page && desk->list.word_count > 0) {
        desk->current = desk->word_order[desk->turn % desk->list.word_count];
    }
}

void draw_round() {
    pointer_off();
    if (desk->level == make_sentence) draw_sentence();
    else draw_word();
    show_level_message();
    pointer_on();
}

// The next round's word or sentence, said while the praise is still on the screen.
int16_t next_word() {
    if (desk->level == make_sentence && desk->list.sentence_count > 0)
        return desk->sentence_order[(desk->turn + 1) % desk->list.sentence_count];
    if (desk->level > spell_it || desk->list.word_count == 0) return -1;
    return desk->word_order[(desk->turn + 1) % desk->list.word_count];
}

void won(char letter) {
    desk->solved = true;
    lib::add_stars(desk->stars[desk->level], 1);
    pointer_off();
    if (desk->level == make_sentence) draw_sentence();
    else draw_word();
    const bool tell = keep_progress();
    show_message("Well done!");
    draw_level_buttons();
    pointer_on();
    say_won(letter, tell ? -1 : next_word());
    play_right();
    pc::delay(pause_ms);
    if (tell) {  // once a run, after the praise
        pointer_off();
        show_message("Stars not kept on this disk");
        pointer_on();
        say_line("notkept");
        lib::beep();
        pc::delay(not_kept_ms);
    }
    ++desk->turn;
    set_round();
    draw_round();
    if (tell) say_new_round();
}

void wrong(char pressed, char wanted) {
    pointer_off();
    show_message("Try again");
    pointer_on();
    say_wrong(pressed, wanted);
    play_soft();
}

// After two wrong letters in a row, level 3 shows the letter to type in its
// hole and lights its key, and says so; typing it goes on as before.
void show_hint(char pressed) {
    desk->hint_shown = true;
    pointer_off();
    draw_word();
    draw_hint_key(true);
    show_message("Press the letter shown");
    pointer_on();
    say_hint(pressed, desk->list.words[desk->current].text[desk->letters_lit]);
    play_soft();
}

// The old cell's cursor is taken away before the position changes, because draw_cursor is given no
// position. Callers hide the pointer first.
void move_cursor(int16_t row, int16_t column) {
    draw_cursor(false);
    desk->cursor_row = row;
    desk->cursor_column = column;
    draw_cursor(true);
}

}  // namespace

void shuffle_orders() {
    shuffle(desk->word_order, desk->list.word_count);
    // Each level begins with the file's first word (the teacher's choice, a
    // word known at a glance in the shipped file); the shuffle stays as it
    // was for the rest, that word's place taken by the one it displaced.
    for (int16_t i = 1; i < desk->list.word_count; ++i)
        if (desk->word_order[i] == 0) {
            desk->word_order[i] = desk->word_order[0];
            desk->word_order[0] = 0;
        }
    shuffle(desk->sentence_order, desk->list.sentence_count);
}

void start_level(int16_t level) {
    clear_hint();
    forget_an_empty_page();
    desk->level = level;
    desk->turn = 0;
    // Without a mouse the keys are the only way to a card: the frame shows
    // from the start, so the first Space takes the framed card.
    desk->focus_shown = level == make_sentence && lib::state->have_mouse == 0;
    set_round();
    pointer_off();
    draw_board();
    pointer_on();
    say_instruction();
}

void next_round() {
    if (desk->level == my_page) return;
    ++desk->turn;
    set_round();
    draw_round();
    say_new_round();
}

void press_letter(char letter) {
    if (desk->level == my_page) {
        type_on_page(letter);
        return;
    }
    if (desk->level == make_sentence || desk->current < 0 || desk->solved) return;
    const char* word = desk->list.words[desk->current].text;
    const int16_t n = int16_t(std::strlen(word));
    const int16_t wanted = desk->level == first_letter ? 0 : desk->level == missing_letter ? int16_t(n / 2) : desk->letters_lit;
    if (letter != word[wanted]) {
        if (desk->level == spell_it && !desk->hint_shown && ++desk->misses >= misses_before_help) {
            show_hint(letter);
            return;
        }
        wrong(letter, word[wanted]);
        return;
    }
    if (desk->level == spell_it) {
        clear_hint();
        desk->misses = 0;
    }
    if (desk->level == spell_it && ++desk->letters_lit < n) {
        pointer_off();
        draw_word();
        show_message("Spell the word");
        pointer_on();
        say_letter(letter);
        play_tick();
        return;
    }
    won(letter);
}

void press_card(int16_t card) {
    if (desk->level != make_sentence || desk->current < 0 || desk->solved) return;
    const sentence_entry& s = desk->list.sentences[desk->current];
    if (card < 0 || card >= s.count || desk->card_placed[card]) return;
    // A card is right when its word is the next word: a sentence may hold the
    // same word twice, and either of its cards will do.
    if (std::strcmp(s.words[desk->card_word[card]], s.words[desk->cards_placed]) != 0) {
        wrong(0, 0);
        return;
    }
    desk->card_placed[card] = true;
    ++desk->cards_placed;
    if (desk->cards_placed == s.count) {
        won(0);
        return;
    }
    pointer_off();
    take_card(card);
    for (int16_t k = 0; k < s.count && desk->card_placed[desk->focus]; ++k) desk->focus = int16_t((desk->focus + 1) % s.count);
    draw_placed_words();
    if (desk->focus_shown) draw_focus(true);
    show_message("Click the words in order");
    pointer_on();
    say_card(card);
    play_tick();
}

void move_focus(int16_t step) {
    if (desk->level != make_sentence || desk->current < 0) return;
    const int16_t n = desk->list.sentences[desk->current].count;
    pointer_off();
    if (desk->focus_shown) {
        draw_focus(false);
        // Adding n keeps the sum from going negative: from card 0 of 4, step -1 gives 3. Placed
        // cards are passed over, and n steps at most bring a lone free card back to itself.
        for (int16_t k = 0; k < n; ++k) {
            desk->focus = int16_t((desk->focus + step + n) % n);
            if (!desk->card_placed[desk->focus]) break;
        }
    }
    desk->focus_shown = true;
    draw_focus(true);
    pointer_on();
}

void type_on_page(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (!page_character(c) || desk->cursor_row >= page_rows) return;
    pointer_off();
    desk->sheet_page.rows[desk->cursor_row][desk->cursor_column] = c;
    desk->page_changed = true;
    say_letter(c);
    draw_page_cell(desk->cursor_row, desk->cursor_column);
    if (desk->cursor_column + 1 < page_columns) move_cursor(desk->cursor_row, int16_t(desk->cursor_column + 1));
    else if (desk->cursor_row + 1 < page_rows) move_cursor(int16_t(desk->cursor_row + 1), 0);
    else draw_cursor(true);
    pointer_on();
}

void page_command(int16_t command) {
    if (desk->level != my_page) return;
    switch (command) {
        case command_space: type_on_page(' '); return;
        case command_back: {
            int16_t r = desk->cursor_row, c = desk->cursor_column;
            if (c > 0) --c;
            else if (r > 0) --r, c = int16_t(page_columns - 1);
            else return;
            pointer_off();
            move_cursor(r, c);
            desk->sheet_page.rows[r][c] = ' ';
            desk->page_changed = true;
            forget_an_empty_page();
            draw_page_cell(r, c);
            draw_cursor(true);
            pointer_on();
            return;
        }
        case command_enter:
            if (desk->cursor_row + 1 >= page_rows) return;
            pointer_off();
            move_cursor(int16_t(desk->cursor_row + 1), 0);
            pointer_on();
            return;
        case command_picture: {
            desk->sheet_page.stamp = next_stamp(desk->list, desk->sheet_page.stamp);
            desk->page_changed = true;
            forget_an_empty_page();
            pointer_off();
            draw_stamp();
            pointer_on();
            return;
        }
        case command_save: save_page(); return;
        case command_load: load_page(); return;
        case command_name: save_page_by_name(); return;
        default: return;
    }
}

}  // namespace phrase
