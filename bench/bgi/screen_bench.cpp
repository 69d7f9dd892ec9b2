// SPDX-License-Identifier: GPL-3.0-or-later
// A full-screen flood fill and a full-screen get/put on each card, each as a
// ratio to a plain byte copy of the same screen memory (read out and written
// back through pc.h) timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "pc/bgi/graphics_library.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

struct card {
    pc::adapter_kind kind;
    int driver, mode;
    uint32_t page;
    size_t page_bytes;
};
const card cards[] = {
    {pc::adapter_kind::cga, bgi::cga, bgi::cga_c1, 0xB8000, 0x4000},
    {pc::adapter_kind::hgc, bgi::herc_mono, bgi::herc_mono_hi, 0xB0000, 0x8000},
};

struct started {
    std::unique_ptr<pc::machine> machine;
    explicit started(const card& c) {
        pc::machine_config config;
        config.adapter = c.kind;
        machine = std::make_unique<pc::machine>(config);
        pc::set_current(machine.get());
        int driver = c.driver, mode = c.mode;
        bgi::initgraph(&driver, &mode, "");
    }
    ~started() {
        bgi::closegraph();
        pc::set_current(nullptr);
    }
};

using clock_type = std::chrono::steady_clock;

// Seconds for one copy of the screen's memory out and back.
double copy_seconds(const card& c) {
    std::vector<uint8_t> buffer(c.page_bytes);
    const int rounds = 200;
    auto t0 = clock_type::now();
    for (int i = 0; i < rounds; ++i) {
        pc::read_block(c.page, buffer.data(), buffer.size());
        pc::write_block(c.page, buffer.data(), buffer.size());
    }
    benchmark::DoNotOptimize(buffer.data());
    return std::chrono::duration<double>(clock_type::now() - t0).count() / rounds;
}

template <typename Operation>
void measure(benchmark::State& state, Operation operation) {
    const card& c = cards[state.range(0)];
    started s(c);
    double copy = copy_seconds(c);
    double spent = 0;
    long count = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        operation(count);
        spent += std::chrono::duration<double>(clock_type::now() - t0).count();
        ++count;
    }
    state.counters["ratio_to_copy"] = spent / count / copy;
    state.counters["copy_us"] = copy * 1e6;
    state.SetLabel(c.kind == pc::adapter_kind::cga ? "cga" : "hgc");
}

void flood_fill_full_screen(benchmark::State& state) {
    measure(state, [](long i) {
        // The screen alternates between all 0 and all 1; the border is the
        // colour not on it, so every pixel is filled each time.
        int colour = i & 1 ? 0 : 1;
        bgi::setfillstyle(bgi::solid_fill, colour);
        bgi::floodfill(100, 100, colour);
    });
}

void get_put_full_screen(benchmark::State& state) {
    std::vector<uint8_t> image(40000);
    measure(state, [&](long) {
        bgi::getimage(0, 0, bgi::getmaxx(), bgi::getmaxy(), image.data());
        bgi::putimage(0, 0, image.data(), bgi::copy_put);
    });
}

BENCHMARK(flood_fill_full_screen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(get_put_full_screen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
