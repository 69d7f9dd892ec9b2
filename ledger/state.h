// SPDX-License-Identifier: GPL-3.0-or-later
// LEDGER's per-run state and the screen's places: one instance for each run,
// made fresh by ledger_main, whose member initialisers are the start values.
#pragma once

#include <cstdint>

#include "ledger/money.h"
#include "ledger/shop.h"
#include "lib/drawn_pointer.h"
#include "lib/stars.h"

namespace ledger {

// Logical places (ledger/design.md, "Screens").
constexpr int16_t cell_x(int16_t i) { return int16_t(4 + 48 * (i % 4)); }
constexpr int16_t cell_y(int16_t i) { return int16_t(24 + 50 * (i / 4)); }
constexpr int16_t purse_x(int16_t k) { return int16_t(2 + 32 * k); }
constexpr int16_t purse_y = 128;
constexpr int16_t level_x(int16_t l) { return int16_t(2 + 46 * l); }
constexpr int16_t level_width = 44;
// A level button's star and count, from its left edge: the star piece at 12
// while the count has two digits, the count's last column at 39, two
// pixels clear of the button's dark edge and of the chosen level's frame.
constexpr int16_t count_left = 12, count_right = 39, count_star = 12;
constexpr int16_t keys_a_row = 7;
constexpr int16_t key_width = 17;
constexpr int16_t key_x(int16_t i) { return int16_t(200 + key_width * i); }
constexpr int16_t key_y(int16_t row) { return int16_t(142 + 30 * row); }
constexpr int16_t row_y(int16_t n) { return int16_t(27 + 16 * n); }
constexpr int16_t page_rows = 6;
// The speaking mouth at the tray's right end: the instruction said again.
constexpr int16_t mouth_x1 = 120, mouth_y1 = 166, mouth_x2 = 153, mouth_y2 = 189;
constexpr int16_t tray_places = 12;  // two rows of six; the right end holds the mouth
constexpr int16_t tray_row_places = 6;
// An instruction's big picture in the tray, clear of its first place and its sum.
constexpr int16_t instruction_x = 52, instruction_y = 166, instruction_w = 64, instruction_h = 28;

// The message's pictures beside its words, each 24x16 at (message_x, message_y).
enum {
    message_pick,      // an apple and the pointer on it
    message_pay,       // a note and a quarter
    message_type,      // three keys
    message_try,       // the friendly face, for a try that did not fit
    message_praise,    // a star
    message_not_kept,  // a disk crossed out: the stars the disk would not keep
    message_count
};
constexpr int16_t message_x = 188, message_y = 3, message_w = 24, message_h = 16;
// The words beside the picture: at most ten characters a line.
constexpr int16_t message_text_x1 = 213, message_text_x2 = 295, message_line_chars = 10;

// The pieces cut from the sheet.
enum {
    piece_small_item = 0,                               // 8 of them
    piece_small_coin = piece_small_item + item_count,  // 6 of them
    piece_purse = piece_small_coin + piece_kinds,
    piece_star,
    piece_pointer,
    piece_message,  // the message's pictures, message_count of them
    piece_big_pick_two = piece_message + message_count,  // the instructions' big pictures, in the tray
    piece_big_type_it,
    piece_big_bigger,
    piece_count
};

// What the child can press, in the focus order.
enum {
    target_item = 0,                              // 8
    target_piece = target_item + item_count,      // 6
    target_give_back = target_piece + piece_kinds,
    target_key,                                   // 14: 1..9, 0, point, cents, back, OK
    target_level = target_key + 2 * keys_a_row,   // 4
    target_door = target_level + level_count,
    target_count
};
constexpr int16_t key_point = 10, key_cents = 11, key_back = 12, key_ok = 13;

enum phase : int16_t {
    phase_pick,    // choosing an item (level 2: the second too)
    phase_pay,     // coins into the tray
    phase_answer,  // typing a sum, the change or the balance
};

// One row of the page: an icon (-1 none), a first and a second amount (-1
// none); `take` writes a minus before the second amount, in the first
// amount's column, as a written subtraction has it.
struct page_row {
    int16_t icon = -1;
    int32_t first = -1, second = -1;
    bool first_minus = false;
    bool take = false;
};

struct ledger_state {
    int16_t level = 0;
    int16_t framed_level = -1;  // the level button with the chosen frame
    int32_t prices[item_count] = {};
    phase step = phase_pick;
    int16_t chosen[2] = {-1, -1};  // the items picked this round
    int32_t due = 0;               // what the tray must make
    int16_t tray[tray_places] = {};  // the kinds laid, in order
    int16_t tray_count = 0;          // pieces in the tray (may pass tray_places)
    int32_t tray_cents = 0;
    int16_t paid_piece = -1;  // level 3: the piece handed over
    page_row rows[page_rows];
    int16_t row_count = 0;
    int32_t bottom = -1;        // the bottom row's amount, -1 none
    bool bottom_asks = false;   // the answer is typed in the bottom row
    bool bottom_change = false; // the bottom row reads "Change" (level 3), else "="
    int32_t balance = 0;        // level 4
    int32_t expected = 0;       // the right answer
    char answer[answer_length + 1] = "";
    int16_t answer_row = -1;  // level 4: the row whose second amount is asked
    uint16_t stars[level_count] = {};
    lib::stars_keeping keeping;  // the stars file's last write, and whether a refusal was told
    int16_t focus = target_item;
    bool focus_shown = false;
    // The pointer: this program's own on Hercules.
    lib::drawn_pointer pointer{.x = 160, .y = 100};
    // Blocks cut at start-up: the pieces and the blank parts of the screen.
    uint8_t* pieces[piece_count] = {};
    uint8_t* blank_page = nullptr;
    uint8_t* blank_line = nullptr;  // a row's amounts, without its rules
    uint8_t* blank_tray = nullptr;
    uint8_t* blank_instruction = nullptr;  // the tray where an instruction's big picture goes
    int16_t instruction = -1;              // the big picture of the message shown, -1 none
    uint8_t* blank_message = nullptr;
    uint8_t* blank_tag = nullptr;
    uint8_t* blank_count[level_count] = {};
    uint8_t* hgc_font = nullptr;
    bool leaving = false;
};

// The running program's instance.
extern ledger_state* shop;

}  // namespace ledger
