// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files read through DOS.
#include "lib/file_read.h"

#include "lib/screen_picture.h"
#include "pc/pc.h"

namespace lib {

uint32_t read_whole_file(const char* path, void* buffer, uint32_t limit, bool* opened) {
    const int handle = pc::dos_open(path, pc::open_read);
    // Set before the early return, so a caller can tell a missing file from an empty or unreadable
    // one, since all three return 0.
    if (opened) *opened = handle >= 0;
    if (handle < 0) return 0;
    const int32_t n = pc::dos_read(handle, buffer, limit);
    pc::dos_close(handle);
    return n > 0 ? uint32_t(n) : 0;
}

bool show_screen_picture_file(const char* path, uint32_t limit) {
    auto* file = static_cast<uint8_t*>(pc::dos_alloc(limit));
    if (!file) return false;
    // A failed read arrives as length 0, which show_screen_picture is left to judge; the buffer is
    // freed on either result.
    const bool shown = show_screen_picture(file, read_whole_file(path, file, limit));
    pc::dos_free(file);
    return shown;
}

}  // namespace lib
