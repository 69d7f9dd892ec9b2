// SPDX-License-Identifier: GPL-3.0-or-later
// A save that checks every write and the close and names its failure.
#include "lib/file_save.h"

#include "pc/pc.h"

namespace lib {

namespace {

save_result failure_now() {
    switch (pc::dos_last_error()) {
        case pc::dos_error_disk_full: return save_disk_full;
        case pc::dos_error_write_protect: return save_write_protected;
        case pc::dos_error_access_denied: return save_not_allowed;
        default: return save_cannot_write;
    }
}

}  // namespace

void begin_save(file_save& save, const char* path) {
    save = file_save{};
    if (pc::dos_device_path(path)) {
        save.result = save_device_name;
        return;
    }
    save.handle = pc::dos_open(path, pc::open_write);
    if (save.handle < 0) save.result = failure_now();
    // The old file is still there until the close puts the new one in its place.
    save.old_file = pc::dos_file_attributes(path) >= 0;
}

void save_bytes(file_save& save, const void* bytes, uint32_t count) {
    if (save.result != save_done) return;
    const int32_t written = pc::dos_write(save.handle, bytes, count);
    // DOS tells a full disk by a short count.
    if (written < 0)
        save.result = failure_now();
    else if (uint32_t(written) != count)
        save.result = save_disk_full;
}

save_result end_save(file_save& save) {
    if (save.handle >= 0) {
        // The close also drops the new file when a write failed.
        if (pc::dos_close(save.handle) != 0 && save.result == save_done)
            save.result = failure_now();
        save.handle = -1;
    }
    return save.result;
}

save_result save_file(const char* path, const void* bytes, uint32_t count, bool* old_file) {
    file_save save;
    begin_save(save, path);
    save_bytes(save, bytes, count);
    const save_result result = end_save(save);
    if (old_file) *old_file = save.old_file;
    return result;
}

const char* save_failure_text(save_result result) {
    switch (result) {
        case save_disk_full: return "Disk full";
        case save_cannot_write:
        case save_write_protected:
        case save_not_allowed: return "Cannot write the file";
        case save_device_name: return "That name is the computer's own";
        default: return "";
    }
}

const char* save_refusal_text(save_result result, bool old_file) {
    // Each line fits every program's box (33 characters).
    switch (result) {
        case save_disk_full:
            return old_file ? "Disk full. The old file is kept." : "Not saved: the disk is full.";
        case save_write_protected:
            return old_file ? "Write-protected. Old file kept." : "Not saved: write-protected disk.";
        case save_not_allowed:
            return old_file ? "Not allowed. Old file is kept." : "Not saved: that name is kept.";
        case save_device_name: return "That name is the computer's own.";
        case save_cannot_write:
            return old_file ? "Not saved. The old file is kept." : "Not saved: cannot write there.";
        default: return "";
    }
}

void save_refusal_clips(save_result result, bool old_file, const char* clips[2]) {
    switch (result) {
        case save_disk_full: clips[0] = "b_full"; break;
        case save_write_protected: clips[0] = "b_prot"; break;
        case save_not_allowed: clips[0] = "b_name"; break;
        case save_device_name: clips[0] = "b_name"; break;  // another name, as for a kept one
        default: clips[0] = "b_cant"; break;
    }
    clips[1] = old_file && result != save_device_name ? "b_kept" : nullptr;
}

}  // namespace lib
