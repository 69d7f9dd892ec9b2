// SPDX-License-Identifier: GPL-3.0-or-later
// The shown picture's geometry: 4:3 like a monitor of the time, whatever the
// screen's own size (320x200, 640x400 and 720x348 alike).
#include "host/window/window_view.h"

#include <algorithm>
#include <cmath>

namespace host {

view_rect picture_rect(int out_w, int out_h, int source_w, int source_h, bool whole_multiples) {
    view_rect r;
    if (out_w <= 0 || out_h <= 0 || source_w <= 0 || source_h <= 0) return r;
    if (whole_multiples) {
        // The largest k whose 4:3 width, rounded as the window's own size is,
        // fits: a window made for k (533 wide for 2 x 200) takes k.
        int k = out_h / source_h;
        while (k >= 1 && std::lround(k * source_h * 4.0 / 3.0) > out_w) --k;
        if (k >= 1) {
            r.h = k * source_h;
            r.w = std::min(out_w, static_cast<int>(std::lround(r.h * 4.0 / 3.0)));
        }
    }
    if (r.h == 0) {
        // Fit: the largest 4:3 box in the output.
        if (static_cast<int64_t>(out_w) * 3 <= static_cast<int64_t>(out_h) * 4) {
            r.w = out_w;
            r.h = std::max(1, static_cast<int>(std::lround(out_w * 3.0 / 4.0)));
        } else {
            r.h = out_h;
            r.w = std::max(1, static_cast<int>(std::lround(out_h * 4.0 / 3.0)));
        }
    }
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

void window_size_for(int scale, int source_h, int& w, int& h) {
    if (scale <= 0) {
        w = 960;
        h = 720;
        return;
    }
    // Scale 3 of 200 lines gives 800x600.
    h = scale * source_h;
    w = static_cast<int>(std::lround(h * 4.0 / 3.0));
}

bool driver_position(const view_rect& picture, int px, int py, int& x, int& y) {
    // An empty picture would give the clamps below an upper bound under the lower one, and then
    // divide by zero.
    if (picture.w <= 0 || picture.h <= 0) {
        x = y = 0;
        return false;
    }
    bool inside = px >= picture.x && px < picture.x + picture.w && py >= picture.y &&
                  py < picture.y + picture.h;
    // Stopping at w - 1 keeps the result within 639: in a picture 960 wide, 959 * 640 / 960 is
    // 639.
    int64_t dx = std::clamp(px - picture.x, 0, picture.w - 1);
    int64_t dy = std::clamp(py - picture.y, 0, picture.h - 1);
    x = static_cast<int>(dx * 640 / picture.w);
    y = static_cast<int>(dy * 200 / picture.h);
    return inside;
}

void aspect_corrected(const pc::screen_image& image, std::vector<uint32_t>& out, int& out_w,
                      int& out_h) {
    const int w = image.width, h = image.height;
    out.clear();
    out_w = out_h = 0;
    if (w <= 0 || h <= 0 || image.pixels.size() < static_cast<size_t>(w) * h) return;
    // Rows repeat a whole number of times; look for a repeat that makes the
    // columns whole too, else average columns.
    int repeat = std::max(1, (960 + h - 1) / h);
    // Starts at the rounded-up repeat that reaches 960 rows, or 1. For 320x200, 5 fails as 4000 /
    // 3 isn't whole, while 6 gives 1600, five times 320. For 720x348 neither 3 nor 4 fits, so 3
    // stays and the output is 1392x1044.
    for (int v = repeat; v * h <= 1600; ++v) {
        int64_t width4 = static_cast<int64_t>(h) * v * 4;
        if (width4 % 3 == 0 && (width4 / 3) % w == 0) {
            repeat = v;
            break;
        }
    }
    out_h = h * repeat;
    out_w = static_cast<int>(std::lround(out_h * 4.0 / 3.0));
    out.resize(static_cast<size_t>(out_w) * out_h);
    std::vector<uint32_t> row(out_w);
    const double span = static_cast<double>(w) / out_w;  // source columns per output pixel
    for (int sy = 0; sy < h; ++sy) {
        const uint8_t* src = &image.pixels[static_cast<size_t>(sy) * w];
        for (int ox = 0; ox < out_w; ++ox) {
            double from = ox * span, to = from + span;
            double r = 0, g = 0, b = 0;
            // Each source column weighs as much as the output pixel covers of it. At a span of
            // 0.517, pixel 1 runs from 0.517 to 1.034 and takes 0.483 of column 0 and 0.034 of
            // column 1. The test against w stops rounding in the last pixel from reading past the
            // row.
            for (int sx = static_cast<int>(from); sx < w && sx < to; ++sx) {
                double cover = std::min<double>(to, sx + 1) - std::max<double>(from, sx);
                if (cover <= 0) continue;
                uint32_t c = image.palette[src[sx]];
                r += cover * ((c >> 16) & 0xFF);
                g += cover * ((c >> 8) & 0xFF);
                b += cover * (c & 0xFF);
            }
            // The weights add up to about span, so dividing by it gives the average.
            auto channel = [&](double v) {
                return static_cast<uint32_t>(std::clamp(std::lround(v / span), 0L, 255L));
            };
            row[ox] = channel(r) << 16 | channel(g) << 8 | channel(b);
        }
        for (int k = 0; k < repeat; ++k)
            std::copy(row.begin(), row.end(),
                      out.begin() + static_cast<size_t>(sy * repeat + k) * out_w);
    }
}

}  // namespace host
