// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog box with its prompts and entry field, the save and restore of
// the screen under a box, and the choice in the colour box.
#pragma once

#include <cstdint>

#include "trace/state.h"

namespace trace {

// A box's two button areas (a hit-test table) and its prompt text.
struct prompt_record {
    const menu_rectangle* buttons;
    const char* text;
};

extern const menu_rectangle dialog_buttons[4];
extern const menu_rectangle choice_buttons[4];

extern const prompt_record speed_prompt;
extern const prompt_record forward_prompt;
extern const prompt_record backward_prompt;
extern const prompt_record left_prompt;
extern const prompt_record right_prompt;
extern const prompt_record clear_prompt;
extern const prompt_record mono_prompt;
extern const prompt_record undefined_macro_prompt;
extern const prompt_record overwrite_prompt;
extern const prompt_record macro_name_prompt;
extern const prompt_record quit_prompt;
extern const prompt_record end_of_macro_prompt;
extern const prompt_record choice_prompt;

extern const menu_rectangle ega_colour_cells[16];
extern const menu_rectangle cga_colour_cells[7];

// The screen under a box drawn at logical (x, y), one pixel more than the
// box each way, in a block of its own.
struct saved_area {
    int16_t x = 0, y = 0;
    void* block = nullptr;
};
// fatal_error(2) when the block would be too large, (1) when there is none.
saved_area save_area(int16_t x, int16_t y, const screen_image& image);
// Puts the screen back and releases the block; fatal_error(3) without one.
void restore_area(saved_area& area);

// Returns 1 (OK, yes, the left choice) or 2 (cancel, no, the right choice).
// `buffer` is the entry field, filled with blanks by the caller ("" for none).
int16_t ask_dialog(int16_t x, int16_t y, const prompt_record& prompt, const screen_image& box_image,
                   char* buffer, int16_t numeric, int16_t min, int16_t max);
// The short form for a question without entry field at the dialog's place.
int16_t ask_question(const prompt_record& prompt);
// 0 when the mouse button was pressed, 1 for the accept key, 2 for cancel.
int16_t edit_text(char* buffer, const char* allowed, int16_t max_length);

int16_t choose_in_colour_box(int16_t& selection, int16_t count, const menu_rectangle* table);

}  // namespace trace
