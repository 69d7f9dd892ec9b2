// SPDX-License-Identifier: GPL-3.0-or-later
// The run of a program of our own: start-up, play loop and shutdown.
#include "lib/program_run.h"

#include "lib/display.h"
#include "lib/memory_check.h"
#include "lib/mouse.h"
#include "lib/own_files.h"
#include "lib/voice.h"
#include "pc/pc.h"

namespace lib {

int run_parts(const program_parts& parts) {
    // Its own files are written by their whole path, whatever the file box did.
    remember_own_directory();
    if (!enough_memory(parts.name, parts.memory_needed)) return 1;
    int status = 0;
    if (parts.start_up()) parts.play();
    else status = 1;
    stop_speaking();
    parts.put_away();
    display_shutdown();
    if (status != 0) parts.tell_failure();
    return status;
}

void start_display_dark(const display_settings& display) {
    display_start(display, 0, "");
    take_mode_default_palette();
    display_off();
}

bool start_mouse_and_voice() {
    reset_mouse();
    start_voice(own_file_path("VOICE"));
    return state->video_mode == mode_hgc && state->have_mouse != 0;
}

void play_until_leaving(const play_parts& parts) {
    while (!parts.leaving()) {
        if (parts.each_turn) parts.each_turn();
        if (pc::bios_key_ready()) {
            parts.answer_key(pc::bios_read_key());
            continue;
        }
        parts.poll_pointer();
        const int16_t buttons = state->pointer_buttons;
        const bool pressed = (buttons & 1) && !(state->buttons_seen & 1);
        state->buttons_seen = buttons;
        if (pressed) parts.press(int16_t(state->pointer_x / 2), state->pointer_y);
    }
}

}  // namespace lib
