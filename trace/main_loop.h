// Start-up, the command panel's menu and the command loop.
#pragma once

#include <cstdint>

#include "trace/state.h"

// The command panel's hit-test table: entry 0 the whole screen, 1..13 the
// buttons, 14 the macro name box, 15 and 16 the arrows, then the end entry.
extern const menu_rectangle command_menu[18];

constexpr int16_t command_quit = 17;  // the Escape key

void trace_start_up();
void show_first_screen();
int16_t run_one_command();
// One poll of mouse and keyboard; 0 when nothing was chosen.
int16_t choose_from_menu(int16_t& selection, int16_t count, const menu_rectangle* table);
int16_t hit_test(const menu_rectangle* table);
void toggle_highlight(int16_t index, const menu_rectangle* table);
[[noreturn]] void fatal_error(int16_t code);
void refusal_beep();

// A memory block held until the program ends; fatal_error(1) when there is none.
uint8_t* take_block(uint32_t bytes);
// Reads up to `limit` bytes of a file of the current directory; the number of
// bytes read, 0 when it cannot be opened.
uint32_t read_data_file(const char* name, uint8_t* buffer, uint32_t limit);

// The handler of each command, indexed by command number (0 unused).
using command_handler = void (*)();
extern const command_handler command_table[18];

void quit_command();
