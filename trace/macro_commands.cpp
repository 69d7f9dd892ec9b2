// SPDX-License-Identifier: GPL-3.0-or-later
// The macro commands: Record starts or stops a recording, a click on the name
// box plays the current macro, the arrows choose the current macro, and Edit
// macro opens the step editor.
#include "trace/macro_commands.h"

#include "trace/base.h"
#include "trace/dialogs.h"
#include "trace/macro_editor.h"
#include "trace/macros.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/screen.h"

namespace trace {

void edit_macro_command() {
    if (trace->recording == 1 || trace->editing == 1) {
        refusal_beep();
        return;
    }
    if (!macro_defined(trace->current_macro)) {
        ask_question(undefined_macro_prompt);
        return;
    }
    trace->edited_macro = trace->current_macro;
    trace->editing = 1;
    trace->pen_button_default = 1;
    trace->robot_button_default = 1;
    pointer_off();
    macro_editor();
    pointer_on();
    trace->editing = 0;
}

void record_command() {
    if (trace->editing == 1) {
        refusal_beep();
        select_full_viewport();
        return;
    }
    switch_recording();
}

void play_macro_command() {
    if (trace->recording == 1 && trace->current_macro == trace->recorded_macro) {
        refusal_beep();
        return;
    }
    if (!macro_defined(trace->current_macro)) {
        ask_question(undefined_macro_prompt);
        return;
    }
    record_step(step_play_macro, trace->current_macro);
    trace->playing_macro = 1;
    select_field_viewport();
    execute_step(step_play_macro, trace->current_macro);
    trace->playing_macro = 0;
    select_full_viewport();
}

void previous_macro_command() {
    if (trace->current_macro > 0 && trace->editing == 0) {
        --trace->current_macro;
        show_macro_name();
    } else {
        refusal_beep();
    }
}

void next_macro_command() {
    if (trace->current_macro < macro_count - 1 && trace->editing == 0) {
        ++trace->current_macro;
        show_macro_name();
    } else {
        refusal_beep();
    }
}

}  // namespace trace
