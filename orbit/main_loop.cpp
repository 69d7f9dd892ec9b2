// SPDX-License-Identifier: GPL-3.0-or-later
// ORBIT's entry with its recovery point, the start-up that sets up the pages
// and loads every picture, and the game loop that alternates the options
// screen, question sets and the high-score screen.

#include "lib/display.h"
#include "lib/mouse.h"
#include "lib/memory_check.h"
#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/high_scores.h"
#include "orbit/loading.h"
#include "orbit/options.h"
#include "orbit/orbit.h"
#include "orbit/playfield.h"
#include "orbit/pointer.h"
#include "orbit/rules.h"
#include "orbit/sound.h"
#include "orbit/sprites.h"

namespace orbit {

namespace {

// The game's own form of the display start-up: Hercules text cells 18 wide,
// the graphics library started on EGA too, its own EGA sprites.
const lib::display_settings orbit_display{
    .hgc_cell_width = 18, .starts_library_on_ega = true, .keeps_own_ega_blocks = true};

// A DOS critical error makes the failing call fail: no prompt ever.
void critical_error_handler(pc::regs& r) { r.ax = uint16_t((r.ax & 0xFF00) | 3); }

void install_critical_handler() {
    orbit->previous_critical_handler = pc::get_vector(0x24);
    pc::set_vector(0x24, critical_error_handler);
}

// The vectors back as the game found them.
void remove_handlers() {
    remove_timer_hook();
    pc::set_vector(0x24, orbit->previous_critical_handler);
}

void set_up_pages() {
    orbit_state& s = *orbit;
    s.screen_page = visible_page;
    s.work_page = back_page;
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            s.draw_target = back_page;
            s.cga_work_memory = static_cast<uint8_t*>(pc::dos_alloc(16384));
            s.scratch_buffer = static_cast<uint8_t*>(pc::dos_alloc(16384));
            s.image_offset = 0;
            s.letter_speed = 1;
            break;
        case lib::mode_ega:
            s.draw_target = back_page;
            s.scratch_buffer = static_cast<uint8_t*>(pc::dos_alloc(32768));
            s.image_offset = 0;
            s.letter_speed = 2;
            break;
        default:
            s.draw_target = visible_page;
            s.image_offset = 4;
            s.letter_speed = 2;
            s.clip_left = 64;
            s.clip_right = 640;
            break;
    }
    // The pages and buffers are needed for every picture.
    if (lib::state->video_mode == lib::mode_cga && (!s.cga_work_memory || !s.scratch_buffer))
        recover(recover_no_memory);
    if (lib::state->video_mode == lib::mode_ega && !s.scratch_buffer) recover(recover_no_memory);
}

void end_of_run() {
    hide_game_pointer();
    lib::display_shutdown();
    remove_handlers();
}

}  // namespace

int orbit_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<orbit_state> own(orbit);
    // The most the game takes at once (its sheets on Hercules), and a margin.
    if (!lib::enough_memory("ORBIT", 164 * 1024)) return 1;

    install_critical_handler();
    try {
        install_timer_hook();
        orbit_start_up();
        game_loop();
        end_of_run();
    } catch (const orbit_recovery&) {
        // The recovery path: quietly, unless a picture could not be read.
        end_of_run();
        if (orbit->unreadable_file)
            pc::dos_eprintf("orbit: cannot read the picture file %s\n", orbit->unreadable_file);
    } catch (...) {
        // The display start-up's own stop, or the machine switched off: the
        // vectors must not point into this run any more.
        remove_handlers();
        throw;
    }
    return 0;
}

void orbit_start_up() {
    orbit_state& s = *orbit;
    s.adapter_code = lib::display_start(orbit_display, 0, driver_directory);
    lib::take_mode_default_palette();
    lib::display_off();
    set_up_pages();
    load_sprites();
    s.save_under_area = static_cast<uint8_t*>(pc::dos_alloc(save_under_bytes));
    s.pointer_save = static_cast<uint8_t*>(pc::dos_alloc(pointer_save_bytes));
    if (!s.save_under_area || !s.pointer_save) recover(recover_no_memory);
    lib::reset_mouse();
}

void game_loop() {
    orbit_state& s = *orbit;
    s.quit_requested = 0;
    while (!s.quit_requested) {
        read_high_scores();
        lib::display_on();
        scatter_stars();
        redraw_planets();
        show_work_page();
        reset_objects();
        s.clip_left = 0;
        s.clip_top = 0;
        s.energy = 255;
        for (int16_t i = 0; i < 4; ++i) {
            s.operator_level[size_t(i)] = 1;
            s.operator_selected[size_t(i)] = 0;
            s.operator_speed[size_t(i)] = 0;
            draw_operation_button(i, 0);
            draw_level_digit(i);
        }
        s.operator_selected[0] = 1;
        draw_operation_button(0, 1);
        draw_level_digit(0);
        play_tune(game_tune, 7);
        start_robot_animation(head_still, left_wave, right_wave);
        place_markers();
        draw_wall(s.draw_target);
        s.score = 0;
        add_score(0);
        s.high_score_announced = 0;
        show_work_page();
        show_game_pointer();
        if (!lib::state->have_mouse) place_cursor();
        options_screen();
        high_score_screen();
        lib::display_off();
        hide_game_pointer();
        if (!s.quit_requested) load_layout();
        show_game_pointer();
    }
}

}  // namespace orbit
