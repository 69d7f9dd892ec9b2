// Any file as the menu's packed picture: read from drive C: with its header as
// it stands, then decoded and shown on each display kind. The shown stream is
// an exact-size copy, so a read past its end is seen by the sanitizer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "fuzz/fuzz_machine.h"
#include "menu/lzgk.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const std::string& drive_c() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/playdisk-fuzz-lzgk-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return std::string(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 6 + 0x10000 + 16) return 0;
    const std::string file = drive_c() + "/menu.lz";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);

    pc::machine_config config;
    config.drives[2] = drive_c();
    for (int16_t mode : {mode_cga, mode_ega, mode_hgc}) {
        fuzz::use_display(mode, config);
        lzss_reset_window();
        const uint32_t free_before = pc::dos_free_memory();
        uint16_t unpacked = 0xBEEF, packed = 0xCAFE;
        uint8_t* stream = load_lzgk_file("C:\\MENU.LZ", &unpacked, &packed);
        if (!stream) {
            check(unpacked == 0xBEEF && packed == 0xCAFE);
            continue;
        }
        check(size >= 6 && packed == size - 6);
        check(unpacked == uint16_t(data[4] | data[5] << 8));
        std::vector<uint8_t> copy(stream, stream + packed);
        pc::dos_free(stream);
        show_lzgk_picture(copy.data(), unpacked, packed);
        check(pc::dos_free_memory() == free_before);
    }
    return 0;
}
