// SPDX-License-Identifier: GPL-3.0-or-later
// What one opening of a file selector costs per file of the directory: a
// search for the directories and one for the pictures, as the selector makes
// them, over 100, 250 and 1000 files; and the opening of one file among them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/machine.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;

// A directory of `files` pictures named P0000.PIC.., made once per size.
fs::path picture_directory(int files) {
    fs::path dir = fs::temp_directory_path() / ("playdisk-listing-" + std::to_string(files));
    if (fs::exists(dir / "DONE")) return dir;
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%04d.PIC", i);
        std::ofstream(dir / name) << "picture";
    }
    std::ofstream(dir / "DONE") << "";
    return dir;
}

int searches = 0;
int listed = 0;

int list_once() {
    for (int i = 0; i < searches; ++i) {
        pc::find_record r;
        for (int found = pc::dos_find_first("*.*", pc::attr_directory, r); found == 0;
             found = pc::dos_find_next(r)) {
        }
        for (int found = pc::dos_find_first("*.PIC", pc::attr_read_only, r); found == 0;
             found = pc::dos_find_next(r))
            ++listed;
    }
    return 0;
}

int open_once() {
    for (int i = 0; i < searches; ++i) {
        const int handle = pc::dos_open("P0007.PIC", pc::open_read);
        if (handle >= 0) pc::dos_close(handle);
    }
    return 0;
}

void run_on(benchmark::State& state, const char* program, int (*body)()) {
    const int files = int(state.range(0));
    pc::register_program(program, body);
    pc::machine_config c;
    c.echo_output = false;
    c.drives[2] = picture_directory(files).string();
    pc::machine m(c);
    searches = 0;
    for (auto _ : state) ++searches;
    listed = 0;
    const auto start = std::clock();
    m.run(program);
    const double cpu_us = double(std::clock() - start) * 1e6 / CLOCKS_PER_SEC;
    state.counters["us_per_file"] = cpu_us / double(searches) / files;
    state.counters["us_per_opening"] = cpu_us / double(searches);
}

void listing_per_file(benchmark::State& state) { run_on(state, "lister", list_once); }
void opening_a_file(benchmark::State& state) { run_on(state, "opener", open_once); }

}  // namespace

BENCHMARK(listing_per_file)->Arg(100)->Arg(250)->Arg(1000)->Iterations(20);
BENCHMARK(opening_a_file)->Arg(100)->Arg(250)->Arg(1000)->Iterations(200);
