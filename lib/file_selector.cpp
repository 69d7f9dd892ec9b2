// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector: its window of text cells, the directory list, the path
// lines, the name field, the drive boxes, the mouse loop and the keyboard
// loop with its ten focus items, and the prompt for disk errors.
#include "lib/file_selector.h"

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

namespace lib {

namespace {

// The window's top-left text cell (column and row counted from 1); every
// position below is a cell offset from it.
constexpr int16_t origin_column = 4, origin_row = 3;
constexpr int16_t window_columns = 34, window_rows = 21;
constexpr int16_t list_rows = 13;
constexpr int16_t list_column = 2, list_row = 4;
constexpr int16_t name_column = 19, name_row = 16;
constexpr int16_t path_column = 1, path_row = 18;
constexpr int16_t path_cells = 32;
// The longest current directory DOS keeps for a drive, drive and colon
// included ("C:\\TRACE\\..."); it fills the two path lines exactly.
constexpr size_t dos_directory_limit = 2 * path_cells;

enum focus_item : int16_t {
    focus_previous = 0,
    focus_dir = 1,
    focus_quit = 2,
    focus_return = 3,
    focus_name = 4,
    focus_drive_a = 5,
    focus_drive_d = 8,
    focus_list = 9,
    focus_count = 10,
};

struct focus_place {
    int16_t column, row;
    const char* text;
};
const focus_place focus_places[focus_count] = {
    {18, 4, "PREVIOUS"}, {18, 7, "  DIR.  "}, {18, 10, "  QUIT  "}, {18, 13, " RETURN "},
    {18, 16, nullptr},   {28, 4, "A"},        {31, 4, "B"},         {28, 7, "C"},
    {31, 7, "D"},        {2, 4, nullptr},
};

enum action : int16_t {
    action_list,
    action_page_up,
    action_page_down,
    action_previous,
    action_dir,
    action_quit,
    action_return,
    action_name,
    action_drive_a,
    action_drive_b,
    action_drive_c,
    action_drive_d,
};

// A click at cell (c, r) hits a target when c1 <= c < c2 and r1 <= r < r2;
// the first target that holds the cell wins.
struct click_target {
    int16_t c1, c2, r1, r2;
    action what;
};
const click_target click_targets[] = {
    {2, 16, 4, 17, action_list},       {7, 11, 3, 4, action_page_up},
    {7, 11, 17, 18, action_page_down}, {18, 26, 4, 5, action_previous},
    {18, 26, 7, 8, action_dir},        {18, 26, 10, 11, action_quit},
    {18, 26, 13, 14, action_return},   {18, 32, 16, 17, action_name},
    {28, 29, 4, 5, action_drive_a},    {31, 32, 4, 5, action_drive_b},
    {28, 29, 7, 8, action_drive_c},    {31, 32, 7, 8, action_drive_d},
};

selector_state& sel() { return state->selector; }
const file_selector_settings& settings() { return *sel().settings; }

// The pointer: the program's own routines, or the driver's.
void pointer_off() { lib::pointer_off(settings().pointer); }
void poll_pointer() { lib::poll_pointer(settings().pointer); }
void hide_pointer_or(void (*routine)()) { lib::hide_pointer_or(settings().pointer, routine); }
void show_pointer_or(void (*routine)()) { lib::show_pointer_or(settings().pointer, routine); }

bool on_hercules() { return state->video_mode == mode_hgc; }

void normal_colours() { plain_text_colours(settings().colour); }

constexpr text_window window{origin_column, origin_row};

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

// The critical-error handler for the time of the selector: it records the
// error and makes the failing call return an error instead of asking.
void record_disk_error(pc::regs& r) {
    if (state) state->selector.disk_error = int16_t(r.di & 0xFF);
    r.ax = uint16_t((r.ax & 0xFF00) | 3);  // fail the call
}

// 0: try again; 1: stop.
int16_t disk_error_prompt(int16_t code) {
    before_redraw();
    put_blanks(path_column, path_row, path_cells);
    put_blanks(path_column, int16_t(path_row + 1), path_cells);
    put_text(path_column, path_row, code == 2 ? "Drive is not ready" : "Error reading drive");
    put_text(path_column, int16_t(path_row + 1), "Press 'R' to retry, 'S' to stop.");
    int16_t answer;
    do answer = choose_key("RS", 0);
    while (answer < 0);
    state->last_key = 0;
    show_path();
    after_redraw();
    return answer;
}

// A search that a disk error stopped asks what to do: 0 found, -1 nothing
// found, -2 the child chose to stop.
int16_t search_first(const char* pattern, int attributes, pc::find_record& record) {
    for (;;) {
        sel().disk_error = -1;
        if (pc::dos_find_first(pattern, attributes, record) == 0) return 0;
        if (sel().disk_error < 0) return -1;
        if (disk_error_prompt(sel().disk_error) == 1) return -2;
    }
}

bool name_before(const selector_entry& a, const selector_entry& b) {
    return std::strcmp(a.name, b.name) < 0;  // byte by byte
}

// 1 when the child stopped the reading at a disk error.
int16_t read_entries() {
    selector_state& s = sel();
    s.entry_count = 0;
    if (s.entry_list == nullptr) return 0;
    pc::find_record r;
    int16_t found = search_first("*.*", pc::attr_directory, r);
    if (found == -2) return 1;
    int16_t directories = 0;
    for (; found == 0 && directories < selector_directory_limit;
         found = int16_t(pc::dos_find_next(r))) {
        if ((r.attribute & pc::attr_directory) == 0 || settings().one_folder) continue;
        selector_entry& e = s.entry_list[s.entry_count++];
        std::snprintf(e.name, sizeof e.name, "%s", r.name);
        e.directory = 1;
        ++directories;
    }
    std::sort(s.entry_list, s.entry_list + s.entry_count, name_before);
    found = search_first(s.file_mask, pc::attr_read_only, r);
    if (found == -2) return 1;
    const int16_t first_file = s.entry_count;
    for (; found == 0 && s.entry_count < selector_entry_limit;
         found = int16_t(pc::dos_find_next(r))) {
        if (r.attribute & pc::attr_directory) continue;
        if ((settings().saving || settings().childs_box) && (r.attribute & pc::attr_read_only))
            continue;
        selector_entry& e = s.entry_list[s.entry_count++];
        std::snprintf(e.name, sizeof e.name, "%s", r.name);
        e.directory = 0;
    }
    std::sort(s.entry_list + first_file, s.entry_list + s.entry_count, name_before);
    return 0;
}

// Reads the current directory again and shows it from the top. -1 when the
// child stopped at a disk error.
int16_t reread() {
    selector_state& s = sel();
    s.list_top = 0;
    const int16_t stopped = read_entries();
    before_redraw();
    s.list_cursor = 0;
    show_path();
    draw_list();
    show_name_field();
    after_redraw();
    return stopped ? -1 : 0;
}

void take_current_directory() {
    char full[sizeof selector_state::result_path] = {};
    pc::dos_get_cwd(full, sizeof full);
    split_current_directory(full);
}

int16_t change_directory(const char* path) {
    pc::dos_change_directory(path);
    take_current_directory();
    return reread();
}

// Whether the current directory with `name` below it stays within what DOS
// keeps of a drive's current directory.
bool path_room_for(const char* name) {
    const selector_state& s = sel();
    const size_t length = std::strlen(s.directory_text);
    const bool separator = length > 0 && s.directory_text[length - 1] != '\\';
    return std::strlen(s.drive_text) + length + (separator ? 1 : 0) + std::strlen(name) <=
           dos_directory_limit;
}

// The entry in list row `row`: into a directory, or the file's name into the
// field; a file whose name is in the field already is chosen.
int16_t open_entry(int16_t row) {
    selector_state& s = sel();
    const int index = s.list_top + row;
    if (row < 0 || row >= list_rows || index >= s.entry_count) return 0;
    const selector_entry& e = s.entry_list[index];
    if (e.directory) {
        if (std::strcmp(e.name, ".") == 0) return 0;
        if (std::strcmp(e.name, "..") != 0 && !path_room_for(e.name)) {
            // Refused as DOS refuses the change of directory.
            beep();
            wait_buttons_released();
            return 0;
        }
        char name[13];
        std::snprintf(name, sizeof name, "%s", e.name);
        return change_directory(name);
    }
    if (std::strcmp(e.name, s.name_field) == 0) {
        build_result_path();
        return 1;
    }
    std::snprintf(s.name_field, sizeof s.name_field, "%s", e.name);
    before_redraw();
    show_name_field();
    after_redraw();
    return 0;
}

void wait_for_release() {
    do poll_pointer();
    while (state->pointer_buttons != 0);
}

void page_up() {
    selector_state& s = sel();
    if (s.list_top >= list_rows) {
        s.list_top = int16_t(s.list_top - list_rows);
        before_redraw();
        draw_list();
        after_redraw();
    }
}

void page_down() {
    selector_state& s = sel();
    if (s.entry_count - list_rows > s.list_top) {
        s.list_top = int16_t(s.list_top + list_rows);
        // The cursor stays on an entry.
        s.list_cursor =
            int16_t(std::max(0, std::min<int>(s.list_cursor, s.entry_count - 1 - s.list_top)));
        before_redraw();
        draw_list();
        after_redraw();
    }
}

int16_t edit_name() {
    selector_state& s = sel();
    if (state->have_mouse != 0) wait_for_release();
    before_redraw();
    normal_colours();
    move_text_cursor(int16_t(origin_column + name_column), int16_t(origin_row + name_row));
    const int16_t length = edit_file_name(s.name_field, settings().childs_box);
    normal_colours();
    after_redraw();
    if (length == 0) return 0;
    build_result_path();
    return 1;
}

bool drive_present(int16_t drive) {
    const uint16_t equipment = pc::bios_equipment();
    switch (drive) {
        case 0: return (equipment & 1) != 0;
        case 1: return (equipment & 1) != 0 && ((equipment >> 6) & 3) == 1;
        case 2: return drive_ready(0) == 1;
        default: return drive_ready(1) == 1;
    }
}

// PREVIOUS or a drive in a box kept in one folder: the refusal beep.
int16_t stay_in_folder() {
    beep();
    wait_buttons_released();
    return 0;
}

int16_t choose_drive(int16_t drive) {
    if (settings().one_folder) return stay_in_folder();
    if (!drive_present(drive)) {
        beep();
        wait_buttons_released();
        return 0;
    }
    pc::dos_set_drive(drive);
    sel().list_top = 0;
    return change_directory(".");
}

int16_t run_action(action what, int16_t list_row_chosen) {
    selector_state& s = sel();
    switch (what) {
        case action_list: return open_entry(list_row_chosen);
        case action_page_up: page_up(); return 0;
        case action_page_down: page_down(); return 0;
        case action_previous:
            if (settings().one_folder) return stay_in_folder();
            return change_directory("..");
        case action_dir: return reread();
        case action_quit: return -1;
        case action_return:
            // An empty name chooses nothing: the selector stays open.
            if (s.name_field[0] == 0) {
                beep();
                wait_buttons_released();
                return 0;
            }
            build_result_path();
            return 1;
        case action_name: return edit_name();
        case action_drive_a:
        case action_drive_b:
        case action_drive_c:
        case action_drive_d: return choose_drive(int16_t(what - action_drive_a));
    }
    return 0;
}

void move_focus(int16_t to);
int16_t take_key(uint16_t key, bool& done);

// A letter or digit of the main keys (not the keypad's digits, which move
// the list) that begins a name when the settings ask for it.
bool begins_name(uint16_t code) {
    const int scan = code >> 8, ch = code & 0xFF;
    if (!settings().name_typed_at_once || (scan >= 0x47 && scan <= 0x53)) return false;
    return std::isalnum(ch) != 0;
}

// The typed character as the first of a new name, and the name edited on.
int16_t name_from_key(uint16_t code) {
    selector_state& s = sel();
    if (s.focus != focus_name) move_focus(focus_name);
    s.name_field[0] = char(code & 0xFF);
    s.name_field[1] = 0;
    return edit_name();
}

int16_t mouse_loop() {
    for (;;) {
        state->pointer_buttons = 0;
        poll_pointer();
        uint16_t code = 0;
        if (pc::bios_key_ready(&code)) {
            state->last_key = int16_t(code);
            // Only Esc answers here; other keys are taken so that they cannot
            // stand in front of a later Esc.
            pc::bios_read_key();
            if (code == key::escape) return 0;
            if (settings().childs_box) {
                // Every key path of the keyboard works beside the mouse.
                if (!sel().keys_in_use) {
                    sel().keys_in_use = true;
                    highlight_focus();
                }
                bool done = false;
                const int16_t result = take_key(code, done);
                if (done) return result;
            } else if (begins_name(code)) {
                const int16_t result = name_from_key(code);
                if (result != 0) return result;
            }
        }
        if (state->pointer_buttons == 0) continue;
        int x = state->pointer_x;
        if (on_hercules()) x = x * 72 / 64;
        const int16_t column = int16_t(x / 16 - origin_column + 1);
        const int16_t row = int16_t(state->pointer_y / 8 - origin_row + 1);
        for (const click_target& t : click_targets) {
            if (column < t.c1 || column >= t.c2 || row < t.r1 || row >= t.r2) continue;
            // One click, one action: a held button does not walk on up the
            // tree or read the directory again and again. The pages turn at
            // the press.
            const bool pages = t.what == action_page_up || t.what == action_page_down;
            if (!pages) wait_for_release();
            const int16_t result = run_action(t.what, int16_t(row - list_row));
            if (pages) wait_for_release();
            if (result != 0) return result;
            break;
        }
    }
}

void move_focus(int16_t to) {
    unhighlight_focus();
    sel().focus = to;
    highlight_focus();
}

void move_cursor(int16_t to) {
    unhighlight_focus();
    sel().list_cursor = to;
    highlight_focus();
}

// The last row of the list window that holds an entry (0 when none does).
int16_t last_row() {
    const selector_state& s = sel();
    return int16_t(std::clamp(s.entry_count - 1 - s.list_top, 0, list_rows - 1));
}

void scroll_to(int16_t top) {
    selector_state& s = sel();
    s.list_top = top;
    s.list_cursor = std::min(s.list_cursor, last_row());
    redraw_all();
}

// One key of the keyboard's walk through the window: `done` is set when it
// ends the selector, with the result returned.
int16_t take_key(uint16_t key, bool& done) {
    selector_state& s = sel();
    done = false;
    {
        const bool on_list = s.focus == focus_list;
        if (begins_name(key)) {
            const int16_t result = name_from_key(key);
            done = result != 0;
            return result;
        }
        switch (key) {
            case key::escape: done = true; return 0;
            case key::tab:
            case key::left:
            case key::right:
                if (on_list)
                    move_focus(focus_name);
                else if (s.focus == focus_name)
                    move_focus(s.remembered_focus == focus_name ? int16_t(focus_list)
                                                                : s.remembered_focus);
                else {
                    s.remembered_focus = s.focus;
                    move_focus(focus_list);
                }
                break;
            case key::space: move_focus(int16_t((s.focus + 1) % focus_count)); break;
            case key::enter: {
                static const action focus_actions[focus_count] = {
                    action_previous, action_dir,     action_quit,    action_return,  action_name,
                    action_drive_a,  action_drive_b, action_drive_c, action_drive_d, action_list,
                };
                const int16_t result = run_action(focus_actions[s.focus], s.list_cursor);
                done = result != 0;
                return result;
            }
            case key::up:
            case key::keypad_8:
                if (!on_list) break;
                if (s.list_cursor > 0)
                    move_cursor(int16_t(s.list_cursor - 1));
                else if (s.list_top > 0)
                    scroll_to(int16_t(std::max(0, s.list_top - list_rows)));
                else
                    beep();
                break;
            case key::down:
            case key::keypad_2:
                if (!on_list) break;
                if (s.list_cursor < list_rows - 1) {
                    if (s.list_cursor < last_row()) move_cursor(int16_t(s.list_cursor + 1));
                } else if (s.entry_count - list_rows > s.list_top)
                    page_down();
                else
                    beep();
                break;
            case key::page_up:
            case key::keypad_9:
                if (s.list_cursor > 0)
                    move_cursor(0);
                else
                    scroll_to(int16_t(std::max(0, s.list_top - list_rows)));
                break;
            case key::page_down:
            case key::keypad_3:
                if (s.list_cursor < list_rows - 1)
                    move_cursor(last_row());
                else
                    scroll_to(int16_t(
                        std::max(0, std::min(s.list_top + list_rows, s.entry_count - list_rows))));
                break;
            default: break;
        }
    }
    return 0;
}

int16_t keyboard_loop() {
    for (;;) {
        const uint16_t key = pc::bios_read_key();
        state->last_key = int16_t(key);
        bool done = false;
        const int16_t result = take_key(key, done);
        if (done) return result;
    }
}

// The selector's window, from the first directory read to a result: 1 a file
// is chosen, 0 or -1 none.
int16_t browse(const char* initial_path) {
    selector_state& s = sel();
    pc::dos_get_cwd(s.saved_directory, sizeof s.saved_directory);
    s.saved_drive = int16_t(pc::dos_get_drive());
    pc::path_parts parts;
    const int has = pc::split_path(initial_path, parts);
    if (has & pc::path_has_drive)
        pc::dos_set_drive(std::toupper(static_cast<unsigned char>(parts.drive[0])) - 'A');
    if (has & pc::path_has_directory) pc::dos_change_directory(parts.directory);
    take_current_directory();
    if (read_entries()) return 0;
    s.list_top = 0;
    s.list_cursor = 0;
    show_path();
    draw_list();
    show_name_field();
    show_pointer_or(highlight_focus);
    return state->have_mouse != 0 ? mouse_loop() : keyboard_loop();
}

// Without memory for the window: only the name, edited where the name
// field would be.
const char* short_form() {
    selector_state& s = sel();
    normal_colours();
    move_text_cursor(19, 17);
    const int16_t length = edit_file_name(s.name_field, settings().childs_box);
    if (length == 0) return nullptr;
    build_result_path();
    return s.result_path;
}

// The name kept from the last use comes back only for a file of the same
// kind: a macro file's name in the picture selector would let one click on
// RETURN write a picture over the macros.
void forget_name_of_another_kind() {
    selector_state& s = sel();
    const char* extension = std::strchr(s.name_field, '.');
    const char* wanted = std::strchr(s.file_mask, '.');
    if (extension == nullptr || wanted == nullptr || std::strpbrk(wanted, "*?") != nullptr) return;
    for (; *extension || *wanted; ++extension, ++wanted)
        if (std::toupper(static_cast<unsigned char>(*extension)) !=
            std::toupper(static_cast<unsigned char>(*wanted))) {
            s.name_field[0] = 0;
            return;
        }
}

// The mask's extension (".pic" of "*.pic"), or "" when it has wildcards or none.
const char* listed_extension() {
    const char* dot = std::strchr(sel().file_mask, '.');
    if (dot == nullptr || std::strpbrk(dot, "*?") != nullptr) return "";
    return dot;
}

void window_rectangle(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    const int16_t columns = on_hercules() ? window_columns + 1 : window_columns;
    x1 = int16_t(state->cell_width * (origin_column - 1));
    y1 = int16_t(state->cell_height * (origin_row - 1));
    x2 = int16_t(x1 + columns * state->cell_width - 1);
    y2 = int16_t(y1 + window_rows * state->cell_height - 1);
}

}  // namespace

namespace {
bool settings_in_use() { return sel().settings != nullptr; }
}  // namespace

void split_current_directory(const char* full) {
    selector_state& s = sel();
    std::snprintf(s.result_path, sizeof s.result_path, "%s", full);
    s.drive_text[0] = 0;
    const char* directory = full;
    if (full[0] != 0 && full[1] == ':') {
        s.drive_text[0] = full[0];
        s.drive_text[1] = ':';
        s.drive_text[2] = 0;
        directory = full + 2;
    }
    std::snprintf(s.directory_text, sizeof s.directory_text, "%s", directory);
}

void build_result_path() {
    selector_state& s = sel();
    char name[13] = {};
    std::snprintf(name, sizeof name, "%s", s.name_field);
    const char* dot = std::strchr(s.name_field, '.');
    // A name typed without an extension (or ending in its dot, "c.") is a
    // file of the listed kind; in a child's box, so is one typed with the
    // extension of another kind, which the list would never show again.
    const char* extension = dot && dot[1] ? dot : listed_extension();
    if (dot && dot[1] && settings_in_use() && sel().settings->childs_box && listed_extension()[0] &&
        strcasecmp(dot, listed_extension()) != 0)
        extension = listed_extension();
    if (dot) name[dot - s.name_field] = 0;
    const size_t length = std::strlen(s.directory_text);
    const bool separator = length > 0 && s.directory_text[length - 1] != '\\';
    std::snprintf(s.result_path, sizeof s.result_path, "%.1s%s%s%s%s%s", s.drive_text,
                  s.drive_text[0] ? ":" : "", s.directory_text, separator ? "\\" : "", name,
                  extension);
}

void read_directory() { read_entries(); }

namespace {

// What a use of the selector changes, put back from the values found at its
// opening however the use ends: the text settings and the settings in use.
struct kept_selector_state {
    const kept_text_settings text;
    const file_selector_settings* const settings = state->selector.settings;
    ~kept_selector_state() { state->selector.settings = settings; }
};

void release_blocks() {
    selector_state& s = sel();
    pc::dos_free(s.background);
    pc::dos_free(s.entry_list);
    s.background = nullptr;
    s.entry_list = nullptr;
}

// The window over the screen, from the saved background to the result.
const char* run_window(const char* initial_path, int16_t x1, int16_t y1, int16_t x2,
                       int16_t y2) {
    selector_state& s = sel();
    const pc::interrupt_handler old_critical = pc::get_vector(0x24);
    pc::set_vector(0x24, record_disk_error);
    if (state->have_mouse != 0) pointer_off();
    get_block(x1, y1, x2, y2, s.background);
    draw_selector();
    s.focus = focus_name;
    const int16_t value = browse(initial_path);

    pc::dos_set_drive(s.saved_drive);
    pc::dos_change_directory(s.saved_directory);
    pc::set_vector(0x24, old_critical);
    if (state->have_mouse != 0) pointer_off();
    put_block(x1, y1, s.background, put_copy);
    return value == 1 ? s.result_path : nullptr;
}

}  // namespace

const char* file_selector(const char* initial_path, const file_selector_settings& settings) {
    selector_state& s = sel();
    const kept_selector_state kept;
    s.settings = &settings;
    s.keys_in_use = false;
    std::snprintf(s.result_path, sizeof s.result_path, "%s", initial_path ? initial_path : "");
    std::snprintf(s.file_mask, sizeof s.file_mask, "%s", settings.mask);
    forget_name_of_another_kind();
    state->text_fg = settings.colour;
    state->text_bg = 0;
    if (on_hercules()) {
        state->cell_width = settings.hgc_cell_width;
        state->cell_height = 14;
        state->hgc_text_mode = 0;
    }
    if (settings.before_window) settings.before_window();

    int16_t x1, y1, x2, y2;
    window_rectangle(x1, y1, x2, y2);
    const uint16_t size = block_size(x1, y1, x2, y2);
    s.background = size == 0xFFFF ? nullptr : static_cast<uint8_t*>(pc::dos_alloc(size + 4u));
    s.entry_list = static_cast<selector_entry*>(pc::dos_alloc(selector_list_bytes));
    const char* result = nullptr;
    if (s.background == nullptr || s.entry_list == nullptr) {
        release_blocks();
        result = short_form();
    } else {
        result = run_window(initial_path ? initial_path : "", x1, y1, x2, y2);
        release_blocks();
    }
    state->text_fg = kept.text.text_fg;
    state->text_bg = kept.text.text_bg;
    if (settings.after_window) settings.after_window();
    if (state->have_mouse != 0) show_pointer_or(highlight_focus);
    state->last_key = 0;
    if (pc::bios_key_ready()) pc::bios_read_key();
    return result;
}

}  // namespace lib
