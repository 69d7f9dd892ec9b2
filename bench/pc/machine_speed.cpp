// SPDX-License-Identifier: GPL-3.0-or-later
// How much machine time a headless run gets per second of host CPU: a
// program that waits for the retrace and fills a band of EGA memory through
// set/reset each frame, as the games' frame loops do.
#include <benchmark/benchmark.h>

#include <ctime>

#include "pc/machine.h"
#include "pc/pc.h"

namespace {

constexpr int frames_per_run = 600;  // ten machine seconds at 60 Hz

int frame_loop() {
    pc::bios_set_mode(0x0D);
    pc::port_out16(0x3CE, 0x0F01);
    for (int frame = 0; frame < frames_per_run; ++frame) {
        while (!(pc::port_in(0x3DA) & 8)) {
        }
        pc::port_out16(0x3CE, static_cast<uint16_t>(((frame & 15) << 8) | 0x00));
        for (uint32_t offset = 0; offset < 2000; ++offset) {
            (void)pc::peek(0xA0000 + offset);
            pc::poke(0xA0000 + offset, 0xFF);
        }
        while (pc::port_in(0x3DA) & 8) {
        }
    }
    pc::port_out16(0x3CE, 0x0001);
    return 0;
}

double cpu_seconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void machine_seconds_per_cpu_second(benchmark::State& state) {
    pc::register_program("frames", frame_loop);
    double machine_seconds = 0, cpu = 0;
    for (auto _ : state) {
        pc::machine_config c;
        c.echo_output = false;
        pc::machine m(c);
        double start = cpu_seconds();
        m.run("frames");
        cpu += cpu_seconds() - start;
        machine_seconds += m.time_us() / 1e6;
    }
    state.counters["machine_s_per_cpu_s"] = machine_seconds / cpu;
    state.counters["frames_per_cpu_s"] = frames_per_run * state.iterations() / cpu;
}

}  // namespace

BENCHMARK(machine_seconds_per_cpu_second)->Unit(benchmark::kMillisecond);
