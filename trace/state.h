// SPDX-License-Identifier: GPL-3.0-or-later
// TRACE's program-wide state: one instance per run, made fresh by trace_main.
// Member initialisers are the values the program starts with.
#pragma once

#include <array>
#include <cstdint>

namespace trace {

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

// The commands by their menu entry; 17 is the Escape key. command_table_size
// counts entry 0, which has no command.
enum command_number : int16_t {
    command_none = 0,
    command_colour,
    command_fill,
    command_pen,
    command_robot,
    command_speed,
    command_edit_macro,
    command_record,
    command_files,
    command_forward,
    command_backward,
    command_left,
    command_right,
    command_clear,
    command_play_macro,
    command_previous_macro,
    command_next_macro,
    command_quit,
    command_table_size,
};

// The steps the robot can repeat. A step's type is the number of the command
// that carries it out, so macros recorded by one run play in another.
enum step_type : int16_t {
    step_end = 0,  // follows a macro's last step
    step_colour = command_colour,
    step_fill = command_fill,
    step_pen = command_pen,
    step_robot = command_robot,
    step_forward = command_forward,
    step_backward = command_backward,
    step_left = command_left,
    step_right = command_right,
    step_play_macro = command_play_macro,
};

// The macro table and the step store are kept as the bytes a macro file
// holds: 20 records of 27 bytes with 16-bit little-endian fields, then 100
// steps of 4 bytes (type, value) per macro.
constexpr int macro_count = 20;
constexpr int macro_record_bytes = 27;
constexpr int macro_steps = 100;
constexpr int macro_step_bytes = 4;
constexpr int macro_name_offset = 4;  // 8 characters and a terminator
constexpr int macro_start_x_offset = 13;
constexpr int macro_start_y_offset = 15;
constexpr int macro_adapter_offset = 17;  // 0: the slot holds no macro
constexpr int macro_start_heading_offset = 19;
constexpr int macro_step_count_offset = 21;
constexpr int macro_table_bytes = macro_count * macro_record_bytes;             // 540
constexpr int step_store_bytes = macro_count * macro_steps * macro_step_bytes;  // 8000

// The initial macro table: "macro 1 " .. "macro 20", no macro defined.
constexpr std::array<uint8_t, macro_table_bytes> initial_macro_table() {
    std::array<uint8_t, macro_table_bytes> table{};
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

// A command's handler; the command table holds one for each command number.
using command_handler = void (*)();

struct trace_state {
    // Program start and the command loop.
    // The command table in force, handed in by the start-up (run_one_command
    // dispatches through it).
    const command_handler* commands = nullptr;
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
    int16_t viewport_under_selector = viewport_full;  // put back when the selector closes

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
    std::array<uint8_t, macro_table_bytes> macro_table = initial_macro_table();
    std::array<uint8_t, step_store_bytes> step_store{};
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
    // 1 for each slot whose steps are being carried out, so that a macro that
    // reaches itself again is skipped instead of played without end.
    std::array<uint8_t, macro_count> macro_playing{};
    // How many playbacks are running inside each other, and whether Esc has
    // stopped them.
    int16_t playback_depth = 0;
    int16_t playback_stopped = 0;

    // Dialogs and the colour box.
    int16_t accept_key = 13;
    int16_t cancel_key = 27;
    int16_t colour_selection = 2;
    int16_t remembered_cell = -1;

    // The program's own pointer on Hercules.
    int16_t pointer_drawn = 0;
};

extern trace_state* trace;  // the running program's instance

// A fatal error on its way to the error branch of trace_main.
struct trace_fatal {
    int16_t code;
};

}  // namespace trace
