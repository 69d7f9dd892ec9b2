// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as the drawing program's picture and macro file: loaded from the
// program's directory on each display kind after the real start-up, then every
// loaded macro's name shown, its steps listed and the macro played.
// The first byte chooses the display kind; the rest is the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_program.h"
#include "trace/files.h"
#include "trace/macro_table.h"
#include "trace/macros.h"
#include "trace/main_loop.h"
#include "trace/panel.h"
#include "trace/screen.h"
#include "trace/state.h"

namespace {

void start_trace() {
    try {
        trace::trace_start_up();
        trace::show_first_screen();
    } catch (const trace::trace_fatal&) {
        std::abort();  // the built disk always starts
    }
}

// At most how many steps playing slot m carries out: its own and, for each
// step that plays a slot, that slot's at most, below a depth no playback
// passes (a slot never plays while it is playing). Capped far above `cap`.
long steps_at_most(int16_t m, int depth, long cap) {
    if (m < 0 || m >= trace::macro_count || depth > trace::macro_count) return 0;
    const int16_t n = std::clamp<int16_t>(trace::macro_step_count(m), 0, 99);
    long total = n;
    for (int16_t i = 0; i < n && total <= cap; ++i) {
        int16_t type = 0, value = 0;
        trace::macro_step(m, i, type, value);
        if (type == trace::step_play_macro) total += steps_at_most(value, depth + 1, cap);
    }
    return std::min(total, cap + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 40000) return 0;
    const int kind = data[0] % 3;
    fuzz::put_program_file("trace", "fuzz.pic", data + 1, size - 1);
    fuzz::put_program_file("trace", "fuzz.mac", data + 1, size - 1);
    fuzz::start_program(kind, trace::trace, "trace", "C:\\TRACE", start_trace);
    try {
        trace::load_picture_file("FUZZ.PIC");
        if (trace::load_macro_file("C:\\TRACE\\FUZZ.MAC")) {
            // Macros of macros may play for ever as far as a fuzzer can
            // tell (99 steps each playing the next slot): only the slots
            // whose playing fits the budget are played.
            long budget = 300;
            for (int16_t m = 0; m < trace::macro_count; ++m) {
                trace::trace->current_macro = m;
                trace::trace->edited_macro = m;
                trace::show_macro_name();
                trace::draw_step_list(0);
                const long steps = steps_at_most(m, 0, budget);
                if (steps > budget) continue;
                budget -= steps;
                trace::select_field_viewport();
                trace::play_macro(m);
                trace::select_full_viewport();
            }
        }
    } catch (const trace::trace_fatal&) {
        // The program's own error exit (no memory): a fair end for any file.
    }
    return 0;
}
