// The rules of the game: what the options change, the buttons and level
// digits, how a set of ten questions is played, judged and scored.
#include "orbit/rules.h"

#include <cstdio>
#include <cstring>

#include "lib/graphics.h"
#include "lib/state.h"
#include "lib/video.h"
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

void play_question_set() {
    orbit_state& s = *orbit;
    hide_game_pointer();
    s.clip_left = 64;
    s.abort_requested = 0;
    redraw_planets();
    s.correct_count = 0;
    generate_question_set(s.operator_level.data(), s.operator_selected.data());
    s.question_index = 0;
    for (;;) {
        const int16_t index = s.question_index;
        std::strcpy(s.current_question, s.question_texts[index]);
        std::strcpy(s.current_answer, s.answer_texts[index]);
        launch_letters(s.current_question, int16_t(-s.letter_speed));
        const bool money = s.current_answer[0] == '$';
        std::strcpy(s.typed_text, money ? "$    " : "     ");
        show_typed_answer(s.typed_text);
        s.typed_length = money ? 1 : 0;
        s.typed_text[s.typed_length] = 0;
        s.answered = 0;
        s.wall_exploded = 0;
        s.letters_crashed = 0;
        s.question_over = 0;
        place_markers();
        align_wall(s.question_operations[index]);
        draw_wall(s.work_page);
        show_work_page();
        draw_stars();
        bool flying = true;
        while (flying && !s.question_over) {
            if (wall_and_crash_tests()) show_typed_answer(s.current_answer);
            step_letters_explosion();
            erase_letters();
            step_wall_animation();
            enter_answer();
            flying = move_letters();
            step_stars();
            wait_vertical_retrace();
            present_strips();
            step_robot_animation();
        }
        erase_letters();
        if (s.answered) {
            add_score(int16_t(s.bonus + 10));
            ++s.correct_count;
            check_high_score();
            check_promotion();
        } else {
            lose_energy();
        }
        redraw_planets();
        show_work_page();
        const int16_t old = s.question_index;
        s.question_index = int16_t(s.question_index + 1);
        if (old >= 9 || s.energy <= 0) break;
    }
    // The answer field's own background back.
    put_saved_block(pixel_address(hgc() ? 224 : 112, hgc() ? device_y(136) : 136, s.draw_target),
                    hgc() ? 20 : 10, hgc() ? device_y(18) : 18,
                    sprite_image(sprite_answer_field_end));
    if (!hgc()) copy_to_screen(112, 136, 5, 18);
    if (s.energy > 0 && !s.abort_requested) {
        start_robot_animation(head_bob, left_still, right_still);
        launch_letters(rating_words[s.correct_count > 10 ? 10 : s.correct_count],
                       int16_t(-2 * s.letter_speed));
        s.rating_flying = 1;
        bool flying = true;
        while (flying && !s.abort_requested) {
            if (pc::bios_key_ready() && (pc::bios_read_key() & 0xFF) == 27) s.abort_requested = 1;
            erase_letters();
            flying = move_letters();
            wait_vertical_retrace();
            present_strips();
        }
        s.rating_flying = 0;
    }
    s.clip_left = 0;
    place_markers();
    draw_wall(s.draw_target);
    show_game_pointer();
}

void enter_answer() {
    orbit_state& s = *orbit;
    if (!pc::bios_key_ready()) return;
    const char c = char(pc::bios_read_key() & 0xFF);
    if (c == 27) {
        s.abort_requested = 1;
        s.question_over = 1;
        s.question_index = 10;
        return;
    }
    if (c < '0' || c > '9' || s.answered) return;
    const bool money = s.current_answer[0] == '$';
    s.typed_text[s.typed_length++] = c;
    if (money && s.typed_length == 2) s.typed_text[s.typed_length++] = '.';
    s.typed_text[s.typed_length] = 0;
    if (size_t(s.typed_length) == std::strlen(s.current_answer)) {
        if (std::strcmp(s.typed_text, s.current_answer) == 0) {
            play_effect(effect_right);
            reward_answer();
            s.answered = 1;
            show_bonus(s.bonus);
        } else {
            play_effect(effect_wrong);
            std::strcpy(s.typed_text, money ? "$    " : "     ");
            s.typed_length = money ? 1 : 0;
            show_typed_answer(s.typed_text);
            s.typed_text[s.typed_length] = 0;
        }
    }
    show_typed_answer(s.typed_text);
}

void reward_answer() {
    orbit_state& s = *orbit;
    const int16_t op = s.question_operations[size_t(s.question_index < 10 ? s.question_index : 9)];
    s.bonus = int16_t((s.objects[first_letter].x / 80 + 1) * s.operator_level[size_t(op)]);
    launch_missile();
}

void show_typed_answer(const char* text) {
    orbit_state& s = *orbit;
    if (hgc()) {
        clear_rectangle(112, 136, 192, 153, s.screen_page);
        draw_sprite_text(112, 136, text, s.screen_page);
        return;
    }
    put_saved_block(pixel_address(112, 136, s.draw_target), 10, 18,
                    sprite_image(sprite_answer_field));
    draw_sprite_text(112, 136, text, s.draw_target);
    copy_to_screen(112, 136, 5, 18);
}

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
