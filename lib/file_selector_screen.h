// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's window drawn: its boxes, the list, the path lines, the
// name field and the focus frame.
#pragma once

#include <cstdint>

namespace lib::selector_parts {

void put_text(int16_t column, int16_t row, const char* text);
void put_blanks(int16_t column, int16_t row, int16_t count);
void draw_box(int16_t column, int16_t row, int16_t width, int16_t height);
void draw_selector();
void show_path();
void draw_entry(int16_t row);
void draw_list();
void show_name_field();
void draw_focus(bool highlighted);
void unhighlight_focus();
void highlight_focus();
void before_redraw();
void after_redraw();
void redraw_all();

}  // namespace lib::selector_parts
