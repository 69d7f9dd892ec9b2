// The step interpreter and the macros: every step the robot carries out goes
// through execute_step, which also plays a macro as a step of another. The
// recording and the playing of macros are not in this program yet: nothing is
// recorded and a macro step does nothing.
#include "trace/macros.h"

#include "lib/shapes.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"
#include "trace/state.h"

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
        default: break;
    }
    set_drawing_colour(trace->normal_colour);
    select_full_viewport();
    pointer_on();
}

void record_step(int16_t, int16_t) {}

void play_macro(int16_t) {}
