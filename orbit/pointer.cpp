// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own pointer: sprite 12 drawn over a saved background (on the
// work page and copied to the screen on CGA and EGA, on the screen itself on
// Hercules), moved by the mouse or, without one, by the keyboard cursor.
#include "orbit/pointer.h"

#include "lib/display.h"
#include "lib/mouse.h"
#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/playfield.h"
#include "orbit/sprites.h"

namespace orbit {

namespace {

const uint8_t* pointer_image() {
    const uint8_t* block = orbit->sprite_table[sprite_pointer];
    return block ? block + orbit->image_offset : nullptr;
}

// The pointer's place on its page for the current position.
int16_t pointer_column() { return int16_t(lib::state->pointer_x / 2); }

// Copies of 16-pixel units from column x stop at the row's end: past it a
// copy would run into the next row on the screen.
int16_t units_in_row(int16_t x, int16_t units) {
    const int left = (320 - (x & ~(lib::state->video_mode == lib::mode_cga ? 3 : 7))) / 16;
    return int16_t(units < left ? units : left < 1 ? 1 : left);
}

void draw_pointer() {
    orbit_state& s = *orbit;
    const int16_t y = lib::state->pointer_y;
    if (lib::state->video_mode == lib::mode_hgc) {
        s.pointer_drawn_at = draw_masked_saving(lib::state->pointer_x, device_y(y), 4, 41, pointer_image(),
                                                s.pointer_save, s.screen_page);
        return;
    }
    const int16_t x = pointer_column();
    s.pointer_drawn_x = x;
    s.pointer_drawn_y = y;
    s.pointer_drawn_at =
        draw_masked_saving(x, y, 2, 24, pointer_image(), s.pointer_save, s.work_page);
    copy_block(pixel_address(x, y, s.work_page), pixel_address(x, y, s.screen_page), 20,
               units_in_row(x, lib::state->video_mode == lib::mode_cga ? 1 : 2));
}

void erase_pointer() {
    orbit_state& s = *orbit;
    if (s.pointer_drawn_at == no_address) return;
    if (lib::state->video_mode == lib::mode_hgc) {
        put_saved_block(s.pointer_drawn_at, 5, 34, s.pointer_save);
    } else {
        put_saved_block(s.pointer_drawn_at, 3, 20, s.pointer_save);
        const int16_t x = s.pointer_drawn_x, y = s.pointer_drawn_y;
        copy_block(pixel_address(x, y, s.work_page), pixel_address(x, y, s.screen_page), 20,
                   units_in_row(x, 3));
    }
    s.pointer_drawn_at = no_address;
}

}  // namespace

void show_game_pointer() {
    if (!orbit->game_pointer_shown) {
        draw_pointer();
        orbit->game_pointer_shown = 1;
    }
    lib::reset_ega_registers();
}

void hide_game_pointer() {
    if (orbit->game_pointer_shown) {
        erase_pointer();
        orbit->game_pointer_shown = 0;
    }
    lib::reset_ega_registers();
}

void poll_game_pointer() {
    if (!lib::state->have_mouse || !orbit->game_pointer_shown) return;
    const int16_t old_x = lib::state->pointer_x, old_y = lib::state->pointer_y;
    lib::read_pointer();
    if (lib::state->pointer_x > 600) lib::state->pointer_x = 600;
    if (lib::state->pointer_y > 176) lib::state->pointer_y = 176;
    if (lib::state->video_mode == lib::mode_cga) lib::state->pointer_y = int16_t(lib::state->pointer_y & ~1);
    if (lib::state->pointer_x != old_x || lib::state->pointer_y != old_y) {
        erase_pointer();
        draw_pointer();
        lib::reset_ega_registers();
    }
}

void place_cursor() {
    orbit_state& s = *orbit;
    if (s.game_pointer_shown) erase_pointer();
    if (s.cursor_column == 0) {
        lib::state->pointer_x = 16;
        lib::state->pointer_y = int16_t(104 - 24 * s.cursor_row);
    } else {
        lib::state->pointer_x = int16_t(280 + 200 * (s.cursor_column - 1));
        lib::state->pointer_y = int16_t(164 - 24 * s.cursor_row);
    }
    if (s.game_pointer_shown) draw_pointer();
    lib::reset_ega_registers();
}

}  // namespace orbit
