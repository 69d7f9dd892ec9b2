// TRACE's program-wide state: one instance per run, made fresh by trace_main.
// Member initialisers are the values the program starts with.
#pragma once

#include <array>
#include <cstdint>

#include "trace/selector_state.h"

// A rectangle of a hit-test table, logical coordinates, corners included.
struct menu_rectangle {
    int16_t x1, y1, x2, y2;
};

// An area cut from a start-up picture and drawn at fixed places.
struct screen_image {
    int16_t x, y, width, height;
    uint8_t* block = nullptr;  // empty until grabbed
};

// One point of the robot's outline on the screen.
struct outline_point {
    int16_t x = 0, y = 0;
};

constexpr int macro_count = 20;
constexpr int macro_record_bytes = 27;
constexpr int macro_steps = 100;
constexpr int macro_step_bytes = 4;
constexpr int macro_name_offset = 4;
constexpr int macro_adapter_offset = 17;

// The initial macro table: "macro 1 " .. "macro 20", no macro defined.
constexpr std::array<uint8_t, macro_count * macro_record_bytes> initial_macro_table() {
    std::array<uint8_t, macro_count * macro_record_bytes> table{};
    for (int k = 0; k < macro_count; ++k) {
        uint8_t* name = table.data() + k * macro_record_bytes + macro_name_offset;
        const char* stem = "macro ";
        for (int i = 0; i < 6; ++i) name[i] = static_cast<uint8_t>(stem[i]);
        int n = k + 1;
        if (n < 10) {
            name[6] = static_cast<uint8_t>('0' + n);
            name[7] = ' ';
        } else {
            name[6] = static_cast<uint8_t>('0' + n / 10);
            name[7] = static_cast<uint8_t>('0' + n % 10);
        }
    }
    return table;
}

// Which viewport is selected (so a routine that must draw on the panel can put
// the caller's viewport back afterwards).
enum viewport_kind { viewport_full = 0, viewport_field = 1, viewport_editor = 2 };

// Blocks taken at start-up, released when the program ends.
constexpr int held_block_limit = 24;
constexpr uint16_t pointer_block_bytes = 128;  // the HGC pointer and what lies under it
constexpr uint16_t robot_save_bytes = 1024;    // the screen under the robot

struct trace_state {
    // Program start and the command loop.
    int16_t quit_requested = 0;
    int16_t error_code = 0;
    int16_t adapter_code = 0;
    int16_t menu_selection = 1;
    // The scan codes that move the highlight back and forward (the colour box
    // swaps in Left and Right).
    int16_t back_key = 72;
    int16_t forward_key = 80;

    // Adapter colour table, filled at start-up.
    int16_t normal_colour = 0;
    int16_t text_background = 0;
    int16_t highlight_colour = 0;
    int16_t robot_colour = 0;
    int16_t field_background = 0;
    int16_t pen_colour_count = 0;

    // Where the visible screen lies (CGA memory or HGC page 0).
    uint32_t screen_address = 0;

    // Blocks.
    uint8_t* work_buffer = nullptr;      // CGA: picture file, then the back buffer
    uint8_t* hgc_font_block = nullptr;   // 8192 bytes
    uint8_t* pointer_picture = nullptr;  // HGC: 128 bytes
    uint8_t* pointer_save = nullptr;     // HGC: 128 bytes
    uint8_t* robot_save = nullptr;       // 1024 bytes
    std::array<void*, held_block_limit> held_blocks{};
    int held_count = 0;

    // Screen images: (x, y, width, height) in the picture they are cut from.
    screen_image dialog_box_image{0, 0, 172, 74};
    screen_image colour_box_image{0, 82, 166, 49};
    screen_image picture_or_macro_image{176, 0, 126, 34};
    screen_image load_or_save_image{176, 40, 126, 34};
    screen_image command_panel_image{192, 0, 128, 200};
    screen_image editor_panel_image{0, 0, 128, 200};
    screen_image pen_down_image{224, 34, 64, 10};
    screen_image pen_up_image{128, 34, 64, 10};
    screen_image robot_shown_image{224, 46, 64, 10};
    screen_image robot_hidden_image{128, 46, 64, 10};
    screen_image not_recording_image{224, 82, 64, 10};
    screen_image recording_image{128, 82, 64, 10};

    int16_t current_viewport = viewport_full;

    // The robot.
    double robot_x = 100.0, robot_y = 100.0;
    int16_t robot_ix = 100, robot_iy = 100;
    int16_t heading = 90;
    int16_t pen_down = 1;
    int16_t pen_colour = 1;
    int16_t random_colours = 0;
    int16_t robot_hidden = 1;
    int16_t speed = 0;
    int16_t playing_macro = 0;
    int16_t move_ok = 0;
    int16_t last_step_type = 0, last_step_value = 0;
    std::array<outline_point, 5> outline{};
    int16_t robot_saved = 0;  // the save-under block holds an area

    // Macros.
    std::array<uint8_t, macro_count* macro_record_bytes> macro_table = initial_macro_table();
    std::array<uint8_t, macro_count * macro_steps * macro_step_bytes> step_store{};
    int16_t current_macro = 0;
    int16_t recording = 0;
    int16_t recorded_macro = 0;
    int16_t recorded_count = 0;
    int16_t editing = 0;
    int16_t edited_macro = 0;
    int16_t editor_selection = 1;
    int16_t editor_cursor = 0;
    int16_t first_visible_step = 0;
    int16_t pen_button_default = 1;
    int16_t robot_button_default = 1;

    // Dialogs and the colour box.
    int16_t accept_key = 13;
    int16_t cancel_key = 27;
    int16_t colour_selection = 2;
    int16_t remembered_cell = -1;

    // The program's own pointer on Hercules.
    int16_t pointer_drawn = 0;

    selector_state selector;
};

extern trace_state* trace;  // the running program's instance

// A fatal error on its way to the error branch of trace_main.
struct trace_fatal {
    int16_t code;
};
