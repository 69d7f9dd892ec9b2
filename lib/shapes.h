// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles, polylines, clipping to lib's clip rectangle, and the span fills.
#pragma once

#include <cstdint>

#include "lib/state.h"

namespace lib {

// EGA: state->ega_colour; CGA and HGC: the graphics library's drawing colour.
void set_drawing_colour(int16_t colour);
void ega_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t raster_op);
void ega_filled_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                          int16_t raster_op);
// MENU's frame: EGA ega_rectangle; CGA the graphics library one row higher.
void frame_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                     int16_t raster_op);
// n points as x, y pairs. EGA: clipped lines in state->ega_colour; a line that
// lies wholly outside the clip rectangle is not drawn.
void draw_polyline(int16_t n, const int16_t* points);

void set_clip_rectangle(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax);
// Cohen-Sutherland: replaces the line by its part inside the clip rectangle and
// returns true; a rejected line is written back as far as clipping had moved
// it, and false is returned.
bool clip_line(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);

void ega_fill(int16_t x, int16_t y, int16_t colour);
// Spans in the graphics library's current drawing colour; the seed pixel in `colour`.
void cga_fill(int16_t x, int16_t y, int16_t colour);

}  // namespace lib
