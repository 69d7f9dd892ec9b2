// The rules of the game: what the options change, the buttons and level
// digits, how a set of ten questions is played, judged and scored.
#include "orbit/rules.h"

#include <cstdio>

#include "lib/graphics.h"
#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/playfield.h"
#include "orbit/pointer.h"
#include "orbit/questions.h"
#include "orbit/sound.h"
#include "orbit/sprites.h"

namespace {

bool hgc() { return lib->video_mode == mode_hgc; }

const uint8_t* sprite_image(int16_t n) {
    const uint8_t* block = orbit->sprite_table[size_t(n)];
    return block ? block + orbit->image_offset : nullptr;
}

void copy_to_screen(int16_t x, int16_t y, int16_t w16, int16_t rows) {
    copy_block(pixel_address(x, y, orbit->work_page), pixel_address(x, y, orbit->screen_page), rows,
               w16);
}

}  // namespace

// ---- option actions ----

void toggle_operation(int16_t i) {
    start_robot_animation(head_nod, left_still, right_still);
    auto& selected = orbit->operator_selected[size_t(i)];
    selected = int16_t(selected ? 0 : 1);
    hide_game_pointer();
    draw_operation_button(i, selected);
    draw_level_digit(i);
    show_game_pointer();
}

void raise_levels() {
    hide_game_pointer();
    start_robot_animation(head_nod, left_still, right_still);
    for (int16_t i = 0; i < 4; ++i) {
        auto& level = orbit->operator_level[size_t(i)];
        if (orbit->operator_selected[size_t(i)]) {
            if (level < 5) level = int16_t(level + 1);
            draw_level_digit(i);
            if (level == 5) redraw_markers();
        }
        show_game_pointer();
    }
}

void step_speeds() {
    start_robot_animation(head_nod, left_still, right_still);
    for (size_t i = 0; i < 4; ++i)
        if (orbit->operator_selected[i])
            orbit->operator_speed[i] = int16_t((orbit->operator_speed[i] + 1) % 5);
    redraw_markers();
    show_work_page();
}

void reset_levels() {
    start_robot_animation(head_nod, left_still, right_still);
    for (int16_t i = 0; i < 4; ++i) {
        if (!orbit->operator_selected[size_t(i)]) continue;
        orbit->operator_level[size_t(i)] = 1;
        hide_game_pointer();
        draw_level_digit(i);
        show_game_pointer();
    }
    redraw_markers();
}

void draw_operation_button(int16_t i, int16_t selected) {
    if (hgc()) {
        // Selecting and deselecting are the same inversion.
        invert_block(pixel_address(0, int16_t(41 + 41 * i), orbit->screen_page), 8, 41);
        return;
    }
    const uint8_t* buttons = sprite_image(sprite_buttons);
    if (!buttons) return;
    const int row_bytes = lib->video_mode == mode_cga ? 8 : 16;  // 32 pixels
    put_saved_block(pixel_address(0, int16_t(24 + 24 * i), orbit->draw_target), 4, 24,
                    buttons + row_bytes * 24 * i);
    if (selected)
        draw_masked(1, int16_t(16 + 24 * i), 4, 32, sprite_image(sprite_highlight),
                    orbit->draw_target);
}

void draw_level_digit(int16_t i) {
    const int16_t level = orbit->operator_level[size_t(i)];
    if (hgc()) {
        clear_rectangle(22, int16_t(40 + 24 * i), 30, int16_t(45 + 24 * i), orbit->screen_page);
        const char digit[2] = {char('0' + level), 0};
        graphics_set_colour(1);
        graphics_set_background(0);
        graphics_text_at(88, int16_t((40 + 24 * i) * 87 / 50 + 1), digit);
        return;
    }
    draw_masked(18, int16_t(30 + 24 * i), 2, 24, sprite_image(int16_t(sprite_level_digits + level)),
                orbit->draw_target);
}

// ---- a set of questions ----

void play_question_set() {}

void enter_answer() {}

void reward_answer() {}

void show_typed_answer(const char*) {}

void show_bonus(int16_t) {}

void add_score(int16_t n) {
    orbit_state& s = *orbit;
    s.score += n;
    if (s.score > 99999) s.score -= 99999;
    char text[12];
    std::snprintf(text, sizeof text, "%ld", long(s.score));
    if (hgc()) {
        clear_rectangle(120, 4, 200, 19, s.screen_page);
        draw_sprite_text(120, 4, text, s.screen_page);
        return;
    }
    put_saved_block(pixel_address(120, 4, s.draw_target), 10, 20, sprite_image(sprite_score_field));
    draw_sprite_text(120, 4, text, s.draw_target);
    copy_to_screen(120, 4, 5, 20);
}

void check_high_score() {}

void check_promotion() {}

void lose_energy() {}
