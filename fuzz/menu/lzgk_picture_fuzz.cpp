// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as the menu's packed picture: read from drive C: with its header as
// it stands, then decoded and shown on each display kind. The shown stream is
// an exact-size copy, so a read past its end is seen by the sanitizer.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "menu/lzgk.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Kept in plain storage, which outlives the exit handler that removes it.
char drive_dir[64];
char drive_file[80];

const char* drive_c() {
    if (!drive_dir[0]) {
        std::snprintf(drive_dir, sizeof drive_dir, "/tmp/playdisk-fuzz-lzgk-XXXXXX");
        if (!mkdtemp(drive_dir)) std::abort();
        std::snprintf(drive_file, sizeof drive_file, "%s/menu.lz", drive_dir);
        std::atexit([] {
            std::remove(drive_file);
            rmdir(drive_dir);
        });
    }
    return drive_dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 6 + 0x10000 + 16) return 0;
    drive_c();
    std::FILE* out = std::fopen(drive_file, "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);

    pc::machine_config config;
    config.drives[2] = drive_c();
    for (int16_t mode : {lib::mode_cga, lib::mode_ega, lib::mode_hgc}) {
        fuzz::use_display(mode, config);
        menu::lzss_reset_window();
        const uint32_t free_before = pc::dos_free_memory();
        uint16_t unpacked = 0xBEEF, packed = 0xCAFE;
        uint8_t* stream = menu::load_lzgk_file("C:\\MENU.LZ", &unpacked, &packed);
        if (!stream) {
            check(unpacked == 0xBEEF && packed == 0xCAFE);
            continue;
        }
        check(size >= 6 && packed == size - 6);
        check(unpacked == uint16_t(data[4] | data[5] << 8));
        std::vector<uint8_t> copy(stream, stream + packed);
        pc::dos_free(stream);
        menu::show_lzgk_picture(copy.data(), unpacked, packed);
        check(pc::dos_free_memory() == free_before);
    }
    return 0;
}
