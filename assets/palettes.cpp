#include "assets/art.h"

namespace art {

rgb rgbi(int index) {
    if (index == 6) return {0xAA, 0x55, 0x00};  // brown, not dark yellow
    const uint8_t lo = index & 8 ? 0x55 : 0x00;
    auto level = [&](int bit) { return uint8_t((index & bit ? 0xAA : 0x00) + lo); };
    return {level(4), level(2), level(1)};
}

std::vector<rgb> cga_palette_1() {
    return {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
}

std::vector<rgb> mono_palette() { return {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}; }

}  // namespace art
