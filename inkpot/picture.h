// SPDX-License-Identifier: GPL-3.0-or-later
// What the tools do to a picture of paint numbers (picture_width x
// picture_height): dabs, lines, boxes, rings, the fill and stamps, each
// clipped to the picture and growing `changed` by what it touched.
#pragma once

#include <cstdint>

#include "inkpot/state.h"

namespace inkpot {

void grow(area& a, int x1, int y1, int x2, int y2);  // clipped to the picture
bool is_empty(const area& a);

void put_dot(uint8_t* picture, int x, int y, uint8_t paint, area& changed);
// A round dab `size` pixels across (a square one when `square`), centred on (x, y).
void put_dab(uint8_t* picture, int x, int y, int size, bool square, uint8_t paint, area& changed);
// Dabs at every point of the line from (x1, y1) to (x2, y2).
void dab_line(uint8_t* picture, int x1, int y1, int x2, int y2, int size, bool square,
              uint8_t paint, area& changed);
// Lines and outlines are `pen` pixels thick (a square pen for lines, the
// outline's width inwards for boxes and rings), so a patterned paint's stroke
// holds a whole tile of its pattern.
void draw_line(uint8_t* picture, int x1, int y1, int x2, int y2, uint8_t paint, area& changed,
               int pen = 1);
// The box with corners (x1, y1) and (x2, y2), outlined or filled.
void draw_box(uint8_t* picture, int x1, int y1, int x2, int y2, bool filled, uint8_t paint,
              area& changed, int pen = 1);
// The ellipse around (cx, cy) reaching rx across and ry down, outlined or filled.
void draw_ring(uint8_t* picture, int cx, int cy, int rx, int ry, bool filled, uint8_t paint,
               area& changed, int pen = 1);
// The 4-connected area of the paint at (x, y) becomes `paint`; false when
// nothing changes (the same paint, or outside the picture).
bool fill_area(uint8_t* picture, int x, int y, uint8_t paint, area& changed);
// Stamp n of the sheet centred on (x, y); the sheet's 0 pixels leave the picture.
void put_stamp(uint8_t* picture, const uint8_t* sheet, int n, int x, int y, area& changed);

}  // namespace inkpot
