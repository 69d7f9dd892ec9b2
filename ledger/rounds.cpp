// SPDX-License-Identifier: GPL-3.0-or-later
// The rounds of each level (ledger/design.md, "The levels"): what a pick, a
// piece, a give-back and an answer do, the stars awarded and what is shown.
#include "ledger/rounds.h"

#include "ledger/board.h"
#include "ledger/money.h"
#include "ledger/pictures.h"
#include "ledger/progress.h"
#include "ledger/sounds.h"
#include "ledger/speech.h"
#include "ledger/state.h"
#include "lib/sound.h"
#include "lib/stars.h"
#include "lib/state.h"
#include "pc/pc.h"

namespace ledger {

namespace {

constexpr unsigned praise_ms = 700;
constexpr unsigned not_kept_ms = 3000;
constexpr unsigned too_much_ms = 250;
constexpr char star_glyph = char(0x0F);
constexpr int16_t pay_picture = message_pay;

const char* pick_text() { return shop->level == 1 ? "Pick two" : "Pick one"; }

void clear_answer() { shop->answer[0] = 0; }

void empty_tray() {
    shop->tray_count = 0;
    shop->tray_cents = 0;
    shop->paid_piece = -1;
}

// Setting each slot to -1 after the flip keeps a second call from flipping the same item again.
// flip_chosen is called for empty slots too, with -1.
void unchoose() {
    for (int16_t& c : shop->chosen) {
        flip_chosen(c);
        c = -1;
    }
}

void new_shelf() {
    draw_shelf(pc::rtl_rand, shop->level, shop->prices);
    if (shop->level == 3) {
        shop->balance = draw_balance(pc::rtl_rand);
        shop->rows[0] = {piece_purse, -1, shop->balance, false, false};
        shop->row_count = 1;
        shop->bottom = -1;
    }
}

void clear_page() {
    shop->row_count = 0;
    shop->bottom = -1;
    shop->bottom_asks = false;
    shop->bottom_change = false;
    shop->answer_row = -1;
}

void add_row(int16_t icon, int32_t first, int32_t second, bool minus = false) {
    if (shop->row_count >= page_rows) return;
    shop->rows[shop->row_count++] = {icon, first, second, minus, false};
}

// A pause on the machine's clock that goes on reading the pointer, so it
// follows the mouse and a click's release is taken; keys wait in the buffer,
// and a button held through the pause is not a press after it.
void pause(unsigned ms) {
    // A read of the mouse takes a little machine time of its own: a read every
    // 50 ms keeps the pause within a few per cent of its length.
    constexpr unsigned step_ms = 50;
    unsigned t = 0;
    for (; t + step_ms <= ms; t += step_ms) {
        poll_pointer();
        pc::delay(step_ms);
    }
    pc::delay(ms - t);
    poll_pointer();
    lib::state->buttons_seen = lib::state->pointer_buttons;
}

// Stars for the level, saved at once; the praise, the tune and a pause. A
// disk that will not keep them is told once a run, after the praise.
void award(int16_t stars, int32_t said) {
    lib::add_stars(shop->stars[shop->level], stars);
    draw_counts();
    char line[4] = {star_glyph, stars > 1 ? star_glyph : char(0), 0, 0};
    draw_message(message_praise, "Well done!", line);
    const bool tell = keep_progress();
    // The amount just paid or typed, the praise, and what the next round asks.
    say_amount(said, "welldone", tell ? nullptr : pick_clip());
    play_right();
    pause(praise_ms);
    if (tell) {
        lib::beep();
        draw_message(message_not_kept, "Stars not", "kept");
        say_amount(no_amount, "notkept", pick_clip());
        pause(not_kept_ms);
    }
}

// The round is over: the tray empty, the next pick asked for. The page shows
// what the shelf shows: levels 2 and 3 start a fresh page with a new shelf
// every round; levels 1 and 4 keep one shelf for a page (a visit to the shop)
// and turn to a new page, with a new shelf, when it is full (level 4 also
// when the balance is below every price).
void next_round() {
    unchoose();
    empty_tray();
    clear_answer();
    shop->step = phase_pick;
    bool turn = shop->level == 1 || shop->level == 2 || shop->row_count >= page_rows;
    if (shop->level == 3) {
        bool poor = true;
        for (int16_t i = 0; i < item_count; ++i)
            if (shop->prices[i] <= shop->balance) poor = false;
        turn = turn || poor;
    }
    if (turn) {
        clear_page();
        new_shelf();
        draw_page();
        draw_tags();
    }
    draw_tray();
    draw_message(message_pick, pick_text());
}

void soft(const char* text) {
    play_soft();
    draw_message(message_try, text);
}

void paid(int32_t coin) {
    const int16_t fewest = fewest_pieces(shop->due);
    if (shop->level == 0) {
        shop->bottom = (shop->bottom < 0 ? 0 : shop->bottom) + shop->due;
        draw_page();
    }
    award(int16_t(1 + (shop->tray_count == fewest ? 1 : 0)), coin);
    next_round();
}

void ask_answer(int32_t expected) {
    shop->expected = expected;
    shop->step = phase_answer;
    clear_answer();
    draw_page();
    draw_message(message_type, "Type it");
}

}  // namespace

void start_level(int16_t level) {
    pointer_off();
    const int16_t old = shop->framed_level;
    if (old >= 0) flip_frame(level_x(old), 1, int16_t(level_x(old) + level_width - 1), 20, 2);
    shop->level = level;
    shop->framed_level = level;
    flip_frame(level_x(level), 1, int16_t(level_x(level) + level_width - 1), 20, 2);
    pointer_on();
    unchoose();
    empty_tray();
    clear_answer();
    clear_page();
    shop->step = phase_pick;
    new_shelf();
    draw_tags();
    draw_page();
    draw_tray();
    draw_message(message_pick, pick_text());
    say_instruction();
}

bool answer_asked() { return shop->step == phase_answer; }

void pick_item(int16_t item) {
    const int32_t price = shop->prices[item];
    switch (shop->level) {
        case 0:
            if (shop->step == phase_pay && shop->tray_count > 0) {
                draw_message(pay_picture, "Pay it");
                say_instruction();
                return;
            }
            if (shop->step == phase_pay) --shop->row_count;  // another item instead
            unchoose();
            shop->chosen[0] = item;
            flip_chosen(item);
            add_row(int16_t(piece_small_item + item), -1, price);
            shop->due = price;
            shop->step = phase_pay;
            draw_page();
            draw_message(pay_picture, "Pay it");
            say_amount(price, "l_pay");
            return;
        case 1:
            if (shop->step == phase_pay) {
                draw_message(pay_picture, "Pay it");
                say_instruction();
                return;
            }
            if (shop->chosen[0] < 0 || shop->step == phase_pick) {
                if (shop->chosen[0] == item) {  // taken back
                    unchoose();
                    clear_page();
                    draw_page();
                    say_instruction();
                    return;
                }
                if (shop->chosen[0] < 0) {
                    clear_page();
                    shop->chosen[0] = item;
                    flip_chosen(item);
                    add_row(int16_t(piece_small_item + item), -1, price);
                    draw_page();
                    draw_message(message_pick, "Pick two");
                    say_amount(price, "l_pick2");
                    return;
                }
            }
            if (shop->step == phase_answer) {
                if (item == shop->chosen[1]) {  // the second taken back
                    flip_chosen(shop->chosen[1]);
                    shop->chosen[1] = -1;
                    --shop->row_count;
                    shop->bottom_asks = false;
                    shop->step = phase_pick;
                    clear_answer();
                    draw_page();
                    draw_message(message_pick, "Pick two");
                    say_instruction();
                }
                return;
            }
            shop->chosen[1] = item;
            flip_chosen(item);
            add_row(int16_t(piece_small_item + item), -1, price);
            shop->bottom_asks = true;
            ask_answer(shop->prices[shop->chosen[0]] + price);
            say_amount(price, type_clip());
            return;
        case 2:
            if (shop->step != phase_pick) {
                draw_message(shop->step == phase_pay ? pay_picture : int16_t(message_type), shop->step == phase_pay ? "Pay it" : "Type it");
                say_instruction();
                return;
            }
            unchoose();
            clear_page();
            shop->chosen[0] = item;
            flip_chosen(item);
            add_row(int16_t(piece_small_item + item), -1, price);
            shop->due = price;
            shop->step = phase_pay;
            draw_page();
            draw_message(pay_picture, "Pay it");
            say_amount(price, "l_pay");
            return;
        default:
            if (shop->step == phase_answer) {  // another item instead
                --shop->row_count;
                shop->answer_row = -1;
                unchoose();
            }
            if (price > shop->balance) {
                shop->step = phase_pick;
                draw_page();
                soft("Not enough");
                say_amount(price, "l_short");
                return;
            }
            shop->chosen[0] = item;
            flip_chosen(item);
            add_row(int16_t(piece_small_item + item), price, -1, true);
            shop->answer_row = int16_t(shop->row_count - 1);
            ask_answer(shop->balance - price);
            say_amount(price, type_clip());
            return;
    }
}

void add_piece(int16_t kind) {
    if (shop->step != phase_pay) {
        draw_message(shop->step == phase_answer ? int16_t(message_type) : int16_t(message_pick), shop->step == phase_answer ? "Type it" : pick_text());
        say_instruction();
        return;
    }
    const int32_t value = piece_cents[kind];
    if (shop->level == 2) {
        if (value <= shop->due) {
            soft("Bigger one!");
            say_amount(value, "l_bigger");
            return;
        }
        shop->paid_piece = kind;
        shop->tray[0] = kind;
        shop->tray_count = 1;
        shop->tray_cents = value;
        play_piece();
        draw_tray();
        // Laid out as a subtraction: the piece paid, the price taken from it
        // below, the rule, then "Change ?".
        const page_row price_row = shop->rows[0];
        shop->rows[0] = {int16_t(piece_small_coin + kind), -1, value, false, false};
        shop->rows[1] = {price_row.icon, -1, price_row.second, false, true};
        shop->row_count = 2;
        shop->bottom_asks = true;
        shop->bottom_change = true;
        ask_answer(value - shop->due);
        say_amount(value, type_clip());
        return;
    }
    if (shop->tray_count < tray_places) shop->tray[shop->tray_count] = kind;
    else shop->tray[tray_places - 1] = kind;
    ++shop->tray_count;
    shop->tray_cents += value;
    play_piece();
    draw_tray();
    if (shop->tray_cents == shop->due) {
        paid(value);
    } else if (shop->tray_cents > shop->due) {
        say_amount(value, "l_toomch");
        empty_tray();
        pause(too_much_ms);
        draw_tray();
        soft("Too much!");
    } else {
        say_amount(value);
    }
}

void give_back() {
    if (shop->level == 2 && shop->step == phase_answer) {
        shop->rows[0] = {shop->rows[1].icon, -1, shop->rows[1].second, false, false};
        shop->row_count = 1;
        shop->bottom_asks = false;
        shop->bottom_change = false;
        shop->step = phase_pay;
        clear_answer();
        draw_page();
        draw_message(pay_picture, "Pay it");
        say_instruction();
    }
    empty_tray();
    draw_tray();
}

void type_character(char c) {
    if (shop->step != phase_answer) return;
    int16_t n = 0;
    while (shop->answer[n]) ++n;
    // The array has one place more than answer_length, so the closing 0 always fits.
    if (n >= answer_length) return;
    shop->answer[n] = c;
    shop->answer[n + 1] = 0;
    draw_answer();
}

void erase_character() {
    if (shop->step != phase_answer) return;
    int16_t n = 0;
    while (shop->answer[n]) ++n;
    if (n == 0) return;
    shop->answer[n - 1] = 0;
    draw_answer();
}

void check_answer() {
    if (shop->step != phase_answer || shop->answer[0] == 0) return;
    if (parse_amount(shop->answer) != shop->expected) {
        clear_answer();
        draw_page();
        soft("Try again");
        say_amount(no_amount, "tryagain");
        return;
    }
    clear_answer();
    switch (shop->level) {
        case 1:
            shop->bottom_asks = false;
            shop->bottom = shop->expected;
            shop->due = shop->expected;
            shop->step = phase_pay;
            draw_page();
            play_right();
            draw_message(pay_picture, "Pay it");
            say_amount(shop->expected, "l_pay");
            return;
        case 2: {
            shop->bottom_asks = false;
            shop->bottom = shop->expected;
            draw_page();
            // The smallest piece that covers the price leaves the least change.
            int16_t smallest = 0;
            while (piece_cents[smallest] <= shop->due) ++smallest;
            award(int16_t(1 + (shop->paid_piece == smallest ? 1 : 0)), shop->expected);
            next_round();
            return;
        }
        default:
            shop->rows[shop->answer_row].second = shop->expected;
            shop->balance = shop->expected;
            shop->answer_row = -1;
            draw_page();
            award(1, shop->expected);
            next_round();
            return;
    }
}

}  // namespace ledger
