// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole: every write and the close are checked, and a failed
// save says why, so that a program can tell the child instead of looking
// saved. The machine keeps the old file until the new one is whole on the disk.
//
// Who calls this: every program that saves: TRACE's pictures and macros
// (trace/files.cpp), ORBIT's high-score table (orbit/high_scores.cpp),
// INKPOT's pictures (inkpot/picture_file.cpp).
#pragma once

#include <cstdint>

namespace lib {

enum save_result : int16_t {
    save_done = 0,
    save_disk_full = 1,     // a write came up short, or the disk had no room
    save_cannot_write = 2,  // the file could not be made or written
};

// One save in progress: the handle, and the first failure.
struct file_save {
    int handle = -1;
    save_result result = save_done;
};

// Opens `path` for the save; a failure is kept in `save`.
void begin_save(file_save& save, const char* path);
// Writes `count` bytes; nothing once the save has failed.
void save_bytes(file_save& save, const void* bytes, uint32_t count);
// Closes the file: the new content replaces the old only when every byte of
// it is on the disk. Returns the save's result.
save_result end_save(file_save& save);
// The whole save of one block of bytes.
save_result save_file(const char* path, const void* bytes, uint32_t count);
// The one line that tells the child why: "Disk full", "Cannot write the file".
const char* save_failure_text(save_result result);

}  // namespace lib
