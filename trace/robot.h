// SPDX-License-Identifier: GPL-3.0-or-later
// The robot: moving, turning, the trail, the fill, and the outline with its
// save-under block.
#pragma once

#include <cstdint>

namespace trace {

void move_forward(int16_t units);
void move_backward(int16_t units);
void turn_left(int16_t degrees);
void turn_right(int16_t degrees);
void draw_trail(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void fill_at_robot();

void compute_outline();
void save_under_robot();
void restore_under_robot();
void draw_outline();
void redraw_robot();
void show_robot();
void hide_robot();
void lift_robot();
void turn_redraw();

}  // namespace trace
