// SPDX-License-Identifier: GPL-3.0-or-later
// The word pictures cut from the drawn sheet into one file a word, written
// as the painting program writes its pictures (its EGA paints and their
// colours, the same writer), so a teacher can open, copy and repaint them.
#include "assets/phrase_pictures.h"

#include <cctype>
#include <cstring>

#include "lib/ilbm.h"
#include "lib/paints.h"
#include "lib/state.h"
#include "phrase/files.h"

namespace art {

std::vector<disk_file> phrase_picture_files(const picture& sheet) {
    // Each colour of the sheet as the EGA paint that shows it.
    uint8_t nominal[lib::paint_kinds][3];
    lib::nominal_colours(lib::mode_ega, nominal);
    uint8_t paint_of[256] = {};
    for (size_t i = 0; i < sheet.cmap.size() && i < 256; ++i) {
        const uint8_t c[3] = {sheet.cmap[i].r, sheet.cmap[i].g, sheet.cmap[i].b};
        paint_of[i] = lib::nearest_paint(nominal, c, 256);
    }
    std::vector<disk_file> files;
    constexpr int w = phrase::picture_width, h = phrase::picture_height;
    for (int n = 0; n < phrase::shipped_picture_count; ++n) {
        const int x0 = w * (n % 8), y0 = h * (n / 8);
        uint8_t pixels[w * h];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[y * w + x] = paint_of[get_pixel(sheet.image, x0 + x, y0 + y)];
        bytes file(lib::ilbm_picture_capacity(w, h, 4, lib::paint_kinds));
        file.resize(lib::write_ilbm_picture(file.data(), uint32_t(file.size()), pixels, w, h, 4, nominal,
                                            lib::paint_kinds, 320, 200));
        std::string name = phrase::shipped_picture_names[n];
        for (char& c : name) c = char(std::tolower(uint8_t(c)));
        const std::string path = std::string("phrase/") + phrase::shipped_pictures_folder + "/" + name + ".iff";
        files.push_back({path, file, phrase::picture_file_limit, {}});
    }
    return files;
}

}  // namespace art
