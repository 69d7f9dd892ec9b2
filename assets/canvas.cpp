// SPDX-License-Identifier: GPL-3.0-or-later
// The indexed canvas of the disk builder: pixels and Hercules textures,
// shapes in logical coordinates mapped to each adapter, and outline-font text.
#include "assets/canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "pc/fonts/fonts.h"

namespace art {

canvas make_canvas(int width, int height, uint8_t fill) {
    canvas c;
    c.width = width;
    c.height = height;
    c.pixels.assign(size_t(width) * height, fill);
    return c;
}

uint8_t resolve_ink(uint8_t ink, int x, int y) {
    switch (ink) {
        case tex_sparse:
            return ((x & 3) == 0 && (y & 1) == 0 && ((x >> 2) + (y >> 1)) % 2 == 0) ? 1 : 0;
        case tex_half: return ((x + y) & 1) ? 1 : 0;
        case tex_dense: return ((x & 1) == 0 && (y & 1) == 0) ? 0 : 1;
        case tex_hlines: return (y & 1) ? 0 : 1;
        case tex_vlines: return (x & 3) < 2 ? 1 : 0;
        case tex_dots: {
            unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            return (h % 97) == 0 ? 1 : 0;
        }
        default: return ink;
    }
}

void put_pixel(canvas& c, int x, int y, uint8_t ink) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    c.pixels[size_t(y) * c.width + x] = resolve_ink(ink, x, y);
}

uint8_t get_pixel(const canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return 0;
    return c.pixels[size_t(y) * c.width + x];
}

void device_box(canvas& c, int x1, int y1, int x2, int y2, uint8_t ink) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, c.width - 1);
    y2 = std::min(y2, c.height - 1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) c.pixels[size_t(y) * c.width + x] = resolve_ink(ink, x, y);
}

int view::dx(int x) const {
    switch (kind) {
        case map_trace_hgc: return x * 72 / 32;
        case map_orbit_hgc: return x * 2;
        case map_compass_hgc: return x * 9 / 4;
        default: return x;
    }
}

int view::dy(int y) const {
    switch (kind) {
        case map_logical: return y;
        case map_compass_hgc: return y <= 160 ? y * 7 / 4 : 280 + (y - 160) * 17 / 10;
        default: return y * 87 / 50;
    }
}

void box(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t ink) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    device_box(c, v.dx(x1), v.dy(y1), v.dx(x2 + 1) - 1, v.dy(y2 + 1) - 1, ink);
}

void frame(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t ink) {
    box(c, v, x1, y1, x2, y1, ink);
    box(c, v, x1, y2, x2, y2, ink);
    box(c, v, x1, y1, x1, y2, ink);
    box(c, v, x2, y1, x2, y2, ink);
}

void line(canvas& c, const view& v, int x1, int y1, int x2, int y2, uint8_t ink) {
    int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= n; ++i) {
        int x = n ? x1 + (x2 - x1) * i / n : x1;
        int y = n ? y1 + (y2 - y1) * i / n : y1;
        box(c, v, x, y, x, y, ink);
    }
}

// Filled shapes are sampled at device resolution so that they are round on
// every adapter: a device pixel belongs to the shape when its centre, taken
// back to logical coordinates, lies inside.
template <class inside_fn>
static void fill_shape(canvas& c, const view& v, double lx1, double ly1, double lx2, double ly2,
                       uint8_t ink, inside_fn inside) {
    const double sx = v.kind == map_trace_hgc     ? 72.0 / 32.0
                      : v.kind == map_orbit_hgc   ? 2.0
                      : v.kind == map_compass_hgc ? 9.0 / 4.0
                                                  : 1.0;
    // The squeezed strip below row 160 of the compass mapping is sampled with
    // the upper scale: its shapes are small and lie wholly on one side.
    const double sy = v.kind == map_logical       ? 1.0
                      : v.kind == map_compass_hgc ? (ly1 >= 160 ? 17.0 / 10.0 : 7.0 / 4.0)
                                                  : 87.0 / 50.0;
    const double oy = v.kind == map_compass_hgc && ly1 >= 160 ? 280.0 - 160.0 * sy : 0.0;
    int dx1 = int(std::floor(lx1 * sx)), dx2 = int(std::ceil(lx2 * sx));
    int dy1 = int(std::floor(ly1 * sy + oy)), dy2 = int(std::ceil(ly2 * sy + oy));
    for (int y = dy1; y <= dy2; ++y)
        for (int x = dx1; x <= dx2; ++x)
            if (inside((x + 0.5) / sx, (y + 0.5 - oy) / sy)) put_pixel(c, x, y, ink);
}

void ellipse(canvas& c, const view& v, double cx, double cy, double rx, double ry, uint8_t ink) {
    fill_shape(c, v, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, ink,
               [&](double x, double y) {
                   double a = (x - cx) / rx, b = (y - cy) / ry;
                   return a * a + b * b <= 1.0;
               });
}

void disc(canvas& c, const view& v, int cx, int cy, int r, uint8_t ink) {
    ellipse(c, v, cx + 0.5, cy + 0.5, r, r, ink);
}

void ring(canvas& c, const view& v, double cx, double cy, double r_out, double r_in, uint8_t ink) {
    fill_shape(c, v, cx - r_out - 1, cy - r_out - 1, cx + r_out + 1, cy + r_out + 1, ink,
               [&](double x, double y) {
                   double d = std::hypot(x - cx, y - cy);
                   return d <= r_out && d >= r_in;
               });
}

void triangle(canvas& c, const view& v, int x1, int y1, int x2, int y2, int x3, int y3,
              uint8_t ink) {
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5, qx = x3 + 0.5, qy = y3 + 0.5;
    double lo_x = std::min({ax, bx, qx}), hi_x = std::max({ax, bx, qx});
    double lo_y = std::min({ay, by, qy}), hi_y = std::max({ay, by, qy});
    fill_shape(c, v, lo_x - 1, lo_y - 1, hi_x + 1, hi_y + 1, ink, [&](double x, double y) {
        double e1 = edge(ax, ay, bx, by, x, y), e2 = edge(bx, by, qx, qy, x, y),
               e3 = edge(qx, qy, ax, ay, x, y);
        const double slack = 0.5;
        return (e1 >= -slack && e2 >= -slack && e3 >= -slack) ||
               (e1 <= slack && e2 <= slack && e3 <= slack);
    });
}

void polygon(canvas& c, const view& v, const std::vector<point>& pts, uint8_t ink) {
    if (pts.size() < 3) return;
    double lo_x = pts[0].x, hi_x = pts[0].x, lo_y = pts[0].y, hi_y = pts[0].y;
    for (const point& p : pts) {
        lo_x = std::min(lo_x, p.x);
        hi_x = std::max(hi_x, p.x);
        lo_y = std::min(lo_y, p.y);
        hi_y = std::max(hi_y, p.y);
    }
    fill_shape(c, v, lo_x - 1, lo_y - 1, hi_x + 1, hi_y + 1, ink, [&](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < pts[j].x + (pts[i].x - pts[j].x) * (y - pts[j].y) / (pts[i].y - pts[j].y))
                in = !in;
        return in;
    });
}

void raised_face(canvas& c, const view& v, int x1, int y1, int x2, int y2, const button_inks& k) {
    box(c, v, x1, y1, x2, y2, k.face);
    box(c, v, x1, y1, x2, y1, k.light);
    box(c, v, x1, y1, x1, y2, k.light);
    box(c, v, x1, y2, x2, y2, k.dark);
    box(c, v, x2, y1, x2, y2, k.dark);
}

void button(canvas& c, const view& v, int x1, int y1, int x2, int y2, const button_inks& k) {
    box(c, v, x1, y1, x2, y2, k.outline);
    raised_face(c, v, x1 + 1, y1 + 1, x2 - 1, y2 - 1, k);
}

int pc_text_width(const std::string& s) { return 8 * int(s.size()); }

void wide_pc_glyph(canvas& c, int x, int y, unsigned char ch, uint8_t fg, int bg) {
    for (int r = 0; r < 14; ++r)
        for (int b = 0; b < 8; ++b) {
            bool on = rom_font_8x16[ch * 16 + r + 1] & (0x80 >> b);
            for (int d = 0; d < 2; ++d) {
                if (on)
                    put_pixel(c, x + 2 * b + d, y + r, fg);
                else if (bg >= 0)
                    put_pixel(c, x + 2 * b + d, y + r, uint8_t(bg));
            }
        }
}

void pc_text(canvas& c, const view& v, int x, int y, const std::string& s, uint8_t fg, int bg) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        const int lx = x + 8 * int(i);
        if (v.kind == map_logical) {
            for (int r = 0; r < 8; ++r)
                for (int b = 0; b < 8; ++b) {
                    bool on = rom_font_8x8[ch * 8 + r] & (0x80 >> b);
                    if (on)
                        put_pixel(c, lx + b, y + r, fg);
                    else if (bg >= 0)
                        put_pixel(c, lx + b, y + r, uint8_t(bg));
                }
        } else {
            const int off = v.kind == map_trace_hgc ? 1 : 0;  // centre 16 columns in 18
            wide_pc_glyph(c, v.dx(lx) + off, v.dy(y), ch, fg, bg);
        }
    }
}

void pc_text_centred(canvas& c, const view& v, int x1, int x2, int y, const std::string& s,
                     uint8_t fg, int bg) {
    int w = pc_text_width(s);
    pc_text(c, v, x1 + (x2 - x1 + 1 - w) / 2, y, s, fg, bg);
}

// ---- the big font ----

static FT_Library ft_library;
static FT_Face ft_face;

static void open_face() {
    if (ft_face) return;
    const char* paths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"};
    if (FT_Init_FreeType(&ft_library)) {
        std::fprintf(stderr, "make_disk: FreeType does not start\n");
        std::exit(1);
    }
    for (const char* p : paths)
        if (!FT_New_Face(ft_library, p, 0, &ft_face)) return;
    std::fprintf(stderr, "make_disk: no DejaVu Sans Bold font (fonts-dejavu-core)\n");
    std::exit(1);
}

// One monochrome rendering at the given pixel sizes; rows counted from the
// cap line (the top of a capital H).
static glyph_bitmap render(uint32_t cp, int size_x, int size_y, int cap_height) {
    FT_Set_Pixel_Sizes(ft_face, size_x, size_y);
    glyph_bitmap g;
    if (FT_Load_Char(ft_face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        return g;
    FT_Bitmap& b = ft_face->glyph->bitmap;
    // Trim empty columns on the left so every glyph starts at column 0.
    int first = int(b.width), last = -1;
    for (unsigned r = 0; r < b.rows; ++r)
        for (unsigned x = 0; x < b.width; ++x)
            if (b.buffer[r * b.pitch + (x >> 3)] & (0x80 >> (x & 7))) {
                first = std::min(first, int(x));
                last = std::max(last, int(x));
            }
    if (last < 0) return g;
    g.width = last - first + 1;
    g.height = int(b.rows);
    // The baseline lies cap_height rows below the cap line.
    g.top = cap_height - ft_face->glyph->bitmap_top;
    g.bits.assign(size_t(g.width) * g.height, 0);
    for (int r = 0; r < g.height; ++r)
        for (int x = 0; x < g.width; ++x) {
            int sx = x + first;
            if (b.buffer[r * b.pitch + (sx >> 3)] & (0x80 >> (sx & 7)))
                g.bits[size_t(r) * g.width + x] = 1;
        }
    return g;
}

glyph_bitmap big_glyph(uint32_t cp, int cap_height, int max_width, double stretch_x) {
    static std::map<std::tuple<uint32_t, int, int, int>, glyph_bitmap> cache;
    auto key = std::make_tuple(cp, cap_height, max_width, int(stretch_x * 1000));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    open_face();
    // DejaVu's capitals stand about 0.73 em tall.
    int size_y = int(std::lround(cap_height / 0.729));
    int size_x = int(std::lround(size_y * stretch_x));
    glyph_bitmap g = render(cp, size_x, size_y, cap_height);
    while (max_width > 0 && g.width > max_width && size_x > 4) {
        --size_x;
        g = render(cp, size_x, size_y, cap_height);
    }
    cache[key] = g;
    return g;
}

static int advance_of(const glyph_bitmap& g, int cap_height) {
    return g.width ? g.width + std::max(1, cap_height / 8) : cap_height / 3;
}

int big_text_width(const std::string& s, int cap_height, double stretch_x) {
    int w = 0;
    for (unsigned char ch : s) w += advance_of(big_glyph(ch, cap_height, 0, stretch_x), cap_height);
    return w ? w - std::max(1, cap_height / 8) : 0;
}

int big_text(canvas& c, int x, int y, const std::string& s, int cap_height, uint8_t ink,
             double stretch_x, int outline_ink) {
    int start = x;
    for (unsigned char ch : s) {
        glyph_bitmap g = big_glyph(ch, cap_height, 0, stretch_x);
        for (int r = 0; r < g.height; ++r)
            for (int b = 0; b < g.width; ++b)
                if (g.bits[size_t(r) * g.width + b]) {
                    if (outline_ink >= 0)
                        for (int oy = -1; oy <= 1; ++oy)
                            for (int ox = -1; ox <= 1; ++ox) {
                                int nx = b + ox, ny = r + oy;
                                bool inside = nx >= 0 && ny >= 0 && nx < g.width && ny < g.height &&
                                              g.bits[size_t(ny) * g.width + nx];
                                if (!inside)
                                    put_pixel(c, x + nx, y + g.top + ny, uint8_t(outline_ink));
                            }
                }
        put_glyph(c, g, x, y, ink);
        x += advance_of(g, cap_height);
    }
    return x - start;
}

void put_glyph(canvas& c, const glyph_bitmap& g, int x, int y, uint8_t ink) {
    for (int r = 0; r < g.height; ++r)
        for (int q = 0; q < g.width; ++q)
            if (g.bits[size_t(r) * g.width + q]) put_pixel(c, x + q, y + g.top + r, ink);
}

void blit(canvas& dst, int dx, int dy, const canvas& src, int sx, int sy, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int px = sx + x, py = sy + y;
            if (px < 0 || py < 0 || px >= src.width || py >= src.height) continue;
            put_pixel(dst, dx + x, dy + y, src.pixels[size_t(py) * src.width + px]);
        }
}

}  // namespace art
