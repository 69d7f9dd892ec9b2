// SPDX-License-Identifier: GPL-3.0-or-later
// MENU: the mouse question, the menu picture, choosing an activity with the
// pointer or the keys, the disk prompt, and starting the chosen program in
// its own directory.
#include "menu/menu.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/mouse.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/voice.h"
#include "menu/lzgk.h"
#include "menu/menu_files.h"
#include "menu/state.h"
#include "pc/pc.h"

namespace menu {

namespace {

// The menu takes CGA and EGA only and puts back the mode of its first start.
const lib::display_settings menu_display{
    .accepts_hgc = false,
    .refusal_text = "Sorry, the game runs in EGA, CGA only\n",
    .restores_start_mode = true,
};

constexpr int mouse_vector = 0x33;
constexpr int16_t choice_escape = -2;
constexpr int16_t frame_colour = 15;  // the highlighted label
constexpr int16_t label_colour = 1;   // the label's own border colour
constexpr int key_backspace = 8, key_enter = 13, key_escape = 27, key_space = 32;

struct box {
    int16_t x1, y1, x2, y2;
};

struct program_entry {
    const char* name;              // directory and executable base name
    int16_t disk_360k, disk_720k;  // counted from 0
    int16_t voice_disk_360k;       // its clips' disk in drive B on the 360 KB set (-1: none)
    box label_box;
    box picture_box;
};

// The order is that of the Space bar and of the indices the choice returns.
// The disks are those of assets/disk.cpp: on the 720 KB set INKPOT and
// COMPASS with their voices on the second disk, TRACE, ORBIT and LEDGER on
// the third; on the 360 KB set the menu and PHRASE on the first, the other
// five on the second;
// on the 360 KB set the voices are on disks of their own for drive B: PHRASE's
// on the third, COMPASS's and LEDGER's on the fourth, INKPOT's on the fifth.
constexpr program_entry program_table[6] = {
    {"INKPOT", 1, 1, 4, {2, 111, 94, 121}, {0, 52, 96, 107}},
    {"TRACE", 1, 2, -1, {104, 111, 197, 121}, {102, 52, 199, 107}},
    {"ORBIT", 1, 2, -1, {206, 111, 298, 121}, {204, 52, 301, 107}},
    {"COMPASS", 1, 1, 3, {2, 186, 94, 196}, {0, 129, 96, 180}},
    {"LEDGER", 1, 2, 3, {104, 186, 197, 196}, {102, 129, 199, 180}},
    {"PHRASE", 0, 0, 2, {206, 186, 298, 196}, {204, 129, 301, 180}},
};
constexpr int16_t program_count = 6;

constexpr uint8_t menu_palette[16] = {
    0x03, 0x00, 0x00, 0x01, 0x10, 0x01, 0x10, 0x03, 0x06, 0x04, 0x10, 0x16, 0x10, 0x07, 0x07, 0x17,
};

// Answers every mouse call with the caller's registers as they came: a reset
// (function 0) therefore reports no mouse.
void no_mouse_handler(pc::regs&) {}

bool file_present(const char* path) {
    int handle = pc::dos_open(path, pc::open_read);
    if (handle < 0) return false;
    pc::dos_close(handle);
    return true;
}

bool strictly_inside(const box& b, int16_t x, int16_t y) {
    return b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2;
}

void frame_label(int16_t entry, int16_t colour) {
    const box& b = program_table[entry].label_box;
    lib::frame_rectangle(b.x1, b.y1, b.x2, b.y2, colour, 0);
}

void show_version() {
    lib::state->text_fg = 1;
    lib::state->text_bg = 0;
    lib::move_text_cursor(14, 2);
    lib::print_at_cursor("ver 1.0");
}

void menu_start_up() {
    menu->start_drive = char('A' + pc::dos_get_drive());
    if (pc::dos_get_directory(0, menu->start_directory, sizeof menu->start_directory) != 0)
        menu->start_directory[0] = 0;
    if (file_present(set_360k_marker)) menu->floppy_format = 0;
    if (file_present(set_720k_marker)) menu->floppy_format = 1;
    lib::display_start(menu_display, 0, "");
    if (lib::state->video_mode == lib::mode_cga)
        menu->picture = load_lzgk_file(cga_picture_file, &menu->unpacked_size, &menu->packed_size);
    else if (lib::state->video_mode == lib::mode_ega)
        menu->picture = load_lzgk_file(ega_picture_file, &menu->unpacked_size, &menu->packed_size);
}

int16_t choose_by_mouse() {
    int16_t selected = -1;
    bool running = true;
    do {
        uint16_t code = 0;
        int key = 0;
        if (pc::bios_key_ready()) {
            code = pc::bios_read_key();
            key = code & 0xFF;
            if (key == key_escape) running = false;
        }
        if (key == 'v' || key == 'V') show_version();
        lib::read_pointer();
        int16_t x = int16_t(lib::state->pointer_x / 2);
        int16_t y = lib::state->pointer_y;
        for (int16_t i = 0; i < program_count; i++) {
            const program_entry& entry = program_table[i];
            bool over =
                strictly_inside(entry.label_box, x, y) || strictly_inside(entry.picture_box, x, y);
            if (over && i != selected) {
                lib::hide_pointer();
                frame_label(i, frame_colour);
                if (selected >= 0) frame_label(selected, label_colour);
                selected = i;
                lib::show_pointer();
            } else if (!over && i == selected) {
                lib::hide_pointer();
                frame_label(i, label_colour);
                selected = -1;
                lib::show_pointer();
            }
        }
    } while (running && !(lib::state->pointer_buttons != 0 && selected >= 0));
    return running ? selected : choice_escape;
}

int16_t choose_by_keyboard() {
    int16_t selected = 0;
    frame_label(selected, frame_colour);
    int key;
    do {
        key = pc::bios_read_key() & 0xFF;
        if (key == 'v' || key == 'V') show_version();
        if (key == key_space) {
            frame_label(selected, label_colour);
            selected = int16_t((selected + 1) % program_count);
            frame_label(selected, frame_colour);
        }
    } while (key != key_enter && key != key_escape);
    return key == key_escape ? choice_escape : selected;
}

// Returns the entry's name once its executable is on the disk in the drive,
// or null when the child gives up at the disk prompt.
const char* locate_program(int16_t entry) {
    const program_entry& program = program_table[entry];
    lib::state->text_fg = 0;
    lib::state->text_bg = 1;
    std::snprintf(menu->program_path, sizeof menu->program_path, "%s\\%s.exe", program.name,
                  program.name);
    for (;;) {
        if (file_present(menu->program_path)) return program.name;
        lib::hide_pointer();
        if (lib::state->video_mode == lib::mode_ega) {
            lib::ega_filled_rectangle(0, 0, 319, 199, 1, 0);
        } else {
            lib::graphics_set_background(1);
            lib::graphics_clear_viewport();
        }
        int16_t disk = menu->floppy_format == 0 ? program.disk_360k : program.disk_720k;
        menu->disk_prompt[19] = char('1' + disk);
        lib::move_text_cursor(10, 10);
        lib::print_text(menu->disk_prompt);
        lib::move_text_cursor(11, 11);
        lib::print_text("AND PRESS RETURN !");
        lib::show_pointer();
        if (pc::dos_getch() == key_backspace) return nullptr;
    }
}

// On the 360 KB set a program's voices are on a disk of their own in drive
// B. The menu asks for it as for the program's disk when the machine can
// speak and has a second drive; Esc goes on without it, silent, Backspace
// gives up. True when the program is to start.
bool ask_for_voice_disk(int16_t entry) {
    const program_entry& program = program_table[entry];
    const uint16_t equipment = pc::bios_equipment();
    const bool second_drive = (equipment & 1) != 0 && ((equipment >> 6) & 3) >= 1;
    if (menu->floppy_format != 0 || program.voice_disk_360k < 0 || !second_drive ||
        !lib::voice_device_present())
        return true;
    char marker[16];  // at the root, whatever directory is current on B
    std::snprintf(marker, sizeof marker, "B:\\%s%d", voice_disk_marker, program.voice_disk_360k + 1);
    for (;;) {
        // Asked of the disk BIOS first: an empty drive B is no DOS error.
        if (pc::bios_disk_ready(1) == 0 && pc::dos_file_attributes(marker) >= 0) return true;
        lib::hide_pointer();
        if (lib::state->video_mode == lib::mode_ega) {
            lib::ega_filled_rectangle(0, 0, 319, 199, 1, 0);
        } else {
            lib::graphics_set_background(1);
            lib::graphics_clear_viewport();
        }
        menu->disk_prompt[19] = char('1' + program.voice_disk_360k);
        lib::state->text_fg = 0;
        lib::state->text_bg = 1;
        lib::move_text_cursor(10, 10);
        lib::print_text(menu->disk_prompt);
        lib::move_text_cursor(15, 11);
        lib::print_text("IN DRIVE B");
        lib::move_text_cursor(11, 12);
        lib::print_text("AND PRESS RETURN !");
        lib::move_text_cursor(10, 14);
        lib::print_text("ESC: NO VOICES");
        lib::show_pointer();
        const int key = pc::dos_getch();
        if (key == key_escape) return true;
        if (key == key_backspace) return false;
    }
}

// Starts `name`\`name`.exe in its own directory and waits for it.
void start_program(const char* name) {
    std::snprintf(menu->path_buffer, sizeof menu->path_buffer, "%s", name);
    pc::dos_change_directory(menu->path_buffer);
    std::strncat(menu->path_buffer, ".exe",
                 sizeof menu->path_buffer - std::strlen(menu->path_buffer) - 1);
    menu_state* own = menu;
    lib::run_child_program(menu->path_buffer);
    menu = own;
}

// Back to the menu's drive and directory, whatever the child left current.
void return_to_start_directory() {
    std::snprintf(menu->path_buffer, sizeof menu->path_buffer, "a:\\%s", menu->start_directory);
    menu->path_buffer[0] = menu->start_drive;
    pc::dos_set_drive(menu->start_drive - 'A');
    pc::dos_change_directory(menu->path_buffer);
}

void menu_loop() {
    for (;;) {
        lib::reset_mouse();
        lib::show_pointer();
        lib::hide_pointer();
        show_lzgk_picture(menu->picture, menu->unpacked_size, menu->packed_size);
        if (lib::state->video_mode == lib::mode_ega) lib::load_palette(menu_palette);
        lib::show_pointer();
        int16_t choice = lib::state->have_mouse != 0 ? choose_by_mouse() : choose_by_keyboard();
        if (choice < 0) return;
        const char* name = locate_program(choice);
        if (name && !ask_for_voice_disk(choice)) name = nullptr;
        lib::hide_pointer();
        if (name) start_program(name);
        return_to_start_directory();
        lib::display_start(menu_display, 0, "");
    }
}

}  // namespace

int menu_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    // Its LZSS window blank; the standing state is back when the run ends.
    lib::run_instance<menu_state> own(menu);

    menu->saved_mouse_handler = pc::get_vector(mouse_vector);
    try {
        pc::dos_write_stderr("Do you want to use a mouse? (Y/N) ");
        int answer;
        do {
            answer = std::tolower(pc::dos_getch());
        } while (answer != 'y' && answer != 'n');
        if (answer == 'n') pc::set_vector(mouse_vector, no_mouse_handler);
        pc::dos_write_stderr("\n");

        menu_start_up();
        lib::state->start_mode = lib::state->saved_bios_mode;
        menu_loop();
    } catch (...) {
        // display_start ended the run (an adapter the menu cannot use): leave
        // no handler of ours behind.
        pc::set_vector(mouse_vector, menu->saved_mouse_handler);
        throw;
    }

    if (menu->picture) pc::dos_free(menu->picture);
    menu->picture = nullptr;
    lib::display_shutdown();
    pc::set_vector(mouse_vector, menu->saved_mouse_handler);
    return 0;
}

}  // namespace menu
