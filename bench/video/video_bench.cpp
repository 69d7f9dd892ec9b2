// SPDX-License-Identifier: GPL-3.0-or-later
// The shown screen to a 32-bit frame (render, then the palette looked up for
// every pixel), against a plain copy of a frame of the same size measured in
// the same run: the counter "vs_memcpy" is how many frame copies one frame costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "pc/video.h"

namespace {

using pc::adapter_kind;
using clock_type = std::chrono::steady_clock;

struct screen_setup {
    adapter_kind kind;
    int mode;             // BIOS mode, or -1 for Hercules graphics through the port
    uint32_t base, size;  // memory filled with a pattern
};

std::unique_ptr<pc::video_adapter> make_screen(const screen_setup& s) {
    auto adapter = pc::make_video_adapter(s.kind);
    if (s.mode >= 0)
        adapter->set_mode(s.mode);
    else
        adapter->port_write(0x3B8, 0x0A);
    uint32_t seed = 12345;
    for (uint32_t a = s.base; a < s.base + s.size; ++a) {
        seed = seed * 1103515245u + 12345u;
        adapter->mem_write(a, uint8_t(seed >> 16));
    }
    return adapter;
}

void to_rgba(const pc::screen_image& image, std::vector<uint32_t>& frame) {
    frame.resize(image.pixels.size());
    const uint8_t* p = image.pixels.data();
    uint32_t* out = frame.data();
    for (size_t i = 0, n = image.pixels.size(); i < n; ++i)
        out[i] = image.palette[p[i]] | 0xFF000000u;
}

double memcpy_seconds(size_t bytes) {
    std::vector<uint32_t> a(bytes / 4, 0x12345678u), b(bytes / 4);
    const int rounds = 2000;
    const auto t0 = clock_type::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(clock_type::now() - t0).count() / rounds;
}

void render_to_rgba(benchmark::State& state, screen_setup setup) {
    auto adapter = make_screen(setup);
    pc::screen_image image;
    std::vector<uint32_t> frame;
    int64_t frames = 0;
    const auto t0 = clock_type::now();
    for (auto _ : state) {
        adapter->render(image);
        to_rgba(image, frame);
        benchmark::DoNotOptimize(frame.data());
        ++frames;
    }
    const double per_frame = std::chrono::duration<double>(clock_type::now() - t0).count() / frames;
    const double copy = memcpy_seconds(frame.size() * 4);
    state.counters["vs_memcpy"] = per_frame / copy;
    state.counters["width"] = image.width;
    state.counters["height"] = image.height;
}

BENCHMARK_CAPTURE(render_to_rgba, cga_320x200, screen_setup{adapter_kind::cga, 4, 0xB8000, 0x4000});
BENCHMARK_CAPTURE(render_to_rgba, cga_text, screen_setup{adapter_kind::cga, 3, 0xB8000, 0x4000});
BENCHMARK_CAPTURE(render_to_rgba, ega_320x200,
                  screen_setup{adapter_kind::ega, 0x0D, 0xA0000, 0x10000});
BENCHMARK_CAPTURE(render_to_rgba, ega_640x350,
                  screen_setup{adapter_kind::ega, 0x10, 0xA0000, 0x10000});
BENCHMARK_CAPTURE(render_to_rgba, vga_320x200,
                  screen_setup{adapter_kind::vga, 0x0D, 0xA0000, 0x10000});
BENCHMARK_CAPTURE(render_to_rgba, hgc_720x348,
                  screen_setup{adapter_kind::hgc, -1, 0xB0000, 0x10000});
BENCHMARK_CAPTURE(render_to_rgba, hgc_text, screen_setup{adapter_kind::hgc, 7, 0xB0000, 0x1000});

// The processor's writes: plain bytes, and the EGA's read-then-write with
// set/reset and a partial bit mask (the line and fill path).
void cga_memory_writes(benchmark::State& state) {
    auto adapter = pc::make_video_adapter(adapter_kind::cga);
    adapter->set_mode(4);
    uint8_t v = 0;
    for (auto _ : state) {
        for (uint32_t a = 0xB8000; a < 0xBC000; ++a) adapter->mem_write(a, v);
        ++v;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 0x4000);
}
BENCHMARK(cga_memory_writes);

void ega_set_reset_read_then_write(benchmark::State& state) {
    auto adapter = pc::make_video_adapter(adapter_kind::ega);
    adapter->set_mode(0x0D);
    auto gc = [&](uint8_t index, uint8_t value) {
        adapter->port_write(0x3CE, index);
        adapter->port_write(0x3CF, value);
    };
    gc(1, 0x0F);
    gc(8, 0x7E);
    uint8_t colour = 0, latch;
    for (auto _ : state) {
        gc(0, colour++ & 0x0F);
        for (uint32_t a = 0xA0000; a < 0xA0000 + 8000; ++a) {
            adapter->mem_read(a, latch);
            adapter->mem_write(a, 0);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 8000);
}
BENCHMARK(ega_set_reset_read_then_write);

}  // namespace
