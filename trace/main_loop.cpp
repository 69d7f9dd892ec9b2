// TRACE's spine: start-up, the first screen, the command loop, the choice of
// a command with mouse or keys, and the error branch.
#include "trace/main_loop.h"

#include <memory>
#include <vector>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/ilbm.h"
#include "lib/mouse.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "trace/dialogs.h"
#include "trace/files.h"
#include "trace/macros.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"
#include "trace/trace.h"

trace_state* trace = nullptr;

const menu_rectangle command_menu[18] = {
    {0, 0, 319, 199},
    {222, 9, 287, 21},
    {222, 21, 287, 33},
    {222, 33, 287, 45},
    {222, 45, 287, 57},
    {222, 57, 287, 69},
    {222, 69, 287, 81},
    {222, 81, 287, 93},
    {222, 93, 287, 105},
    {222, 105, 287, 117},
    {222, 117, 287, 129},
    {222, 129, 287, 141},
    {222, 141, 287, 153},
    {222, 153, 287, 165},
    {220, 172, 290, 182},  // macro name box: play the
                           // macro
    {221, 186, 232, 196},  // previous macro
    {277, 186, 288, 196},  // next macro
    {0, 0, 0, 0},
};

const command_handler command_table[18] = {
    nullptr,
    colour_command,
    fill_command,
    pen_command,
    robot_command,
    speed_command,
    edit_macro_command,
    record_command,
    file_command,
    forward_command,
    backward_command,
    left_command,
    right_command,
    clear_command,
    play_macro_command,
    previous_macro_command,
    next_macro_command,
    quit_command,
};

namespace {

// The drawing program takes all three adapters with 16-pixel Hercules cells.
const display_settings trace_display{};

const char* const error_texts[5] = {
    "0 no error! ", "1 malloc error no more core..", "2 graphics error", "3 free error",
    "4 file error",
};

// Each run gets fresh instances; they stay valid after the run ends.
std::unique_ptr<library_state> library_instance;
std::unique_ptr<trace_state> trace_instance;

constexpr uint32_t cga_file_limit = 16384;
constexpr uint32_t ega_first_limit = 16384;
constexpr uint32_t ega_second_limit = 32768;
constexpr uint32_t hgc_first_limit = 32768;
constexpr uint32_t hgc_second_limit = 32128;
constexpr uint32_t ega_work_bytes = 32768;

void release_blocks() {
    while (trace->held_count > 0) {
        --trace->held_count;
        pc::dos_free(trace->held_blocks[trace->held_count]);
        trace->held_blocks[trace->held_count] = nullptr;
    }
}

void set_adapter_colours() {
    switch (lib->video_mode) {
        case mode_cga:
            trace->normal_colour = 2;
            trace->text_background = 1;
            trace->highlight_colour = 3;
            trace->robot_colour = 3;
            trace->field_background = 0;
            trace->pen_colour_count = 4;
            break;
        case mode_ega:
            trace->normal_colour = 15;
            trace->text_background = 13;
            trace->highlight_colour = 10;
            trace->robot_colour = 15;
            trace->field_background = 14;
            trace->pen_colour_count = 12;
            break;
        case mode_hgc:
            trace->normal_colour = 1;
            trace->text_background = 0;
            trace->highlight_colour = 1;
            trace->robot_colour = 1;
            trace->field_background = 2;
            trace->pen_colour_count = 2;
            break;
        default: break;
    }
}

// Reads one start-up picture and puts it on the screen. A missing, short or
// broken file leaves a blank screen, so the images cut from it are blank.
void load_picture(const char* name, uint32_t limit, bool palette) {
    switch (lib->video_mode) {
        case mode_cga: {
            if (trace->work_buffer == nullptr) trace->work_buffer = take_block(cga_file_limit);
            uint32_t n = read_data_file(name, trace->work_buffer, limit);
            if (load_cga_picture(trace->work_buffer, n, cga_memory) == 1)
                show_cga_image(trace->work_buffer);
            else
                clear_screen();
            break;
        }
        case mode_ega: {
            auto* file = static_cast<uint8_t*>(pc::dos_alloc(ega_work_bytes));
            auto* planes = static_cast<uint8_t*>(pc::dos_alloc(ega_work_bytes));
            if (file == nullptr || planes == nullptr) fatal_error(1);
            uint32_t n = read_data_file(name, file, limit);
            if (palette) palette_from_cmap(lib->program_palette, file, n);
            if (load_ega_picture(planes, file, n) == 1)
                show_picture(planes);
            else
                clear_screen();
            pc::dos_free(planes);
            pc::dos_free(file);
            break;
        }
        case mode_hgc: {
            // The file goes through the second display page, as the picture is
            // decoded from there into the first, visible one.
            std::vector<uint8_t> file(limit);
            uint32_t n = read_data_file(name, file.data(), limit);
            pc::write_block(hgc_page_1, file.data(), n);
            if (load_hgc_picture(hgc_page_0, file.data(), n) != 1) clear_screen();
            break;
        }
        default: break;
    }
}

// The two start-up pictures of the adapter in use and the most read of each.
struct start_up_pictures {
    const char* first;
    uint32_t first_limit;
    const char* second;
    uint32_t second_limit;
};

start_up_pictures pictures_for_mode() {
    switch (lib->video_mode) {
        case mode_cga: return {"tracea.cga", cga_file_limit, "traceb.cga", cga_file_limit};
        case mode_ega: return {"tracea.ega", ega_first_limit, "traceb.ega", ega_second_limit};
        default: return {"tracea.hgc", hgc_first_limit, "traceb.hgc", hgc_second_limit};
    }
}

void load_hgc_font() {
    trace->hgc_font_block = take_block(8192);
    int handle = pc::dos_open("hgc.fnt", pc::open_read);
    if (handle < 0) fatal_error(4);
    pc::dos_read(handle, trace->hgc_font_block + 4096, 4096);
    pc::dos_close(handle);
    double_font_width(trace->hgc_font_block, trace->hgc_font_block + 4096);
    lib->hgc_font = trace->hgc_font_block;
}

void take_pointer_picture() {
    trace->pointer_picture = take_block(pointer_block_bytes);
    trace->pointer_save = take_block(pointer_block_bytes);
    if (block_size(360, 102, 376, 118) > pointer_block_bytes) fatal_error(2);
    get_block(360, 102, 376, 118, trace->pointer_picture);
}

void error_branch(int16_t code) {
    trace->error_code = code;
    bool ega = lib->video_mode == mode_ega;
    graphics_close();
    // EGA has no graphics library to close: put the text mode back first, so
    // the child can read the message.
    if (ega) display_shutdown();
    pc::dos_printf("\nan error has occured..PRESS ANY KEY!");
    pc::dos_printf("\n%s", error_texts[code >= 0 && code <= 4 ? code : 0]);
    pc::dos_printf("\n%lu", static_cast<unsigned long>(pc::dos_free_memory()));
    pc::bios_read_key();
    if (!ega) display_shutdown();
}

}  // namespace

uint8_t* take_block(uint32_t bytes) {
    void* block = pc::dos_alloc(bytes);
    if (block == nullptr || trace->held_count >= held_block_limit) {
        if (block != nullptr) pc::dos_free(block);
        fatal_error(1);
    }
    trace->held_blocks[trace->held_count++] = block;
    return static_cast<uint8_t*>(block);
}

uint32_t read_data_file(const char* name, uint8_t* buffer, uint32_t limit) {
    int handle = pc::dos_open(name, pc::open_read);
    if (handle < 0) return 0;
    int32_t n = pc::dos_read(handle, buffer, limit);
    pc::dos_close(handle);
    return n < 0 ? 0 : static_cast<uint32_t>(n);
}

void fatal_error(int16_t code) { throw trace_fatal{code}; }

void refusal_beep() {
    pc::sound(70);
    pc::delay(100);
    pc::sound(170);
    pc::delay(100);
    pc::nosound();
}

int trace_main() {
    library_instance = std::make_unique<library_state>();
    lib = library_instance.get();
    trace_instance = std::make_unique<trace_state>();
    trace = trace_instance.get();

    trace->error_code = 0;
    try {
        trace_start_up();
        show_first_screen();
        while (trace->quit_requested == 0) run_one_command();
        display_shutdown();
    } catch (const trace_fatal& fatal) {
        error_branch(fatal.code);
    }
    release_blocks();
    return 0;
}

void trace_start_up() {
    trace->adapter_code = display_start(trace_display, 0, "..\\");
    set_adapter_colours();
    if (lib->video_mode == mode_hgc) {
        lib->cell_width = 18;
        lib->cell_height = 14;
        lib->hgc_text_mode = -1;
        trace->screen_address = hgc_page_0;
    } else {
        lib->cell_width = 8;
        lib->cell_height = 8;
        trace->screen_address = lib->video_mode == mode_ega ? ega_memory : cga_memory;
    }
    // Without a colour map the pictures still show in the standard colours.
    for (int i = 0; i < 16; ++i) lib->program_palette[i] = default_ega_palette[i];

    trace->error_code = 0;
    display_off();

    const start_up_pictures pictures = pictures_for_mode();
    load_picture(pictures.first, pictures.first_limit, false);
    grab_image(trace->colour_box_image);
    grab_image(trace->picture_or_macro_image);
    grab_image(trace->load_or_save_image);
    grab_image(trace->dialog_box_image);

    load_picture(pictures.second, pictures.second_limit, true);
    if (lib->video_mode == mode_hgc) load_hgc_font();
    grab_image(trace->command_panel_image);
    grab_image(trace->editor_panel_image);
    grab_image(trace->pen_down_image);
    grab_image(trace->pen_up_image);
    grab_image(trace->robot_shown_image);
    grab_image(trace->robot_hidden_image);
    grab_image(trace->recording_image);
    grab_image(trace->not_recording_image);

    if (lib->video_mode == mode_hgc) take_pointer_picture();
    trace->robot_save = take_block(robot_save_bytes);
    if (lib->video_mode == mode_hgc) graphics_text_style(0, 0, 1);

    reset_mouse();
    lib->text_fg = trace->normal_colour;
    lib->text_bg = trace->text_background;
    select_field_viewport();
}

void show_first_screen() {
    clear_screen();
    draw_image(trace->command_panel_image, 192, 0);
    select_full_viewport();
    toggle_highlight(trace->menu_selection, command_menu);
    show_robot();
    pointer_on();
    show_macro_name();
    display_on();
}

int16_t run_one_command() {
    for (;;) {
        int16_t r = 0;
        while (r == 0) r = choose_from_menu(trace->menu_selection, 16, command_menu);
        if (r >= 1 && r <= command_quit) {
            command_table[r]();
            return r;
        }
    }
}

int16_t choose_from_menu(int16_t& selection, int16_t count, const menu_rectangle* table) {
    int16_t result = 0;
    if (lib->have_mouse != 0) {
        poll_pointer();
        if (lib->pointer_buttons == 1) {
            result = hit_test(table);
            wait_button_release();
        }
        uint16_t code = 0;
        if (pc::bios_key_ready(&code)) {
            uint16_t key = pc::bios_read_key();
            if ((key & 0xFF) == 27) result = command_quit;
        }
        if (result >= 1 && result <= count) {
            toggle_highlight(selection, table);
            selection = result;
            toggle_highlight(selection, table);
        }
        return result;
    }

    uint16_t code = 0;
    if (!pc::bios_key_ready(&code)) return 0;
    uint16_t key = pc::bios_read_key();
    int16_t character = static_cast<int16_t>(key & 0xFF);
    int16_t scan = static_cast<int16_t>(key >> 8);
    if (character == 27)
        result = command_quit;
    else if (character == 13)
        result = selection;
    if (scan == trace->back_key && selection > 1) {
        toggle_highlight(selection, table);
        --selection;
        toggle_highlight(selection, table);
    } else if (scan == trace->forward_key && selection < count) {
        toggle_highlight(selection, table);
        ++selection;
        toggle_highlight(selection, table);
    }
    return result;
}

int16_t hit_test(const menu_rectangle* table) {
    int16_t x = static_cast<int16_t>(lib->pointer_x / 2), y = lib->pointer_y;
    int16_t hit = 0;
    for (int16_t i = 1; table[i].x1 != 0 && table[i].x2 != 0; ++i) {
        const menu_rectangle& r = table[i];
        if (r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2) hit = i;
    }
    return hit;
}

void toggle_highlight(int16_t index, const menu_rectangle* table) {
    if (lib->have_mouse != 0) return;
    const menu_rectangle& r = table[index];
    switch (lib->video_mode) {
        case mode_ega:
            ega_rectangle(r.x1, r.y1, r.x2, r.y2, trace->highlight_colour, ega_xor);
            break;
        case mode_cga:
        case mode_hgc: {
            // The frame lies on the panel: draw it in the full-screen viewport
            // whatever the caller has selected, and give the caller its own back.
            int16_t viewport = trace->current_viewport;
            if (viewport != viewport_full) select_full_viewport();
            bool hgc = lib->video_mode == mode_hgc;
            graphics_write_mode(write_xor);
            graphics_line_style(line_solid, 0, hgc ? thickness_thick : thickness_normal);
            set_drawing_colour(trace->highlight_colour);
            if (hgc)
                graphics_rectangle(hgc_x(r.x1), hgc_y(r.y1), hgc_x(r.x2), hgc_y(r.y2));
            else
                graphics_rectangle(r.x1, r.y1, r.x2, r.y2);
            graphics_write_mode(write_copy);
            graphics_line_style(line_solid, 0, thickness_normal);
            if (viewport != viewport_full) select_viewport(viewport);
            break;
        }
        default: break;
    }
    set_drawing_colour(trace->normal_colour);
}

void quit_command() {
    if (ask_question(quit_prompt) == 1) trace->quit_requested = 1;
}
