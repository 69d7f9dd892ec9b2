// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of 8-bit RGB or RGBA pixels, and indexed pictures, through libpng.
#include "assets/png_file.h"

#include <png.h>

#include <cstdio>

namespace art {

// Writes RGB(A) and indexed PNG files and reads indexed ones back, one byte a pixel. The public
// functions open and close their own files, and libpng reports an error by jumping back to the
// setjmp point, where the structures are freed and the call fails. The writers also test the
// result of fclose, because buffered data may reach the disk only then. The reader passes on
// libpng's message and hands over its picture only after the last chunk is read.
bool write_png_file(const std::string& path, int width, int height, bool alpha,
                    const uint8_t* pixels) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row_bytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * row_bytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

namespace {

// The libpng part alone: nothing here but the two structures lives across the jump.
bool write_indexed_to(FILE* f, const indexed_png& img, int depth, const png_color* colours,
                      int entries) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Leaves the file open: write_indexed_png closes it on either result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, entries);
    // No time stamp or other chunk that changes from run to run: the same
    // picture is the same file.
    png_write_info(png, info);
    png_set_packing(png);  // one byte a pixel in, packed to the bit depth out
    for (int y = 0; y < img.height; ++y)
        png_write_row(png, const_cast<png_bytep>(img.pixels.data() + size_t(y) * size_t(img.width)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_indexed_png(const std::string& path, const indexed_png& img) {
    const int entries = int(img.palette.size() / 3);
    // The tests come before fopen, since opening for writing would empty an existing file even
    // when the picture is then refused.
    if (entries < 1 || entries > 256) return false;
    if (img.pixels.size() != size_t(img.width) * size_t(img.height)) return false;
    // The least depth whose numbers cover the palette: 4 entries take 2 bits, 5 take 4 and 17 take
    // 8.
    const int depth = entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8;
    std::vector<png_color> colours(static_cast<size_t>(entries));
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {img.palette[3 * i], img.palette[3 * i + 1], img.palette[3 * i + 2]};
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = write_indexed_to(f, img, depth, colours.data(), entries);
    // fclose stands first so the file is closed even when the writing failed.
    return std::fclose(f) == 0 && ok;
}

namespace {

struct png_error_text {
    std::string text;
};

// Keeps the message where the jump's target can read it, then jumps: libpng requires that an error
// handler does not return.
void on_png_error(png_structp png, png_const_charp message) {
    static_cast<png_error_text*>(png_get_error_ptr(png))->text = message;
    png_longjmp(png, 1);
}
// Warnings are dropped, so a file that only draws warnings is still read.
void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool read_indexed_png(const std::string& path, indexed_png& out, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = "cannot be opened";
        return false;
    }
    uint8_t signature[8] = {};
    // A file shorter than 8 bytes fails here too.
    if (std::fread(signature, 1, 8, f) != 8 || png_sig_cmp(signature, 0, 8)) {
        std::fclose(f);
        why = "is not a PNG file";
        return false;
    }
    // Has to outlive png, which keeps its address for on_png_error.
    png_error_text error;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    png_infop info = png_create_info_struct(png);
    // Declared before the jump point, so a jump back skips no destructor.
    indexed_png img;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        why = "is damaged (" + error.text + ")";
        return false;
    }
    png_init_io(png, f);
    // The signature was read above; without this libpng would look for it again at byte 8 and
    // refuse the file.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (type != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        why = std::string("is not an indexed picture (it is ") +
              (type == PNG_COLOR_TYPE_GRAY        ? "grey"
               : type == PNG_COLOR_TYPE_GRAY_ALPHA ? "grey with alpha"
               : type == PNG_COLOR_TYPE_RGB        ? "RGB"
                                                   : "RGB with alpha") +
              "): save it with its palette, as indexed colour";
        return false;
    }
    img.width = int(png_get_image_width(png, info));
    img.height = int(png_get_image_height(png, info));
    // No picture of the suite is larger; a header claiming more is refused
    // before anything is allocated for it.
    if (img.width > 4096 || img.height > 4096) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        why = "is " + std::to_string(img.width) + "x" + std::to_string(img.height) +
              ", larger than any picture of the disk";
        return false;
    }
    png_colorp colours = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &colours, &entries);
    // colours points into libpng's own storage, so the entries are copied before the structures
    // are destroyed.
    for (int i = 0; i < entries; ++i) {
        img.palette.push_back(colours[i].red);
        img.palette.push_back(colours[i].green);
        img.palette.push_back(colours[i].blue);
    }
    // Spreads packed pixels to one a byte, so a row of 320 pixels at 2 bits, 80 bytes in the file,
    // fills 320 here. It has to be set before png_read_update_info.
    if (depth < 8) png_set_packing(png);
    // Lets png_read_image gather the passes of an interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    img.pixels.assign(size_t(img.width) * img.height, 0);
    rows.resize(size_t(img.height));
    // The row pointers go into img.pixels, which must not be resized until the image is read.
    for (int y = 0; y < img.height; ++y) rows[size_t(y)] = img.pixels.data() + size_t(y) * img.width;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    out = std::move(img);
    return true;
}

}  // namespace art
