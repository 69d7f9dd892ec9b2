// The display adapters a machine can have and the picture one shows.
//
// Who calls this: pc/video.h (the adapter inside the machine) and pc/machine.h
// (the machine's configuration and its shown screen), so that the host and the
// adapter share them without the adapter looking up at the machine.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

enum class adapter_kind { cga, ega, vga, mcga, hgc, none };

// The shown screen as indexed pixels and the palette in force.
struct screen_image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;          // width * height colour numbers
    std::array<uint32_t, 256> palette{};  // 0xRRGGBB for each colour number
    int colours = 0;                      // entries of `palette` in use
    bool graphics = false;                // false for a text mode
};

}  // namespace pc
