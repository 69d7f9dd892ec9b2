// SPDX-License-Identifier: GPL-3.0-or-later
// The macro editor. It covers the command panel with its own, lists the steps
// of the edited macro with a cursor mark, and replays the macro up to the
// cursor on a cleared field. Insert shows the command panel again and lets the
// child use one command: the step it carried out goes in at the cursor.
#include "trace/macro_editor.h"

#include "lib/display.h"
#include "lib/state.h"
#include "trace/dialogs.h"
#include "trace/macro_table.h"
#include "trace/macros.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"

namespace trace {

const menu_rectangle editor_menu[6] = {
    {0, 0, 319, 199},     {222, 143, 287, 156}, {222, 156, 287, 169},
    {222, 169, 287, 182}, {222, 182, 287, 195}, {0, 0, 0, 0},
};

namespace {

enum editor_action : int16_t { delete_step = 1, insert_step, next_step, leave_editor };

constexpr int16_t list_rows = 16;
constexpr int16_t most_steps = macro_steps - 1;

// What the editor puts back when it closes.
struct kept_robot {
    int16_t ix, iy;
    double x, y;
    int16_t heading, pen_down, hidden;
    int16_t pen_button_default, robot_button_default;
};

kept_robot keep_robot() {
    return {trace->robot_ix,
            trace->robot_iy,
            trace->robot_x,
            trace->robot_y,
            trace->heading,
            trace->pen_down,
            trace->robot_hidden,
            trace->pen_button_default,
            trace->robot_button_default};
}

void put_back(const kept_robot& k) {
    trace->robot_ix = k.ix;
    trace->robot_iy = k.iy;
    trace->robot_x = k.x;
    trace->robot_y = k.y;
    trace->heading = k.heading;
    trace->pen_down = k.pen_down;
    trace->robot_hidden = k.hidden;
    // The command panel comes back as it was, and the flags say what it shows.
    trace->pen_button_default = k.pen_button_default;
    trace->robot_button_default = k.robot_button_default;
}

void reset_ega() {
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
}

int16_t step_type_at(int16_t n) {
    int16_t type = 0, value = 0;
    macro_step(trace->edited_macro, n, type, value);
    return type;
}

void move_cursor_on() {
    ++trace->editor_cursor;
    if (trace->editor_cursor > list_rows - 1) ++trace->first_visible_step;
}

void end_of_macro() { ask_question(end_of_macro_prompt); }

void delete_at_cursor() {
    const int16_t m = trace->edited_macro;
    const int16_t n = macro_step_count(m);
    if (n == 0 || step_type_at(trace->editor_cursor) == step_end) {
        end_of_macro();
        return;
    }
    // The steps after the cursor, the end step with them, one place down.
    for (int16_t i = trace->editor_cursor; i < n; ++i) {
        int16_t type = 0, value = 0;
        macro_step(m, static_cast<int16_t>(i + 1), type, value);
        set_macro_step(m, i, type, value);
    }
    set_macro_field(m, macro_step_count_offset, static_cast<int16_t>(n - 1));
    draw_editor_panel();
}

void insert_at_cursor() {
    const int16_t m = trace->edited_macro;
    pointer_off();
    draw_image(trace->command_panel_image, 192, 0);
    if (trace->pen_button_default == 0) draw_button(trace->pen_up_image, 34);
    if (trace->robot_button_default == 0) draw_button(trace->robot_hidden_image, 46);
    show_macro_name();
    toggle_highlight(trace->menu_selection, command_menu);

    clear_field();
    set_start_state(m);
    redraw_robot();
    select_field_viewport();
    play_steps(m, trace->editor_cursor);
    select_full_viewport();
    pointer_on();

    trace->last_step_type = 0;
    trace->move_ok = 1;
    run_one_command();

    pointer_off();
    const int16_t n = macro_step_count(m);
    const bool carried_out = trace->last_step_type != 0 && trace->move_ok != 0;
    if (carried_out && n < most_steps) {
        // The steps from the cursor, the end step with them, one place up.
        for (int16_t i = n; i >= trace->editor_cursor; --i) {
            int16_t type = 0, value = 0;
            macro_step(m, i, type, value);
            set_macro_step(m, static_cast<int16_t>(i + 1), type, value);
        }
        set_macro_field(m, macro_step_count_offset, static_cast<int16_t>(n + 1));
        set_macro_step(m, trace->editor_cursor, trace->last_step_type, trace->last_step_value);
        move_cursor_on();
    } else if (carried_out) {
        end_of_macro();  // the macro is full
    }
    select_full_viewport();
    draw_editor_panel();
    trace->menu_selection = command_edit_macro;
    pointer_on();
}

void step_on() {
    // A macro file may hold no end step: the cursor stops at the last place.
    if (trace->editor_cursor >= most_steps || step_type_at(trace->editor_cursor) == step_end) {
        end_of_macro();
        return;
    }
    move_cursor_on();
    draw_editor_panel();
    int16_t type = 0, value = 0;
    macro_step(trace->edited_macro, static_cast<int16_t>(trace->editor_cursor - 1), type, value);
    select_editor_viewport();
    execute_step(type, value);
}

}  // namespace

void draw_editor_panel() {
    pointer_off();
    reset_ega();
    draw_image(trace->editor_panel_image, 192, 0);
    reset_ega();
    draw_step_list(trace->first_visible_step);
    reset_ega();
    draw_step_marker(static_cast<int16_t>(trace->editor_cursor - trace->first_visible_step));
    reset_ega();
    toggle_highlight(trace->editor_selection, editor_menu);
    reset_ega();
    pointer_on();
}

void replay_to_cursor() {
    clear_editor_field();
    set_start_state(trace->edited_macro);
    redraw_robot();
    select_editor_viewport();
    play_steps(trace->edited_macro, trace->editor_cursor);
    select_full_viewport();
}

void macro_editor() {
    select_full_viewport();
    hide_robot();
    save_screen();
    const kept_robot kept = keep_robot();
    trace->editor_selection = 1;
    trace->editor_cursor = 0;
    trace->first_visible_step = 0;
    draw_editor_panel();
    replay_to_cursor();
    show_robot();
    pointer_on();

    for (int16_t r = 0; r != leave_editor;) {
        r = choose_from_menu(trace->editor_selection, 4, editor_menu);
        switch (r) {
            case delete_step: delete_at_cursor(); break;
            case insert_step: insert_at_cursor(); break;
            case next_step: step_on(); break;
            default: break;  // Escape and the rest do nothing here
        }
    }

    pointer_off();
    hide_robot();
    restore_screen();
    put_back(kept);
    show_robot();
    pointer_on();
    trace->menu_selection = command_edit_macro;
}

}  // namespace trace
