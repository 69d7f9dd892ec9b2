// SPDX-License-Identifier: GPL-3.0-or-later
// make_screenshot SNAPSHOT.png OUT.png: a scenario's snapshot (the screen at
// its own size, indexed) as the 4:3 picture a monitor showed, for the
// metainfo's screenshots.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/window/window_view.h"

// Reads the indexed picture, turns its colour map into a palette, has the window's own code
// correct the aspect, and writes the result as RGB. Exits with 2 for wrong arguments and 1 when
// reading or writing fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_screenshot SNAPSHOT.png OUT.png\n");
        return 2;
    }
    png_image in;
    // libpng's simplified interface needs the record zeroed and its version set before the first
    // call.
    std::memset(&in, 0, sizeof in);
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, argv[1])) {
        std::fprintf(stderr, "make_screenshot: %s: %s\n", argv[1], in.message);
        return 1;
    }
    // Set between the two read calls, because the size macros below and the final read both depend
    // on it: one index byte a pixel, three bytes a colour.
    in.format = PNG_FORMAT_RGB_COLORMAP;
    pc::screen_image image;
    image.width = static_cast<int>(in.width);
    image.height = static_cast<int>(in.height);
    image.pixels.resize(PNG_IMAGE_SIZE(in));
    std::vector<uint8_t> colours(PNG_IMAGE_COLORMAP_SIZE(in));
    if (!png_image_finish_read(&in, nullptr, image.pixels.data(), 0, colours.data())) {
        std::fprintf(stderr, "make_screenshot: %s: %s\n", argv[1], in.message);
        return 1;
    }
    // Taken after the final read, which sets how many entries the map really has.
    image.colours = static_cast<int>(in.colormap_entries);
    image.graphics = true;
    // Packs red, green and blue into one number: bytes AA, 55, 00 become 0xAA5500.
    for (int i = 0; i < image.colours && i < 256; ++i)
        image.palette[static_cast<size_t>(i)] = uint32_t(colours[3 * i]) << 16 |
                                                uint32_t(colours[3 * i + 1]) << 8 |
                                                colours[3 * i + 2];
    std::vector<uint32_t> rgb;
    int w = 0, h = 0;
    host::aspect_corrected(image, rgb, w, h);
    std::vector<uint8_t> bytes(rgb.size() * 3);
    // Unpacks in the same order for PNG_FORMAT_RGB; each cast keeps the low eight bits, so
    // 0xAA5500 shifted by 8 gives 55.
    for (size_t i = 0; i < rgb.size(); ++i) {
        bytes[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
    }
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    // The size is the corrected one from aspect_corrected, not the snapshot's.
    out.width = static_cast<png_uint_32>(w);
    out.height = static_cast<png_uint_32>(h);
    out.format = PNG_FORMAT_RGB;
    // The zero stride means tightly packed rows, and direct RGB needs no colour map, hence the
    // null.
    if (!png_image_write_to_file(&out, argv[2], 0, bytes.data(), 0, nullptr)) {
        std::fprintf(stderr, "make_screenshot: %s: %s\n", argv[2], out.message);
        return 1;
    }
    return 0;
}
