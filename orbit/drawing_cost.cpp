// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing-cost model: per adapter, what a block routine's call, each of
// its rows and each byte it moves cost on the reference machine (figures and
// reasons in orbit/drawing_cost.md).
#include "orbit/drawing_cost.h"

#include "lib/state.h"
#include "orbit/base.h"
#include "pc/pc.h"

namespace orbit {

namespace {

// Nanoseconds, so that the byte costs keep their tenths.
struct adapter_costs {
    uint32_t call_ns;     // entering a routine: its arguments and first address
    uint32_t row_ns;      // each row: its address (and on EGA each plane's registers)
    uint32_t byte_ns[7];  // by drawing_work
};

// Per call, per row, and per byte of each kind of work in drawing_work's
// order: masked, saved, put, copied, cleared, inverted, poked.
constexpr adapter_costs cga_costs{120000, 6000, {3000, 1000, 1000, 3000, 800, 2000, 4000}};
constexpr adapter_costs ega_costs{150000, 24000, {7000, 2500, 2500, 4000, 1500, 5000, 4000}};
constexpr adapter_costs hgc_costs{120000, 8000, {5000, 2000, 2000, 4000, 1500, 3000, 4000}};

const adapter_costs* costs() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return &cga_costs;
        case lib::mode_ega: return &ega_costs;
        case lib::mode_hgc: return &hgc_costs;
        default: return nullptr;
    }
}

}  // namespace

void count_drawing(drawing_work work, int row_bytes, int rows) {
    const adapter_costs* c = costs();
    if (c == nullptr || row_bytes <= 0 || rows <= 0) return;
    orbit->drawing_bill_ns += c->call_ns + uint64_t(rows) * c->row_ns +
                              uint64_t(rows) * uint64_t(row_bytes) * c->byte_ns[size_t(work)];
}

uint64_t drawing_bill_us() { return orbit->drawing_bill_ns / 1000; }

void spend_drawing_bill() {
    const uint64_t us = drawing_bill_us();
    orbit->drawing_bill_ns = 0;
    pc::spend_machine_time(us);
}

void forget_drawing_bill() { orbit->drawing_bill_ns = 0; }

}  // namespace orbit
