// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as the shop's stars file "STARS.DAT": read after the real start-up
// on each display kind, every level's count shown, a star added and the file
// written back. Input: a display-kind byte, then the file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_program.h"
#include "ledger/board.h"
#include "ledger/ledger.h"
#include "ledger/progress.h"
#include "ledger/state.h"
#include "lib/stars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const int kind = data[0] % 3;
    fuzz::put_program_file("ledger", "stars.dat", data + 1, size - 1);
    fuzz::start_program(kind, ledger::shop, "ledger", "C:\\LEDGER", [] {
        if (!ledger::ledger_start_up()) std::abort();
    });
    using namespace ledger;
    read_progress();
    for (uint16_t& count : shop->stars)
        if (count < lib::stars_most) ++count;
    draw_counts();
    keep_progress();
    return 0;
}
