// COMPASS's entry: a fresh run state, the display and pictures, the stars
// file, the first map, and the play loop until the child leaves.
#include <memory>

#include "compass/board.h"
#include "compass/compass.h"
#include "compass/pieces.h"
#include "compass/play.h"
#include "compass/state.h"
#include "lib/display.h"
#include "lib/mouse.h"
#include "lib/stars.h"
#include "lib/state.h"

namespace compass {

compass_state* game = nullptr;

namespace {

// CGA, EGA and Hercules; the program draws its own pointer on Hercules.
const display_settings compass_display{
    .refusal_text = "Sorry, COMPASS runs in EGA, CGA or HGC only\n",
};

void end_of_run() {
    pointer_off();
    free_pictures();
    display_shutdown();
}

}  // namespace

}  // namespace compass

void compass_start_up() {
    using namespace compass;
    display_start(compass_display, 0, "");
    for (int i = 0; i < 16; ++i) lib->program_palette[i] = default_ega_palette[i];
    display_off();
    load_pictures();
    reset_mouse();
    game->own_pointer = lib->video_mode == mode_hgc && lib->have_mouse != 0;
    read_stars(stars_file, stars_magic, level_count, game->stars);
    start_map(0);
    draw_everything();
    display_on();
    pointer_on();
}

int compass_main() {
    auto library = std::make_unique<library_state>();
    use_library_state(*library);
    auto state = std::make_unique<compass::compass_state>();
    compass::game = state.get();
    try {
        compass_start_up();
        compass::play_loop();
        compass::end_of_run();
    } catch (...) {
        compass::game = nullptr;
        throw;
    }
    compass::game = nullptr;
    return 0;
}
