// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that moves on the playfield: the 24 objects with their saved
// backgrounds (letters, wall markers, missile, explosions), the stars, the
// planets, the robot's animations, the sprite-font texts, and the strips that
// present a frame.
//
// Positions are logical; on Hercules they are converted here.
//
// Who calls this: the options screen, the rules of a set, the high-score
// screen, the game loop.
#pragma once

#include <cstdint>

#include "orbit/state.h"

namespace orbit {

// Logical to Hercules device positions.
constexpr int16_t device_x(int16_t x) { return int16_t(2 * x); }
constexpr int16_t device_y(int16_t y) { return int16_t(int32_t(y) * 87 / 50); }

void reset_objects();
void redraw_object(int16_t i, page_address page);
void erase_object(int16_t i);
void stamp_object(int16_t i, page_address page);
bool move_letters();
void erase_letters();
void launch_letters(const char* text, int16_t speed);
void launch_missile();
void place_markers();
void align_wall(int16_t operation);
void explode_wall();
void crash_letters();
void draw_wall(page_address page);
void erase_wall();
// Erase, place and draw the markers on the draw target.
void redraw_markers();
void step_wall_animation();
// The first thing of each frame of a question: the missile past the wall, or
// the letters at it. Returns true when the letters crashed in this call.
bool wall_and_crash_tests();
void step_letters_explosion();
void present_strips();
// Waits for the start of the display's next vertical retrace (if one is in
// progress, for the one after it): one frame a refresh, however quickly the
// frame was drawn.
void wait_next_retrace();

void redraw_planets();
void scatter_stars();
void draw_stars();
void step_stars();

// The robot's track lists.
extern const track_pair head_nod[], head_bob[], head_still[];
extern const track_pair left_wave[], left_wiggle[], left_still[];
extern const track_pair right_wave[], right_wiggle[], right_still[];
void start_robot_animation(const track_pair* head, const track_pair* left, const track_pair* right);
// Each call is one frame: it waits for the display's next retrace unless
// robot_shares_frame says the caller's frame has just waited for it.
void step_robot_animation();
void robot_chatter();
void draw_robot();

void draw_sprite_text(int16_t x, int16_t y, const char* text, page_address page);
void draw_table_text(int16_t x, int16_t y, const char* text, int16_t rows, page_address page);

}  // namespace orbit
