// SPDX-License-Identifier: GPL-3.0-or-later
// LEDGER's entry and its loop: a fresh run state, the display and pictures,
// the stars file, level 1, then the child's clicks and keys handed to the
// rules until the door or Esc.
#include "ledger/board.h"
#include "ledger/ledger.h"
#include "ledger/pictures.h"
#include "ledger/progress.h"
#include "ledger/rounds.h"
#include "ledger/speech.h"
#include "ledger/state.h"
#include "lib/display.h"
#include "lib/key_codes.h"
#include "lib/mouth_picture.h"
#include "lib/program_run.h"
#include "lib/state.h"
#include "pc/pc.h"

namespace ledger {

// Runs the program from start to exit. ledger_main sets up the library state and shop, which the
// rest of the file reads, then ledger_start_up prepares the screen and play_loop takes input until
// leaving is set. Clicks become target numbers through target_at, and Space or Enter can use the
// focused target, so mouse and keyboard meet in press. Cleanup runs whether or not the start
// succeeded.
ledger_state* shop = nullptr;

namespace {

// CGA, EGA and Hercules; the program draws its own pointer on Hercules.
const lib::display_settings ledger_display{
    .refusal_text = "Sorry, LEDGER runs in EGA, CGA or HGC only\n",
};

void press(int16_t t) {
    if (t < target_piece) {
        pick_item(t);
    } else if (t < target_give_back) {
        add_piece(int16_t(t - target_piece));
    } else if (t == target_give_back) {
        give_back();
    } else if (t < target_level) {
        const int16_t k = int16_t(t - target_key);
        if (k < 9) type_character(char('1' + k));
        else if (k == 9) type_character('0');
        else if (k == key_point) type_character('.');
        else if (k == key_cents) type_character(char(0x9B));
        else if (k == key_back) erase_character();
        else check_answer();
    } else if (t < target_door) {
        start_level(int16_t(t - target_level));
    } else {
        shop->leaving = true;
    }
}

int16_t target_at(int16_t x, int16_t y) {
    for (int16_t t = 0; t < target_count; ++t) {
        if (lib::inside(target_area(t), x, y)) return t;
    }
    return -1;
}

void show_focus(int16_t t) {
    if (shop->focus_shown) flip_focus(shop->focus);
    shop->focus = t;
    shop->focus_shown = true;
    flip_focus(shop->focus);
}

// Tab and Shift+Tab: along the ring of every target.
void move_focus(int16_t step) {
    if (!shop->focus_shown) step = 0;  // the first key shows where the focus is
    show_focus(int16_t((shop->focus + step + target_count) % target_count));
}

// An arrow: to the nearest target that way on the screen as it is laid out,
// a target straight ahead preferred over one off to the side; none that way,
// the focus stays.
void move_focus_toward(int16_t dx, int16_t dy) {
    if (!shop->focus_shown) return move_focus(0);
    const area f = target_area(shop->focus);
    const int32_t fx = f.x1 + f.x2, fy = f.y1 + f.y2;  // twice the centre
    int16_t best = -1;
    int32_t best_score = 0;
    for (int16_t t = 0; t < target_count; ++t) {
        const area a = target_area(t);
        const int32_t vx = a.x1 + a.x2 - fx, vy = a.y1 + a.y2 - fy;
        const int32_t ahead = dx != 0 ? vx * dx : vy * dy;
        const int32_t aside = dx != 0 ? (vy < 0 ? -vy : vy) : (vx < 0 ? -vx : vx);
        if (ahead <= 0) continue;
        const int32_t score = ahead + 3 * aside;
        if (best < 0 || score < best_score) best = t, best_score = score;
    }
    if (best >= 0) show_focus(best);
}

void answer_key(uint16_t code) {
    const char ch = char(code & 0xFF);
    const uint16_t scan = uint16_t(code >> 8);
    if (ch == 27) {
        shop->leaving = true;
    } else if (ch == '\t') {
        move_focus(1);
    } else if (ch == 0 && scan == lib::key::scan::shift_tab) {
        move_focus(-1);
    } else if (ch == 0 && (scan == lib::key::scan::right || scan == lib::key::scan::left)) {
        move_focus_toward(scan == lib::key::scan::right ? 1 : -1, 0);
    } else if (ch == 0 && (scan == lib::key::scan::down || scan == lib::key::scan::up)) {
        move_focus_toward(0, scan == lib::key::scan::down ? 1 : -1);
    } else if (ch == 0 && scan == lib::say_again_scan) {
        say_instruction();
    } else if (ch == 0 && scan >= lib::key::scan::f1 && scan < lib::key::scan::f1 + level_count) {
        start_level(int16_t(scan - lib::key::scan::f1));
    } else if (ch >= '1' && ch < '1' + level_count && !answer_asked()) {
        // The level's digit, as in the other programs; the level already
        // being played goes on (a stray key must not lose a round).
        if (ch - '1' != shop->level) start_level(int16_t(ch - '1'));
    } else if (ch == ' ') {
        if (!shop->focus_shown) move_focus(0);
        else press(shop->focus);
    } else if (ch == '\r') {
        if (answer_asked()) check_answer();
        else if (!shop->focus_shown) move_focus(0);
        else press(shop->focus);
    } else if (ch == 8) {
        erase_character();
    } else if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '$' || ch == char(0x9B)) {
        type_character(ch);
    } else if (ch == 'c' || ch == 'C') {
        type_character(char(0x9B));  // the keyboard has no cent sign
    }
}

// A press on the mouth says the instruction again; elsewhere, on a target.
void press_at(int16_t x, int16_t y) {
    if (x > mouth_x1 && x < mouth_x2 && y > mouth_y1 && y < mouth_y2) {
        say_instruction();
    } else {
        const int16_t t = target_at(x, y);
        if (t >= 0) press(t);
    }
}

void play_loop() {
    lib::play_until_leaving({
        .leaving = [] { return shop->leaving; },
        .each_turn = nullptr,
        .answer_key = answer_key,
        .poll_pointer = poll_pointer,
        .press = press_at,
    });
}

}  // namespace

bool ledger_start_up() {
    lib::start_display_dark(ledger_display);
    const bool shown = load_pictures();
    lib::display_on();
    if (!shown) return false;
    shop->pointer.own = lib::start_mouse_and_voice();
    read_progress();
    shop->level = 0;
    start_level(0);
    draw_counts();
    if (lib::state->have_mouse == 0) move_focus(0);
    pointer_on();
    return true;
}

namespace {

void put_away() {
    pointer_off();
    free_pictures();
}

void tell_failure() { pc::dos_write_stderr("LEDGER has not enough memory.\n"); }

}  // namespace

int ledger_main() {
    // The most it takes at once (Hercules), and a margin.
    return lib::run_program(shop, {
        .name = "LEDGER",
        .memory_needed = 88 * 1024,
        .start_up = ledger_start_up,
        .play = play_loop,
        .put_away = put_away,
        .tell_failure = tell_failure,
    });
}

}  // namespace ledger
