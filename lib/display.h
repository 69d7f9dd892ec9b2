// SPDX-License-Identifier: GPL-3.0-or-later
// Display start-up and shutdown, the EGA register reset, the palette and BIOS
// mode routines and the switch that darkens the picture while a screen is built.
#pragma once

#include <cstdint>

#include "lib/state.h"

namespace lib {

// Adapter codes (the graphics library's driver numbers).
enum {
    adapter_none = -2,
    adapter_cga = 1,
    adapter_mcga = 2,
    adapter_ega = 3,
    adapter_ega64 = 4,
    adapter_hgc = 7,
    adapter_vga = 9,
};

// Palette register values loaded at shutdown, as the BIOS loads them for the
// 350-line mode (entry 6 = 0x14, brown when bits 3-5 are read as thirds).
extern const uint8_t default_ega_palette[16];
// What the BIOS loads for the 200-line modes (0x0D, 0x0E), where the monitor
// reads bit 4 as intensity and colour 6 as brown: 0x00-0x07, 0x10-0x17.
extern const uint8_t ega_200_line_palette[16];

// The palette the BIOS loads on setting `bios_mode`.
const uint8_t* mode_default_palette(int16_t bios_mode);
// state->program_palette becomes the default palette of the mode in force, so
// a program that keeps the standard colours shows each as its art means.
void take_mode_default_palette();

// Detects (or takes `forced_adapter`, 0 = detect) the adapter, sets the display
// kind up and returns the adapter code in use: 1, 3 or 7. Ends the program with
// status 1 and a message when there is no usable adapter or the graphics library
// cannot start. Keeps `settings` (which must outlive the run) in state->settings.
int16_t display_start(const display_settings& settings, int16_t forced_adapter,
                      const char* driver_path);
// Puts the display back: on EGA the registers, the default palette and the BIOS
// mode found at start (or state->start_mode, by the settings); otherwise
// closes the graphics library.
void display_shutdown();

// EGA only (video_mode 13): sequencer and graphics controller back to defaults.
void reset_ega_registers();
void set_palette_register(int16_t index, int16_t value);
void load_palette(const uint8_t* table);  // 16 values, register 0 first
void restore_default_palette();

void read_bios_mode();             // into state->saved_bios_mode
void set_bios_mode(int16_t mode);  // writes state->video_mode too
void select_display_page(int16_t page);

void display_off();
// On EGA loads state->program_palette.
void display_on();

// Runs a child program (pc::dos_exec); the child's run_instance gives the
// parent its own library state back. Returns the child's status, or -1 when
// it cannot start.
int run_child_program(const char* path);

}  // namespace lib
