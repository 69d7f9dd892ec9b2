// SPDX-License-Identifier: GPL-3.0-or-later
// What INKPOT puts on the screen: the picture's paints at any logical place
// on every display kind, device pixels, the frames that mark the current tool
// and paint, the swatch, icons, text, and the program's own pointer.
#pragma once

#include <cstdint>

#include "inkpot/state.h"
#include "lib/logical_screen.h"

namespace inkpot {

// The swatch box holds the current paint at its left and the speaking mouth
// (the tool and paint said again) at its right.
constexpr int16_t mouth_x1 = 12, mouth_y1 = 184, mouth_x2 = 39, mouth_y2 = 199;

// Device column and row where logical column x and row y start.
using lib::device_x;
using lib::device_y;

void screen_start();  // the Hercules column and row tables

// Shows a grid of paints (`stride` bytes a row) at logical (x, y), w by h.
// x and w are multiples of 8.
void show_paints(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* grid, int16_t stride);
// Shows the part `a` of a picture (the child's, or the preview) on the canvas.
void show_picture_area(const uint8_t* picture, const area& a);
void show_whole_picture(const uint8_t* picture);

// Logical rectangle (corners included) in one paint, pixel by pixel.
void paint_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t paint);
// Frames (x1, y1)-(x2, y2), and the one a pixel inside it, in the highlight
// colour (Hercules: the inner one dark), keeping what they cover in `slot`.
void show_frame(int16_t slot, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Puts back what the slot's frame covered, if it is shown.
void hide_frame(int16_t slot);
// Turns the logical rectangle (corners included) to its negative; a second
// call puts it back. Hercules' sign where a frame beside a dark edge is lost.
void invert_area(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

void show_tool_frame(int16_t button);
void show_paint_frame(int16_t paint);
void show_swatch();

// Text in the 8x8 font (Hercules: the wide 8x16 glyphs) centred on the logical
// columns x1..x2 at logical row y, dark on the boxes' white.
void show_text_centred(int16_t x1, int16_t x2, int16_t y, const char* text);

// The program's own arrow, outlined, at the pointer (no mouse, Hercules).
void draw_own_pointer();
void erase_own_pointer();

// Hides the pointer, whoever draws it, before the screen changes; shows it after.
void pointer_off();
void pointer_on();

}  // namespace inkpot
