// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game: what the options change, the buttons and level
// digits, how a set of ten questions is played, judged and scored.
#include "orbit/rules.h"

#include <cstdio>
#include <cstring>

#include "lib/graphics.h"
#include "lib/state.h"
#include "lib/video.h"
#include "orbit/base.h"
#include "orbit/drawing_cost.h"
#include "orbit/playfield.h"
#include "orbit/pointer.h"
#include "orbit/questions.h"
#include "orbit/sound.h"
#include "orbit/sprites.h"

namespace orbit {

namespace {

// Plays sets of questions and applies the option buttons, all on the shared state in orbit.
// play_question_set loads a question and runs its frame loop, in which enter_answer takes the keys
// and sets the flags that the loop reads. Once the letters are gone, the result goes to the score,
// the high-score test and the promotion test, or else costs energy. On CGA and EGA the fields are
// drawn on the draw target and then copied from the work page to the screen, while Hercules mostly
// draws on the screen page itself.
bool hgc() { return lib::state->video_mode == lib::mode_hgc; }

const uint8_t* sprite_image(int16_t n) {
    const uint8_t* block = orbit->sprite_table[size_t(n)];
    return block ? block + orbit->image_offset : nullptr;
}

// w16 counts units of 16 pixels, whereas put_saved_block is given units of 8 in these modes: the
// answer field is 10 there and 5 here, both 80 pixels.
void copy_to_screen(int16_t x, int16_t y, int16_t w16, int16_t rows) {
    copy_block(pixel_address(x, y, orbit->work_page), pixel_address(x, y, orbit->screen_page), rows,
               w16);
}

// The operation of the question being played (Esc leaves the index past the
// last question).
int16_t question_operation() {
    const int16_t index = orbit->question_index;
    return orbit->question_operations[size_t(index < question_count ? index : question_count - 1)];
}

}  // namespace

// ---- option actions ----

void toggle_operation(int16_t i) {
    start_robot_animation(head_nod, left_still, right_still);
    auto& selected = orbit->operator_selected[size_t(i)];
    selected = int16_t(selected ? 0 : 1);
    // The pointer keeps the background it covers. If it stayed up, its next erase would put the
    // old button back over the new one.
    hide_game_pointer();
    draw_operation_button(i, selected);
    // Off Hercules the button picture covers x 0 to 31, where the digit sits, so the digit has to
    // be drawn after it.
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
    // Speeds run from 0 to 4 and wrap, so 4 goes back to 0. Operations that aren't selected keep
    // theirs.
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
        // Only the level goes back; the operation's speed stays as it is.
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
    const int row_bytes = lib::state->video_mode == lib::mode_cga ? 8 : 16;  // 32 pixels
    // The four button pictures lie one after another, 24 rows each: button 2 starts at byte 8 * 24
    // * 2 = 384 on CGA and at 768 on EGA. The plain picture goes down first, which also takes off
    // an earlier highlight there.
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
        lib::graphics_set_colour(1);
        lib::graphics_set_background(0);
        // The row is scaled as in device_y, plus one: for i = 1, 64 * 87 / 50 gives 111, so the
        // digit goes to row 112.
        lib::graphics_text_at(88, int16_t((40 + 24 * i) * 87 / 50 + 1), digit);
        return;
    }
    draw_masked(18, int16_t(30 + 24 * i), 2, 24, sprite_image(int16_t(sprite_level_digits + level)),
                orbit->draw_target);
}

// ---- a set of questions ----

void play_question_set() {
    orbit_state& s = *orbit;
    hide_game_pointer();
    // This stays in force through the questions and the rating and is set back to 0 near the end,
    // so a new way out of this function has to reset it too.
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
        // The padded text was only for blanking the field. Cutting it to "" or "$" lets
        // enter_answer append digits directly.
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
        // The frames of the flying letters take what their drawing cost on
        // the machines the game was made for.
        forget_drawing_bill();
        bool flying = true;
        while (flying && !s.question_over) {
            // True comes back only in the call where the letters crash, so the right answer is
            // shown once.
            if (wall_and_crash_tests()) show_typed_answer(s.current_answer);
            step_letters_explosion();
            // The letters come off before the wall and the answer field change; otherwise their
            // saved backgrounds would later bring back parts of the older picture.
            erase_letters();
            step_wall_animation();
            enter_answer();
            flying = move_letters();
            step_stars();
            spend_drawing_bill();
            wait_next_retrace();
            present_strips();
            // This frame has already waited for its retrace. Without the flag the robot would wait
            // for another, and each frame would take two refreshes.
            s.robot_shares_frame = 1;
            step_robot_animation();
            s.robot_shares_frame = 0;
        }
        erase_letters();
        if (s.answered) {
            // The score has to be added first: check_high_score reads the new total, and
            // check_promotion may overwrite s.bonus.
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
        // Index 9 is the last question. Esc has already set the index to 10, so it ends the set
        // here as well.
        if (old >= 9 || s.energy <= 0) break;
    }
    // The answer field's own background back.
    put_saved_block(pixel_address(hgc() ? 224 : 112, hgc() ? device_y(136) : 136, s.draw_target),
                    hgc() ? 20 : 10, hgc() ? device_y(18) : 18,
                    sprite_image(sprite_answer_field_end));
    if (!hgc()) copy_to_screen(112, 136, 5, 18);
    if (s.energy > 0 && !s.abort_requested) {
        start_robot_animation(head_bob, left_still, right_still);
        // The count of right answers, 0 to 10, picks the word, and the word flies at twice the
        // speed of the questions.
        launch_letters(rating_words[s.correct_count > 10 ? 10 : s.correct_count],
                       int16_t(-2 * s.letter_speed));
        s.rating_flying = 1;
        forget_drawing_bill();
        bool flying = true;
        while (flying && !s.abort_requested) {
            if (pc::bios_key_ready() && (pc::bios_read_key() & 0xFF) == 27) s.abort_requested = 1;
            erase_letters();
            flying = move_letters();
            spend_drawing_bill();
            wait_next_retrace();
            present_strips();
        }
        s.rating_flying = 0;
    }
    s.clip_left = 0;
    place_markers();
    draw_wall(s.draw_target);
    // The pointer comes back last, so that the background it saves is the finished picture.
    show_game_pointer();
}

void enter_answer() {
    orbit_state& s = *orbit;
    // Returns at once without a key, so the letters keep flying, and at most one key is taken per
    // frame.
    if (!pc::bios_key_ready()) return;
    const char c = char(pc::bios_read_key() & 0xFF);
    if (c == 27) {
        s.abort_requested = 1;
        s.question_over = 1;
        s.question_index = 10;
        return;
    }
    // Once the answer is right, further digits are dropped, so typed_text can't grow past the
    // answer.
    if (c < '0' || c > '9' || s.answered) return;
    const bool money = s.current_answer[0] == '$';
    s.typed_text[s.typed_length++] = c;
    // The point is put in after the dollar digit: typing 3, 2, 5 gives "$3.", "$3.2" and "$3.25".
    if (money && s.typed_length == 2) s.typed_text[s.typed_length++] = '.';
    s.typed_text[s.typed_length] = 0;
    // There is no Enter key: the answer is judged as soon as it has the length of the right one.
    // For 42 that is at the second digit.
    if (size_t(s.typed_length) == std::strlen(s.current_answer)) {
        if (std::strcmp(s.typed_text, s.current_answer) == 0) {
            play_effect(effect_right);
            reward_answer();
            s.answered = 1;
            show_bonus(s.bonus);
        } else {
            play_effect(effect_wrong);
            // A wrong answer costs nothing by itself. The field is blanked and the player may try
            // again while the letters fly.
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
    const int16_t op = question_operation();
    // The farther right the first letter still is, the larger the bonus: x = 250 at level 3 gives
    // (3 + 1) * 3 = 12. It has to be worked out at the moment of the answer, since the letters
    // move on.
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
    // The field's background goes down first, so that a shorter text leaves no old characters
    // behind.
    put_saved_block(pixel_address(112, 136, s.draw_target), 10, 18,
                    sprite_image(sprite_answer_field));
    draw_sprite_text(112, 136, text, s.draw_target);
    copy_to_screen(112, 136, 5, 18);
}

void show_bonus(int16_t n) {
    orbit_state& s = *orbit;
    char text[8];
    std::snprintf(text, sizeof text, "%d", n);
    draw_sprite_text(144, 24, "BONUS", s.draw_target);
    draw_sprite_text(216, 24, text, s.draw_target);
    // One copy of x 128 to 255 takes in both the word at 144 and the number at 216.
    if (!hgc()) copy_to_screen(128, 24, 8, 16);
}

void add_score(int16_t n) {
    orbit_state& s = *orbit;
    s.score += n;
    // Keeps the score to five digits: 100005 becomes 6, while 99999 itself stays.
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

void check_high_score() {
    orbit_state& s = *orbit;
    // Only beating the top entry counts, not equalling it, and the flag keeps later answers from
    // announcing it again.
    if (s.score <= s.high_scores[0] || s.high_score_announced) return;
    play_tune(game_tune, 5);
    start_robot_animation(head_nod, left_still, right_wave);
    redraw_planets();
    draw_sprite_text(48, 64, "New High Score achieved", s.draw_target);
    show_work_page();
    // On the machines of its day every step's wait ended within the retrace
    // in progress, so the pause was the delay's 1.5 s: here the steps share
    // one retrace.
    lib::wait_vertical_retrace();
    s.robot_shares_frame = 1;
    // With the flag set these steps don't wait for the display; at one refresh each they would
    // take over 16 seconds at 60 Hz.
    for (int k = 0; k < 1000; ++k) step_robot_animation();
    s.robot_shares_frame = 0;
    s.high_score_announced = 1;
    show_work_page();
    pc::delay(1500);
}

void check_promotion() {
    orbit_state& s = *orbit;
    // Taken before a promotion makes a new set, which rewrites question_operations.
    const size_t op = size_t(question_operation());
    const int16_t before = s.operator_streak[op];
    s.operator_streak[op] = int16_t(before + 1);
    // The count before this answer was 4, so this is the fifth right answer for the operation.
    if (before != 4) return;
    redraw_planets();
    bool promoted = true;
    char shown_level = 0;
    if (s.operator_level[op] < 5) {
        ++s.operator_level[op];
        draw_level_digit(int16_t(op));
        // The rest of the set comes from new questions at the new level.
        generate_question_set(s.operator_level.data(), s.operator_selected.data());
        // The message names the level just completed: going from 2 to 3, this is "2", while
        // promotion_level gets "3". A rise in speed leaves the level alone, so both show the same
        // digit.
        shown_level = char('0' + s.operator_level[op] - 1);
    } else if (s.operator_speed[op] < 4) {
        ++s.operator_speed[op];
        shown_level = char('0' + s.operator_level[op]);
    } else {
        promoted = false;
    }
    if (promoted) {
        // The operator and the digits are written into ready-made texts at fixed places, so
        // rewording those texts means moving these indexes.
        s.promotion_answers[0] = operator_characters[op];
        s.promotion_answers[19] = shown_level;
        s.promotion_level[0] = operator_characters[op];
        s.promotion_level[15] = char('0' + s.operator_level[op]);
        draw_sprite_text(128, 32, "Well Done", s.draw_target);
        draw_sprite_text(64, 48, "5 out of 5 correct", s.draw_target);
        draw_sprite_text(64, 64, s.promotion_answers, s.draw_target);
        draw_sprite_text(72, 80, s.promotion_level, s.draw_target);
        draw_sprite_text(128, 96, "bonus", s.draw_target);
        // The level has already been raised here, so reaching level 3 pays 150.
        s.bonus = int16_t(50 * s.operator_level[op]);
        char text[8];
        std::snprintf(text, sizeof text, "%d", s.bonus);
        draw_sprite_text(200, 96, text, s.draw_target);
        add_score(s.bonus);
        show_work_page();
        pc::delay(4000);
        redraw_planets();
        redraw_markers();
        show_work_page();
    }
    // All four counts start again, even when level and speed were both at their highest and
    // nothing was raised.
    s.operator_streak = {0, 0, 0, 0};
}

void lose_energy() {
    orbit_state& s = *orbit;
    // Leaving with Esc costs no energy.
    if (s.abort_requested) return;
    // A missed question costs more at higher levels: 16 at level 1, 80 at level 5.
    s.energy = int16_t(s.energy - 16 * s.operator_level[size_t(question_operation())]);
    if (s.energy <= 0) return;  // the set and the game end; the bar stays
    // The clearing goes by whole bytes from where it starts; starting on a
    // byte boundary takes it to the bar's end, with no sliver left there.
    const int16_t x = int16_t((s.energy + 32) & ~7);
    clear_rectangle(x, 186, hgc() ? 292 : 296, hgc() ? 192 : 194, s.draw_target);
}

}  // namespace orbit
