// SPDX-License-Identifier: GPL-3.0-or-later
// The screen and input library's per-run state, and the one way a run holds
// its state. A program's main makes a fresh library_state for its run
// (run_instance); display_start takes the program's display_settings. Every
// library routine reads and writes the instance `lib::state` points at.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/file_selector_state.h"

namespace lib {

// What a program tells the library about itself: the adapters it takes and the
// refusal it prints otherwise, its text cells, and the screen work it does
// itself. Each program hands its own record to display_start.
struct display_settings {
    bool accepts_hgc = true;
    const char* refusal_text = "Sorry, the game runs in EGA, CGA or HGC only\n";
    int16_t hgc_cell_width = 16;         // Hercules text cells are this wide, 14 high
    bool starts_library_on_ega = false;  // start the graphics library on EGA too
    bool keeps_own_ega_blocks = false;   // get_block and put_block leave EGA alone
    bool restores_start_mode = false;    // shutdown restores state->start_mode
};

// The record in force before any display_start: the drawing program's form.
extern const display_settings default_display_settings;

// Display kinds as BIOS video-mode numbers (the values of video_mode).
enum { mode_cga = 4, mode_ega = 13, mode_hgc = 7 };

// The graphics library's text settings as display_start copies them.
struct text_settings_record {
    int16_t font = 0, direction = 0, char_size = 0, horiz = 0, vert = 0;
};

struct library_state {
    // Display (lib/display).
    int16_t video_mode = 0;
    int16_t saved_bios_mode = 0;
    int16_t graphics_driver = 0;
    int16_t graphics_mode = 0;
    int16_t cell_width = 0, cell_height = 0;
    text_settings_record text_settings;  // all zero until the library is started
    // The program's EGA palette, loaded by display_on: TRACE's from its second
    // picture, ORBIT's game palette.
    uint8_t program_palette[16] = {};
    // MENU's BIOS mode from its first display_start, restored by its shutdown.
    int16_t start_mode = 0;

    // Text (lib/text).
    int16_t text_x = 0, text_y = 0;
    int16_t text_fg = 0, text_bg = 0;
    int16_t hgc_text_mode = 0;          // 0 opaque, 4 inverted, else OR
    const uint8_t* hgc_font = nullptr;  // 8192 bytes, made by double_font_width

    // Mouse (lib/mouse).
    int16_t have_mouse = 0;  // -1 when a driver and mouse answer the reset
    int16_t pointer_shown = 0;
    int16_t pointer_x = 0, pointer_y = 0;
    int16_t pointer_buttons = 0;
    int16_t buttons_seen = 0;  // held at the play loop's last look (lib/program_run)

    // Keys (lib/keys).
    int16_t last_key = 0;

    // Shapes and fills (lib/shapes).
    int16_t ega_colour = 0;
    int16_t clip_xmin = 0, clip_ymin = 0, clip_xmax = 192, clip_ymax = 199;
    int16_t fill_seed = 0;
    int16_t fill_colour = 0;

    // The program's own directory and the last whole path made in it (lib/own_files).
    char own_directory[80] = {};
    char own_file[96] = {};

    // The file selector (lib/file_selector): what it keeps from one use to the next.
    selector_state selector;

    const display_settings* settings = &default_display_settings;
};

extern library_state* state;  // the running program's instance, or none outside a run

// Points `lib::state` at an instance a test or a fuzz target keeps itself.
void use_library_state(library_state& instance);

// One run's instance of a program-wide state, made fresh (at its member
// initialisers) when the run starts. `pointer` leads to it for exactly the
// run's lifetime and is put back to what it was before (the parent's
// instance, or none) however the run ends: by returning, by exit, or by the
// machine switching off. Every program's main starts with two:
//   lib::run_instance<lib::library_state> library(lib::state);
//   lib::run_instance<trace_state> own(trace);
template <class program_state>
struct run_instance {
    explicit run_instance(program_state*& pointer) : pointer(pointer), outer(pointer) {
        pointer = instance.get();
    }
    ~run_instance() { pointer = outer; }
    run_instance(const run_instance&) = delete;
    run_instance& operator=(const run_instance&) = delete;

  private:
    const std::unique_ptr<program_state> instance = std::make_unique<program_state>();
    program_state*& pointer;
    program_state* const outer;
};

}  // namespace lib
