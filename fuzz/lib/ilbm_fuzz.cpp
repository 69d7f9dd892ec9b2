// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as an ILBM picture, through every decoder and the colour map.
// Buffers are exact-size heap copies so the sanitizer sees a step past either
// end; where a decoder may be given a larger picture buffer than the file
// (CGA), the same file is decoded with two different paddings: a result that
// depends on the padding means bytes past `length` were read.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "lib/ilbm.h"
#include "lib/video.h"

namespace {

constexpr size_t hgc_image_bytes = 32768;

void check(bool ok) {
    if (!ok) std::abort();
}

void cga(const uint8_t* data, uint32_t size) {
    fuzz::use_display(lib::mode_cga);
    const size_t room = size < lib::cga_image_bytes ? lib::cga_image_bytes : size;
    std::vector<uint8_t> a(room, 0x00), b(room, 0xA5), c(room, 0x5A);
    std::memcpy(a.data(), data, size);
    std::memcpy(b.data(), data, size);
    std::memcpy(c.data(), data, size);
    std::vector<uint8_t> scratch_a(lib::cga_image_bytes), scratch_b(lib::cga_image_bytes);
    const int16_t ra = lib::load_cga_picture(a.data(), size, scratch_a.data());
    const int16_t rb = lib::load_cga_picture(b.data(), size, scratch_b.data());
    check(ra == rb);
    if (ra) check(std::memcmp(a.data(), b.data(), lib::cga_image_bytes) == 0);
    // The second form decodes through the CGA screen itself.
    const int16_t rc = lib::load_cga_picture(c.data(), size, lib::cga_memory);
    check(rc == ra);
    if (ra) {
        check(std::memcmp(a.data(), c.data(), lib::cga_image_bytes) == 0);
        lib::show_picture(a.data());
    }
}

void ega(const uint8_t* data, uint32_t size) {
    fuzz::use_display(lib::mode_ega);
    std::vector<uint8_t> picture(data, data + size);
    std::vector<uint8_t> image(lib::ega_image_bytes);
    if (lib::load_ega_picture(image.data(), picture.data(), size)) lib::show_picture(image.data());
}

void hgc(const uint8_t* data, uint32_t size) {
    fuzz::use_display(lib::mode_hgc);
    std::vector<uint8_t> picture(data, data + size);
    std::vector<uint8_t> image(hgc_image_bytes);
    static std::vector<uint8_t> blank(hgc_image_bytes);
    pc::write_block(lib::hgc_page_0, blank.data(), blank.size());
    const int16_t host = lib::load_hgc_picture(image.data(), picture.data(), size);
    const int16_t screen = lib::load_hgc_picture(lib::hgc_page_0, picture.data(), size);
    check(host == screen);
    if (host) {
        std::vector<uint8_t> shown(hgc_image_bytes);
        pc::read_block(lib::hgc_page_0, shown.data(), shown.size());
        check(shown == image);
    }
}

void cmap(const uint8_t* data, uint32_t size) {
    std::vector<uint8_t> picture(data, data + size);
    std::vector<uint8_t> palette(16, 0xEE);
    lib::palette_from_cmap(palette.data(), picture.data(), size);
    // Every entry is left alone or set to one of the 16 standard colours.
    for (uint8_t v : palette) check(v == 0xEE || v < 8 || (v >= 24 && v < 32));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x20000) return 0;
    const uint32_t length = uint32_t(size);
    cga(data, length);
    ega(data, length);
    hgc(data, length);
    cmap(data, length);
    return 0;
}
