// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as the maths game's high-score file "qzhigh.dat": read after the
// real start-up on each display kind, then the high-score screen shown for a
// game's score, a name typed when the score enters, and the table written back.
// Input: a display-kind byte, the game's score (4 bytes), then the file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_program.h"
#include "orbit/base.h"
#include "orbit/high_scores.h"
#include "orbit/orbit.h"
#include "orbit/state.h"
#include "pc/pc.h"

namespace {

void start_orbit() {
    try {
        orbit::orbit_start_up();
    } catch (const orbit::orbit_recovery&) {
        std::abort();  // the built disk always starts
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > 4096) return 0;
    const int kind = data[0] % 3;
    fuzz::put_program_file("orbit", "qzhigh.dat", data + 5, size - 5);

    auto& p = fuzz::start_program(kind, orbit::orbit, "orbit", "C:\\ORBIT", start_orbit);
    orbit::orbit->score = int32_t(uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 |
                           uint32_t(data[4]) << 24);
    // A name for an entry (Enter ends it), then the Space the screen waits for.
    for (uint16_t key : {0x1E41, 0x3062, 0x1C0D, 0x3920}) p.machine->press_key(key);
    try {
        orbit::read_high_scores();
        orbit::high_score_screen();
    } catch (const orbit::orbit_recovery&) {
        // The program's own way out: a fair end for any file.
    }
    while (p.machine->keys_waiting() > 0) pc::bios_read_key();
    return 0;
}
