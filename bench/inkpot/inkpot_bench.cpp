// SPDX-License-Identifier: GPL-3.0-or-later
// A fill of the whole white canvas, as the child's click makes it: the span
// fill of the picture and the canvas shown again, per adapter. The goal is
// at most 5 ms of CPU on EGA, instant to the eye.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "inkpot/picture.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

struct bench_machine {
    std::unique_ptr<pc::machine> machine;
    lib::library_state library;
    inkpot::inkpot_state program;
    std::vector<uint8_t> picture = std::vector<uint8_t>(size_t(inkpot::picture_bytes));
    bench_machine(pc::adapter_kind adapter, int bios_mode, int16_t video_mode) {
        pc::machine_config config;
        config.adapter = adapter;
        machine = std::make_unique<pc::machine>(config);
        pc::set_current(machine.get());
        lib::state = &library;
        inkpot::ink = &program;
        pc::bios_set_mode(bios_mode);
        if (adapter == pc::adapter_kind::hgc) {
            pc::port_out(0x3BF, 0x03);
            pc::port_out(0x3B8, 0x0A);
        }
        library.video_mode = video_mode;
        inkpot::screen_start();
    }
    ~bench_machine() {
        pc::set_current(nullptr);
        lib::state = nullptr;
        inkpot::ink = nullptr;
    }
};

void fill_canvas(benchmark::State& state, pc::adapter_kind adapter, int bios_mode,
                 int16_t video_mode) {
    bench_machine m(adapter, bios_mode, video_mode);
    uint8_t paint = 1;
    std::memset(m.picture.data(), inkpot::paper, m.picture.size());
    for (auto _ : state) {
        inkpot::area changed;
        inkpot::fill_area(m.picture.data(), 140, 92, paint, changed);
        inkpot::show_picture_area(m.picture.data(), changed);
        paint = uint8_t(paint % 15 + 1);  // a new paint each time, so every fill is whole
    }
}

void BM_fill_the_canvas_ega(benchmark::State& state) {
    fill_canvas(state, pc::adapter_kind::ega, 0x0D, lib::mode_ega);
}
void BM_fill_the_canvas_cga(benchmark::State& state) {
    fill_canvas(state, pc::adapter_kind::cga, 0x04, lib::mode_cga);
}
void BM_fill_the_canvas_hgc(benchmark::State& state) {
    fill_canvas(state, pc::adapter_kind::hgc, 0x07, lib::mode_hgc);
}
BENCHMARK(BM_fill_the_canvas_ega)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fill_the_canvas_cga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fill_the_canvas_hgc)->Unit(benchmark::kMillisecond);

}  // namespace
