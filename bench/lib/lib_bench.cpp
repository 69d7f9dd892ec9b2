// SPDX-License-Identifier: GPL-3.0-or-later
// Full-screen fills and picture decoding, each reported as a ratio to a
// baseline measured in the same run: the fills against a plain write of the
// same screen bytes, the decoders against a memcpy of the decoded image.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/graphics.h"
#include "lib/ilbm.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Installs its machine and library state as the globals that the pc and lib calls work on, so one
// must be alive around all such calls, and two must not overlap. lib::state points at the member
// here, which ties it to this object's lifetime.
struct bench_machine {
    std::unique_ptr<pc::machine> machine;
    lib::library_state state;
    explicit bench_machine(pc::adapter_kind adapter) {
        pc::machine_config config;
        config.adapter = adapter;
        machine = std::make_unique<pc::machine>(config);
        pc::set_current(machine.get());
        lib::state = &state;
    }
    ~bench_machine() {
        // The destructor body runs before the members are destroyed, so neither global is left
        // pointing at a dead object.
        pc::set_current(nullptr);
        lib::state = nullptr;
    }
};

// Returns the mean time of one call; repeats must be above zero because it is the divisor.
double seconds_of(const std::function<void()>& work, int repeats) {
    const auto start = clock_type::now();
    for (int i = 0; i < repeats; ++i) work();
    return std::chrono::duration<double>(clock_type::now() - start).count() / repeats;
}

// Times `work` (after `prepare`, untimed) per iteration and reports it against `baseline`.
void run_against(benchmark::State& state, const std::function<void()>& prepare,
                 const std::function<void()>& work, const std::function<void()>& baseline) {
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        // Keeps prepare out of the library's own timing; the separate total leaves it out by
        // taking its start time afterwards.
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto start = clock_type::now();
        work();
        total += std::chrono::duration<double>(clock_type::now() - start).count();
        ++runs;
    }
    // Measured after the loop, so the baseline runs on the buffers and screen that the last work
    // call left behind.
    const double base = seconds_of(baseline, 20);
    // Mean work time over mean baseline time: 2 ms against 0.5 ms gives 4. With no runs or a zero
    // baseline it reports 0 instead of dividing.
    state.counters["ratio"] = runs > 0 && base > 0 ? (total / double(runs)) / base : 0;
    state.counters["baseline_us"] = base * 1e6;
}

// Each fill starts from a screen cleared to colour 0, because the previous iteration left its own
// fill behind.
void BM_ega_fill_full_screen(benchmark::State& state) {
    bench_machine m(pc::adapter_kind::ega);
    pc::bios_set_mode(0x0D);
    lib::state->video_mode = lib::mode_ega;
    lib::set_clip_rectangle(0, 0, 319, 199);
    static uint8_t plane[lib::ega_plane_bytes];
    std::memset(plane, 0xFF, sizeof plane);
    run_against(
        state, [] { lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace); },
        [] { lib::ega_fill(160, 100, 7); },
        [] {
            for (int p = 0; p < 4; ++p) {
                // The low byte selects sequencer register 2, the map mask, and the high byte
                // enables one plane: p = 2 sends 0x0402.
                pc::port_out16(0x3C4, uint16_t((1 << p) << 8 | 2));
                for (uint32_t i = 0; i < lib::ega_plane_bytes; ++i) pc::poke(lib::ega_memory + i, plane[i]);
            }
            // Enables all four planes again; otherwise later writes would reach only plane 3.
            pc::port_out16(0x3C4, 0x0F02);
        });
}
BENCHMARK(BM_ega_fill_full_screen)->Unit(benchmark::kMillisecond);

void BM_cga_fill_full_screen(benchmark::State& state) {
    bench_machine m(pc::adapter_kind::cga);
    int16_t driver = 1, mode = 1;
    lib::graphics_start(driver, mode, "");
    lib::state->video_mode = lib::mode_cga;
    lib::set_clip_rectangle(0, 0, 319, 199);
    run_against(
        state,
        [] {
            lib::graphics_set_background(0);
            lib::graphics_clear_device();
            lib::graphics_set_colour(2);
        },
        [] { lib::cga_fill(160, 100, 2); },
        [] {
            // CGA graphics memory has two 8000-byte banks, the second at offset 8192, so i = 8000
            // maps to 8192 and the 192-byte gap is skipped. 0xAA is four pixels of colour 2.
            for (uint32_t i = 0; i < 16000; ++i)
                pc::poke(lib::cga_memory + (i < 8000 ? i : i + 192), 0xAA);
        });
    // Must come before m is destroyed, while the machine and library state are still installed.
    lib::graphics_close();
}
BENCHMARK(BM_cga_fill_full_screen)->Unit(benchmark::kMillisecond);

// A full-screen picture: every row a mix of repeat and copy runs.
std::vector<uint8_t> picture_file(int rows, int row_bytes) {
    std::vector<uint8_t> body;
    for (int r = 0; r < rows; ++r) {
        int c = 0;
        while (c < row_bytes) {
            // Runs stop at the row's end: a 90-byte row gives eleven runs of 8 and one of 2.
            const int run = std::min(row_bytes - c, 8);
            // Stepping c by 8 flips this test, so repeat and copy runs alternate along a row.
            if ((r + c) % 16 < 8) {
                // A negative control byte repeats the next byte: a run of 8 is stored as -7, or
                // 0xF9.
                body.push_back(uint8_t(1 - run));
                body.push_back(uint8_t(r));
            } else {
                // A control byte of run - 1 announces literal bytes: 7 means that the next 8 are
                // copied.
                body.push_back(uint8_t(run - 1));
                for (int k = 0; k < run; ++k) body.push_back(uint8_t(r * 3 + c + k));
            }
            c += run;
        }
    }
    std::vector<uint8_t> file;
    auto text = [&](const char* id) {
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(id[i]));
    };
    auto number = [&](uint32_t v) {
        // Most significant byte first, as IFF requires: 20 becomes 00 00 00 14.
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(uint8_t(v >> shift));
    };
    text("FORM");
    number(0);
    text("ILBM");
    text("BMHD");
    number(20);
    for (int i = 0; i < 20; ++i) file.push_back(0);
    text("BODY");
    number(uint32_t(body.size()));
    for (uint8_t b : body) file.push_back(b);
    // IFF chunks are padded to an even length, and the pad byte is not counted in the chunk's size
    // field.
    if (body.size() & 1) file.push_back(0);
    return file;
}

// The argument indexes every table here, so their entries must stay in the same order: CGA, EGA,
// Hercules.
void BM_decode_picture(benchmark::State& state) {
    const int kind = int(state.range(0));
    const pc::adapter_kind adapters[] = {pc::adapter_kind::cga, pc::adapter_kind::ega,
                                         pc::adapter_kind::hgc};
    bench_machine m(adapters[kind]);
    // EGA's 800 rows of 40 bytes are 200 lines in four planes.
    const int rows[] = {200, 800, 348}, row_bytes[] = {80, 40, 90};
    const size_t image_bytes[] = {lib::cga_image_bytes, lib::ega_image_bytes, 32768};
    const std::vector<uint8_t> file = picture_file(rows[kind], row_bytes[kind]);
    static std::vector<uint8_t> picture(32768), scratch(16000), image(32768), copy(32768);
    run_against(
        state, [&] { std::memcpy(picture.data(), file.data(), file.size()); },
        [&] {
            const uint32_t length = uint32_t(file.size());
            int16_t ok = 0;
            if (kind == 0)
                ok = lib::load_cga_picture(picture.data(), length, scratch.data());
            else if (kind == 1)
                ok = lib::load_ega_picture(image.data(), picture.data(), length);
            else
                ok = lib::load_hgc_picture(image.data(), picture.data(), length);
            if (!ok) state.SkipWithError("picture not decoded");
        },
        [&] {
            // The CGA loader is not given image, so there this copies untouched bytes; only the
            // size matters to the baseline.
            std::memcpy(copy.data(), image.data(), image_bytes[kind]);
            benchmark::DoNotOptimize(copy.data());
        });
    state.SetLabel(kind == 0 ? "cga" : kind == 1 ? "ega" : "hgc");
}
BENCHMARK(BM_decode_picture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
