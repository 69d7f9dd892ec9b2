// The colours of the disk's pictures: the RGBI colours of the 16 EGA
// entries, CGA palette 1, black and white, and an empty picture of each size.
#include "assets/art.h"

namespace art {

rgb rgbi(int index) {
    if (index == 6) return {0xAA, 0x55, 0x00};  // brown, not dark yellow
    const uint8_t lo = index & 8 ? 0x55 : 0x00;
    auto level = [&](int bit) { return uint8_t((index & bit ? 0xAA : 0x00) + lo); };
    return {level(4), level(2), level(1)};
}

std::vector<rgb> rgbi_colours(const int (&indices)[16]) {
    std::vector<rgb> m;
    for (int i : indices) m.push_back(rgbi(i));
    return m;
}

std::vector<rgb> cga_palette_1() {
    return {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
}

std::vector<rgb> mono_palette() { return {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}; }

picture empty_picture(const std::string& file, adapter a, const std::vector<rgb>& ega_cmap) {
    picture p;
    p.file = file;
    p.planes = a == cga ? 2 : a == ega ? 4 : 1;
    p.cmap = a == cga ? cga_palette_1() : a == ega ? ega_cmap : mono_palette();
    p.image = a == hgc ? make_canvas(720, 348, 0) : make_canvas(320, 200, 0);
    return p;
}

}  // namespace art
