// SPDX-License-Identifier: GPL-3.0-or-later
// F12: the frame saved where the user keeps pictures.
#include "host/window/window_screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "host/snapshot.h"
#include "host/window/window_view.h"

namespace host {
namespace {

// Saves one frame as two PNG files, the indexed picture at its own size and a 4:3 RGB version.
// save_screenshot picks a pair of free names, then writes the indexed file and, if that worked,
// scales the frame with aspect_corrected and hands it to write_rgb_png. Both are written under a
// ".part" name, which settle renames once the writing has succeeded.
bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Frees the libpng structs and closes the file on every way out of the block, including the error
// return after setjmp. A null info is allowed for, as png is created first.
struct png_file {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~png_file() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

// A half-written file never takes the name.
bool settle(const std::string& temporary, const std::string& path, bool ok) {
    // The rename is tried only after a good write; if either fails, the temporary is removed and
    // the caller gets false.
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

// Writes 0xRRGGBB pixels as an RGB PNG.
bool write_rgb_png(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb) {
    std::vector<uint8_t> data(rgb.size() * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        data[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
        data[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        data[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
    }
    const size_t bytes_per_row = static_cast<size_t>(w) * 3;
    std::string temporary = path + ".part";
    bool ok = false;
    {
        // The inner block ends f's life, and so closes the file, before settle renames it.
        png_file f;
        f.file = std::fopen(temporary.c_str(), "wb");
        if (!f.file) return false;
        f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (!f.png) return false;
        f.info = png_create_info_struct(f.png);
        if (!f.info) return false;
        // libpng reports errors by jumping back here, so a failure in any png call below ends in
        // this return.
        if (setjmp(png_jmpbuf(f.png))) return false;
        png_init_io(f.png, f.file);
        png_set_IHDR(f.png, f.info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(f.png, f.info);
        for (int y = 0; y < h; ++y)
            png_write_row(f.png,
                          const_cast<png_bytep>(&data[static_cast<size_t>(y) * bytes_per_row]));
        png_write_end(f.png, f.info);
        // Pushes out what stdio still buffers, so a write error that shows only now still counts.
        ok = std::fflush(f.file) == 0;
    }
    return settle(temporary, path, ok);
}

}  // namespace

std::string save_screenshot(const pc::screen_image& image, const std::string& directory,
                            const std::string& name, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string stem = directory + "/playdisk-" + name + "-" + stamp;
    std::string raw = stem + ".png", wide = stem + "-4x3.png";
    // The stamp counts whole seconds, so two shots within one second collide. Both names are
    // tested together to keep the pair on one number: the second shot gets "-2.png" and
    // "-2-4x3.png".
    for (int n = 2; (exists(raw) || exists(wide)) && n < 1000; ++n) {
        raw = stem + "-" + std::to_string(n) + ".png";
        wide = stem + "-" + std::to_string(n) + "-4x3.png";
    }
    std::string why;
    if (!settle(raw + ".part", raw, write_indexed_png(raw + ".part", image, why))) {
        error = "cannot write " + raw + (why.empty() ? "" : ": " + why);
        return "";
    }
    std::vector<uint32_t> rgb;
    int w = 0, h = 0;
    aspect_corrected(image, rgb, w, h);
    if (!write_rgb_png(wide, w, h, rgb)) {
        error = "cannot write " + wide;
        return "";
    }
    return raw;
}

}  // namespace host
