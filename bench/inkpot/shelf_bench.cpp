// SPDX-License-Identifier: GPL-3.0-or-later
// The shelf of 200 pictures opened, as INKPOT's Open does it: the folder
// listed and sorted, and the first page's twelve pictures read, made small
// and drawn, per adapter. The goal, 0.3 s an opening, is measured in the
// host's time: the machine charges no time for reading or decoding a file,
// so its clock (reported beside it) stays at 0 and could not fail.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "inkpot/files.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/display.h"
#include "lib/ilbm.h"
#include "lib/shelf.h"
#include "lib/state.h"
#include "lib/text.h"
#include "pc/fonts/fonts.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int pictures = 200;

// A disk whose INKPOT folder holds 200 pictures of rings and bars in the
// sixteen colours, each a little different; made once.
fs::path fixture_disk() {
    // The disk stays in the host's temporary folder between runs and is taken as it stands once
    // DONE is there. After a change to the drawing, the names or the count, delete that folder, or
    // the old pictures are measured.
    const fs::path disk = fs::temp_directory_path() / "playdisk-shelf-200";
    if (fs::exists(disk / "DONE")) return disk;
    fs::create_directories(disk / "INKPOT");
    constexpr int w = inkpot::picture_width, h = inkpot::picture_height;
    uint8_t colours[16][3];
    // Three bits of the number switch the three parts on or off: colour 5 (4 + 1) becomes 170, 0,
    // 170.
    for (int c = 0; c < 16; ++c) {
        colours[c][0] = uint8_t(c & 4 ? 170 : 0);
        colours[c][1] = uint8_t(c & 2 ? 170 : 0);
        colours[c][2] = uint8_t(c & 1 ? 170 : 0);
    }
    std::vector<uint8_t> pixels(size_t(w) * h), file(lib::ilbm_picture_capacity(w, h, 4, 16));
    for (int n = 0; n < pictures; ++n) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The disc's middle moves one pixel right with each picture and its radius grows:
                // 40 at n = 0 (1600 squared), nearly 98 at n = 199 (9560).
                const int dx = x - 40 - n % 200, dy = y - 90;
                const bool ring = dx * dx + dy * dy < 1600 + 40 * n;
                // The disc takes paints 1 to 15, never 0. Around it the bars are 8 to 37 pixels
                // wide and shift one colour every 23 rows: in picture 0, x = 100 and y = 0 give
                // 100 / 8 = 12.
                pixels[size_t(y) * w + x] = uint8_t(ring ? (n % 15) + 1 : (y / 23 + x / (8 + n % 30)) % 16);
            }
        // `file` is sized for the largest result and used again for each picture, so only the
        // first `length` bytes belong to this one.
        const uint32_t length = lib::write_ilbm_picture(file.data(), uint32_t(file.size()), pixels.data(), w, h,
                                                        4, colours, 16, 320, 200);
        char name[16];
        std::snprintf(name, sizeof name, "PIC%04d.IFF", n + 1);
        std::ofstream(disk / "INKPOT" / name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                      length);
    }
    // Written last: a making that was broken off leaves no DONE, and the next run writes all the
    // pictures again.
    std::ofstream(disk / "DONE") << "";
    return disk;
}

// The registered program takes no arguments, so the count goes in and the sums come out through
// these.
int openings = 0;
double host_seconds = 0, machine_seconds = 0;
int listed = 0;

int open_the_shelf() {
    // These two come first and last until the return, as the lines below write through lib::state
    // and inkpot::ink.
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<inkpot::inkpot_state> own(inkpot::ink);
    static const lib::display_settings display{.accepts_hgc = true, .hgc_cell_width = 16};
    lib::display_start(display, 0, "");
    inkpot::ink->preview = static_cast<uint8_t*>(pc::dos_alloc(inkpot::picture_bytes));
    inkpot::ink->block = static_cast<uint8_t*>(pc::dos_alloc(64000));
    inkpot::ink->block_bytes = 64000;
    // 256 characters of 16 rows, each row doubled to two bytes, make 8192. Static, because the
    // library state is given only a pointer to it.
    static uint8_t hgc_font[8192];
    lib::double_font_width(hgc_font, rom_font_8x16);
    lib::state->hgc_font = hgc_font;
    inkpot::screen_start();
    const lib::shelf_settings settings = inkpot::picture_shelf();
    // One table serves all the openings; it is allocated before the clocks start, so the set-up is
    // not in the figures.
    auto* entries = static_cast<lib::shelf_entry*>(pc::dos_alloc(sizeof(lib::shelf_entry) * lib::shelf_most));
    for (int i = 0; i < openings; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t machine_start = pc::current()->clock_us();
        listed = lib::read_shelf(settings.mask, entries, lib::shelf_most);
        lib::draw_shelf_page(settings, entries, int16_t(listed), 0, 0);
        machine_seconds += double(pc::current()->clock_us() - machine_start) / 1e6;
        host_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    lib::display_shutdown();
    return 0;
}

void shelf_of_200(benchmark::State& state, pc::adapter_kind adapter) {
    pc::register_program("shelf", open_the_shelf);
    pc::machine_config c;
    c.echo_output = false;
    c.adapter = adapter;
    c.drives[2] = fixture_disk().string();
    c.start_directory = "INKPOT";
    pc::machine m(c);
    openings = 0;
    // This loop only counts. The openings all happen in the single run below, so the benchmark's
    // own time column says nothing about the shelf; read the counters.
    for (auto _ : state) ++openings;
    host_seconds = machine_seconds = 0;
    m.run("shelf");
    state.counters["pictures"] = listed;
    state.counters["host_ms_per_opening"] = host_seconds * 1e3 / openings;
    state.counters["machine_ms_per_opening"] = machine_seconds * 1e3 / openings;
    state.counters["goal_ms"] = 300;
    // Judged on the mean: 20 openings in 5 s are 250 ms each and give 1, even if one of them took
    // longer than 300.
    state.counters["within_goal"] = host_seconds * 1e3 / openings <= 300 ? 1 : 0;  // by the host's time
}

void BM_shelf_of_200_ega(benchmark::State& s) { shelf_of_200(s, pc::adapter_kind::ega); }
void BM_shelf_of_200_cga(benchmark::State& s) { shelf_of_200(s, pc::adapter_kind::cga); }
void BM_shelf_of_200_hgc(benchmark::State& s) { shelf_of_200(s, pc::adapter_kind::hgc); }
// The count is fixed because the library would otherwise choose it by timing the empty counting
// loop, and ask for a huge number of openings.
BENCHMARK(BM_shelf_of_200_ega)->Iterations(20);
BENCHMARK(BM_shelf_of_200_cga)->Iterations(20);
BENCHMARK(BM_shelf_of_200_hgc)->Iterations(20);

}  // namespace
