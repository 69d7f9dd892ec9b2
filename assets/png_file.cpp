// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of 8-bit RGB or RGBA pixels, through libpng.
#include "assets/png_file.h"

#include <png.h>

#include <cstdio>

namespace art {

// Streams the caller's pixels through libpng one row at a time. Opening truncates an existing
// file, so a later failure leaves a partial one behind.
bool write_png_file(const std::string& path, int width, int height, bool alpha,
                    const uint8_t* pixels) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this stands before the writing calls; the
    // branch frees both structs and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding: width 3 with alpha gives 12 bytes, so row 2 starts at byte
    // 24.
    const size_t row_bytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * row_bytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a write error can first show here.
    return std::fclose(f) == 0;
}

}  // namespace art
