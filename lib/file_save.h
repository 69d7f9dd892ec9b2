// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole: every write and the close are checked, and a failed
// save says why, so that a program can tell the child instead of looking
// saved. The machine keeps the old file until the new one is whole on the disk.
// A device name (CON, NUL, ...) is refused before anything is opened: what
// is written there is gone, and the work would look saved.
//
// Who calls this: every program that saves: TRACE's pictures and macros
// (trace/files.cpp), ORBIT's high-score table (orbit/high_scores.cpp),
// INKPOT's pictures (inkpot/picture_file.cpp), PHRASE's pages
// (phrase/page_io.cpp), the stars (lib/stars.cpp).
#pragma once

#include <cstdint>

namespace lib {

enum save_result : int16_t {
    save_done = 0,
    save_disk_full = 1,        // a write came up short, or the disk had no room
    save_cannot_write = 2,     // the file could not be made or written
    save_write_protected = 3,  // the disk's write-protect tab
    save_not_allowed = 4,      // a file of the suite's own, or one marked read-only
    save_device_name = 5,      // CON, NUL, COM1...: not a file at all
};

// One save in progress: the handle, the first failure, and whether a file
// of that name was there before (it stays when the save fails).
struct file_save {
    int handle = -1;
    save_result result = save_done;
    bool old_file = false;
};

// Opens `path` for the save; a failure is kept in `save`.
void begin_save(file_save& save, const char* path);
// Writes `count` bytes; nothing once the save has failed.
void save_bytes(file_save& save, const void* bytes, uint32_t count);
// Closes the file: the new content replaces the old only when every byte of
// it is on the disk. Returns the save's result.
save_result end_save(file_save& save);
// The whole save of one block of bytes; `old_file` (optional) receives
// whether a file of that name was there.
save_result save_file(const char* path, const void* bytes, uint32_t count,
                      bool* old_file = nullptr);
// The one line that tells the child why: "Disk full", "Cannot write the file".
const char* save_failure_text(save_result result);
// The same for a child's own save box, saying whether the old file is kept
// (only when there was one): "Disk full. The old file is kept." Each line
// has at most 33 characters.
const char* save_refusal_text(save_result result, bool old_file);
// The voice clips that say that line: the reason, then "the old file is
// kept" where the line says so (the second null otherwise).
void save_refusal_clips(save_result result, bool old_file, const char* clips[2]);

}  // namespace lib
