// SPDX-License-Identifier: GPL-3.0-or-later
// What the programs use of the platform's graphics library, in one place. The
// programs call these and never the library itself. Coordinates are relative
// to the current viewport.
#pragma once

#include <cstdint>

#include "lib/state.h"

namespace lib {

// Line styles, thicknesses, fill styles and write modes.
enum { line_solid = 0 };
enum { thickness_normal = 1, thickness_thick = 3 };
enum { fill_empty = 0, fill_solid = 1, fill_hatch = 7 };
enum { write_copy = 0, write_xor = 1 };
// Image operations are put_copy .. put_not of lib/video.h.

// Adapter code and best mode; -2 when no graphics adapter is found.
void graphics_detect(int16_t* driver, int16_t* mode);
// Starts the library; the result is in graphics_result().
void graphics_start(int16_t driver, int16_t mode, const char* driver_path);
int16_t graphics_result();  // 0 after a good start; then reset to 0
const char* graphics_error_message(int16_t result);
void graphics_text_settings(text_settings_record* settings);
void graphics_close();  // the video mode found at start is back

void graphics_clear_device();
void graphics_clear_viewport();
void graphics_set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t clip);
int16_t graphics_background();
void graphics_set_background(int16_t colour);
void graphics_set_colour(int16_t colour);
int16_t graphics_colour();
int16_t graphics_max_x();
int16_t graphics_max_y();
void graphics_line_style(int16_t style, uint16_t pattern, int16_t thickness);
void graphics_write_mode(int16_t mode);

void graphics_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void graphics_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void graphics_polyline(int16_t n, const int16_t* points);  // x, y pairs
void graphics_put_pixel(int16_t x, int16_t y, int16_t colour);
int16_t graphics_get_pixel(int16_t x, int16_t y);

void graphics_fill_style(int16_t pattern, int16_t colour);
void graphics_flood_fill(int16_t x, int16_t y, int16_t border);

// Default font, horizontal, size 1 is what the programs use.
void graphics_text_style(int16_t font, int16_t direction, int16_t char_size);
void graphics_text_at(int16_t x, int16_t y, const char* text);

// Bytes for the image of the rectangle; 0xFFFF when it would not fit in 64 KB.
uint16_t graphics_image_size(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void graphics_get_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* image);
void graphics_put_image(int16_t x, int16_t y, const void* image, int16_t operation);

}  // namespace lib
