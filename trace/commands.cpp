// SPDX-License-Identifier: GPL-3.0-or-later
// The command handlers that steer the robot (Colour, Fill, Pen, Robot, Speed,
// Forward, Backward, Left, Right, Clear), Quit, and the command table with the
// handler of every command. A handler that carries out a step records it too.
#include "trace/commands.h"

#include <cstdlib>
#include <cstring>

#include "lib/display.h"
#include "lib/state.h"
#include "pc/pc.h"
#include "trace/base.h"
#include "trace/dialogs.h"
#include "trace/files.h"
#include "trace/macro_commands.h"
#include "trace/macros.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"

namespace trace {

const command_handler command_table[command_table_size] = {
    nullptr,
    colour_command,          // command_colour
    fill_command,            // command_fill
    pen_command,             // command_pen
    robot_command,           // command_robot
    speed_command,           // command_speed
    edit_macro_command,      // command_edit_macro
    record_command,          // command_record
    file_command,            // command_files
    forward_command,         // command_forward
    backward_command,        // command_backward
    left_command,            // command_left
    right_command,           // command_right
    clear_command,           // command_clear
    play_macro_command,      // command_play_macro
    previous_macro_command,  // command_previous_macro
    next_macro_command,      // command_next_macro
    quit_command,            // command_quit
};

namespace {

constexpr int16_t home_x = 100, home_y = 100;

// Asks for a number with a blank entry buffer of `width` characters; true on OK.
bool ask_number(const prompt_record& prompt, int width, int16_t min, int16_t max, int16_t& n) {
    char buffer[4] = {0, 0, 0, 0};
    std::memset(buffer, ' ', width);
    if (ask_dialog(32, 64, prompt, trace->dialog_box_image, buffer, 1, min, max) != 1) return false;
    n = static_cast<int16_t>(std::atoi(buffer));
    return true;
}

void do_step(int16_t type, int16_t value) {
    select_field_viewport();
    execute_step(type, value);
}

void move_command(const prompt_record& prompt, int16_t type) {
    int16_t n = 0;
    if (!ask_number(prompt, 3, 0, 999, n)) return;
    trace->move_ok = 1;
    do_step(type, n);
    if (trace->move_ok == 1) record_step(type, n);
}

void turn_command(const prompt_record& prompt, int16_t type) {
    int16_t n = 0;
    if (!ask_number(prompt, 3, 0, 360, n)) return;
    record_step(type, n);
    do_step(type, n);
}

bool refused_while_macro_busy() {
    if (trace->recording == 1 || trace->editing == 1) {
        refusal_beep();
        return true;
    }
    return false;
}

}  // namespace

void colour_command() {
    if (trace->adapter_code == lib::adapter_hgc) {
        ask_question(mono_prompt);
        return;
    }
    int16_t pen_entry = static_cast<int16_t>(trace->pen_colour & 15);
    uint8_t remembered = lib::state->program_palette[pen_entry];
    bool ega = lib::state->video_mode == lib::mode_ega;
    int16_t count = ega ? 12 : 4;
    const menu_rectangle* table = ega ? ega_colour_cells : cga_colour_cells;
    trace->back_key = 75;
    trace->forward_key = 77;

    pointer_off();
    saved_area area = save_area(8, 8, trace->colour_box_image);
    draw_image(trace->colour_box_image, 8, 8);
    toggle_highlight(trace->colour_selection, table);
    pointer_on();

    for (bool done = false; !done;) {
        int16_t r = choose_in_colour_box(trace->colour_selection, count, table);
        if (r >= 1 && r <= count) {
            record_step(step_colour, static_cast<int16_t>(r - 1));
            execute_step(step_colour, static_cast<int16_t>(r - 1));
            trace->random_colours = 0;
            done = true;
        } else if (r == count + 1) {
            // The field below the cells, on CGA as on EGA.
            trace->random_colours = 1;
            done = true;
        } else if (ega && r == count + 2) {
            lib::state->program_palette[pen_entry] = remembered;
            lib::load_palette(lib::state->program_palette);
        }
    }

    pointer_off();
    restore_area(area);
    pointer_on();
    trace->back_key = 72;
    trace->forward_key = 80;
}

void fill_command() {
    record_step(step_fill, trace->pen_colour);
    do_step(step_fill, trace->pen_colour);
}

void pen_command() {
    trace->pen_down = static_cast<int16_t>(trace->pen_down ^ 1);
    // The flag says which picture the button shows (the editor redraws it).
    trace->pen_button_default = trace->pen_down == 1 ? 1 : 0;
    pointer_off();
    toggle_highlight(trace->menu_selection, command_menu);
    draw_button(trace->pen_down == 1 ? trace->pen_down_image : trace->pen_up_image, 34);
    toggle_highlight(trace->menu_selection, command_menu);
    pointer_on();
    record_step(step_pen, trace->pen_down);
    execute_step(step_pen, trace->pen_down);
}

void robot_command() {
    int16_t v = trace->robot_hidden;
    // The flag says which picture the button shows, also when Clear shows a
    // robot that was shown already.
    trace->robot_button_default = v == 1 ? 1 : 0;
    pointer_off();
    toggle_highlight(trace->menu_selection, command_menu);
    draw_button(v == 1 ? trace->robot_shown_image : trace->robot_hidden_image, 46);
    toggle_highlight(trace->menu_selection, command_menu);
    pointer_on();
    record_step(step_robot, v);
    do_step(step_robot, v);
    select_full_viewport();
}

void speed_command() {
    if (refused_while_macro_busy()) return;
    int16_t n = 0;
    if (ask_number(speed_prompt, 2, 1, 50, n)) trace->speed = n;
}

void forward_command() { move_command(forward_prompt, step_forward); }
void backward_command() { move_command(backward_prompt, step_backward); }
void left_command() { turn_command(left_prompt, step_left); }
void right_command() { turn_command(right_prompt, step_right); }

void clear_command() {
    if (refused_while_macro_busy()) return;
    if (ask_question(clear_prompt) != 1) return;
    pointer_off();
    clear_field();
    trace->robot_ix = home_x;
    trace->robot_iy = home_y;
    trace->robot_x = home_x;
    trace->robot_y = home_y;
    trace->heading = 90;
    compute_outline();
    select_full_viewport();
    trace->robot_hidden = 1;
    robot_command();
    pointer_on();
}

void quit_command() {
    if (ask_question(quit_prompt) == 1)
        trace->quit_requested = 1;
    else
        pc::note_leave_refused();
}

}  // namespace trace
