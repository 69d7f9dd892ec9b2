// Any file as the maths game's high-score file "qzhigh.dat": read after the
// real start-up on each display kind, then the high-score screen shown for a
// game's score, a name typed when the score enters, and the table written back.
// Input: a display-kind byte, the game's score (4 bytes), then the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/high_scores.h"
#include "orbit/orbit.h"
#include "orbit/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace fs = std::filesystem;

namespace {

// A copy of the built disk's ORBIT directory, removed at exit; kept in plain
// storage, which outlives the exit handler that removes it.
char drive_dir[64];

const char* drive_c() {
    if (!drive_dir[0]) {
        std::snprintf(drive_dir, sizeof drive_dir, "/tmp/playdisk-fuzz-orbit-XXXXXX");
        if (!mkdtemp(drive_dir)) std::abort();
        fs::copy(PLAYDISK_FUZZ_DISK "/orbit", fs::path(drive_dir) / "orbit",
                 fs::copy_options::recursive);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(drive_dir, ec);
        });
    }
    return drive_dir;
}

// One started program per display kind, and its state just after start-up.
struct started {
    std::unique_ptr<pc::machine> machine;
    library_state library, library_at_start;
    orbit_state state, state_at_start;
};

started& start(int kind) {
    static started programs[3];
    started& p = programs[kind];
    if (!p.machine) {
        static const pc::adapter_kind adapters[3] = {pc::adapter_kind::cga, pc::adapter_kind::ega,
                                                     pc::adapter_kind::hgc};
        pc::machine_config config;
        config.adapter = adapters[kind];
        config.mouse = false;
        config.echo_output = false;
        config.drives[2] = drive_c();
        p.machine = std::make_unique<pc::machine>(config);
        pc::set_current(p.machine.get());
        use_library_state(p.library);
        orbit = &p.state;
        if (pc::dos_change_directory("C:\\ORBIT") != 0) std::abort();
        try {
            orbit_start_up();
        } catch (const orbit_recovery&) {
            std::abort();  // the built disk always starts
        }
        p.library_at_start = p.library;
        p.state_at_start = p.state;
    }
    pc::set_current(p.machine.get());
    p.library = p.library_at_start;
    p.state = p.state_at_start;
    use_library_state(p.library);
    orbit = &p.state;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > 4096) return 0;
    const int kind = data[0] % 3;
    drive_c();
    std::FILE* out = std::fopen((std::string(drive_c()) + "/orbit/qzhigh.dat").c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(data + 5, 1, size - 5, out);
    std::fclose(out);

    started& p = start(kind);
    orbit->score = int32_t(uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 |
                           uint32_t(data[4]) << 24);
    // A name for an entry (Enter ends it), then the Space the screen waits for.
    for (uint16_t key : {0x1E41, 0x3062, 0x1C0D, 0x3920}) p.machine->press_key(key);
    try {
        read_high_scores();
        high_score_screen();
    } catch (const orbit_recovery&) {
        // The program's own way out: a fair end for any file.
    }
    while (p.machine->keys_waiting() > 0) pc::bios_read_key();
    return 0;
}
