// SPDX-License-Identifier: GPL-3.0-or-later
// The command panel: the table of its buttons, choosing an entry with the
// mouse or the arrow keys, the XOR highlight frame, the macro name box, and
// running one command through the command table the start-up hands in (so
// the macro editor below the command handlers can run one for its insert).
#include "trace/panel.h"

#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "trace/macro_table.h"
#include "trace/pointer.h"
#include "trace/screen.h"

namespace trace {

const menu_rectangle command_menu[18] = {
    {0, 0, 319, 199},
    {222, 9, 287, 21},
    {222, 21, 287, 33},
    {222, 33, 287, 45},
    {222, 45, 287, 57},
    {222, 57, 287, 69},
    {222, 69, 287, 81},
    {222, 81, 287, 93},
    {222, 93, 287, 105},
    {222, 105, 287, 117},
    {222, 117, 287, 129},
    {222, 129, 287, 141},
    {222, 141, 287, 153},
    {222, 153, 287, 165},
    {220, 172, 290, 182},  // macro name box: play the
                           // macro
    {221, 186, 232, 196},  // previous macro
    {277, 186, 288, 196},  // next macro
    {0, 0, 0, 0},
};

int16_t run_one_command() {
    for (;;) {
        int16_t r = 0;
        while (r == 0) r = choose_from_menu(trace->menu_selection, 16, command_menu);
        if (r >= command_colour && r <= command_quit) {
            trace->commands[r]();
            return r;
        }
    }
}

int16_t choose_from_menu(int16_t& selection, int16_t count, const menu_rectangle* table) {
    int16_t result = 0;
    if (lib::state->have_mouse != 0) {
        poll_pointer();
        if (lib::state->pointer_buttons == 1) {
            result = hit_test(table);
            wait_button_release();
        }
        uint16_t code = 0;
        if (pc::bios_key_ready(&code)) {
            uint16_t key = pc::bios_read_key();
            if ((key & 0xFF) == 27) result = command_quit;
        }
        if (result >= 1 && result <= count) {
            toggle_highlight(selection, table);
            selection = result;
            toggle_highlight(selection, table);
        }
        return result;
    }

    uint16_t code = 0;
    if (!pc::bios_key_ready(&code)) return 0;
    uint16_t key = pc::bios_read_key();
    int16_t character = static_cast<int16_t>(key & 0xFF);
    int16_t scan = static_cast<int16_t>(key >> 8);
    if (character == 27)
        result = command_quit;
    else if (character == 13)
        result = selection;
    if (scan == trace->back_key && selection > 1) {
        toggle_highlight(selection, table);
        --selection;
        toggle_highlight(selection, table);
    } else if (scan == trace->forward_key && selection < count) {
        toggle_highlight(selection, table);
        ++selection;
        toggle_highlight(selection, table);
    }
    return result;
}

int16_t hit_test(const menu_rectangle* table) {
    int16_t x = static_cast<int16_t>(lib::state->pointer_x / 2), y = lib::state->pointer_y;
    int16_t hit = 0;
    for (int16_t i = 1; table[i].x1 != 0 && table[i].x2 != 0; ++i) {
        const menu_rectangle& r = table[i];
        if (r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2) hit = i;
    }
    return hit;
}

void toggle_highlight(int16_t index, const menu_rectangle* table) {
    if (lib::state->have_mouse != 0) return;
    const menu_rectangle& r = table[index];
    switch (lib::state->video_mode) {
        case lib::mode_ega:
            lib::ega_rectangle(r.x1, r.y1, r.x2, r.y2, trace->highlight_colour, lib::ega_xor);
            break;
        case lib::mode_cga:
        case lib::mode_hgc: {
            // The frame lies on the panel: draw it in the full-screen viewport
            // whatever the caller has selected, and give the caller its own back.
            int16_t viewport = trace->current_viewport;
            if (viewport != viewport_full) select_full_viewport();
            bool hgc = lib::state->video_mode == lib::mode_hgc;
            lib::graphics_write_mode(lib::write_xor);
            lib::graphics_line_style(lib::line_solid, 0, hgc ? lib::thickness_thick : lib::thickness_normal);
            lib::set_drawing_colour(trace->highlight_colour);
            if (hgc)
                lib::graphics_rectangle(hgc_x(r.x1), hgc_y(r.y1), hgc_x(r.x2), hgc_y(r.y2));
            else
                lib::graphics_rectangle(r.x1, r.y1, r.x2, r.y2);
            lib::graphics_write_mode(lib::write_copy);
            lib::graphics_line_style(lib::line_solid, 0, lib::thickness_normal);
            if (viewport != viewport_full) select_viewport(viewport);
            break;
        }
        default: break;
    }
    lib::set_drawing_colour(trace->normal_colour);
}

void show_macro_name() {
    pointer_off();
    fill_rectangle(220, 172, 290, 182, 0);
    lib::state->text_fg = trace->robot_colour;
    lib::state->text_bg = 0;
    char name[9];
    macro_name(trace->current_macro, name);
    draw_text(224, 174, name);
    lib::state->text_fg = trace->normal_colour;
    lib::state->text_bg = trace->text_background;
    pointer_on();
}

}  // namespace trace
