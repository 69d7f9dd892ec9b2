// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's state, one per run in the library's state. Part of it
// carries over from one use of the selector to the next (the name field, the
// drive and directory shown last, the button Tab goes back to); the rest
// lives for one use.
#pragma once

#include <cstdint>

namespace lib {

struct file_selector_settings;

// One line of the selector's list: an 8.3 name and whether it is a directory.
struct selector_entry {
    char name[13];
    uint8_t directory;
};

constexpr int selector_entry_limit = 256;
constexpr int selector_directory_limit = 254;
// The list's block is taken at every opening, 15 bytes an entry as it always was.
constexpr uint32_t selector_list_bytes = selector_entry_limit * 15;
static_assert(sizeof(selector_entry) <= 15);

struct selector_state {
    char result_path[160] = {};  // the path handed back; also the current directory
    char file_mask[13] = {};
    char drive_text[3] = {};        // "C:"
    char directory_text[144] = {};  // "\\TRACE", "\\" at the root; as deep as a path goes
    char name_field[13] = {};       // kept between uses
    int16_t remembered_focus = 4;   // kept between uses

    const file_selector_settings* settings = nullptr;  // the use's
    selector_entry* entry_list = nullptr;
    int16_t entry_count = 0;
    int16_t list_top = 0;
    int16_t list_cursor = 0;
    int16_t focus = 4;
    bool keys_in_use = false;  // a key moved the highlight while a mouse is present

    int16_t saved_drive = 0;
    char saved_directory[160] = {};
    uint8_t* background = nullptr;

    // The last disk error the critical-error handler recorded, -1 for none.
    int16_t disk_error = -1;
};

}  // namespace lib
