// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen: the robot idles and chatters while the child picks an
// option with the mouse (a left click, acted on at release) or the keyboard
// (Esc, F1, and without a mouse the cursor keys and Enter on a grid of
// targets); and the Another-go prompt.
#include "orbit/options.h"

#include "lib/key_codes.h"
#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/playfield.h"
#include "orbit/pointer.h"
#include "orbit/rules.h"
#include "orbit/sound.h"
#include "orbit/sprites.h"

namespace orbit {

namespace {

// The option under the pointer: strictly inside a target, the last match
// winning; 0 when none.
int16_t option_at(int16_t x, int16_t y) {
    int16_t code = option_none;
    for (int16_t i = 1; option_rectangles[i].x1 != 0 || option_rectangles[i].x2 != 0; ++i) {
        const option_rectangle& r = option_rectangles[i];
        if (r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2) code = i;
    }
    return code;
}

int16_t option_of_key(uint16_t key) {
    orbit_state& s = *orbit;
    int16_t result = key == lib::key::escape ? option_escape : key == lib::key::f1 ? option_raise_levels : 0;
    if (lib::state->have_mouse) return result;  // with a mouse: Esc and F1 only
    switch (key) {
        case lib::key::up:
            if (s.cursor_column == 0 ? s.cursor_row < 4 : s.cursor_row < 1) {
                ++s.cursor_row;
                place_cursor();
            }
            break;
        case lib::key::down:
            if (s.cursor_row > 0) {
                --s.cursor_row;
                place_cursor();
            }
            break;
        case lib::key::left:
            if (s.cursor_column == 1) {
                s.cursor_column = 0;
                s.cursor_row = 0;
                place_cursor();
            } else if (s.cursor_column == 2) {
                s.cursor_column = 1;
                place_cursor();
            }
            break;
        case lib::key::right:
            if (s.cursor_column == 0) {
                s.cursor_column = 1;
                s.cursor_row = 1;
                place_cursor();
            } else if (s.cursor_column == 1) {
                s.cursor_column = 2;
                place_cursor();
            }
            break;
        case lib::key::enter: result = option_grid[s.cursor_row][s.cursor_column]; break;
        default: break;
    }
    return result;
}

}  // namespace

int16_t read_option() {
    poll_game_pointer();
    if (lib::state->pointer_buttons == 1) {
        const int16_t code = option_at(int16_t(lib::state->pointer_x / 2), lib::state->pointer_y);
        // Acted on at release.
        while (lib::state->pointer_buttons == 1 && lib::state->have_mouse && orbit->game_pointer_shown)
            poll_game_pointer();
        if (code != option_none) return code;
    }
    uint16_t key = 0;
    if (pc::bios_key_ready()) key = pc::bios_read_key();
    return option_of_key(key);
}

void options_screen() {
    orbit_state& s = *orbit;
    while (!s.quit_requested && s.energy > 0) {
        robot_chatter();
        step_robot_animation();
        int16_t code = read_option();
        if (s.abort_requested) code = option_escape;
        switch (code) {
            case 1:
            case 2:
            case 3:
            case 4:
                play_effect(effect_option);
                toggle_operation(int16_t(code - 1));
                show_work_page();
                break;
            case option_raise_levels:
                play_effect(effect_option);
                raise_levels();
                show_work_page();
                break;
            case option_step_speeds:
                play_effect(effect_option);
                step_speeds();
                show_work_page();
                break;
            case option_start:
                if (s.operator_selected[0] || s.operator_selected[1] || s.operator_selected[2] ||
                    s.operator_selected[3])
                    play_question_set();
                show_work_page();
                break;
            case option_reset_levels:
                play_effect(effect_option);
                reset_levels();
                show_work_page();
                break;
            case option_escape:
                s.abort_requested = 0;
                ask_another_go();
                break;
            default: break;
        }
    }
}

void ask_another_go() {
    orbit_state& s = *orbit;
    // The pointer is lifted while the prompt is drawn and cleared, so that
    // its saved background stays true.
    hide_game_pointer();
    draw_sprite_text(64, 64, another_go_text, s.draw_target);
    show_work_page();
    show_game_pointer();
    for (;;) {
        const char c = char(pc::bios_read_key() & 0xFF);
        if (c == 'N' || c == 'n') {
            s.quit_requested = 1;
            break;
        }
        if (c == 'Y' || c == 'y') {
            pc::note_leave_refused();
            s.quit_requested = 0;
            s.correct_count = 0;
            hide_game_pointer();
            redraw_planets();
            // The markers go where the game draws (the screen on Hercules,
            // whose playfield the planets have just cleared).
            redraw_markers();
            show_game_pointer();
            s.operator_streak = {0, 0, 0, 0};
            break;
        }
    }
    show_work_page();
}

}  // namespace orbit
