// SPDX-License-Identifier: GPL-3.0-or-later
// TRACE's spine, the top floor: start-up, the first screen, the command loop
// and the error branch.
#include "trace/main_loop.h"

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
#include "trace/base.h"
#include "trace/commands.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/robot.h"
#include "trace/screen.h"
#include "trace/start_files.h"
#include "trace/trace.h"

namespace trace {

namespace {

// The drawing program takes all three adapters with 16-pixel Hercules cells.
const lib::display_settings trace_display{};

// Indexed by the error code, which each text repeats as its first digit; error_branch prints entry
// 0 for a code outside 0 to 4.
const char* const error_texts[5] = {
    "0 no error! ", "1 malloc error no more core..", "2 graphics error", "3 free error",
    "4 file error",
};

constexpr uint32_t cga_work_bytes = 16384;
constexpr uint32_t ega_work_bytes = 32768;
// load_picture passes a picture's limit to the read without comparing it with the block, so these
// checks keep the read inside it. Raising a limit past the block size stops the build.
static_assert(cga_start_pictures.first_limit <= cga_work_bytes &&
              cga_start_pictures.second_limit <= cga_work_bytes);
static_assert(ega_start_pictures.first_limit <= ega_work_bytes &&
              ega_start_pictures.second_limit <= ega_work_bytes);

// Depends on the video mode, so it runs after display_start. A mode not listed keeps the zeros
// trace_state starts with.
void set_adapter_colours() {
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            trace->normal_colour = 2;
            trace->text_background = 1;
            trace->highlight_colour = 3;
            trace->robot_colour = 3;
            trace->field_background = 0;
            trace->pen_colour_count = 4;
            break;
        case lib::mode_ega:
            trace->normal_colour = 15;
            trace->text_background = 13;
            trace->highlight_colour = 10;
            trace->robot_colour = 15;
            trace->field_background = 14;
            trace->pen_colour_count = 12;
            break;
        case lib::mode_hgc:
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
    switch (lib::state->video_mode) {
        case lib::mode_cga: {
            // The first call takes the block and the second picture reuses it; it stays held
            // afterwards as the back buffer.
            if (trace->work_buffer == nullptr) trace->work_buffer = take_block(cga_work_bytes);
            uint32_t n = read_data_file(name, trace->work_buffer, limit);
            if (lib::load_cga_picture(trace->work_buffer, n, lib::cga_memory) == 1)
                lib::show_cga_image(trace->work_buffer);
            else
                clear_screen();
            break;
        }
        case lib::mode_ega: {
            // Decoding goes from one block into the other. Both are needed only during this call,
            // so they are freed below instead of being held until the program ends.
            auto* file = static_cast<uint8_t*>(pc::dos_alloc(ega_work_bytes));
            auto* planes = static_cast<uint8_t*>(pc::dos_alloc(ega_work_bytes));
            if (file == nullptr || planes == nullptr) fatal_error(1);
            uint32_t n = read_data_file(name, file, limit);
            // Only the second start-up picture is loaded with palette true, so the program's
            // colours come from that file.
            if (palette) lib::palette_from_cmap(lib::state->program_palette, file, n);
            if (lib::load_ega_picture(planes, file, n) == 1)
                lib::show_picture(planes);
            else
                clear_screen();
            pc::dos_free(planes);
            pc::dos_free(file);
            break;
        }
        case lib::mode_hgc: {
            // The file goes through the second display page, as the picture is
            // decoded from there into the first, visible one.
            std::vector<uint8_t> file(limit);
            uint32_t n = read_data_file(name, file.data(), limit);
            pc::write_block(lib::hgc_page_1, file.data(), n);
            // The picture is decoded straight into the visible page, so success needs no separate
            // show step.
            if (lib::load_hgc_picture(lib::hgc_page_0, file.data(), n) != 1) clear_screen();
            break;
        }
        default: break;
    }
}

// A mode that is neither CGA nor EGA gets the Hercules names; load_picture has its own switch and
// ignores a mode it does not know.
const start_pictures& pictures_for_mode() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return cga_start_pictures;
        case lib::mode_ega: return ega_start_pictures;
        default: return hgc_start_pictures;
    }
}

// The file's 4096 bytes go into the upper half of an 8192-byte block and are widened towards its
// start, so one block serves as both source and result. Glyph row 0 is read from offset 4096 and
// its wide form begins at offset 0.
void load_hgc_font() {
    trace->hgc_font_block = take_block(2 * hgc_font_bytes);  // the font widened
    int handle = pc::dos_open(hgc_font_name, pc::open_read);
    // A missing picture only leaves a blank screen, but a missing font is fatal.
    if (handle < 0) fatal_error(4);
    pc::dos_read(handle, trace->hgc_font_block + hgc_font_bytes, hgc_font_bytes);
    pc::dos_close(handle);
    lib::double_font_width(trace->hgc_font_block, trace->hgc_font_block + hgc_font_bytes);
    lib::state->hgc_font = trace->hgc_font_block;
}

// Cuts from the visible screen, so it must run while the second start-up picture is still there.
void take_pointer_picture() {
    trace->pointer_picture = take_block(pointer_block_bytes);
    trace->pointer_save = take_block(pointer_block_bytes);
    // Checked before the copy because the block has a fixed size. With both corners included the
    // area is 17 by 17 pixels.
    if (lib::block_size(360, 102, 376, 118) > pointer_block_bytes) fatal_error(2);
    lib::get_block(360, 102, 376, 118, trace->pointer_picture);
}

void error_branch(int16_t code) {
    trace->error_code = code;
    // Read once before anything is closed, so the two tests below agree and display_shutdown runs
    // exactly once.
    bool ega = lib::state->video_mode == lib::mode_ega;
    lib::graphics_close();
    // EGA has no graphics library to close: put the text mode back first, so
    // the child can read the message.
    if (ega) lib::display_shutdown();
    pc::dos_printf("\nan error has occured..PRESS ANY KEY!");
    pc::dos_printf("\n%s", error_texts[code >= 0 && code <= 4 ? code : 0]);
    pc::dos_printf("\n%lu", static_cast<unsigned long>(pc::dos_free_memory()));
    // Holds the message on the screen; outside EGA the display is shut down only after this key.
    pc::bios_read_key();
    if (!ega) lib::display_shutdown();
}

}  // namespace

// Both state objects are declared outside the try block, so they still exist in the error branch
// and for release_blocks. The return value is 0 after a fatal error too.
int trace_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<trace_state> own(trace);

    trace->error_code = 0;
    try {
        trace_start_up();
        show_first_screen();
        while (trace->quit_requested == 0) run_one_command();
        lib::display_shutdown();
    } catch (const trace_fatal& fatal) {
        error_branch(fatal.code);
    }
    release_blocks();
    return 0;
}

void trace_start_up() {
    trace->commands = command_table;
    trace->adapter_code = lib::display_start(trace_display, 0, "..\\");
    set_adapter_colours();
    if (lib::state->video_mode == lib::mode_hgc) {
        // Eight logical pixels are 8 * 9 / 4 = 18 Hercules pixels, so 40 cells fill the 720-pixel
        // width.
        lib::state->cell_width = 18;
        lib::state->cell_height = 14;
        lib::state->hgc_text_mode = -1;
        trace->screen_address = lib::hgc_page_0;
    } else {
        lib::state->cell_width = 8;
        lib::state->cell_height = 8;
        trace->screen_address = lib::state->video_mode == lib::mode_ega ? lib::ega_memory : lib::cga_memory;
    }
    // Without a colour map the pictures still show in the standard colours.
    lib::take_mode_default_palette();

    trace->error_code = 0;
    // Stays off until the end of show_first_screen, so the start-up pictures are not seen while
    // images are cut from them.
    lib::display_off();

    const start_pictures& pictures = pictures_for_mode();
    // The images are cut from the screen, so these four must be grabbed before the second picture
    // replaces the first.
    load_picture(pictures.first, pictures.first_limit, false);
    grab_image(trace->colour_box_image);
    grab_image(trace->picture_or_macro_image);
    grab_image(trace->load_or_save_image);
    grab_image(trace->dialog_box_image);

    load_picture(pictures.second, pictures.second_limit, true);
    if (lib::state->video_mode == lib::mode_hgc) load_hgc_font();
    grab_image(trace->command_panel_image);
    grab_image(trace->editor_panel_image);
    grab_image(trace->pen_down_image);
    grab_image(trace->pen_up_image);
    grab_image(trace->robot_shown_image);
    grab_image(trace->robot_hidden_image);
    grab_image(trace->recording_image);
    grab_image(trace->not_recording_image);

    if (lib::state->video_mode == lib::mode_hgc) take_pointer_picture();
    trace->robot_save = take_block(robot_save_bytes);
    if (lib::state->video_mode == lib::mode_hgc) lib::graphics_text_style(0, 0, 1);

    lib::reset_mouse();
    lib::state->text_fg = trace->normal_colour;
    lib::state->text_bg = trace->text_background;
    select_field_viewport();
}

// Expects trace_start_up to have grabbed the images and set the colours; the second start-up
// picture is still on the screen and is cleared first.
void show_first_screen() {
    clear_screen();
    draw_image(trace->command_panel_image, 192, 0);
    select_full_viewport();
    // The frame is drawn by XOR, and choose_from_menu removes the old one by drawing it again. One
    // frame must therefore be present before the command loop starts. With a mouse this call does
    // nothing.
    toggle_highlight(trace->menu_selection, command_menu);
    show_robot();
    // Comes after the panel and robot are drawn, so the Hercules pointer saves the finished
    // picture beneath it.
    pointer_on();
    show_macro_name();
    lib::display_on();
}

}  // namespace trace
