// SPDX-License-Identifier: GPL-3.0-or-later
// The picture scaled on the processor, for renderers without a graphics
// processor behind them: the same crisp result as the window's two passes on
// the graphics processor (up by whole multiples with nearest pixels, down to
// the picture's size with linear filtering), in one pass from the colour
// numbers. Plain arithmetic, no SDL.
//
// Who calls this: host/window/window.cpp when its renderer is the software
// one; its test and bench/window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace host {

// Where each output column (or row) takes its colour from: two source
// columns and the second's weight out of 256.
struct scale_step {
    uint16_t first = 0, second = 0;
    uint16_t weight = 0;
};

struct cpu_scaler {
    int source_w = 0, source_h = 0, out_w = 0, out_h = 0;
    std::vector<scale_step> columns, rows;
    std::vector<uint32_t> spread;  // each source row scaled across, out_w wide
    // The frame last scaled, so that only the rows it changed are done again.
    bool valid = false;
    std::vector<uint8_t> pixels;
    std::array<uint32_t, 256> palette{};
    std::vector<uint8_t> changed;  // per source row
    std::vector<uint16_t> changed_left, changed_right;  // its changed columns
};

// A part of the output, in output pixels.
struct scale_rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Takes `image` for an output of out_w x out_h. False when no output row
// changes since the last frame; else the output rows first..last to write.
bool scale_prepare(cpu_scaler& scaler, const pc::screen_image& image, int out_w, int out_h,
                   int& first, int& last);
// Writes output rows first..last into `out` (row `first` at `out`, 0xFFRRGGBB,
// `pitch` bytes a row).
void scale_rows(const cpu_scaler& scaler, int first, int last, uint32_t* out, int pitch);
// After scale_prepare: the output rows first..last that changed, as
// rectangles around the changed pixels (one a run of changed rows).
std::vector<scale_rect> changed_rects(const cpu_scaler& scaler, int first, int last);
// Writes the output pixels of `part` into `out` (its top left at `out`).
void scale_part(const cpu_scaler& scaler, const scale_rect& part, uint32_t* out, int pitch);

// The whole picture at once: scale_prepare from nothing, then every row.
void scale_on_cpu(cpu_scaler& scaler, const pc::screen_image& image, int out_w, int out_h,
                  uint32_t* out, int pitch);

}  // namespace host
