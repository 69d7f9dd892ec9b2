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
#include "lib/mouse.h"
#include "lib/stars.h"
#include "lib/memory_check.h"
#include "lib/own_files.h"
#include "lib/state.h"
#include "lib/voice.h"

namespace compass {

compass_state* game = nullptr;

namespace {

// CGA, EGA and Hercules; the program draws its own pointer on Hercules.
const lib::display_settings compass_display{
    .refusal_text = "Sorry, COMPASS runs in EGA, CGA or HGC only\n",
};

void end_of_run() {
    lib::stop_speaking();
    pointer_off();
    free_pictures();
    lib::display_shutdown();
}

}  // namespace

// False when a picture file cannot be read: it is told, and the run ends.
bool compass_start_up() {
    lib::display_start(compass_display, 0, "");
    lib::take_mode_default_palette();
    lib::display_off();
    if (const char* bad = load_pictures()) {
        end_of_run();
        char why[80];
        std::snprintf(why, sizeof why, "its picture %s is missing or damaged", bad);
        lib::tell_cannot_start("COMPASS", why, "Copy the suite onto the disk again.");
        return false;
    }
    lib::reset_mouse();
    lib::start_voice(lib::own_file_path("VOICE"));
    game->pointer.own = lib::state->video_mode == lib::mode_hgc && lib::state->have_mouse != 0;
    lib::read_stars(stars_file, stars_magic, level_count, game->stars);
    start_map(0);
    draw_everything();
    lib::display_on();
    pointer_on();
    say_instruction();
    return true;
}

int compass_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<compass_state> own(game);
    // Its own files are written by their whole path, whatever the file box did.
    lib::remember_own_directory();
    // The most it takes at once, and a margin.
    if (!lib::enough_memory("COMPASS", 96 * 1024)) return 1;
    if (!compass_start_up()) return 1;
    play_loop();
    end_of_run();
    return 0;
}

}  // namespace compass
