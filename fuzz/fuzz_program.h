// SPDX-License-Identifier: GPL-3.0-or-later
// A whole program for the fuzz targets that feed it files: drive C a copy of
// its directory of the built disk (PLAYDISK_FUZZ_DISK), one machine per
// display kind started the real way on first use, and the program put back to
// its state just after start-up before each input.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "lib/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace fuzz {

// Drive C for the run: a copy of the built disk's `directory` (one program a
// run), removed at exit; kept in plain storage, which outlives the exit
// handler that removes it.
inline const char* program_drive(const char* directory) {
    namespace fs = std::filesystem;
    static char drive_dir[64];
    if (!drive_dir[0]) {
        std::snprintf(drive_dir, sizeof drive_dir, "/tmp/playdisk-fuzz-%s-XXXXXX", directory);
        if (!mkdtemp(drive_dir)) std::abort();
        fs::copy(fs::path(PLAYDISK_FUZZ_DISK) / directory, fs::path(drive_dir) / directory,
                 fs::copy_options::recursive);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(drive_dir, ec);
        });
    }
    return drive_dir;
}

// Puts `size` bytes as the file `name` of the program's `directory` on drive C.
inline void put_program_file(const char* directory, const char* name, const uint8_t* data,
                             size_t size) {
    const std::string path = std::string(program_drive(directory)) + "/" + directory + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
}

// One started program per display kind, and its state just after start-up.
template <class program_state>
struct started_program {
    std::unique_ptr<pc::machine> machine;
    lib::library_state library, library_at_start;
    program_state state, state_at_start;
};

// Makes the program of display `kind` (0 CGA, 1 EGA, 2 Hercules) current, the
// library and `program` at their states just after start-up. The first time
// it makes the machine with `directory` on drive C, changes to `dos_directory`
// (the same, as the program names it) and calls `start_up`, the program's
// real start-up, which aborts when it fails: the built disk always starts.
template <class program_state>
started_program<program_state>& start_program(int kind, program_state*& program,
                                              const char* directory, const char* dos_directory,
                                              void (*start_up)()) {
    static started_program<program_state> programs[3];
    started_program<program_state>& p = programs[kind];
    if (!p.machine) {
        pc::machine_config config;
        config.adapter = adapter_of(mode_for(uint8_t(kind)));
        config.mouse = false;
        config.echo_output = false;
        config.drives[2] = program_drive(directory);
        p.machine = std::make_unique<pc::machine>(config);
        pc::set_current(p.machine.get());
        lib::use_library_state(p.library);
        program = &p.state;
        if (pc::dos_change_directory(dos_directory) != 0) std::abort();
        start_up();
        p.library_at_start = p.library;
        p.state_at_start = p.state;
    }
    pc::set_current(p.machine.get());
    p.library = p.library_at_start;
    p.state = p.state_at_start;
    lib::use_library_state(p.library);
    program = &p.state;
    return p;
}

}  // namespace fuzz
