// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the disk's pictures: the RGBI colours of the 16 EGA
// entries, CGA palette 1, and black and white.
#include "assets/art.h"
#include "pc/adapter.h"

namespace art {

rgb rgbi(int index) {
    const uint32_t c = pc::rgbi_colours[size_t(index & 15)];
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

std::vector<rgb> rgbi_colours(const int (&indices)[16]) {
    std::vector<rgb> m;
    for (int i : indices) m.push_back(rgbi(i));
    return m;
}

// Palette 1 at high intensity over black: light cyan, light magenta, white.
std::vector<rgb> cga_palette_1() { return {rgbi(0), rgbi(11), rgbi(13), rgbi(15)}; }

std::vector<rgb> mono_palette() { return {rgbi(0), rgbi(15)}; }

}  // namespace art
