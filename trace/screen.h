// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's layout: images cut from the start-up pictures, viewports,
// clearing, the back buffer, text and the step list.
#pragma once

#include <cstdint>

#include "trace/state.h"

namespace trace {

// TRACE runs on Hercules (the adapter display_start found).
bool on_hgc();

// Logical to Hercules coordinates (16-bit, multiply first, then divide).
int16_t hgc_x(int16_t x);       // x * 72 / 32, the same as x * 9 / 4
int16_t hgc_y(int16_t y);       // y * 87 / 50
int16_t hgc_text_y(int16_t y);  // y * 35 / 20 - 2
// Scaled only on Hercules.
int16_t screen_x(int16_t x);
int16_t screen_y(int16_t y);

void grab_image(screen_image& image);
void draw_image(const screen_image& image, int16_t x, int16_t y);
void draw_button(const screen_image& image, int16_t y);

void select_full_viewport();
void select_field_viewport();
void select_editor_viewport();
void select_viewport(int16_t kind);

void fill_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void clear_field();
void clear_editor_field();
void clear_screen();
void save_screen();
void restore_screen();

void draw_text(int16_t x, int16_t y, const char* text);
void clear_text_field(int16_t x, int16_t y, const char* text);
// The label and value of one step as the step list shows it.
void format_step(char* line, int size, int16_t type, int16_t value);
void draw_step_list(int16_t first);
void draw_step_line(int16_t x, int16_t y, int16_t type, int16_t value);
void draw_step_marker(int16_t row);

}  // namespace trace
