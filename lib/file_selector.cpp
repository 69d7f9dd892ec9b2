// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's use: the mouse loop and the keyboard loop with its ten
// focus items, the name field edited, the drives, and the path handed back.
// Its window is drawn in file_selector_screen.cpp, its folders read in
// file_selector_folders.cpp.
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
#include "lib/file_selector_folders.h"
#include "lib/file_selector_layout.h"
#include "lib/file_selector_screen.h"

namespace lib {

using namespace selector_parts;

namespace {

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
