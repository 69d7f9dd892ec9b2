// The screen and input library's per-run state. A program's main makes a fresh
// library_state, points `lib` at it and sets `program` before display_start;
// every library routine reads and writes the instance `lib` points at.
#pragma once

#include <cstdint>

// Which program the library is compiled into: some routines have a form of
// their own in each program.
enum program_variant { program_trace = 0, program_orbit = 1, program_menu = 2 };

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

    // Keys (lib/keys).
    int16_t last_key = 0;

    // Shapes and fills (lib/shapes).
    int16_t ega_colour = 0;
    int16_t clip_xmin = 0, clip_ymin = 0, clip_xmax = 192, clip_ymax = 199;
    int16_t fill_seed = 0;
    int16_t fill_colour = 0;

    int program = program_trace;
};

extern library_state* lib;  // the running program's instance

// Points `lib` at a program's own instance (its main's local state):
//   library_state state; state.program = program_trace; use_library_state(state);
void use_library_state(library_state& state);
