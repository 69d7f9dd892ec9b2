// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the four levels: following clues step by step, the trail card,
// the planned route walked after GO, the eight points; a treasure's reward
// and star, a new map after the last treasure, and the loop over keys and
// clicks.
#include "compass/play.h"

#include "compass/board.h"
#include "compass/pieces.h"
#include "compass/speech.h"
#include "lib/key_codes.h"
#include "lib/mouth_picture.h"
#include "lib/mouse.h"
#include "lib/notes.h"
#include "lib/sound.h"
#include "lib/stars.h"
#include "lib/state.h"
#include "pc/pc.h"

namespace compass {

namespace {

// Turns keys and clicks into moves of the explorer and leads the game through its treasures and
// maps. play_loop hands each input to handle_key or handle_click, which call the press functions
// and choose_level; these change game and then redraw the parts affected. start_treasure plans
// afresh from where the explorer stands, and a new map, a new treasure and a new level all go
// through it. The pauses run inside the handlers, so no further input is looked at until they
// return. A map has to be started before the loop.
constexpr uint16_t step_pause_ms = 300;
constexpr uint16_t after_walk_ms = 600;
constexpr uint16_t reward_ms = 1500;
constexpr uint16_t not_saved_ms = 2000;
// A look at the keys and the mouse this often while nothing happens: quick
// enough for a child, and the machine may sleep in between.
constexpr uint16_t idle_look_ms = 10;

// Each tune closes with a {0, 0} entry; keep it last when changing one, since play_notes is given
// no count.
const lib::note step_notes[] = {{150, 20}, {0, 10}, {120, 20}, {0, 0}};
const lib::note not_that_way_notes[] = {{392, 70}, {330, 110}, {0, 0}};
const lib::note bump_notes[] = {{98, 150}, {0, 0}};
const lib::note clue_done_notes[] = {{784, 60}, {0, 0}};
const lib::note chest_notes[] = {{523, 110}, {659, 110}, {784, 110}, {1047, 240}, {0, 0}};
const lib::note new_map_notes[] = {{392, 90}, {523, 90}, {659, 90}, {784, 90}, {659, 90}, {784, 200}, {0, 0}};

const island_map& current_map() { return island_maps[game->map]; }
cell treasure_cell() { return current_map().treasures[game->treasure]; }
bool same(cell a, cell b) { return a.column == b.column && a.row == b.row; }

bool inside(int16_t x, int16_t y, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // The edges themselves do not count: a level button from 196 to 223 answers to x 197 through
    // 222.
    return x1 < x && x < x2 && y1 < y && y < y2;
}

void move_explorer(cell to) {
    const cell from = game->explorer;
    game->came_from = from;
    game->explorer = to;
    draw_cell(from);
    draw_cell(to);
}

void back_to_walk_start() {
    move_explorer(game->walk_start);
}

// Keys pressed while the game moves or rewards by itself are dropped, so none
// becomes the next move; Esc still ends the run (at once, or after the walk).
// A mouse button held now is not a new click afterwards.
void drop_input() {
    uint16_t code = 0;
    while (pc::bios_key_ready(&code)) {
        code = pc::bios_read_key();
        if (uint8_t(code) == 27) game->quit = true;
    }
    poll_pointer();
    game->button_was_down = lib::state->have_mouse && lib::state->pointer_buttons != 0;
}

// The game's own pause: a look at the keys every 10 ms, dropping them.
void pause(uint16_t ms) {
    for (uint16_t t = 0; t < ms && !game->quit; t = uint16_t(t + idle_look_ms)) {
        drop_input();
        pc::delay(ms - t < idle_look_ms ? ms - t : idle_look_ms);
    }
    drop_input();
}

// A disk that will not keep the stars is told once a run, after the reward.
bool save_stars() { return lib::keep_stars(game->keeping, stars_file, stars_magic, level_count, game->stars); }

void tell_not_saved() {
    lib::beep();
    draw_not_saved();
    say_not_kept();
    pause(not_saved_ms);
}

// The explorer stands on the treasure: he steps back to the cell he came
// from so the chest shows beside him, the tune, a star. The next trail starts
// where he stands.
void treasure_found() {
    game->explorer = game->came_from;
    draw_cell(game->explorer);
    draw_reward();
    say_treasure();
    lib::play_notes(chest_notes);
    lib::add_stars(game->stars[game->level - 1], 1);
    draw_stars();
    const bool tell = save_stars();
    pause(reward_ms);
    if (tell) tell_not_saved();
    const cell old_treasure = treasure_cell();
    game->treasure = int16_t(game->treasure + 1);
    if (game->treasure >= treasures_per_map) {
        start_map(int16_t((game->map + 1) % map_count));
        draw_map();
        draw_card();
        say_clue();
        lib::play_notes(new_map_notes);
        drop_input();
        return;
    }
    start_treasure();
    draw_cell(old_treasure);
    draw_cell(treasure_cell());
    draw_card();
    say_clue();
    drop_input();
}

// Levels 1, 2 and 4: a step along the clue being followed.
void follow_clue(int16_t d) {
    if (game->trail_at >= game->trail_count) return;
    const clue& c = game->trail[game->trail_at];
    cell to;
    if (d != c.direction || !step_to(current_map(), game->explorer, d, to)) {
        sound_not_that_way();
        return;
    }
    move_explorer(to);
    sound_step();
    game->trail_steps = int16_t(game->trail_steps + 1);
    if (game->trail_steps >= c.steps) {
        game->trail_at = int16_t(game->trail_at + 1);
        game->trail_steps = 0;
        if (game->trail_at >= game->trail_count) {
            draw_card();
            treasure_found();
            return;
        }
        sound_clue_done();
        draw_card();
        say_clue();
        return;
    }
    draw_card();
}

void plan_step(int16_t d) {
    // add_step is given no map, so an obstacle in the way shows up only when press_go walks the
    // route.
    if (!add_step(game->route, d)) {
        sound_not_that_way();
        return;
    }
    // The frame belongs to an earlier walk and no longer fits once the route has changed.
    game->bumped = -1;
    draw_card();
    sound_step();
}

}  // namespace

void sound_step() { lib::play_notes(step_notes); }
void sound_not_that_way() { lib::play_notes(not_that_way_notes); }
void sound_bump() { lib::play_notes(bump_notes); }
void sound_clue_done() { lib::play_notes(clue_done_notes); }

void start_map(int16_t map) {
    game->map = map;
    game->treasure = 0;
    // The start cell has to be set first, because start_treasure plans from the explorer. Drawing
    // is left to the caller.
    game->explorer = island_maps[map].start;
    start_treasure();
}

void start_treasure() {
    game->walk_start = game->explorer;
    game->route = route_list{};
    game->bumped = -1;
    game->trail_count = plan_trail(current_map(), game->explorer, treasure_cell(),
                                   game->level == 4, game->trail);
    // With a negative count turned to 0, trail_at has already reached the end: no clue is drawn
    // and follow_clue ignores presses.
    if (game->trail_count < 0) game->trail_count = 0;
    game->trail_at = 0;
    game->trail_steps = 0;
}

void choose_level(int16_t level) {
    if (level == game->level || level < 1 || level > level_count) return;
    const bool x_was_shown = x_shown();
    game->level = level;
    start_treasure();
    if (x_was_shown != x_shown()) draw_cell(treasure_cell());
    draw_rose();
    draw_buttons();
    draw_levels();
    draw_stars();
    draw_card();
    say_instruction();
}

void press_direction(int16_t d) {
    // Odd directions are the corner points; outside level 4 they are ignored without a sound.
    if (d % 2 == 1 && game->level != 4) return;
    if (game->level == 3)
        plan_step(d);
    else
        follow_clue(d);
}

void press_go() {
    if (game->level != 3) return;
    if (game->route.count == 0) {
        sound_not_that_way();
        return;
    }
    game->walk_start = game->explorer;
    for (int16_t k = 0; k < game->route.count; ++k) {
        const clue& c = game->route.moves[k];
        for (int16_t s = 0; s < c.steps; ++s) {
            cell to;
            if (!step_to(current_map(), game->explorer, c.direction, to)) {
                sound_bump();
                game->bumped = k;
                draw_card();
                pause(after_walk_ms);
                back_to_walk_start();
                return;
            }
            move_explorer(to);
            sound_step();
            pause(step_pause_ms);
            if (game->quit) return;  // Esc ends the walk and the run
        }
    }
    if (same(game->explorer, treasure_cell())) {
        treasure_found();
        return;
    }
    sound_not_that_way();
    pause(after_walk_ms);
    back_to_walk_start();
}

void press_back_step() {
    if (game->level != 3) return;
    if (!take_back_step(game->route)) {
        sound_not_that_way();
        return;
    }
    game->bumped = -1;
    draw_card();
}

void handle_key(uint16_t code) {
    const uint8_t scan = uint8_t(code >> 8), ch = uint8_t(code);
    if (ch == 27) {
        game->quit = true;
        return;
    }
    switch (scan) {
        case lib::say_again_scan: say_instruction(); return;
        case lib::key::scan::up: press_direction(north); return;
        case lib::key::scan::down: press_direction(south); return;
        case lib::key::scan::right: press_direction(east); return;
        case lib::key::scan::left: press_direction(west); return;
        case lib::key::scan::home: press_direction(north_west); return;
        case lib::key::scan::page_up: press_direction(north_east); return;
        case lib::key::scan::end: press_direction(south_west); return;
        case lib::key::scan::page_down: press_direction(south_east); return;
        default: break;
    }
    if (scan >= lib::key::scan::digit_1 && scan <= lib::key::scan::digit_4) {
        choose_level(int16_t(scan - lib::key::scan::digit_1 + 1));
        return;
    }
    if (ch == 13 || ch == ' ') press_go();
    if (ch == 8) press_back_step();
}

void handle_click(int16_t x, int16_t y) {
    for (int16_t d = 0; d < direction_count; ++d) {
        const int16_t bx = rose_x(d), by = rose_y(d);
        if (inside(x, y, bx, by, int16_t(bx + 19), int16_t(by + 19))) {
            press_direction(d);
            return;
        }
    }
    if (inside(x, y, mouth_x1, mouth_y1, mouth_x2, mouth_y2)) return say_instruction();
    if (inside(x, y, 260, 64, 315, 87)) return press_go();
    if (inside(x, y, 260, 92, 315, 111)) return press_back_step();
    if (inside(x, y, 260, 140, 315, 159)) {
        game->quit = true;
        return;
    }
    for (int16_t l = 0; l < level_count; ++l) {
        const int16_t bx = int16_t(196 + 32 * l);
        if (inside(x, y, bx, 162, int16_t(bx + 27), 197)) return choose_level(int16_t(l + 1));
    }
    if (game->level == 3)
        for (int16_t k = 0; k < game->route.count; ++k)
            if (inside(x, y, int16_t(24 * k), 162, int16_t(24 * k + 23), 199)) {
                remove_move(game->route, k);
                game->bumped = -1;
                draw_card();
                return;
            }
}

void play_loop() {
    while (!game->quit) {
        uint16_t code = 0;
        bool acted = false;
        if (pc::bios_key_ready(&code)) {
            code = pc::bios_read_key();
            pointer_off();
            handle_key(code);
            pointer_on();
            acted = true;
        }
        if (game->quit) break;
        poll_pointer();
        const bool down = lib::state->have_mouse && lib::state->pointer_buttons != 0;
        if (down && !game->button_was_down) {
            pointer_off();
            handle_click(int16_t(lib::state->pointer_x / 2), lib::state->pointer_y);
            pointer_on();
            acted = true;
        }
        game->button_was_down = down;
        // Nothing happened: the machine may rest until the child acts.
        if (!acted) pc::idle_between_polls(idle_look_ms);
    }
}

}  // namespace compass
