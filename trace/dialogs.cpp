// SPDX-License-Identifier: GPL-3.0-or-later
// Every question goes through one dialog: the screen under the box is saved,
// the box and its prompt drawn, the answer read from keys or the two button
// areas, and the screen put back. The colour box's own choosing is here too.
#include "trace/dialogs.h"

#include <cstring>

#include "lib/display.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "trace/base.h"
#include "trace/panel.h"
#include "trace/pointer.h"
#include "trace/screen.h"

namespace trace {

// Positions on the screen, not offsets from the box: hit_test gets no box position, so the buttons
// match only a box drawn at (32, 64), as ask_question draws it. A hit on the first button must
// count as 1 and one on the second as 2, the same answers the accept and cancel keys give.
const menu_rectangle dialog_buttons[4] = {
    {0, 0, 319, 199},
    {47, 115, 107, 129},
    {128, 115, 187, 129},
    {0, 0, 0, 0},
};
const menu_rectangle choice_buttons[4] = {
    {0, 0, 319, 199},
    {47, 80, 107, 100},
    {128, 80, 187, 100},
    {0, 0, 0, 0},
};

const prompt_record speed_prompt{dialog_buttons, "  Enter the speed"};
const prompt_record forward_prompt{dialog_buttons, " Units Forward ?"};
const prompt_record backward_prompt{dialog_buttons, " Units backward ?"};
const prompt_record left_prompt{dialog_buttons, "  Degrees left  ?"};
const prompt_record right_prompt{dialog_buttons, "  Degrees right ? "};
const prompt_record clear_prompt{dialog_buttons, " Clear the screen ?"};
const prompt_record mono_prompt{dialog_buttons, "    N/A in mono !  "};
const prompt_record undefined_macro_prompt{dialog_buttons, "  Macro not defined"};
const prompt_record overwrite_prompt{dialog_buttons, "  Ok to overwrite ?"};
const prompt_record macro_name_prompt{dialog_buttons, "   Name of Macro"};
const prompt_record quit_prompt{dialog_buttons, "   Are you sure ?"};
const prompt_record end_of_macro_prompt{dialog_buttons, "   End of macro !"};
const prompt_record choice_prompt{choice_buttons, ""};

// The colour cells inside the colour box drawn at (8, 8), then the fields below.
const menu_rectangle ega_colour_cells[16] = {
    {0, 0, 319, 199},   {14, 13, 26, 26},   {26, 13, 39, 26},   {39, 13, 52, 26},
    {52, 13, 65, 26},   {65, 13, 77, 26},   {77, 13, 90, 26},   {90, 13, 103, 26},
    {103, 13, 116, 26}, {116, 13, 129, 26}, {129, 13, 142, 26}, {142, 13, 154, 26},
    {154, 13, 165, 26}, {13, 35, 61, 47},  // random colours
    {67, 35, 97, 47},                      // put the pen colour's palette entry back
    {0, 0, 0, 0},
};
// Four colours and one field below, so the count is 4 and the random field is entry 5;
// colour_command turns cell 1 into colour 0.
const menu_rectangle cga_colour_cells[7] = {
    {0, 0, 319, 199},  {14, 13, 51, 26},   {52, 13, 89, 26},
    {90, 13, 128, 26}, {129, 13, 166, 26}, {12, 35, 61, 47},  // random colours
    {0, 0, 0, 0},
};

namespace {

constexpr uint16_t save_block_limit = 16000;
// Fixed like the buttons, so the entry field does not move with the x and y given to ask_dialog.
constexpr int16_t field_x = 96, field_y = 92;

}  // namespace

// The block is not entered in held_blocks, so the caller must hand the area to restore_area to
// free it. The corners are kept already converted by screen_x and screen_y.
saved_area save_area(int16_t x, int16_t y, const screen_image& image) {
    saved_area area;
    area.x = screen_x(x);
    area.y = screen_y(y);
    int16_t x2 = screen_x(static_cast<int16_t>(x + image.width));
    int16_t y2 = screen_y(static_cast<int16_t>(y + image.height));
    uint16_t size = lib::block_size(area.x, area.y, x2, y2);
    if (size == 0xFFFF || size > save_block_limit) fatal_error(2);
    area.block = pc::dos_alloc(size);
    if (area.block == nullptr) fatal_error(1);
    lib::get_block(area.x, area.y, x2, y2, area.block);
    return area;
}

void restore_area(saved_area& area) {
    if (area.block == nullptr) fatal_error(3);
    lib::put_block(area.x, area.y, area.block, lib::put_copy);
    pc::dos_free(area.block);
    // A second restore of the same area then ends in fatal_error(3) instead of drawing from freed
    // memory.
    area.block = nullptr;
}

namespace {

// A capital letter as key matches both cases: 'O' (79) also accepts 'o' (111).
bool is_key(int16_t k, int16_t key) {
    return k == key || (key >= 'A' && key <= 'Z' && k == key + ('a' - 'A'));
}

// The pointer comes off first: on Hercules it may stand over the field.
void redraw_field(const char* buffer) {
    pointer_off();
    clear_text_field(field_x, field_y, buffer);
    draw_text(field_x, field_y, buffer);
    pointer_on();
}

// Stops at the first character that is no digit: "45 " gives 45, and a blank field gives 0.
int32_t leading_number(const char* buffer) {
    int32_t v = 0;
    for (const char* p = buffer; *p >= '0' && *p <= '9'; ++p) v = v * 10 + (*p - '0');
    return v;
}

}  // namespace

// Edits the buffer in place and returns 1 for accept, 2 for cancel, 0 for a button press, whose
// position the caller must then test. Typing starts at the first character on each call.
int16_t edit_text(char* buffer, const char* allowed, int16_t max_length) {
    int16_t count = 0;
    redraw_field(buffer);
    for (;;) {
        poll_pointer();
        if (lib::state->pointer_buttons == 1) {
            // Cleared so that the same press is not taken again.
            lib::state->pointer_buttons = 0;
            return 0;
        }
        uint16_t code = 0;
        // Only looks for a key, so the pointer is still polled while none is waiting.
        if (!pc::bios_key_ready(&code)) continue;
        int16_t k = static_cast<int16_t>(pc::bios_read_key() & 0xFF);
        // Tested before the text, so the accept and cancel keys can never be typed into the field.
        if (is_key(k, trace->accept_key)) return 1;
        if (is_key(k, trace->cancel_key)) return 2;
        if (k == 8 && count > 0) {
            --count;
            // A blank, not a terminator, keeps the buffer at its full width.
            buffer[count] = ' ';
            redraw_field(buffer);
        }
        // An empty list permits every printable character. Zero is kept from strchr, which would
        // find the list's own terminator.
        bool permitted = allowed[0] == 0 || (k != 0 && std::strchr(allowed, k) != nullptr);
        if (permitted && k >= 32 && k <= 126 && count < max_length) {
            buffer[count] = static_cast<char>(k);
            ++count;
            redraw_field(buffer);
        }
    }
}

int16_t ask_dialog(int16_t x, int16_t y, const prompt_record& prompt, const screen_image& box_image,
                   char* buffer, int16_t numeric, int16_t min, int16_t max) {
    pointer_off();
    saved_area area = save_area(x, y, box_image);
    draw_image(box_image, x, y);
    draw_text(static_cast<int16_t>(x + 10), static_cast<int16_t>(y + 10), prompt.text);
    pointer_on();

    wait_button_release();
    const char* allowed = numeric == 1 ? "0123456789" : "";
    // The blanks the caller puts in set the width of the entry; an empty buffer lets nothing be
    // typed.
    int16_t length = static_cast<int16_t>(std::strlen(buffer));
    int16_t r = 0;
    do {
        // A button still held from the last press would otherwise answer at once.
        wait_button_release();
        r = edit_text(buffer, allowed, length);
        if (r == 0) r = hit_test(prompt.buttons);
        int32_t v = leading_number(buffer);
        // Only an accepted number is checked, so cancel works with any entry. For a speed of 1 to
        // 50, "75" or a blank field (0) is wiped and asked again.
        if (numeric == 1 && r == 1 && (v < min || v > max)) {
            r = 0;
            std::memset(buffer, ' ', length);
        }
    } while (r == 0);

    pointer_off();
    restore_area(area);
    pointer_on();
    return r;
}

int16_t ask_question(const prompt_record& prompt) {
    char none[1] = {0};
    return ask_dialog(32, 64, prompt, trace->dialog_box_image, none, 0, 0, 0);
}

// Without a mouse it handles at most one key and returns 0 when nothing is chosen, so the caller
// has to loop.
int16_t choose_in_colour_box(int16_t& selection, int16_t count, const menu_rectangle* table) {
    if (lib::state->have_mouse != 0) return choose_from_menu(selection, count, table);
    uint16_t code = 0;
    if (!pc::bios_key_ready(&code)) return 0;
    uint16_t key = pc::bios_read_key();
    int16_t character = static_cast<int16_t>(key & 0xFF);
    int16_t scan = static_cast<int16_t>(key >> 8);
    int16_t result = 0;
    if (character == 27)
        result = command_quit;
    else if (character == 13)
        result = selection;
    auto move_to = [&](int16_t entry) {
        // The old cell must be toggled while selection still names it.
        toggle_highlight(selection, table);
        selection = entry;
        toggle_highlight(selection, table);
    };
    // Needs back_key and forward_key at 75 and 77, as colour_command sets them; at 72 and 80 these
    // branches would take the up and down keys handled below.
    if (scan == trace->back_key && selection > 1 && selection != count + 1) {
        move_to(static_cast<int16_t>(selection - 1));
    } else if (scan == trace->forward_key && selection < count) {
        move_to(static_cast<int16_t>(selection + 1));
    } else if (scan == 80 && selection < count + 1) {
        // Lets up return to the same cell: with 12 colours, down from cell 5 goes to 13 and up
        // goes back to 5.
        trace->remembered_cell = selection;
        move_to(static_cast<int16_t>(count + 1));
    } else if (scan == 72 && trace->remembered_cell >= 0 && selection <= count + 1) {
        move_to(trace->remembered_cell);
        trace->remembered_cell = -1;
    }
    return result;
}

}  // namespace trace
