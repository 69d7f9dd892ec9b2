// SPDX-License-Identifier: GPL-3.0-or-later
// The picture scaled on the processor: sharp scaling from the colour numbers
// in one pass, a row of the screen spread across once and each output row a
// copy of one such row or a blend of two.
#include "host/window/cpu_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

// The steps along one axis: `source` pixels shown as `out`, first repeated a
// whole number of times (at least `out`), then sampled at each output pixel's
// centre between the two nearest repeated pixels.
std::vector<scale_step> steps_for(int source, int out) {
    // Two source pixels shown as three: k is 2 and `sharp` 4, and the centres fall at 0.17, 1.5
    // and 2.83. The outer outputs are pure pixels 0 and 1, the middle one blends them with weight
    // 128.
    std::vector<scale_step> steps(static_cast<size_t>(std::max(out, 0)));
    if (source <= 0 || out <= 0) return steps;
    // Rounded up, so `sharp` is never below `out`; when the picture shrinks, k is 1 and pixels are
    // not repeated.
    const int k = (out + source - 1) / source;
    const int sharp = k * source;
    for (int i = 0; i < out; ++i) {
        double u = (i + 0.5) * sharp / out - 0.5;
        u = std::clamp(u, 0.0, static_cast<double>(sharp - 1));
        const int i0 = static_cast<int>(std::floor(u));
        const int i1 = std::min(i0 + 1, sharp - 1);
        scale_step& s = steps[static_cast<size_t>(i)];
        s.first = static_cast<uint16_t>(i0 / k);
        s.second = static_cast<uint16_t>(i1 / k);
        // Two repeats of the same pixel need no blending. Weight 0 tells the users of a step to
        // ignore `second` and copy.
        s.weight = s.first == s.second ? 0 : static_cast<uint16_t>(std::lround((u - i0) * 256));
        // A fraction just under 1 can round to 256. Moving to the second pixel keeps weights
        // within 0..255.
        if (s.weight >= 256) {
            s.first = s.second;
            s.weight = 0;
        }
    }
    return steps;
}

// Four pixels at once, channel by channel in 16 bits: the same sums as
// blend() (a channel's a * (256 - w) + b * w never passes 16 bits).
using bytes16 = uint8_t __attribute__((vector_size(16)));
using words16 = uint16_t __attribute__((vector_size(32)));

// Red and blue share one multiplication: each sum is at most 255 * 256, which fits the 16 bits
// between them, so blue never carries into red. The shift truncates, so 0 and 255 at weight 128
// give 127.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const uint32_t g = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return 0xFF000000u | rb | g;
}

// The fourth byte is blended like a colour; it stays 0xFF because both inputs carry 0xFF there.
void blend_row(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, uint32_t w) {
    const uint16_t wv = static_cast<uint16_t>(w), vv = static_cast<uint16_t>(256 - w);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        bytes16 pa, pb;
        // Copying through memcpy lets the rows start at any pixel, with no 16-byte alignment, as
        // `scale_part` needs.
        std::memcpy(&pa, a + x, 16);
        std::memcpy(&pb, b + x, 16);
        const words16 sum =
            __builtin_convertvector(pa, words16) * vv + __builtin_convertvector(pb, words16) * wv;
        const bytes16 r = __builtin_convertvector(sum >> 8, bytes16);
        std::memcpy(out + x, &r, 16);
    }
    // The last one to three pixels, with the same truncating sums, so no seam shows.
    for (; x < n; ++x) out[x] = blend(a[x], b[x], w);
}

}  // namespace

// Compares the image with the frame kept in the scaler, respreads the source rows that differ and
// finds the output rows they reach. `first` and `last` mean something only when it returns true.
bool scale_prepare(cpu_scaler& s, const pc::screen_image& image, int out_w, int out_h, int& first,
                   int& last) {
    const int sw = image.width, sh = image.height;
    if (sw <= 0 || sh <= 0 || out_w <= 0 || out_h <= 0 ||
        image.pixels.size() < static_cast<size_t>(sw) * sh)
        return false;
    // The steps depend on the sizes alone and are kept between frames. A new size also makes the
    // kept frame useless for comparison.
    if (s.source_w != sw || s.source_h != sh || s.out_w != out_w || s.out_h != out_h) {
        s.source_w = sw;
        s.source_h = sh;
        s.out_w = out_w;
        s.out_h = out_h;
        s.columns = steps_for(sw, out_w);
        s.rows = steps_for(sh, out_h);
        s.spread.assign(static_cast<size_t>(sh) * out_w, 0);
        s.valid = false;
    }
    // `spread` holds finished colours, not colour numbers, so a new palette redoes every row. This
    // has to be decided before the palette is overwritten below.
    const bool all = !s.valid || s.palette != image.palette;
    s.changed.assign(static_cast<size_t>(sh), all ? 1 : 0);
    s.changed_left.assign(static_cast<size_t>(sh), 0);
    s.changed_right.assign(static_cast<size_t>(sh), static_cast<uint16_t>(sw - 1));
    s.pixels.resize(static_cast<size_t>(sw) * sh);
    s.palette = image.palette;
    s.valid = true;

    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | image.palette[static_cast<size_t>(i)];
    bool any = false;
    for (int y = 0; y < sh; ++y) {
        const size_t at = static_cast<size_t>(y) * sw;
        const uint8_t* src = &image.pixels[at];
        if (!all) {
            const uint8_t* was = &s.pixels[at];
            // An equal row keeps its earlier spread. Past this test a difference is certain, so
            // the two searches below need no bounds check.
            if (std::memcmp(src, was, static_cast<size_t>(sw)) == 0) continue;
            int left = 0, right = sw - 1;
            while (src[left] == was[left]) ++left;
            while (src[right] == was[right]) --right;
            s.changed_left[static_cast<size_t>(y)] = static_cast<uint16_t>(left);
            s.changed_right[static_cast<size_t>(y)] = static_cast<uint16_t>(right);
        }
        // Only now may the old row be replaced: the column search above has read it.
        std::memcpy(&s.pixels[at], src, static_cast<size_t>(sw));
        s.changed[static_cast<size_t>(y)] = 1;
        any = true;
        uint32_t* row = &s.spread[static_cast<size_t>(y) * out_w];
        if (out_w % sw == 0) {
            // A whole multiple across: each pixel repeated, nothing to blend.
            const int k = out_w / sw;
            for (int x = 0; x < sw; ++x) std::fill_n(row + x * k, k, colours[src[x]]);
            continue;
        }
        for (int x = 0; x < out_w; ++x) {
            const scale_step& c = s.columns[static_cast<size_t>(x)];
            const uint32_t a = colours[src[c.first]];
            row[x] = c.weight ? blend(a, colours[src[c.second]], c.weight) : a;
        }
    }
    if (!any) return false;
    // Carries the changes over to output rows; unchanged rows may lie between `first` and `last`.
    first = -1;
    for (int y = 0; y < out_h; ++y) {
        const scale_step& r = s.rows[static_cast<size_t>(y)];
        if (!s.changed[r.first] && !(r.weight && s.changed[r.second])) continue;
        if (first < 0) first = y;
        last = y;
    }
    // A changed source row may be shown nowhere. With 400 rows reduced to 100, the first output
    // row samples at 1.5 and blends rows 1 and 2, so a change in row 0 alone returns false.
    return first >= 0;
}

// Reads only what `scale_prepare` left in the scaler. `pitch` counts bytes, hence the byte pointer
// in the row address.
void scale_rows(const cpu_scaler& s, int first, int last, uint32_t* out, int pitch) {
    const int out_w = s.out_w;
    for (int y = first; y <= last; ++y) {
        const scale_step& r = s.rows[static_cast<size_t>(y)];
        auto* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                                 static_cast<size_t>(y - first) * pitch);
        const uint32_t* a = &s.spread[static_cast<size_t>(r.first) * out_w];
        if (!r.weight) {
            std::memcpy(line, a, static_cast<size_t>(out_w) * 4);
            continue;
        }
        const uint32_t* b = &s.spread[static_cast<size_t>(r.second) * out_w];
        blend_row(a, b, line, out_w, r.weight);
    }
}

// Gathers neighbouring changed rows into a run, widening one span of source columns as it goes.
// Each run becomes one rectangle, which may take in unchanged pixels.
std::vector<scale_rect> changed_rects(const cpu_scaler& s, int first, int last) {
    std::vector<scale_rect> rects;
    const int sw = s.source_w;
    int left = sw, right = -1, run_first = -1;
    auto close_run = [&](int y_end) {
        if (run_first < 0) return;
        // The output columns that take a colour from a changed source column.
        int x0 = s.out_w, x1 = -1;
        for (int x = 0; x < s.out_w; ++x) {
            const scale_step& c = s.columns[static_cast<size_t>(x)];
            // The column draws on `first` to `far`, and counts if that range meets
            // `left`..`right`. In the two-to-three case, a change in source column 1 alone gives
            // x0 = 1 and a width of 2.
            const int far = c.weight ? c.second : c.first;
            if (far < left || c.first > right) continue;
            x0 = std::min(x0, x);
            x1 = x;
        }
        // Nothing is added when the changed columns are skipped by a strong reduction.
        if (x1 >= x0) rects.push_back({x0, run_first, x1 - x0 + 1, y_end - run_first + 1});
        run_first = -1;
        left = sw;
        right = -1;
    };
    for (int y = first; y <= last; ++y) {
        const scale_step& r = s.rows[static_cast<size_t>(y)];
        bool any = false;
        // -1 stands for no second row, so a change in a row of weight 0 is not counted.
        for (int source : {static_cast<int>(r.first), r.weight ? static_cast<int>(r.second) : -1}) {
            if (source < 0 || !s.changed[static_cast<size_t>(source)]) continue;
            any = true;
            left = std::min<int>(left, s.changed_left[static_cast<size_t>(source)]);
            right = std::max<int>(right, s.changed_right[static_cast<size_t>(source)]);
        }
        if (any && run_first < 0) run_first = y;
        if (!any) close_run(y - 1);
    }
    // A run that reaches the last row is still open here; without one this does nothing.
    close_run(last);
    return rects;
}

// Each pixel is blended on its own, so a part matches the same area from `scale_rows`. The part
// must lie within the output.
void scale_part(const cpu_scaler& s, const scale_rect& part, uint32_t* out, int pitch) {
    const int out_w = s.out_w;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const scale_step& r = s.rows[static_cast<size_t>(y)];
        auto* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                                 static_cast<size_t>(y - part.y) * pitch);
        const uint32_t* a = &s.spread[static_cast<size_t>(r.first) * out_w + part.x];
        if (!r.weight) {
            std::memcpy(line, a, static_cast<size_t>(part.w) * 4);
            continue;
        }
        const uint32_t* b = &s.spread[static_cast<size_t>(r.second) * out_w + part.x];
        blend_row(a, b, line, part.w, r.weight);
    }
}

void scale_on_cpu(cpu_scaler& s, const pc::screen_image& image, int out_w, int out_h, uint32_t* out,
                  int pitch) {
    // Dropping the kept frame marks every source row changed, so `out` need not hold an earlier
    // picture. If the sizes or pixels are refused, `out` is left untouched.
    s.valid = false;
    int first = 0, last = -1;
    if (scale_prepare(s, image, out_w, out_h, first, last)) scale_rows(s, 0, out_h - 1, out, pitch);
}

}  // namespace host
