// SPDX-License-Identifier: GPL-3.0-or-later
// COMPASS's entry: a fresh run state, the display and pictures, the stars
// file, the first map, and the play loop until the child leaves.
#include <cstdio>

#include "compass/board.h"
#include "compass/compass.h"
#include "compass/pieces.h"
#include "compass/speech.h"
#include "compass/play.h"
#include "compass/state.h"
#include "lib/display.h"
#include "lib/memory_check.h"
#include "lib/program_run.h"
#include "lib/stars.h"

namespace compass {

compass_state* game = nullptr;

namespace {

// CGA, EGA and Hercules; the program draws its own pointer on Hercules.
const lib::display_settings compass_display{
    .refusal_text = "Sorry, COMPASS runs in EGA, CGA or HGC only\n",
};

void put_away() {
    pointer_off();
    free_pictures();
}

void tell_failure() {
    char why[80];
    std::snprintf(why, sizeof why, "its picture %s is missing or damaged", game->missing_picture);
    lib::tell_cannot_start("COMPASS", why, "Copy the suite onto the disk again.");
}

}  // namespace

// False when a picture file cannot be read: it is told after the shutdown,
// and the run ends.
bool compass_start_up() {
    lib::start_display_dark(compass_display);
    if (const char* bad = load_pictures()) {
        game->missing_picture = bad;
        return false;
    }
    game->pointer.own = lib::start_mouse_and_voice();
    lib::read_stars(stars_file, stars_magic, level_count, game->stars);
    start_map(0);
    draw_everything();
    lib::display_on();
    pointer_on();
    say_instruction();
    return true;
}

int compass_main() {
    // The most it takes at once, and a margin.
    return lib::run_program(game, {
        .name = "COMPASS",
        .memory_needed = 96 * 1024,
        .start_up = compass_start_up,
        .play = play_loop,
        .put_away = put_away,
        .tell_failure = tell_failure,
    });
}

}  // namespace compass
