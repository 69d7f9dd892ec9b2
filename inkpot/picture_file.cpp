// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening pictures. A save is written whole to the file, which the
// machine puts in place of the old one only when it is closed after writes
// that all went through.
#include "inkpot/picture_file.h"

#include <cctype>
#include <cstring>

#include "inkpot/paints.h"
#include "inkpot/state.h"
#include "lib/file_save.h"
#include "lib/ilbm.h"
#include "pc/pc.h"

namespace inkpot {

lib::save_result save_picture(const char* path, bool* old_file) {
    // Which files are the suite's own the machine knows: it refuses them.
    uint8_t colours[paint_count][3];
    nominal_colours(colours);
    const uint32_t length =
        lib::write_ilbm_picture(ink->block, ink->block_bytes, ink->picture, picture_width,
                           picture_height, 4, colours, paint_count, 320, 200);
    if (old_file) *old_file = pc::dos_file_attributes(path) >= 0;
    if (length == 0) return lib::save_cannot_write;
    return lib::save_file(path, ink->block, length, old_file);
}

bool decode_picture(const uint8_t* file, uint32_t length, uint8_t* picture, bool* no_colours) {
    static lib::ilbm_picture_info info;  // 780 bytes: kept off the machine's stack
    std::memset(picture, paper, size_t(picture_bytes));
    if (no_colours) *no_colours = false;
    if (!lib::read_ilbm_picture(file, length, picture, picture_width, picture_height, &info))
        return false;
    // Without a colour map every paint would read as black: the page would
    // be lost under a black picture, so the file is refused.
    if (info.colour_count == 0) {
        if (no_colours) *no_colours = true;
        return false;
    }
    uint8_t nominal[paint_count][3];
    nominal_colours(nominal);
    uint8_t paint_of[256];
    for (int i = 0; i < 256; ++i) paint_of[i] = nearest_paint(nominal, info.colours[i], i);
    // Outside the picture's own size the page stays white.
    for (int y = 0; y < picture_height; ++y)
        for (int x = 0; x < picture_width; ++x) {
            uint8_t& p = picture[y * picture_width + x];
            p = (x < info.width && y < info.height) ? paint_of[p] : paper;
        }
    return true;
}

bool open_picture(const char* path, bool* no_colours) {
    if (no_colours) *no_colours = false;
    const int handle = pc::dos_open(path, pc::open_read);
    if (handle < 0) return false;
    const int32_t size = pc::dos_file_length(handle);
    bool ok = size > 0 && uint32_t(size) <= largest_picture_file && uint32_t(size) <= ink->block_bytes;
    if (ok) ok = pc::dos_read(handle, ink->block, uint32_t(size)) == size;
    pc::dos_close(handle);
    if (!ok) return false;
    // Decoded beside the picture, so a file that fails leaves it as it was.
    if (!decode_picture(ink->block, uint32_t(size), ink->preview, no_colours)) return false;
    std::memcpy(ink->undo_picture, ink->picture, size_t(picture_bytes));
    std::memcpy(ink->picture, ink->preview, size_t(picture_bytes));
    ink->undo_ready = true;
    ink->undo_unsaved = ink->unsaved;
    return true;
}

void add_picture_extension(char* name, int size) {
    const char* base = std::strrchr(name, '\\');
    base = base ? base + 1 : name;
    if (std::strchr(base, '.') || base[0] == 0) return;
    const int n = int(std::strlen(name));
    if (n + 5 <= size) std::memcpy(name + n, ".IFF", 5);
}

}  // namespace inkpot
