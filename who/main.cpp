// SPDX-License-Identifier: GPL-3.0-or-later
// WHO: reads the list, cuts the animals from the sheet, shows the cards and
// waits for a choice by mouse (a click on a card) or keys (the card's number,
// or the arrows and Enter or Space).
#include <cstring>

#include "lib/display.h"
#include "lib/file_read.h"
#include "lib/ilbm.h"
#include "lib/drawn_pointer.h"
#include "lib/graphics.h"
#include "lib/mouse.h"
#include "lib/screen_picture.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/fonts/fonts.h"
#include "pc/pc.h"
#include "who/list.h"
#include "who/screen.h"
#include "who/who.h"

namespace who {

namespace {

constexpr uint32_t sheet_limit = 32768;
constexpr int16_t picture_width = 40, picture_height = 32;

// Four cards a row, three rows: each 76x54 below the title.
constexpr int16_t card_width = 76, card_height = 54, card_gap = 4, cards_top = 22;

struct who_state {
    child_list list;
    // Owned here: cut in cut_animals, freed at the end of who_main. Null where there is no
    // picture.
    uint8_t* pictures[most_children] = {};
    int16_t focus = 0;
    int16_t chosen = -1;  // -1 while choosing; the card, or most_children for Esc
    // The buttons as the last poll saw them, kept so that choose_loop can tell a new press from
    // one held down.
    int16_t buttons = 0;
    lib::drawn_pointer pointer;
};

who_state* board = nullptr;

// The cards stand in the middle of the space below the title, however many.
area card_area(int16_t k) {
    // With ten children there are 4 columns and 3 rows: left is (320 - 304 - 12) / 2 = 2 and top
    // is 22 + (178 - 162 - 8) / 2 = 26. Card 5 then stands in column 1, row 1, at 82, 84. A last
    // row that is not full starts at the same left edge as the others.
    const int16_t columns = board->list.count < 4 ? board->list.count : 4;
    const int16_t rows = int16_t((board->list.count + 3) / 4);
    const int16_t left = int16_t((320 - columns * card_width - (columns - 1) * card_gap) / 2);
    const int16_t top =
        int16_t(cards_top + (200 - cards_top - rows * card_height - (rows - 1) * card_gap) / 2);
    const int16_t x = int16_t(left + (k % 4) * (card_width + card_gap));
    const int16_t y = int16_t(top + (k / 4) * (card_height + card_gap));
    return {x, y, int16_t(x + card_width - 1), int16_t(y + card_height - 1)};
}

const char* sheet_name() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return "\\ANIMALS.CGA";
        case lib::mode_ega: return "\\ANIMALS.EGA";
        default: return "\\ANIMALS.HGC";
    }
}

// Shows the sheet and cuts each child's animal from it; a sheet that cannot
// be read leaves the cards with their names and numbers alone.
void cut_animals() {
    // The sheet is put on the screen itself and the animals are cut from there, so this must run
    // before draw_board paints over it, and while the display is still off.
    if (!lib::show_screen_picture_file(sheet_name(), sheet_limit)) return;
    for (int16_t k = 0; k < board->list.count; ++k) {
        const int16_t a = board->list.animals[k];
        // Eight pictures a row: animal 13 is in column 5, row 1, and is cut at 200, 32. read_list
        // lets no number above 47 through, so the row is at most 5.
        const int16_t x = int16_t(picture_width * (a % 8)), y = int16_t(picture_height * (a / 8));
        board->pictures[k] = lib::cut_area(x, y, picture_width, picture_height);
    }
}

// Draws two frames just outside the card. Cards stand 4 pixels apart and each focus takes 2 of
// them, so neighbours never touch, and drawing in the wall's ink removes the focus without
// redrawing the card.
void draw_focus(int16_t k, bool on) {
    const area a = card_area(k);
    const int16_t colour = on ? ink(ink_focus) : ink(ink_wall);
    logical_frame({int16_t(a.x1 - 2), int16_t(a.y1 - 2), int16_t(a.x2 + 2), int16_t(a.y2 + 2)}, colour);
    logical_frame({int16_t(a.x1 - 1), int16_t(a.y1 - 1), int16_t(a.x2 + 1), int16_t(a.y2 + 1)}, colour);
}

void draw_card(int16_t k) {
    const area a = card_area(k);
    fill_area(a, ink(ink_paper));
    logical_frame(a, ink(ink_ink));
    // A card without a picture still gets its number and name. The 18 centres the picture: (76 -
    // 40) / 2.
    if (board->pictures[k])
        lib::put_block(device_x(int16_t(a.x1 + 18)), device_y(int16_t(a.y1 + 5)), board->pictures[k],
                       on_ega() ? int16_t(lib::ega_replace) : int16_t(lib::put_copy));
    // The card's key, for a child who knows the number but not the name.
    const char number[] = {char(k == 9 ? '0' : '1' + k), 0};
    put_text_centred(int16_t(a.x1 + 8), int16_t(a.y1 + 3), number, ink(ink_ink), ink(ink_paper));
    put_text_centred(int16_t(a.x1 + card_width / 2), int16_t(a.y1 + 42), board->list.names[k], ink(ink_ink),
                     ink(ink_paper));
}

void draw_board() {
    fill_area({0, 0, 319, 199}, ink(ink_wall));
    put_text_centred(160, 9, "Who is playing?", ink(ink_paper), ink(ink_wall));
    for (int16_t k = 0; k < board->list.count; ++k) draw_card(k);
    draw_focus(board->focus, true);
}

void move_focus(int16_t to) {
    // A target outside the list is refused here, so answer_key can pass focus - 1 or focus - 4
    // unchecked.
    if (to < 0 || to >= board->list.count || to == board->focus) return;
    // The pointer is off while the frames change, then goes back on over the finished picture;
    // otherwise it could be drawn over or leave old pixels behind.
    lib::drawn_pointer_off(board->pointer, place_pointer);
    draw_focus(board->focus, false);
    board->focus = to;
    draw_focus(board->focus, true);
    lib::drawn_pointer_on(board->pointer, place_pointer);
}

void answer_key(uint16_t code) {
    // The BIOS gives the character in the low byte and the scan code in the high byte.
    const char ch = char(code & 0xFF);
    const uint8_t scan = uint8_t(code >> 8);
    if (ch == 27) {
        board->chosen = most_children;
    } else if (ch == '\r' || ch == ' ') {
        board->chosen = board->focus;
    } else if (ch >= '1' && ch <= '9' && ch - '1' < board->list.count) {
        board->chosen = int16_t(ch - '1');
    } else if (ch == '0' && board->list.count == 10) {
        // The tenth card has the key 0, and counts only when there are ten children.
        board->chosen = 9;
    } else if (ch == 0 || ch == char(0xE0)) {
        // Arrow keys have no character of their own, only 0 or E0 hex, so the scan code tells them
        // apart. Left and right run on from one row to the next.
        if (scan == 0x4B) move_focus(int16_t(board->focus - 1));
        if (scan == 0x4D) move_focus(int16_t(board->focus + 1));
        if (scan == 0x48) move_focus(int16_t(board->focus - 4));
        // Down stops at the last card when none is straight below: with ten cards, 7 would go to
        // 11 and goes to 9 instead.
        if (scan == 0x50) move_focus(int16_t(board->focus + 4 < board->list.count ? board->focus + 4 : board->list.count - 1));
    } else if (ch == '\t') {
        // Tab wraps from the last card to the first. The count is never 0 here, since who_main
        // ends early on an empty list.
        move_focus(int16_t((board->focus + 1) % board->list.count));
    }
}

void choose_loop() {
    while (board->chosen < 0) {
        // Waiting keys are all answered before the mouse is looked at, and the loop's test after
        // each one ends it as soon as a card is chosen.
        if (pc::bios_key_ready()) {
            answer_key(pc::bios_read_key());
            continue;
        }
        lib::drawn_pointer_poll(board->pointer, place_pointer);
        const int16_t buttons = lib::state->pointer_buttons;
        // Only the change from up to down counts, so a button held down chooses once.
        const bool pressed = (buttons & 1) && !(board->buttons & 1);
        board->buttons = buttons;
        if (!pressed) continue;
        // pointer_x counts two to a logical pixel, so 300 is logical x 150.
        const int16_t x = int16_t(lib::state->pointer_x / 2), y = lib::state->pointer_y;
        for (int16_t k = 0; k < board->list.count; ++k) {
            const area a = card_area(k);
            // A card's outline does not count as the card. A click between cards leaves chosen at
            // -1 and the loop goes on.
            if (x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2) board->chosen = k;
        }
    }
}

}  // namespace

int who_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<who_state> own(board);
    read_list(board->list);
    // Leaves before screen_start, so there is no display to shut down.
    if (board->list.count == 0) {
        pc::dos_write_stderr("No children are listed.\n");
        return 0;
    }
    screen_start();
    // The order matters: the sheet is shown and cut with the display off, the board is painted
    // over it, and only then is the display turned on.
    cut_animals();
    lib::reset_mouse();
    board->pointer.own = on_hgc() && lib::state->have_mouse != 0;
    draw_board();
    lib::display_on();
    lib::drawn_pointer_on(board->pointer, place_pointer);
    choose_loop();
    lib::drawn_pointer_off(board->pointer, place_pointer);
    for (uint8_t*& p : board->pictures) {
        pc::dos_free(p);
        p = nullptr;
    }
    screen_end();
    // Card 0 gives 1. Esc is stored as most_children, which no card can have, since cards run from
    // 0 to 9.
    return board->chosen == most_children ? 0 : board->chosen + 1;
}

}  // namespace who
