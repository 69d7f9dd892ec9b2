// SPDX-License-Identifier: GPL-3.0-or-later
// A save that checks every write and the close and names its failure.
#include "lib/file_save.h"

#include "pc/pc.h"

namespace lib {

namespace {

save_result failure_now() {
    return pc::dos_last_error() == pc::dos_error_disk_full ? save_disk_full : save_cannot_write;
}

}  // namespace

void begin_save(file_save& save, const char* path) {
    save = file_save{};
    save.handle = pc::dos_open(path, pc::open_write);
    if (save.handle < 0) save.result = failure_now();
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

save_result save_file(const char* path, const void* bytes, uint32_t count) {
    file_save save;
    begin_save(save, path);
    save_bytes(save, bytes, count);
    return end_save(save);
}

const char* save_failure_text(save_result result) {
    switch (result) {
        case save_disk_full: return "Disk full";
        case save_cannot_write: return "Cannot write the file";
        default: return "";
    }
}

}  // namespace lib
