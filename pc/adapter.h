// SPDX-License-Identifier: GPL-3.0-or-later
// The display adapters a machine can have and the picture one shows.
//
// Who calls this: pc/video.h (the adapter inside the machine) and pc/machine.h
// (the machine's configuration and its shown screen), so that the host and the
// adapter share them without the adapter looking up at the machine; and
// assets/palettes.cpp, for the colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

enum class adapter_kind { cga, ega, vga, mcga, hgc, none };

// The 16 colours of a colour monitor's red, green, blue and intensity lines as
// 0xRRGGBB, colour 6 as brown. The disk builder paints its pictures in them.
inline constexpr std::array<uint32_t, 16> rgbi_colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The shown screen as indexed pixels and the palette in force.
struct screen_image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;          // width * height colour numbers
    std::array<uint32_t, 256> palette{};  // 0xRRGGBB for each colour number
    int colours = 0;                      // entries of `palette` in use
    bool graphics = false;                // false for a text mode
};

}  // namespace pc
