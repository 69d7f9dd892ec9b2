// SPDX-License-Identifier: GPL-3.0-or-later
// The step interpreter and the macros. Every step the robot carries out goes
// through execute_step, from a command or from a macro; a macro step plays a
// macro inside another. Recording stores the steps the commands carry out in
// the slot being recorded.
#include "trace/macros.h"

#include <algorithm>

#include "lib/shapes.h"
#include "pc/pc.h"
#include "trace/base.h"
#include "trace/dialogs.h"
#include "trace/macro_table.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"
#include "trace/state.h"

namespace trace {

namespace {

// The most steps a macro holds; its end step follows them.
constexpr int16_t most_steps = macro_steps - 1;

void stop_recording() {
    pointer_off();
    draw_button(trace->not_recording_image, 82);
    pointer_on();
}

// Asks for the name of the recording that starts; true when it may start.
bool start_recording() {
    char name[9] = "        ";
    int16_t answer = 1;
    // A slot recorded under another adapter, or an empty one, is overwritten
    // without asking.
    if (macro_field(trace->current_macro, macro_adapter_offset) == trace->adapter_code)
        answer = ask_question(overwrite_prompt);
    if (answer == 1)
        answer = ask_dialog(32, 64, macro_name_prompt, trace->dialog_box_image, name, 0, 0, 0);
    if (answer != 1 || name[0] == ' ') return false;
    pointer_off();
    draw_button(trace->recording_image, 82);
    set_macro_name(trace->current_macro, name);
    show_macro_name();
    trace->recorded_macro = trace->current_macro;
    start_macro_record();
    pointer_on();
    return true;
}

// Whether the playback is to stop before its next step: Esc, taken from the
// keys, stops it at every depth of nesting, since slots that play each other
// can run for hours. Other keys wait for the command loop.
bool playback_stopped() {
    if (trace->playback_stopped != 0) return true;
    uint16_t code = 0;
    if (pc::bios_key_ready(&code) && (code & 0xFF) == 27) {
        pc::bios_read_key();
        trace->playback_stopped = 1;
    }
    return trace->playback_stopped != 0;
}

}  // namespace

void execute_step(int16_t type, int16_t value) {
    pointer_off();
    trace->last_step_type = type;
    trace->last_step_value = value;
    switch (type) {
        case step_colour: trace->pen_colour = value; break;
        case step_fill: fill_at_robot(); break;
        case step_pen: trace->pen_down = value; break;
        case step_robot:
            if (value != 0)
                show_robot();
            else
                hide_robot();
            break;
        case step_forward: move_forward(value); break;
        case step_backward: move_backward(value); break;
        case step_left: turn_left(value); break;
        case step_right: turn_right(value); break;
        case step_play_macro: play_macro(value); break;
        default: break;  // only a macro file brings other types
    }
    lib::set_drawing_colour(trace->normal_colour);
    select_full_viewport();
    pointer_on();
}

bool macro_defined(int16_t m) { return macro_field(m, macro_adapter_offset) != 0; }

int16_t macro_step_count(int16_t m) {
    // A count read from a file may be anything: the store holds no more.
    return std::clamp<int16_t>(macro_field(m, macro_step_count_offset), 0, most_steps);
}

void record_step(int16_t type, int16_t value) {
    if (trace->recording != 1) return;
    const int16_t m = trace->recorded_macro;
    set_macro_step(m, trace->recorded_count, type, value);
    ++trace->recorded_count;
    set_macro_step(m, trace->recorded_count, step_end, 0);
    set_macro_field(m, macro_step_count_offset, trace->recorded_count);
    if (trace->recorded_count >= most_steps) {
        refusal_beep();
        switch_recording();
    }
}

void start_macro_record() {
    const int16_t m = trace->current_macro;
    set_macro_field(m, macro_start_x_offset, trace->robot_ix);
    set_macro_field(m, macro_start_y_offset, trace->robot_iy);
    set_macro_field(m, macro_start_heading_offset, trace->heading);
    set_macro_field(m, macro_adapter_offset, trace->adapter_code);
    set_macro_field(m, macro_step_count_offset, 0);
    set_macro_step(m, 0, step_end, 0);
    set_macro_step(m, 1, step_end, 0);
    trace->recorded_count = 0;
}

void switch_recording() {
    select_full_viewport();
    pointer_off();
    toggle_highlight(trace->menu_selection, command_menu);
    pointer_on();
    trace->recording = static_cast<int16_t>(trace->recording ^ 1);
    if (trace->recording == 1) {
        if (!start_recording()) trace->recording = 0;
    } else {
        stop_recording();
    }
    pointer_off();
    select_full_viewport();
    toggle_highlight(trace->menu_selection, command_menu);
    select_field_viewport();
    pointer_on();
    select_full_viewport();
}

void play_macro(int16_t m) {
    if (m < 0 || m >= macro_count) return;  // no such slot: only a macro file names one
    play_steps(m, macro_step_count(m));
}

void play_steps(int16_t m, int16_t n) {
    if (m < 0 || m >= macro_count) return;
    if (trace->macro_playing[m] != 0) {
        refusal_beep();
        return;
    }
    // execute_step leaves the full-screen viewport: every step, also after a
    // macro played inside this one, is clipped to the field again.
    const int16_t clip =
        trace->current_viewport == viewport_editor ? viewport_editor : viewport_field;
    trace->macro_playing[m] = 1;
    ++trace->playback_depth;
    n = std::clamp<int16_t>(n, 0, most_steps);
    for (int16_t i = 0; i < n && !playback_stopped(); ++i) {
        int16_t type = 0, value = 0;
        macro_step(m, i, type, value);
        select_viewport(clip);
        execute_step(type, value);
    }
    trace->macro_playing[m] = 0;
    // The outermost playback has ended: the next one plays again.
    if (--trace->playback_depth == 0) trace->playback_stopped = 0;
}

void set_start_state(int16_t m) {
    // A start place read from a file may lie off the field: the robot starts
    // at the nearest place on it.
    const int16_t x = std::clamp<int16_t>(macro_field(m, macro_start_x_offset), 0, 190);
    const int16_t y = std::clamp<int16_t>(macro_field(m, macro_start_y_offset), 0, 199);
    trace->robot_ix = x;
    trace->robot_iy = y;
    trace->robot_x = x;
    trace->robot_y = y;
    trace->heading = macro_field(m, macro_start_heading_offset);
}

}  // namespace trace
