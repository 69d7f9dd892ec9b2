// SPDX-License-Identifier: GPL-3.0-or-later
// The yes/no and message boxes: the box's window, its buttons, the answer
// from the keys or the mouse, and the screen put back.
#include "lib/message_boxes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/key_codes.h"
#include "lib/keys.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/text_window.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace lib {

namespace {

constexpr int16_t box_rows = 7, button_row = 3, button_columns = 7, button_rows = 3;

// One open box: where it stands, its line and buttons, the highlighted one.
struct open_box {
    const box_settings* settings = nullptr;
    text_window window;
    int16_t columns = 0;
    char line[box_line_limit + 1] = {};
    const char* labels[2] = {};
    int16_t button_column[2] = {};
    int16_t buttons = 0;
    int16_t focus = 0;
};

bool on_hercules() { return state->video_mode == mode_hgc; }

// The screen in text cells.
int16_t screen_columns() { return on_hercules() ? int16_t(720 / state->cell_width) : 40; }
int16_t screen_rows() { return on_hercules() ? int16_t(348 / state->cell_height) : 25; }

void draw_button(const open_box& box, int16_t b, bool highlighted) {
    if (highlighted)
        highlighted_text_colours();
    else
        plain_text_colours(box.settings->colour);
    window_text(box.window, int16_t(box.button_column[b] + 1), int16_t(button_row + 1), box.labels[b]);
    plain_text_colours(box.settings->colour);
}

void draw_box(const open_box& box) {
    plain_text_colours(box.settings->colour);
    for (int16_t r = 0; r < box_rows; ++r) window_blanks(box.window, 0, r, box.columns);
    window_frame(box.window, 0, 0, box.columns, box_rows);
    window_text(box.window, int16_t((box.columns - int16_t(std::strlen(box.line))) / 2), 1,
                box.line);
    for (int16_t b = 0; b < box.buttons; ++b) {
        window_frame(box.window, box.button_column[b], button_row, button_columns,
                     button_rows);
        draw_button(box, b, false);
    }
}

// The highlight shows only for the keys: with a mouse the pointer shows.
void show_focus(const open_box& box) {
    if (state->have_mouse == 0) draw_button(box, box.focus, true);
}

void move_focus(open_box& box, int16_t to) {
    if (state->have_mouse == 0) draw_button(box, box.focus, false);
    box.focus = to;
    show_focus(box);
}

// The button under the pointer, or -1.
int16_t button_at_pointer(const open_box& box) {
    const int x = on_hercules() ? state->pointer_x * 72 / 64 : state->pointer_x / 2;
    const int y = on_hercules() ? state->pointer_y * 87 / 50 : state->pointer_y;
    const int column = x / state->cell_width - (box.window.column - 1);
    const int row = y / state->cell_height - (box.window.row - 1);
    if (row < button_row || row >= button_row + button_rows) return -1;
    for (int16_t b = 0; b < box.buttons; ++b)
        if (column >= box.button_column[b] && column < box.button_column[b] + button_columns)
            return b;
    return -1;
}

// The button chosen: by its key, by Enter on the highlighted one, or by a
// click that is let go over the button it pressed. Esc gives the last button.
int16_t answer(open_box& box, const char* keys) {
    for (;;) {
        uint16_t key = 0;
        if (state->have_mouse != 0) {
            state->pointer_buttons = 0;
            poll_pointer(box.settings->pointer);
            if (state->pointer_buttons != 0) {
                const int16_t pressed = button_at_pointer(box);
                do poll_pointer(box.settings->pointer);
                while (state->pointer_buttons != 0);
                if (pressed >= 0 && button_at_pointer(box) == pressed) return pressed;
                continue;
            }
            if (!pc::bios_key_ready(&key)) continue;
        }
        key = pc::bios_read_key();
        const char* hit = std::strchr(keys, std::toupper(key & 0xFF));
        if ((key & 0xFF) != 0 && hit != nullptr) return int16_t(hit - keys);
        switch (key) {
            case key::escape: return int16_t(box.buttons - 1);
            case key::enter: return box.focus;
            case key::space:
                if (box.buttons == 1) return 0;
                [[fallthrough]];
            case key::tab:
            case key::left:
            case key::right: move_focus(box, int16_t((box.focus + 1) % box.buttons)); break;
            default: break;
        }
    }
}

// Opens the box, waits for its answer and closes it again: the button
// chosen, or -1 when there was no memory for the screen under it.
int16_t run_box(const char* text, const box_settings& settings, int16_t buttons,
                const char* const* labels, const char* keys) {
    const kept_text_settings kept;
    if (on_hercules()) {
        state->cell_width = settings.hgc_cell_width;
        state->cell_height = 14;
    }
    open_box box;
    box.settings = &settings;
    std::snprintf(box.line, sizeof box.line, "%s", text ? text : "");
    box.buttons = buttons;
    box.columns = int16_t(std::max<size_t>(std::strlen(box.line) + 4, 20));
    for (int16_t b = 0; b < buttons; ++b) {
        box.labels[b] = labels[b];
        const int16_t middle = int16_t(box.columns / 2);
        box.button_column[b] = buttons == 1
                                   ? int16_t(middle - button_columns / 2)
                                   : int16_t(b == 0 ? middle - button_columns - 1 : middle + 1);
    }
    box.window.column = int16_t((screen_columns() - box.columns) / 2 + 1);
    box.window.row = int16_t((screen_rows() - box_rows) / 2 + 1);

    // The area under the box; on Hercules one cell wider, as text there may
    // reach into the next byte.
    const int16_t x1 = int16_t(state->cell_width * (box.window.column - 1));
    const int16_t y1 = int16_t(state->cell_height * (box.window.row - 1));
    const int16_t wide = on_hercules() ? int16_t(box.columns + 1) : box.columns;
    const int16_t x2 =
        int16_t(std::min(x1 + wide * state->cell_width, on_hercules() ? 720 : 320) - 1);
    const int16_t y2 = int16_t(y1 + box_rows * state->cell_height - 1);
    const uint16_t size = block_size(x1, y1, x2, y2);
    void* under = size == 0xFFFF ? nullptr : pc::dos_alloc(size + 4u);
    if (under == nullptr) {
        beep();
        return -1;
    }
    if (settings.before_window) settings.before_window();
    if (state->have_mouse != 0) pointer_off(settings.pointer);
    get_block(x1, y1, x2, y2, under);
    draw_box(box);
    show_focus(box);
    if (state->have_mouse != 0) show_pointer_or(settings.pointer, [] {});
    const int16_t chosen = answer(box, keys);
    if (state->have_mouse != 0) pointer_off(settings.pointer);
    put_block(x1, y1, under, put_copy);
    pc::dos_free(under);
    state->text_fg = kept.text_fg;
    state->text_bg = kept.text_bg;
    if (settings.after_window) settings.after_window();
    if (state->have_mouse != 0) show_pointer_or(settings.pointer, [] {});
    state->last_key = 0;
    return chosen;
}

}  // namespace

bool ask_yes_no(const char* question, const box_settings& settings) {
    static const char* const labels[2] = {" YES ", " NO  "};
    return run_box(question, settings, 2, labels, "YN") == 0;
}

void show_message(const char* line, const box_settings& settings) {
    static const char* const labels[1] = {" OK  "};
    run_box(line, settings, 1, labels, "O");
}

}  // namespace lib
