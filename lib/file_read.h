// SPDX-License-Identifier: GPL-3.0-or-later
// A file read whole into the caller's buffer, and a whole-screen picture file
// read and shown.
//
// Who calls this: COMPASS, LEDGER, PHRASE and the "Who is playing?" screen,
// for their pictures, pages and lists.
#pragma once

#include <cstdint>

namespace lib {

// Reads at most `limit` bytes of `path` into `buffer`: the bytes read, 0 when
// the file is missing or cannot be read. `opened`, when given, says whether
// the file could be opened at all.
uint32_t read_whole_file(const char* path, void* buffer, uint32_t limit, bool* opened = nullptr);

// Reads the picture file `path` (at most `limit` bytes, in memory taken for
// the time) and shows it: false, the screen as it was, without the memory or
// when the file is missing or not a picture for this adapter.
bool show_screen_picture_file(const char* path, uint32_t limit);

}  // namespace lib
