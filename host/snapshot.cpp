// SPDX-License-Identifier: GPL-3.0-or-later
// Indexed PNG output through libpng: one byte a pixel, the colour number
// before the palette, and the palette the screen shows at that moment.
#include "host/snapshot.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

namespace {

// Turns a screen image into PNG bytes in memory and then writes them to a file; a text dump goes
// straight from the machine to its file. The snapshot path renders the machine into an image,
// encodes it, and opens the file only once encoding has succeeded. libpng hands over its output in
// pieces through a write callback, which appends each one to the caller's string. Failures come
// back as false with a message in `error`.
void append_to_string(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
void no_flush(png_structp) {}

}  // namespace

bool indexed_png_bytes(const pc::screen_image& image, std::string& out, std::string& error) {
    // The product is taken in size_t so that large dimensions do not overflow int. Surplus pixels
    // are accepted, but too few would let the row loop read past the buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height) {
        error = "there is no picture to write";
        return false;
    }
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in the calls below jumps back to this setjmp with a nonzero value, so late
    // failures share this exit; `out` may then hold part of a PNG.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng could not write it";
        return false;
    }
    png_set_write_fn(png, &out, append_to_string, no_flush);
    int colours = image.colours;
    // Each pixel must have a palette entry: with 4 colours and a pixel of 9, the palette grows to
    // 10 entries.
    for (uint8_t p : image.pixels) colours = std::max(colours, p + 1);
    colours = std::clamp(colours, 1, 256);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(static_cast<size_t>(colours));
    for (int i = 0; i < colours; ++i) {
        // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xAA5500 gives AA, 55, 00.
        uint32_t rgb = image.palette[static_cast<size_t>(i)];
        palette[static_cast<size_t>(i)] = {static_cast<png_byte>(rgb >> 16),
                                           static_cast<png_byte>(rgb >> 8),
                                           static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, palette.data(), colours);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_indexed_png(const std::string& path, const pc::screen_image& image, std::string& error) {
    std::string bytes;
    if (!indexed_png_bytes(image, bytes, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show only here.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    return ok;
}

bool write_snapshot(const pc::machine& machine, const std::string& path, std::string& error) {
    pc::screen_image image;
    machine.render(image, false);
    return write_indexed_png(path, image, error);
}

bool write_text_dump(const pc::machine& machine, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::string text = machine.text_dump();
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    return ok;
}

}  // namespace host
