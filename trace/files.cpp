// SPDX-License-Identifier: GPL-3.0-or-later
// The Files command: the drawing as a picture file and the twenty macros as a
// macro file, each a four-byte magic number and a raw copy of memory, saved
// and loaded through the file selector.
#include "trace/files.h"

#include <algorithm>
#include <cstring>

#include "lib/file_save.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "trace/base.h"
#include "trace/dialogs.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"
#include "trace/selector.h"

namespace trace {

namespace {

constexpr uint32_t picture_magic = 4321;
constexpr uint32_t macro_magic = 1234;
constexpr uint32_t cga_picture_bytes = 16384;
constexpr uint32_t hgc_picture_bytes = 32700;
constexpr uint32_t ega_picture_bytes = 32006;
constexpr uint32_t ega_transfer_bytes = 32768;
// The EGA picture: the block of (0, 0) to (271, 199).
constexpr int16_t ega_picture_right = 271, ega_picture_bottom = 199;
constexpr uint16_t ega_picture_row_bytes = 34, ega_picture_rows = 200;

void put_magic(uint8_t* bytes, uint32_t magic) {
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(magic >> (8 * i));
}

uint32_t magic_of(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// A save of a new file at `path` that begins with `magic`.
void begin_with_magic(lib::file_save& save, const char* path, uint32_t magic) {
    lib::begin_save(save, path);
    uint8_t bytes[4];
    put_magic(bytes, magic);
    lib::save_bytes(save, bytes, 4);
}

// Whether the next four bytes of the file are there and are `magic`.
bool reads_magic(int handle, uint32_t magic) {
    uint8_t bytes[4] = {};
    return pc::dos_read(handle, bytes, 4) == 4 && magic_of(bytes) == magic;
}

// The screen data of the display kind in use.
uint32_t picture_data_bytes() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return cga_picture_bytes;
        case lib::mode_hgc: return hgc_picture_bytes;
        default: return ega_picture_bytes;
    }
}

uint8_t* take_transfer_block() {
    uint8_t* block = static_cast<uint8_t*>(pc::dos_alloc(ega_transfer_bytes));
    if (block == nullptr) fatal_error(1);
    return block;
}

// A save that did not happen is never left looking saved: the refusal beep
// and one line that says why, over the screen as it was.
void tell_save_failure(lib::save_result result) {
    if (result == lib::save_done) return;
    refusal_beep();
    show_message(lib::save_failure_text(result), trace->robot_colour);
}

}  // namespace

lib::save_result save_picture_file(const char* path) {
    lib::file_save save;
    begin_with_magic(save, path, picture_magic);
    if (save.result != lib::save_done) return lib::end_save(save);
    if (lib::state->video_mode == lib::mode_ega) {
        // What follows the block in the transfer block is written as zeros.
        uint8_t* block = take_transfer_block();
        lib::get_block(0, 0, ega_picture_right, ega_picture_bottom, block);
        lib::save_bytes(save, block, ega_picture_bytes);
        pc::dos_free(block);
    } else {
        // The screen memory goes out a piece at a time.
        uint8_t piece[512];
        const uint32_t bytes = picture_data_bytes();
        for (uint32_t at = 0; at < bytes; at += sizeof piece) {
            const uint32_t n = std::min<uint32_t>(sizeof piece, bytes - at);
            pc::read_block(trace->screen_address + at, piece, n);
            lib::save_bytes(save, piece, n);
        }
    }
    return lib::end_save(save);
}

namespace {

// Whether a file of this length is the whole picture of another display kind:
// its layout is not this screen's.
bool another_kinds_picture(int32_t length) {
    for (const uint32_t bytes : {cga_picture_bytes, hgc_picture_bytes, ega_picture_bytes})
        if (bytes != picture_data_bytes() && length == int32_t(4 + bytes)) return true;
    return false;
}

}  // namespace

int16_t load_picture_file(const char* path) {
    const int handle = pc::dos_open(path, pc::open_read);
    if (handle < 0) return 0;
    // A short file is read as far as it goes and the rest of the screen stays;
    // what a long one holds past the picture is not read.
    if (another_kinds_picture(pc::dos_file_length(handle)) || !reads_magic(handle, picture_magic)) {
        refusal_beep();
        pc::dos_close(handle);
        return 0;
    }
    if (lib::state->video_mode == lib::mode_ega) {
        // The block starts as the screen is, so that what a short file does
        // not hold keeps the screen's own content.
        uint8_t* block = take_transfer_block();
        lib::get_block(0, 0, ega_picture_right, ega_picture_bottom, block);
        pc::dos_read(handle, block, ega_picture_bytes);
        const uint16_t row_bytes = uint16_t(block[0] | block[1] << 8);
        const uint16_t rows = uint16_t(block[2] | block[3] << 8);
        if (row_bytes == ega_picture_row_bytes && rows == ega_picture_rows)
            lib::put_block(0, 0, block, lib::put_copy);
        else
            refusal_beep();
        pc::dos_free(block);
    } else {
        uint8_t piece[512];
        const uint32_t bytes = picture_data_bytes();
        for (uint32_t at = 0; at < bytes; at += sizeof piece) {
            const int32_t got =
                pc::dos_read(handle, piece, std::min<uint32_t>(sizeof piece, bytes - at));
            if (got <= 0) break;
            pc::write_block(trace->screen_address + at, piece, uint32_t(got));
        }
    }
    pc::dos_close(handle);
    return 1;
}

lib::save_result save_macro_file(const char* path) {
    lib::file_save save;
    begin_with_magic(save, path, macro_magic);
    lib::save_bytes(save, trace->macro_table.data(), uint32_t(trace->macro_table.size()));
    lib::save_bytes(save, trace->step_store.data(), uint32_t(trace->step_store.size()));
    return lib::end_save(save);
}

int16_t load_macro_file(const char* path) {
    const int handle = pc::dos_open(path, pc::open_read);
    if (handle < 0) return 0;
    int16_t loaded = 0;
    if (!reads_magic(handle, macro_magic)) {
        refusal_beep();
    } else {
        pc::dos_read(handle, trace->macro_table.data(), uint32_t(trace->macro_table.size()));
        pc::dos_read(handle, trace->step_store.data(), uint32_t(trace->step_store.size()));
        trace->current_macro = 0;
        show_macro_name();
        loaded = 1;
    }
    pc::dos_close(handle);
    return loaded;
}

void file_command() {
    if (trace->recording != 0 || trace->editing != 0) {
        refusal_beep();
        pointer_on();
        return;
    }
    char none[1] = {0};
    trace->accept_key = 'L';
    trace->cancel_key = 'S';
    const int16_t load =
        ask_dialog(48, 72, choice_prompt, trace->load_or_save_image, none, 0, 0, 0) == 1;
    if (lib::state->pointer_buttons == 1) wait_button_release();
    trace->accept_key = 'P';
    trace->cancel_key = 'M';
    const int16_t picture =
        ask_dialog(48, 72, choice_prompt, trace->picture_or_macro_image, none, 0, 0, 0) == 1;
    const int16_t colour = trace->robot_colour;
    lib::save_result saved = lib::save_done;
    if (load && picture) {
        hide_robot();
        if (const char* path = file_selector("", "Load picture file", "*.pic", colour)) {
            pointer_off();
            load_picture_file(path);
        }
        show_robot();
        pointer_on();
        show_macro_name();
    } else if (load) {
        if (const char* path = file_selector("", "Load macro file", "*.mac", colour))
            load_macro_file(path);
    } else if (picture) {
        if (const char* path = file_selector("", "Save picture file", "*.pic", colour)) {
            // Neither the pointer nor the robot belongs in the picture.
            pointer_off();
            hide_robot();
            saved = save_picture_file(path);
            show_robot();
            pointer_on();
        }
    } else {
        if (const char* path = file_selector("", "Save macro file", "*.mac", colour))
            saved = save_macro_file(path);
    }
    trace->cancel_key = 27;
    trace->accept_key = 13;
    // After the question boxes' own keys are gone.
    tell_save_failure(saved);
    pointer_on();
}

}  // namespace trace
