// Any file as the drawing program's picture and macro file: loaded from the
// program's directory on each display kind after the real start-up, then every
// loaded macro's name shown, its steps listed and the macro played.
// The first byte chooses the display kind; the rest is the file.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "lib/state.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "trace/files.h"
#include "trace/macro_table.h"
#include "trace/macros.h"
#include "trace/main_loop.h"
#include "trace/panel.h"
#include "trace/screen.h"
#include "trace/state.h"

namespace fs = std::filesystem;

namespace {

// A copy of the built disk, removed at exit; kept in plain storage, which
// outlives the exit handler that removes it.
char drive_dir[64];

const char* drive_c() {
    if (!drive_dir[0]) {
        std::snprintf(drive_dir, sizeof drive_dir, "/tmp/playdisk-fuzz-trace-XXXXXX");
        if (!mkdtemp(drive_dir)) std::abort();
        fs::copy(PLAYDISK_FUZZ_DISK "/trace", fs::path(drive_dir) / "trace",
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
    trace_state state, state_at_start;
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
        lib = &p.library;
        trace = &p.state;
        if (pc::dos_change_directory("C:\\TRACE") != 0) std::abort();
        try {
            trace_start_up();
            show_first_screen();
        } catch (const trace_fatal&) {
            std::abort();  // the built disk always starts
        }
        p.library_at_start = p.library;
        p.state_at_start = p.state;
    }
    pc::set_current(p.machine.get());
    p.library = p.library_at_start;
    p.state = p.state_at_start;
    lib = &p.library;
    trace = &p.state;
    return p;
}

// At most how many steps playing slot m carries out: its own and, for each
// step that plays a slot, that slot's at most, below a depth no playback
// passes (a slot never plays while it is playing). Capped far above `cap`.
long steps_at_most(int16_t m, int depth, long cap) {
    if (m < 0 || m >= macro_count || depth > macro_count) return 0;
    const int16_t n = std::clamp<int16_t>(macro_step_count(m), 0, 99);
    long total = n;
    for (int16_t i = 0; i < n && total <= cap; ++i) {
        int16_t type = 0, value = 0;
        macro_step(m, i, type, value);
        if (type == step_play_macro) total += steps_at_most(value, depth + 1, cap);
    }
    return std::min(total, cap + 1);
}

void write_file(const char* name, const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen((std::string(drive_c()) + "/trace/" + name).c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 40000) return 0;
    const int kind = data[0] % 3;
    drive_c();
    write_file("fuzz.pic", data + 1, size - 1);
    write_file("fuzz.mac", data + 1, size - 1);
    start(kind);
    try {
        load_picture_file("FUZZ.PIC");
        if (load_macro_file("C:\\TRACE\\FUZZ.MAC")) {
            // Macros of macros may play for ever as far as a fuzzer can
            // tell (99 steps each playing the next slot): only the slots
            // whose playing fits the budget are played.
            long budget = 300;
            for (int16_t m = 0; m < macro_count; ++m) {
                trace->current_macro = m;
                trace->edited_macro = m;
                show_macro_name();
                draw_step_list(0);
                const long steps = steps_at_most(m, 0, budget);
                if (steps > budget) continue;
                budget -= steps;
                select_field_viewport();
                play_macro(m);
                select_full_viewport();
            }
        }
    } catch (const trace_fatal&) {
        // The program's own error exit (no memory): a fair end for any file.
    }
    return 0;
}
