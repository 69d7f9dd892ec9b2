// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's folders: the directory read into its list (sorted,
// directories first), changes of directory, and a disk error asked about on
// the path lines (retry or stop).
#include "lib/file_selector_folders.h"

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
#include "lib/file_selector_screen.h"

namespace lib::selector_parts {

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

}  // namespace lib::selector_parts

namespace lib {

void split_current_directory(const char* full) {
    selector_state& s = selector_parts::sel();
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

}  // namespace lib
