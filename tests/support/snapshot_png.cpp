// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an indexed snapshot PNG back into pixels and palette for a test.
#include "tests/support/snapshot_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

namespace test_support {

namespace {

// Reads the open file into `s`; false when libpng gives up on it. The file is
// opened and closed by the caller, out of reach of libpng's long jump.
bool read_png_file(std::FILE* file, snapshot& s) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    s.width = int(png_get_image_width(png, info));
    s.height = int(png_get_image_height(png, info));
    s.colour_type = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    png_get_PLTE(png, info, &colours, &s.palette_size);
    for (int i = 0; i < s.palette_size; ++i)
        s.palette.push_back(
            uint32_t(colours[i].red << 16 | colours[i].green << 8 | colours[i].blue));
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < s.height; y++) s.pixels.insert(s.pixels.end(), rows[y], rows[y] + s.width);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

snapshot read_snapshot(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "no snapshot " << path;
        return snapshot{};
    }
    snapshot s;
    bool read = read_png_file(file, s);
    std::fclose(file);
    if (read) return s;
    ADD_FAILURE() << "bad snapshot " << path;
    return snapshot{};
}

}  // namespace test_support
