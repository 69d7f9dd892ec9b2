// SPDX-License-Identifier: GPL-3.0-or-later
// Review sheets: pictures written as PNG side by side, with captions in the
// ROM font and, on request, their rectangles outlined; and the pieces of each
// program cut out and named.
#include "assets/contact.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "assets/layouts.h"
#include "assets/png_file.h"
#include "lib/paints.h"
#include "lib/state.h"
#include "pc/fonts/fonts.h"

namespace art {

bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& px) {
    return write_png_file(path, width, height, false, px.data());
}

namespace {

// Each picture is shown at the shape of a 4:3 monitor: 320x200 pixels 3 wide
// and 3 * 6/5 high would be uneven, so 320x200 is drawn 3x3.6 by nearest
// rows (960x720) and 720x348 at 4/3 x 2.07 (960x720).
constexpr int cell_w = 960, cell_h = 720, gap = 24, caption = 20;

void caption_text(std::vector<uint8_t>& px, int W, int x, int y, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i)
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 8; ++b)
                if (rom_font_8x16[static_cast<unsigned char>(s[i]) * 16 + r] & (0x80 >> b)) {
                    size_t o = (size_t(y + r) * W + x + 8 * i + b) * 3;
                    px[o] = px[o + 1] = px[o + 2] = 0xFF;
                }
}

}  // namespace

bool write_contact_sheet(const std::string& path, const std::vector<const picture*>& pics,
                         bool outlined) {
    const int cols = 3;
    const int rows = int((pics.size() + cols - 1) / cols);
    const int W = cols * cell_w + (cols + 1) * gap;
    const int H = rows * (cell_h + caption) + (rows + 1) * gap;
    std::vector<uint8_t> px(size_t(W) * H * 3, 0x30);
    for (size_t n = 0; n < pics.size(); ++n) {
        const picture& p = *pics[n];
        const int ox = gap + int(n % cols) * (cell_w + gap);
        const int oy = gap + int(n / cols) * (cell_h + caption + gap);
        caption_text(px, W, ox, oy, p.file);
        const canvas& c = p.image;
        std::vector<bool> edge(size_t(c.width) * c.height, false);
        if (outlined)
            for (const picture::rect& r : p.outlines)
                for (int y = r.y1; y <= r.y2; ++y)
                    for (int x = r.x1; x <= r.x2; ++x)
                        if ((x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2) && x >= 0 &&
                            y >= 0 && x < c.width && y < c.height)
                            edge[size_t(y) * c.width + x] = true;
        for (int y = 0; y < cell_h; ++y)
            for (int x = 0; x < cell_w; ++x) {
                int sx = x * c.width / cell_w, sy = y * c.height / cell_h;
                uint8_t v = c.pixels[size_t(sy) * c.width + sx];
                rgb k = v < p.cmap.size() ? p.cmap[v] : rgb{0xFF, 0x00, 0x80};
                if (outlined && edge[size_t(sy) * c.width + sx])
                    k = {0xFF, 0x80, 0x00};  // orange: no adapter shows it
                size_t o = (size_t(oy + caption + y) * W + ox + x) * 3;
                px[o] = k.r;
                px[o + 1] = k.g;
                px[o + 2] = k.b;
            }
    }
    return write_png(path, W, H, px);
}

namespace {

// A piece as the child sees it, square pixels on a 4:3 screen: each pixel of
// the 320x200 pictures 2 wide and 2.4 high (nearest rows, as a whole screen
// is 640x480), Hercules' 720x348 1 wide and 540/348 high (720x540).
struct cut {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// INKPOT's stamps hold paint numbers (0 clear) in the painting's logical
// pixels: on the screen a stamp shows the adapter's paints (patterns of CGA's
// four colours, Hercules' two) at the device pixels its logical pixels cover,
// and lies on the paper (paint 0). This is the stamp as the screen shows it.
picture shown_stamp(const picture& p, adapter a, const place& pl) {
    const view v{a == hgc ? map_trace_hgc : map_logical};
    const int w = pl.at.x2 - pl.at.x1 + 1, h = pl.at.y2 - pl.at.y1 + 1;
    picture shown;
    shown.file = p.file;
    shown.cmap = a == cga ? cga_palette_1() : a == ega ? standard_colours() : mono_palette();
    shown.image = make_canvas(v.dx(w), v.dy(h), 0);
    const lib::paint* paints =
        lib::paints_of(a == cga ? lib::mode_cga : a == ega ? lib::mode_ega : lib::mode_hgc);
    for (int ly = 0; ly < h; ++ly)
        for (int lx = 0; lx < w; ++lx) {
            const uint8_t n = get_pixel(p.image, pl.at.x1 + lx, pl.at.y1 + ly);
            const lib::paint& paint = paints[n ? (n - 1) & 15 : 0];
            for (int y = v.dy(ly); y < v.dy(ly + 1); ++y)
                for (int x = v.dx(lx); x < v.dx(lx + 1); ++x)
                    put_pixel(shown.image, x, y, lib::paint_colour(paint, x, y));
        }
    return shown;
}

cut cut_out(const picture& p, adapter a, const place& pl) {
    const int screen_h = a == hgc ? 348 : 200, shown_h = a == hgc ? 540 : 480;
    const int sx = a == hgc ? 1 : 2;
    cut c;
    c.name = pl.name;
    const int x1 = std::max(pl.at.x1, 0), x2 = std::min(pl.at.x2, p.image.width - 1);
    const int y1 = std::max(pl.at.y1, 0), y2 = std::min(pl.at.y2, p.image.height - 1);
    if (x2 < x1 || y2 < y1) return c;
    // The shown rows whose picture row lies in y1..y2.
    std::vector<int> rows;
    for (int y = 0; y < shown_h * p.image.height / screen_h + shown_h; ++y) {
        const int src = y * screen_h / shown_h;
        if (src > y2) break;
        if (src >= y1) rows.push_back(src);
    }
    c.width = (x2 - x1 + 1) * sx;
    c.height = int(rows.size());
    c.rgb.assign(size_t(c.width) * c.height * 3, 0);
    for (int r = 0; r < c.height; ++r)
        for (int x = 0; x < c.width; ++x) {
            const uint8_t v = get_pixel(p.image, x1 + x / sx, rows[size_t(r)]);
            const rgb k = v < p.cmap.size() ? p.cmap[v] : rgb{0xFF, 0x00, 0x80};
            const size_t o = (size_t(r) * c.width + x) * 3;
            c.rgb[o] = k.r;
            c.rgb[o + 1] = k.g;
            c.rgb[o + 2] = k.b;
        }
    return c;
}

// A piece that is nothing but its sheet's blank colour is a free place.
bool blank_piece(const picture& p, const picture_layout& l, const place& pl) {
    if (l.blank < 0) return false;
    for (int y = pl.at.y1; y <= pl.at.y2; ++y)
        for (int x = pl.at.x1; x <= pl.at.x2; ++x)
            if (get_pixel(p.image, x, y) != l.blank) return false;
    return true;
}

bool write_sheet_of(const std::string& path, const std::vector<cut>& cuts) {
    // Cells left to right in rows of at most 1600 pixels, each its piece on a
    // frame with the name under it.
    constexpr int most_width = 1600, margin = 16, caption_h = 20;
    struct spot {
        int x, y;
    };
    std::vector<spot> spots;
    int x = margin, y = margin, row_h = 0, width = 0;
    for (const cut& c : cuts) {
        const int w = std::max(c.width + 2, int(c.name.size()) * 8);
        if (x > margin && x + w > most_width) {
            x = margin;
            y += row_h + caption_h + margin;
            row_h = 0;
        }
        spots.push_back({x, y});
        x += w + margin;
        width = std::max(width, x);
        row_h = std::max(row_h, c.height + 2);
    }
    const int height = y + row_h + caption_h + margin;
    std::vector<uint8_t> px(size_t(width) * height * 3, 0x30);
    for (size_t n = 0; n < cuts.size(); ++n) {
        const cut& c = cuts[n];
        const spot s = spots[n];
        for (int r = 0; r < c.height + 2; ++r)
            for (int q = 0; q < c.width + 2; ++q) {
                const size_t o = (size_t(s.y + r) * width + s.x + q) * 3;
                const bool edge = r == 0 || q == 0 || r == c.height + 1 || q == c.width + 1;
                if (edge) {
                    px[o] = px[o + 1] = px[o + 2] = 0x80;
                    continue;
                }
                const size_t i = (size_t(r - 1) * c.width + q - 1) * 3;
                px[o] = c.rgb[i];
                px[o + 1] = c.rgb[i + 1];
                px[o + 2] = c.rgb[i + 2];
            }
        caption_text(px, width, s.x, s.y + c.height + 4, c.name);
    }
    return write_png(path, width, height, px);
}

}  // namespace

bool write_piece_sheets(const std::string& folder, const std::vector<picture>& pictures) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(fs::path(folder) / "pieces", ec);  // pieces that went stay gone
    // program and adapter -> the cut pieces, in the layouts' order
    std::map<std::pair<std::string, int>, std::vector<cut>> sheets;
    std::vector<std::pair<std::string, int>> order;
    for (const picture& p : pictures) {
        const picture_layout* l = layout_of(p.file);
        if (!l) continue;
        const auto key = std::make_pair(l->program, int(l->a));
        if (!sheets.count(key)) order.push_back(key);
        std::vector<cut>& list = sheets[key];
        for (const place& pl : l->places) {
            if (pl.kind == place_field || blank_piece(p, *l, pl)) continue;
            if (p.file.rfind("inkpot/stamps.", 0) == 0) {
                const picture shown = shown_stamp(p, l->a, pl);
                place whole = pl;
                whole.at = {0, 0, shown.image.width - 1, shown.image.height - 1};
                list.push_back(cut_out(shown, l->a, whole));
            } else {
                list.push_back(cut_out(p, l->a, pl));
            }
        }
    }
    bool ok = true;
    for (const auto& key : order) {
        std::vector<cut>& list = sheets[key];
        if (list.empty()) continue;
        const std::string adapter = adapter_name(static_cast<art::adapter>(key.second));
        const fs::path dir = fs::path(folder) / "pieces" / key.first / adapter;
        fs::create_directories(dir, ec);
        std::set<std::string> taken;
        for (cut& c : list) {
            // Two pictures of one program may name a place alike.
            std::string name = c.name;
            for (int n = 2; taken.count(name); ++n) name = c.name + "-" + std::to_string(n);
            taken.insert(name);
            c.name = name;
            ok &= write_png((dir / (name + ".png")).string(), c.width, c.height, c.rgb);
        }
        ok &= write_sheet_of((fs::path(folder) / (key.first + "-" + adapter + ".png")).string(), list);
    }
    return ok;
}

}  // namespace art
