// SPDX-License-Identifier: GPL-3.0-or-later
// Review sheets: pictures written as PNG side by side, with captions in the
// ROM font and, on request, their rectangles outlined.
#include "assets/contact.h"

#include "assets/png_file.h"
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

}  // namespace art
