// SPDX-License-Identifier: GPL-3.0-or-later
// Colours to paints and a picture fitted to its box. Made smaller, each
// device pixel takes the darkest paint that covers a quarter of its part of
// the picture, so a drawing's outlines survive the shrinking.
#include "phrase/picture_fit.h"

#include <cmath>
#include <cstring>

#include "lib/paints.h"
#include "lib/state.h"

namespace phrase {

namespace {

// The 16 standard colours (RGBI, 6 brown) as 8-bit components.
void standard_rgb(int c, uint8_t* rgb) {
    const uint8_t low = c & 8 ? 0x55 : 0;
    rgb[0] = uint8_t((c & 4 ? 0xAA : 0) + low);
    rgb[1] = uint8_t(c == 6 ? 0x55 : (c & 2 ? 0xAA : 0) + low);
    rgb[2] = uint8_t((c & 1 ? 0xAA : 0) + low);
}

int nearest_standard(const uint8_t* colour) {
    int best = 0;
    long best_distance = -1;
    for (int c = 0; c < 16; ++c) {
        uint8_t rgb[3];
        standard_rgb(c, rgb);
        long d = 0;
        for (int k = 0; k < 3; ++k) d += (long(rgb[k]) - colour[k]) * (long(rgb[k]) - colour[k]);
        if (best_distance < 0 || d < best_distance) best = c, best_distance = d;
    }
    return best;
}

// By standard colour (black, blue, green, cyan, red, magenta, brown, light
// grey, dark grey, light blue, light green, light cyan, light red, light
// magenta, yellow, white): EGA's paint of that colour; CGA's blues and greens
// in cyan, reds in magenta, each darker or lighter by a dither; Hercules's
// by lightness, each hue a hatch of its own.
constexpr uint8_t ega_paint_of_standard[16] = {1, 12, 8, 10, 4, 14, 6, 2, 3, 13, 9, 11, 5, 15, 7, 0};
constexpr uint8_t cga_paint_of_standard[16] = {1, 13, 8, 10, 4, 14, 6, 2, 15, 9, 11, 11, 7, 12, 5, 0};
constexpr uint8_t hgc_paint_of_standard[16] = {1, 5, 8, 11, 10, 14, 6, 2, 4, 9, 13, 13, 12, 7, 3, 0};

// How light each paint looks (its EGA colour's), darkest first chosen.
int lightness(int paint) {
    static int light[lib::paint_kinds] = {-1};
    if (light[0] < 0) {
        uint8_t rgb[lib::paint_kinds][3];
        lib::nominal_colours(lib::mode_ega, rgb);
        for (int p = 0; p < lib::paint_kinds; ++p) light[p] = rgb[p][0] * 30 + rgb[p][1] * 59 + rgb[p][2] * 11;
    }
    return light[paint];
}

// The paint a device pixel shows for the picture's pixels under it: the
// darkest of those that cover a quarter of them (an outline over paper or a
// filled shape), else the most common.
uint8_t chosen_paint(const int (&count)[lib::paint_kinds], int total) {
    int chosen = -1, most = 0;
    for (int p = 0; p < lib::paint_kinds; ++p)
        if (count[p] * 4 >= total && count[p] > 0 && (chosen < 0 || lightness(p) < lightness(chosen))) chosen = p;
    if (chosen >= 0) return uint8_t(chosen);
    for (int p = 0; p < lib::paint_kinds; ++p)
        if (count[p] > most) most = count[p], chosen = p;
    return uint8_t(chosen < 0 ? 0 : chosen);
}

}  // namespace

void picture_paints(const lib::ilbm_picture_info& info, int16_t video_mode, uint8_t (&paint_of)[256]) {
    uint8_t own[lib::paint_kinds][3], cga[lib::paint_kinds][3], hgc[lib::paint_kinds][3];
    lib::nominal_colours(video_mode, own);
    lib::nominal_colours(lib::mode_cga, cga);
    lib::nominal_colours(lib::mode_hgc, hgc);
    const uint8_t* by_standard = video_mode == lib::mode_cga   ? cga_paint_of_standard
                                 : video_mode == lib::mode_hgc ? hgc_paint_of_standard
                                                               : ega_paint_of_standard;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = info.colours[i];
        // A paint of this display, or one of CGA's dithers or Hercules's
        // hatches (only their number tells them apart): that paint here.
        const bool own_paint = i < lib::paint_kinds && (std::memcmp(own[i], c, 3) == 0 ||
                                                        std::memcmp(cga[i], c, 3) == 0 ||
                                                        std::memcmp(hgc[i], c, 3) == 0);
        paint_of[i] = own_paint ? uint8_t(i) : by_standard[nearest_standard(c)];
    }
}

void fit_picture(const uint8_t* paints, int16_t width, int16_t height, int16_t box_width,
                 int16_t box_height, int16_t device_width, int16_t device_height, uint8_t* out) {
    std::memset(out, 0, size_t(device_width) * size_t(device_height));
    if (width < 1 || height < 1 || box_width < 1 || box_height < 1) return;
    // The part shown: all of a picture that fits, else what is painted.
    int x0 = 0, y0 = 0, x1 = width - 1, y1 = height - 1;
    if (width > box_width || height > box_height) {
        x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (paints[y * width + x] != 0) {
                    if (x < x0) x0 = x;
                    if (x > x1) x1 = x;
                    if (y < y0) y0 = y;
                    if (y > y1) y1 = y;
                }
        if (x1 < 0) return;  // only paper
    }
    const int part_width = x1 - x0 + 1, part_height = y1 - y0 + 1;
    double scale = 1;
    if (part_width > box_width || part_height > box_height)
        scale = std::fmin(double(box_width) / part_width, double(box_height) / part_height);
    // Shown as it is, the picture's pixels fall on whole logical pixels.
    const double shown_width = part_width * scale, shown_height = part_height * scale;
    const double left = scale == 1 ? std::floor((box_width - shown_width) / 2) : (box_width - shown_width) / 2;
    const double top = scale == 1 ? std::floor((box_height - shown_height) / 2) : (box_height - shown_height) / 2;

    // The picture's pixels under a device pixel's span [from, to) of logical pixels.
    auto span = [&](double from, double to, double start, int first, int last, int& a, int& b) {
        const double s0 = (from - start) / scale + first, s1 = (to - start) / scale + first;
        if (s1 - s0 <= 1) {
            a = b = int(std::floor((s0 + s1) / 2));
        } else {
            a = int(std::floor(s0));
            b = int(std::ceil(s1)) - 1;
        }
        if (a < first) a = first;
        if (b > last) b = last;
        return a <= b;
    };
    for (int j = 0; j < device_height; ++j) {
        const double ly0 = double(j) * box_height / device_height, ly1 = double(j + 1) * box_height / device_height;
        if (ly1 <= top || ly0 >= top + shown_height) continue;
        int ya, yb;
        if (!span(ly0, ly1, top, y0, y1, ya, yb)) continue;
        for (int i = 0; i < device_width; ++i) {
            const double lx0 = double(i) * box_width / device_width, lx1 = double(i + 1) * box_width / device_width;
            if (lx1 <= left || lx0 >= left + shown_width) continue;
            int xa, xb;
            if (!span(lx0, lx1, left, x0, x1, xa, xb)) continue;
            int count[lib::paint_kinds] = {};
            int total = 0;
            for (int y = ya; y <= yb; ++y)
                for (int x = xa; x <= xb; ++x) {
                    const uint8_t p = uint8_t(paints[y * width + x] & 15);
                    ++count[p];
                    ++total;
                }
            out[j * device_width + i] = chosen_paint(count, total);
        }
    }
}

}  // namespace phrase
