// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's window drawn: its boxes, the list, the path lines, the
// name field and the focus frame, with the pointer kept off while it changes.
#include "lib/file_selector_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "lib/disk.h"
#include "lib/key_codes.h"
#include "lib/keys.h"
#include "lib/program_pointer.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/text_window.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "lib/file_selector_layout.h"

namespace lib::selector_parts {

void put_text(int16_t column, int16_t row, const char* text) {
    window_text(window, column, row, text);
}
void put_blanks(int16_t column, int16_t row, int16_t count) {
    window_blanks(window, column, row, count);
}
void draw_box(int16_t column, int16_t row, int16_t width, int16_t height) {
    window_frame(window, column, row, width, height);
}

void draw_selector() {
    normal_colours();
    for (int16_t r = 0; r < window_rows; ++r) put_blanks(0, r, window_columns);
    draw_box(0, 0, window_columns, window_rows);
    draw_box(1, 3, 16, 15);
    for (int16_t r : {3, 6, 9, 12}) draw_box(17, r, 10, 3);
    draw_box(17, 15, 16, 3);
    draw_box(27, 3, 3, 3);
    draw_box(30, 3, 3, 3);
    draw_box(27, 6, 3, 3);
    draw_box(30, 6, 3, 3);
    put_text(8, 3, "UP");
    put_text(7, 17, "DOWN");
    put_text(18, 4, "PREVIOUS");
    put_text(20, 7, "DIR.");
    put_text(20, 10, "QUIT");
    put_text(19, 13, "RETURN");
    put_text(28, 4, "A");
    put_text(31, 4, "B");
    put_text(28, 7, "C");
    put_text(31, 7, "D");
    put_text(1, 1, settings().title);
}

// The path lines: the drive text and the directory, on as many cells as the
// first line has, the rest on the second; nothing beyond the cells, so both
// lines are blanked exactly where they were drawn.
void show_path() {
    selector_state& s = sel();
    put_blanks(path_column, path_row, path_cells);
    put_blanks(path_column, int16_t(path_row + 1), path_cells);
    const int first_cells = path_cells - int(std::strlen(s.drive_text));
    char line[path_cells + 1] = {};
    std::snprintf(line, sizeof line, "%s%.*s", s.drive_text, first_cells, s.directory_text);
    put_text(path_column, path_row, line);
    if (std::strlen(s.directory_text) <= size_t(first_cells)) return;
    std::snprintf(line, sizeof line, "%.*s", int(path_cells), s.directory_text + first_cells);
    put_text(path_column, int16_t(path_row + 1), line);
}

void draw_entry(int16_t row) {
    selector_state& s = sel();
    const int index = s.list_top + row;
    if (index < 0 || index >= s.entry_count) return;
    const selector_entry& e = s.entry_list[index];
    const int16_t r = int16_t(list_row + row);
    if (e.directory) put_text(list_column, r, "*");
    const char* dot = std::strchr(e.name, '.');
    if (dot == nullptr || std::strcmp(e.name, ".") == 0 || std::strcmp(e.name, "..") == 0) {
        put_text(3, r, e.name);
        return;
    }
    char stem[13] = {};
    std::memcpy(stem, e.name, size_t(dot - e.name));
    put_text(3, r, stem);
    put_text(11, r, dot);
}

void draw_list() {
    selector_state& s = sel();
    for (int16_t r = 0; r < list_rows; ++r) put_blanks(list_column, int16_t(list_row + r), 14);
    for (int16_t r = 0; r < list_rows && s.list_top + r < s.entry_count; ++r) draw_entry(r);
}

void show_name_field() {
    put_blanks(name_column, name_row, 12);
    put_text(name_column, name_row, sel().name_field);
}

// The focused item, highlighted or drawn normally again.
void draw_focus(bool highlighted) {
    selector_state& s = sel();
    if (highlighted)
        highlighted_text_colours();
    else
        normal_colours();
    const focus_place& place = focus_places[s.focus];
    if (s.focus == focus_name) {
        put_blanks(place.column, place.row, 14);
        put_text(name_column, name_row, s.name_field);
    } else if (s.focus == focus_list) {
        put_blanks(place.column, int16_t(place.row + s.list_cursor), 14);
        draw_entry(s.list_cursor);
    } else {
        put_text(place.column, place.row, place.text);
    }
    normal_colours();
}

void unhighlight_focus() { draw_focus(false); }
void highlight_focus() { draw_focus(true); }

// Around every redraw: the pointer off (a mouse is in use) or the highlight off.
void before_redraw() {
    if (state->have_mouse != 0 && on_hercules())
        pointer_off();  // the program's own pointer must not be drawn over
    else
        hide_pointer_or(unhighlight_focus);
}
void after_redraw() {
    show_pointer_or(highlight_focus);
    // With a mouse, the keys' highlight shows once a key has moved it.
    if (state->have_mouse != 0 && sel().keys_in_use) highlight_focus();
}

void redraw_all() {
    before_redraw();
    show_path();
    draw_list();
    show_name_field();
    after_redraw();
}

}  // namespace lib::selector_parts
