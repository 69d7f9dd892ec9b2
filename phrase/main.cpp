// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's entry and its loop: a fresh run state, the display and pictures,
// the words file, level 1, then the child's keys and clicks handed to the
// rules until the door or Esc.
#include "lib/display.h"
#include "lib/key_codes.h"
#include "lib/mouth_picture.h"
#include "lib/program_run.h"
#include "lib/state.h"
#include "pc/pc.h"
#include "phrase/board.h"
#include "phrase/page_io.h"
#include "phrase/phrase.h"
#include "phrase/progress.h"
#include "phrase/rounds.h"
#include "phrase/screen.h"
#include "phrase/speech.h"
#include "phrase/state.h"
#include "phrase/word_pictures.h"

namespace phrase {

// Null until phrase_main hands it to lib::run_program. The routines below read through it without
// a check, so they may run only as that run's callbacks.
phrase_state* desk = nullptr;

namespace {

const lib::display_settings phrase_display{
    .refusal_text = "Sorry, PHRASE runs in EGA, CGA or HGC only\n",
};

using lib::inside;

// Sets a flag and does not stop anything itself: the loop ends when it next asks leaving(). If the
// child answers no, the flag stays false, the host is told of the refusal and play goes on.
void leave() {
    if (desk->level == my_page && desk->page_changed && !leave_unsaved()) {
        pc::note_leave_refused();
        return;
    }
    desk->leaving = true;
}

// The low byte is the character and the high byte the scan code. Keys without a character have a
// low byte of 0: F1 comes as 0x3B00. The scan tests therefore ask for ch == 0 first, and the
// control characters are taken before the last branch, which gives digits and punctuation to the
// page.
void answer_key(uint16_t code) {
    const char ch = char(code & 0xFF);
    const uint16_t scan = uint16_t(code >> 8);
    if (ch == 27) {
        leave();
    } else if (ch == 0 && scan == lib::say_again_scan) {
        say_instruction();
    } else if (ch == 0 && scan >= lib::key::scan::f1 && scan < lib::key::scan::f1 + level_count) {
        start_level(int16_t(scan - lib::key::scan::f1));
    } else if (ch == 0 && scan == lib::key::scan::f6) {
        page_command(command_save);
    } else if (ch == 0 && scan == lib::key::scan::f7) {
        page_command(command_load);
    } else if (ch == 0 && scan == lib::key::scan::f8) {
        page_command(command_picture);
    } else if (ch == 0 && scan == lib::key::scan::f9) {
        page_command(command_name);
    } else if (ch == '\t' || (ch == 0 && (scan == lib::key::scan::right || scan == lib::key::scan::down))) {
        move_focus(1);
    } else if (ch == 0 && (scan == lib::key::scan::shift_tab || scan == lib::key::scan::left || scan == lib::key::scan::up)) {
        move_focus(-1);
    } else if (ch == '\r') {
        if (desk->level == my_page) page_command(command_enter);
        else next_round();
    } else if (ch == 8) {
        page_command(command_back);
    } else if (ch == ' ') {
        // With no focus on show, the first press only calls move_focus with a step of 0, so no
        // card is placed that the child has not seen marked.
        if (desk->level == make_sentence) {
            if (desk->focus_shown) press_card(desk->focus);
            else move_focus(0);
        } else {
            page_command(command_space);
        }
    } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
        // Capitals only, as a click on a letter key sends: 'c' is 99 - 97 + 65 = 67, 'C'.
        press_letter(ch >= 'a' ? char(ch - 'a' + 'A') : ch);
    } else if (ch != 0) {
        type_on_page(ch);
    }
}

// The first area hit takes the click and ends the search.
void click(int16_t x, int16_t y) {
    for (int16_t l = 0; l < level_count; ++l)
        if (inside(level_button(l), x, y)) return start_level(l);
    if (inside(door_area(), x, y)) return leave();
    if (inside(mouth_area(), x, y)) return say_instruction();
    if (desk->level == make_sentence) {
        // A negative current means there is no sentence, and it must not index the list. Cards
        // already placed are passed over, so their old places do not answer.
        if (desk->current >= 0)
            for (int16_t k = 0; k < desk->list.sentences[desk->current].count; ++k)
                if (!desk->card_placed[k] && inside(card_area(k), x, y)) return press_card(k);
    } else {
        for (int16_t i = 0; i < 26; ++i)
            if (inside(letter_key(i), x, y)) return press_letter(char('A' + i));
    }
    // Place 5 is LOAD on the page and NEXT on the other levels, so the level decides before the
    // place does. NAME is number 6, outside the loop, and has an area of its own.
    if (desk->level == my_page) {
        for (int16_t j = 0; j < command_count; ++j)
            if (inside(command_key(j), x, y)) return page_command(j);
        if (inside(name_key(), x, y)) return page_command(command_name);
    } else if (inside(command_key(command_next), x, y)) {
        next_round();
    }
}

bool leaving() { return desk->leaving; }

// The host asks before a page or window with unsaved work goes; a close the
// shelf or the file box took as its Back leaves now as Esc does.
void answer_the_host() {
    pc::note_unsaved_work(desk->page_changed);
    // A waiting key is answered first, and once leaving is set the question is not put again.
    if (!desk->leaving && pc::leave_asked() && !pc::bios_key_ready()) leave();
}

void play_loop() {
    lib::play_until_leaving({
        .leaving = leaving,
        .each_turn = answer_the_host,
        .answer_key = answer_key,
        .poll_pointer = poll_pointer,
        .press = click,
    });
}

bool start_up() {
    lib::start_display_dark(phrase_display);
    // The display was started dark, so it is lit before giving up; otherwise the failure would
    // leave a black screen.
    if (!prepare_screen()) {
        lib::display_on();
        return false;
    }
    cut_adapter_drawings();  // while the screen is still dark
    desk->pointer.own = lib::start_mouse_and_voice();
    read_words();
    read_progress();
    shuffle_orders();
    clear_page(desk->sheet_page);
    desk->level = first_letter;
    start_level(first_letter);
    // read_words filled this note; an empty one leaves the level's own line alone.
    if (desk->words_note[0]) show_message(desk->words_note);
    lib::display_on();
    pointer_on();
    return true;
}

// The pointer goes first, while the screen it is drawn on is still there.
void put_away() {
    pointer_off();
    forget_pictures();
    put_away_screen();
}

void tell_failure() { pc::dos_write_stderr("PHRASE cannot find memory for its screen.\n"); }

}  // namespace

int phrase_main() {
    // The most it takes at once: the words file's block, the rest (Hercules,
    // with the file box open), and a margin.
    return lib::run_program(desk, {
        .name = "PHRASE",
        .memory_needed = words_file_limit + 84 * 1024,
        .start_up = start_up,
        .play = play_loop,
        .put_away = put_away,
        .tell_failure = tell_failure,
    });
}

}  // namespace phrase
