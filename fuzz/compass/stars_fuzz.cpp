// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as the compass game's stars file "STARS.DAT": read after the real
// start-up on each display kind, each level's count shown, a star added and
// the file written back. Input: a display-kind byte, then the file.
#include <cstdint>
#include <cstdlib>

#include "compass/board.h"
#include "compass/compass.h"
#include "compass/state.h"
#include "fuzz/fuzz_program.h"
#include "lib/stars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const int kind = data[0] % 3;
    fuzz::put_program_file("compass", "stars.dat", data + 1, size - 1);
    fuzz::start_program(kind, compass::game, "compass", "C:\\COMPASS", [] {
        if (!compass::compass_start_up()) std::abort();
    });
    using namespace compass;
    lib::read_stars(stars_file, stars_magic, level_count, game->stars);
    for (int16_t level = 1; level <= level_count; ++level) {
        game->level = level;
        if (game->stars[level - 1] < lib::stars_most) ++game->stars[level - 1];
        draw_stars();
    }
    lib::write_stars(stars_file, stars_magic, level_count, game->stars);
    return 0;
}
