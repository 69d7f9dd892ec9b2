// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's layout in the 320 by 200 logical space, scaled on Hercules.
#include "trace/screen.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/text.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "trace/base.h"
#include "trace/macro_table.h"

namespace trace {

namespace {

// Right edge of the field viewport on Hercules: the last column before the
// command panel (logical 192 is physical 432), so clearing the field keeps
// the panel whole.
constexpr int16_t hgc_field_right = 431;

// A Hercules page is 32 KB; the 720 by 348 picture takes 31320 bytes of it.
constexpr uint32_t hgc_page_bytes = 32768;
// All of CGA's screen memory, with both the even and the odd scan lines. The work buffer must hold
// at least this much.
constexpr uint32_t cga_screen_bytes = 16384;

// Goes through a buffer in ordinary memory, so the whole source page is read before the target is
// written.
void copy_hgc_page(uint32_t from, uint32_t to) {
    std::vector<uint8_t> page(hgc_page_bytes);
    pc::read_block(from, page.data(), page.size());
    pc::write_block(to, page.data(), page.size());
}

}  // namespace

// Asks for the adapter, while the drawing switches below ask for the video mode. Coordinates come
// out right only while the two agree.
bool on_hgc() { return trace->adapter_code == lib::adapter_hgc; }

// Scales by 2.25, so 320 columns become 720: 192 gives 432. The product is worked out as int and
// does not overflow 16 bits.
int16_t hgc_x(int16_t x) { return static_cast<int16_t>(x * 72 / 32); }
// Scales by 1.74, so 200 rows become 348: 100 gives 174, and the last row, 199, gives 346.
int16_t hgc_y(int16_t y) { return static_cast<int16_t>(y * 87 / 50); }
// Text has its own scale of 1.75, so that rows 8 apart land exactly 14 pixels apart: 8 gives 12
// and 16 gives 26. With hgc_y the gaps would vary between 13 and 14.
int16_t hgc_text_y(int16_t y) { return static_cast<int16_t>(y * 35 / 20 - 2); }
int16_t screen_x(int16_t x) { return on_hgc() ? hgc_x(x) : x; }
int16_t screen_y(int16_t y) { return on_hgc() ? hgc_y(y) : y; }

// Copies a part of the screen, given in logical units, into a block that the image then holds. The
// picture must already be drawn there. Each call takes a new block and overwrites the pointer to
// any earlier one.
void grab_image(screen_image& image) {
    int16_t x = screen_x(image.x), y = screen_y(image.y);
    // Sizes can use the position scaling because it has no offset: a width of 24 becomes 54 on
    // Hercules.
    int16_t w = screen_x(image.width), h = screen_y(image.height);
    uint16_t size =
        lib::block_size(x, y, static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y + h - 1));
    // 0xFFFF is the answer for an area too large for one block, so it must not be used as a size.
    if (size == 0xFFFF) fatal_error(2);
    image.block = take_block(size);
    lib::get_block(x, y, static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y + h - 1), image.block);
}

void draw_image(const screen_image& image, int16_t x, int16_t y) {
    // An image not yet grabbed is passed over silently.
    if (image.block == nullptr) return;
    lib::put_block(screen_x(x), screen_y(y), image.block, lib::put_copy);
}

// Column 224 lies two units inside the left edge, 222, of the buttons in command_menu.
void draw_button(const screen_image& image, int16_t y) { draw_image(image, 224, y); }

// Puts back a viewport kept from current_viewport, as the pointer and the highlight frame do after
// drawing. An unknown kind selects the full screen.
void select_viewport(int16_t kind) {
    switch (kind) {
        case viewport_field: select_field_viewport(); break;
        case viewport_editor: select_editor_viewport(); break;
        default: select_full_viewport(); break;
    }
}

void select_full_viewport() {
    // Each select function records its choice here; code that borrows the screen relies on it to
    // give the caller's viewport back.
    trace->current_viewport = viewport_full;
    switch (lib::state->video_mode) {
        case lib::mode_ega: lib::set_clip_rectangle(0, 0, 319, 199); break;
        case lib::mode_hgc: lib::graphics_set_viewport(0, 0, 719, 347, 1); break;
        default: lib::graphics_set_viewport(0, 0, 319, 199, 1); break;
    }
}

// On EGA only the clip rectangle is set, since drawing there does not go through the graphics
// viewport.
void select_field_viewport() {
    trace->current_viewport = viewport_field;
    switch (lib::state->video_mode) {
        case lib::mode_ega: lib::set_clip_rectangle(0, 0, 192, 199); break;
        case lib::mode_hgc: lib::graphics_set_viewport(0, 0, hgc_field_right, 347, 1); break;
        default: lib::graphics_set_viewport(0, 0, 192, 199, 1); break;
    }
}

void select_editor_viewport() {
    trace->current_viewport = viewport_editor;
    switch (lib::state->video_mode) {
        case lib::mode_ega: lib::set_clip_rectangle(0, 0, 191, 199); break;
        case lib::mode_hgc: lib::graphics_set_viewport(0, 0, 429, 347, 1); break;
        default: lib::graphics_set_viewport(0, 0, 191, 199, 1); break;
    }
}

// Both corners belong to the rectangle. Outside EGA the colour is ignored and the full-screen
// viewport is left selected, so a caller working in another viewport must select it again.
void fill_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    switch (lib::state->video_mode) {
        case lib::mode_ega: lib::ega_filled_rectangle(x1, y1, x2, y2, colour, lib::ega_replace); break;
        case lib::mode_hgc:
            // The library clears to the background: the colour cannot be chosen.
            lib::graphics_set_viewport(hgc_x(x1), hgc_y(y1), hgc_x(x2), hgc_y(y2), 0);
            // Clearing reaches only the current viewport, which is why the rectangle is made the
            // viewport first.
            lib::graphics_clear_viewport();
            select_full_viewport();
            break;
        default:
            lib::graphics_set_viewport(x1, y1, x2, y2, 0);
            lib::graphics_clear_viewport();
            select_full_viewport();
            break;
    }
}

// Outside EGA the field viewport stays selected afterwards; on EGA the clip rectangle is left as
// it was.
void clear_field() {
    if (lib::state->video_mode == lib::mode_ega) {
        fill_rectangle(0, 0, 192, 199, 0);
        return;
    }
    select_field_viewport();
    lib::graphics_clear_viewport();
}

void clear_editor_field() {
    if (lib::state->video_mode == lib::mode_ega) {
        fill_rectangle(0, 0, 192, 199, 0);
        return;
    }
    select_editor_viewport();
    lib::graphics_clear_viewport();
}

void clear_screen() {
    if (lib::state->video_mode == lib::mode_hgc) {
        // Leaves the full-screen viewport selected, as the other adapters do.
        lib::graphics_clear_device();
        select_full_viewport();
        return;
    }
    fill_rectangle(0, 0, 319, 199, 0);
}

// Holds one picture only: a second save replaces the first. restore_screen does not use it up, so
// the same picture can be put back repeatedly.
void save_screen() {
    switch (lib::state->video_mode) {
        case lib::mode_ega:
            lib::ega_copy_page(1, 0);
            lib::reset_ega_registers();
            break;
        case lib::mode_hgc: copy_hgc_page(lib::hgc_page_0, lib::hgc_page_1); break;
        default:
            // Without a work buffer nothing is saved, and restore_screen, making the same test,
            // leaves the screen alone.
            if (trace->work_buffer != nullptr)
                pc::read_block(lib::cga_memory, trace->work_buffer, cga_screen_bytes);
            break;
    }
}

void restore_screen() {
    switch (lib::state->video_mode) {
        case lib::mode_ega:
            // The target page comes first: this copies page 1 back to page 0, the reverse of
            // save_screen.
            lib::ega_copy_page(0, 1);
            lib::reset_ega_registers();
            break;
        case lib::mode_hgc: copy_hgc_page(lib::hgc_page_1, lib::hgc_page_0); break;
        default:
            if (trace->work_buffer != nullptr)
                pc::write_block(lib::cga_memory, trace->work_buffer, cga_screen_bytes);
            break;
    }
}

// Takes the top left corner in logical units and turns it into the text position each adapter
// needs.
void draw_text(int16_t x, int16_t y, const char* text) {
    switch (lib::state->video_mode) {
        case lib::mode_ega:
            // print_at_position moves EGA text up by a cell (bottom justification).
            lib::state->text_x = x;
            lib::state->text_y = static_cast<int16_t>(y + 8);
            break;
        case lib::mode_hgc:
            lib::state->text_x = hgc_x(x);
            lib::state->text_y = hgc_text_y(y);
            break;
        default:
            lib::state->text_x = x;
            lib::state->text_y = y;
            break;
    }
    lib::reset_ega_registers();
    // The text goes in as an argument, not as the format, so a percent sign in a macro name is
    // printed as it stands.
    lib::print_at_position("%s", text);
    lib::reset_ega_registers();
}

void clear_text_field(int16_t x, int16_t y, const char* text) {
    // Characters are 8 units wide, so five of them clear 40 units from x. An empty text clears
    // nothing.
    int16_t w = static_cast<int16_t>(8 * std::strlen(text));
    if (w > 0)
        fill_rectangle(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + 8),
                       trace->field_background);
}

namespace {

// The step list's room in the editor panel, in cells: a longer line would run
// over the panel's frame.
constexpr int step_line_cells = 12;

// A label and a number in the step list's room: a number that only a macro
// file brings (Backward -32768) keeps all its digits and the label is cut
// short with a dot.
void format_labelled_value(char* line, int size, const char* label, int16_t value) {
    // Room for the longest 16-bit number, -32768, with its terminator.
    char number[8];
    std::snprintf(number, sizeof number, "%d", value);
    const int label_length = int(std::strlen(label));
    const int number_length = int(std::strlen(number));
    if (label_length + number_length <= step_line_cells) {
        std::snprintf(line, size, "%s%s", label, number);
        return;
    }
    // For "Backward " and -32768, 12 - 6 - 2 leaves 4 letters: "Back. -32768", exactly 12 cells. A
    // number has at most 6 characters, so kept never falls below 4.
    const int kept = step_line_cells - number_length - 2;  // the dot and a blank
    std::snprintf(line, size, "%.*s. %s", kept, label, number);
}

}  // namespace

// Turns one macro step into the text of its line. The type indexes labels only after a case or the
// range test has accepted it, so odd values from a file cannot read past the table.
void format_step(char* line, int size, int16_t type, int16_t value) {
    static const char* const labels[15] = {
        "End",  "Colour ",  "Fill",      "Pen ",  "",       "N/A1", "N/A2", "N/A3",
        "N/A4", "Forward ", "Backward ", "Left ", "Right ", "N/A5", "",
    };
    switch (type) {
        case step_end:
        case step_fill: std::snprintf(line, size, "%s", labels[type]); break;
        case step_pen:
            std::snprintf(line, size, "%s%s", labels[type], value != 0 ? "down" : "up");
            break;
        case step_robot: std::snprintf(line, size, "%s", value != 0 ? "show" : "hide"); break;
        case step_play_macro:
            if (value >= 0 && value < macro_count) {
                // Eight characters and the terminator.
                char name[9];
                macro_name(value, name);
                std::snprintf(line, size, "%s", name);
            } else {
                std::snprintf(line, size, "? %d", value);  // no such slot: it plays nothing
            }
            break;
        default:
            if (type > 0 && type < 15)
                format_labelled_value(line, size, labels[type], value);
            else
                std::snprintf(line, size, "? %d", value);  // only a foreign macro file holds these
            break;
    }
}

// Shows up to 16 steps from first on, one every 8 units from y = 8. It stops after drawing the end
// step and leaves the rows below untouched, so a longer list drawn before must be cleared first.
void draw_step_list(int16_t first) {
    for (int16_t row = 0; row < 16; ++row) {
        int16_t type = 0, value = 0;
        macro_step(trace->edited_macro, static_cast<int16_t>(first + row), type, value);
        draw_step_line(208, static_cast<int16_t>(8 + 8 * row), type, value);
        if (type == step_end) break;
    }
}

void draw_step_line(int16_t x, int16_t y, int16_t type, int16_t value) {
    char line[32];
    format_step(line, sizeof line, type, value);
    // Waiting for the retrace before each line reduces flicker, at the cost of up to one screen
    // refresh per line.
    lib::wait_vertical_retrace();
    draw_text(x, y, line);
}

void draw_step_marker(int16_t row) {
    // Character 16 is the right-pointing triangle of the PC character set. It stands at 200, one
    // cell left of the steps at 208, and row 0 is at y = 8 as in draw_step_list.
    const char marker[2] = {16, 0};
    draw_text(200, static_cast<int16_t>(8 * row + 8), marker);
}

}  // namespace trace
