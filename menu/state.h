// SPDX-License-Identifier: GPL-3.0-or-later
// MENU's per-run state: one instance for each run of the menu, made fresh by
// menu_main, whose member initialisers are the values a run starts with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/pc.h"

namespace menu {

// DOS itself gives at most 64 characters of current directory; the machine's
// DOS takes paths of up to 128. Room for more than either, so the way back
// is never cut short.
constexpr size_t directory_length = 255;

constexpr int lzss_window_bytes = 4096;

struct menu_state {
    int16_t floppy_format = 0;  // 0: the 360 KB set, 1: the 720 KB set
    char start_drive = 'A';
    char start_directory[directory_length + 1] = {};
    // Drive, colon, backslash and the whole start directory: the way back
    // fits for every directory the menu can be started from.
    char path_buffer[3 + directory_length + 1] = {};
    char program_path[31] = {};
    // Its 20th character is replaced by the disk digit; it keeps the last one.
    char disk_prompt[22] = "PLEASE INSERT DISK n ";
    pc::interrupt_handler saved_mouse_handler = nullptr;
    uint8_t* picture = nullptr;
    uint16_t unpacked_size = 0, packed_size = 0;
    // The picture decoder's window, shared by every decode of the run: its
    // last 18 positions carry over from one decode to the next.
    uint8_t lzss_window[lzss_window_bytes] = {};
};

// The running menu's instance; outside a run, a standing one, so that the
// picture decoder can be used on its own.
extern menu_state* menu;

}  // namespace menu
