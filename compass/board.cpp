// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the game's state onto the screen picture, piece by piece.
#include "compass/board.h"

#include "compass/pieces.h"
#include "lib/mouth_picture.h"

namespace compass {

namespace {

// Turns the fields of game into pictures: the map cells, the card at the bottom, the rose's
// corners, the level buttons and the stars count. The functions here read the state and leave it
// unchanged, so a caller changes the state first and then redraws the parts it touched. The card,
// the buttons and the count begin with a saved block, which wipes what was drawn there before. The
// pictures must be loaded and a map started before anything is drawn.
const island_map& current_map() { return island_maps[game->map]; }

cell treasure_cell() { return current_map().treasures[game->treasure]; }

// The big letters of direction d side by side from x; returns the x after them.
int16_t put_letters(int16_t d, int16_t x, int16_t y) {
    // N E S W are the sheet's letters 0..3; a corner point is two of them.
    static const int8_t first[8] = {0, 0, 1, 2, 2, 2, 3, 0};
    // -1 marks a point with one letter; north-west (7) has first 0 and second 3, the letters N and
    // W.
    static const int8_t second[8] = {-1, 1, -1, 1, -1, 3, -1, 3};
    put_piece(int16_t(piece_big_letter + first[d]), x, y);
    x = int16_t(x + 24);
    if (second[d] >= 0) {
        put_piece(int16_t(piece_big_letter + second[d]), x, y);
        x = int16_t(x + 24);
    }
    return x;
}

// Levels 1 and 4: the clue being followed, big, with a footprint a step.
void draw_single_clue() {
    if (game->trail_at >= game->trail_count) return;
    const clue& c = game->trail[game->trail_at];
    put_piece(int16_t(piece_big_arrow + c.direction), 4, 164);
    const int16_t x = put_letters(c.direction, 40, 164);
    // The steps stand clear of a two-letter point ("SW 2", not "SW2"), the
    // footprints at one place whatever the point.
    const int16_t digit_x = int16_t(x + 8 > 92 ? x + 8 : 92);
    put_piece(int16_t(piece_big_digit + c.steps), digit_x, 164);
    const int16_t feet_x = 112;
    for (int16_t k = 0; k < c.steps; ++k)
        put_piece(k < game->trail_steps ? piece_footprint_full : piece_footprint_empty,
                  int16_t(feet_x + 16 * (k % 5)), int16_t(164 + 18 * (k / 5)));
}

// Level 2: the clues of this card, three at a time.
void draw_trail_card() {
    // Integer division picks the group of three: trail_at 4 gives 3, so clues 3, 4 and 5 are
    // shown.
    const int16_t first = int16_t(game->trail_at / 3 * 3);
    for (int16_t k = 0; k < 3 && first + k < game->trail_count; ++k) {
        const int16_t i = int16_t(first + k);
        const clue& c = game->trail[i];
        const int16_t x = int16_t(4 + 62 * k);
        put_piece(int16_t(piece_small_arrow + c.direction), int16_t(x + 2), 164);
        int16_t left = c.steps;
        if (i == game->trail_at) left = int16_t(c.steps - game->trail_steps);
        if (i < game->trail_at) left = 0;
        put_piece(int16_t(piece_big_digit + left), int16_t(x + 22), 164);
        if (i < game->trail_at) put_piece(piece_tick, int16_t(x + 40), 164);
        if (i == game->trail_at) {
            put_piece(piece_footprint_full, int16_t(x + 2), 181);
            draw_frame(x, 162, int16_t(x + 59), 199);
        }
    }
}

// Level 3: the route list, a slot a move.
void draw_route_card() {
    for (int16_t k = 0; k < game->route.count; ++k) {
        const clue& c = game->route.moves[k];
        put_piece(int16_t(piece_small_arrow + c.direction), int16_t(24 * k + 4), 164);
        put_piece(int16_t(piece_small_digit + c.steps), int16_t(24 * k + 4), 181);
        // bumped is -1 when no move is marked, which matches no slot. handle_click tests these
        // same 24-pixel slots, so change both together.
        if (k == game->bumped) draw_frame(int16_t(24 * k), 162, int16_t(24 * k + 23), 199);
    }
}

}  // namespace

// The buttons lie round the middle of a 3 by 3 grid with 20 pixels a step: east (dx 1, dy 0) is at
// 298, 22.
int16_t rose_x(int16_t d) { return int16_t(258 + 20 * (1 + direction_dx[d])); }
int16_t rose_y(int16_t d) { return int16_t(2 + 20 * (1 + direction_dy[d])); }

bool x_shown() { return game->level != 2; }

void draw_cell(cell c) {
    const int16_t x = int16_t(c.column * cell_size), y = int16_t(c.row * cell_size);
    const cell t = treasure_cell();
    int16_t shown = 0;
    if (x_shown() && t.column == c.column && t.row == c.row) shown |= show_x;
    if (game->explorer.column == c.column && game->explorer.row == c.row) shown |= show_explorer;
    put_cell(int16_t(piece_terrain + int16_t(cell_kind(current_map(), c.column, c.row))), shown, x,
             y);
}

void draw_map() {
    for (int8_t r = 0; r < map_rows; ++r)
        for (int8_t c = 0; c < map_columns; ++c) draw_cell({c, r});
    lib::draw_mouth_button(mouth_x1, mouth_y1, mouth_x2, mouth_y2, device_x, device_y);
}

void draw_card() {
    put_saved(game->blank_card, card_x1, card_y1);
    switch (game->level) {
        case 2: draw_trail_card(); break;
        case 3: draw_route_card(); break;
        default: draw_single_clue(); break;
    }
}

void draw_rose() {
    for (int16_t k = 0; k < 4; ++k) {
        const int16_t d = int16_t(1 + 2 * k);
        put_piece(int16_t((game->level == 4 ? piece_corner_raised : piece_corner_flat) + k),
                  rose_x(d), rose_y(d));
    }
}

void draw_levels() {
    for (int16_t l = 0; l < level_count; ++l) {
        const int16_t x = int16_t(196 + 32 * l);
        // Putting the button back also wipes the frame of a level that is no longer chosen.
        put_saved(game->level_buttons[l], x, 162);
        if (l + 1 == game->level) draw_frame(x, 162, int16_t(x + 27), 197);
    }
}

void draw_buttons() {
    // GO and the back step work at the planning level only; elsewhere the
    // panel is bare, so no button stands there doing nothing.
    put_saved(game->blank_buttons, 260, 64);
    if (game->level != 3) return;
    put_piece(piece_go, 260, 64);
    put_piece(piece_back_step, 260, 92);
}

void draw_stars() {
    put_saved(game->blank_count, 280, 118);
    uint16_t n = game->stars[game->level - 1];
    if (n >= 100) {
        // Three or four digits take the star's place, 12 apart (each digit's
        // ink lies in the middle of its piece, so the next piece's blank left
        // side does not cut it); every count to 9999 is shown whole.
        put_saved(game->blank_count, 262, 118);
        put_saved(game->blank_count, 280, 118);
        int16_t digits = n >= 1000 ? 4 : 3;
        int16_t x = int16_t(269 - 6 * (digits - 3));
        for (uint16_t scale = digits == 4 ? 1000 : 100; scale > 0; scale = uint16_t(scale / 10)) {
            put_piece(int16_t(piece_small_digit + n / scale % 10), x, 118);
            x = int16_t(x + 12);
        }
        return;
    }
    put_saved(game->blank_star, 262, 118);
    if (n >= 10) {
        put_piece(int16_t(piece_small_digit + n / 10), 280, 118);
        put_piece(int16_t(piece_small_digit + n % 10), 296, 118);
    } else {
        put_piece(int16_t(piece_small_digit + n), 288, 118);
    }
}

void draw_everything() {
    draw_map();
    draw_rose();
    draw_buttons();
    draw_levels();
    draw_stars();
    draw_card();
}

void draw_reward() {
    const cell t = treasure_cell();
    const int16_t x = int16_t(t.column * cell_size), y = int16_t(t.row * cell_size);
    put_cell(int16_t(piece_terrain + int16_t(cell_kind(current_map(), t.column, t.row))),
             show_chest, x, y);
    put_saved(game->blank_card, card_x1, card_y1);
    put_piece(piece_big_star, 80, 165);
}

void draw_not_saved() {
    put_saved(game->blank_card, card_x1, card_y1);
    put_piece(piece_not_saved, 56, 167);
}

}  // namespace compass
