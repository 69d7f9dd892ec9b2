// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and pieces on the three adapters: the sheet cut into blocks at
// start-up, masked sprites (AND the mask, OR the sprite), frames, and the
// Hercules pointer, drawn with XOR so it leaves the screen as it was.
#include "compass/pieces.h"

#include "compass/picture_files.h"
#include "lib/display.h"
#include "lib/file_read.h"
#include "lib/graphics.h"
#include "lib/ilbm.h"
#include "lib/mouse.h"
#include "lib/screen_picture.h"
#include "lib/shapes.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace compass {

namespace {

bool on_hgc() { return lib::state->video_mode == lib::mode_hgc; }

// EGA takes its own operation codes; put_copy has no case of its own and becomes ega_replace by
// the default.
int16_t operation(int16_t op) {
    if (lib::state->video_mode != lib::mode_ega) return op;
    switch (op) {
        case lib::put_and: return lib::ega_and;
        case lib::put_or: return lib::ega_or;
        case lib::put_xor: return lib::ega_xor;
        default: return lib::ega_replace;
    }
}

// A block of the logical rectangle, cut from the screen as it is now.
uint8_t* cut(int16_t x, int16_t y, int16_t w, int16_t h) {
    // The far edge is where the next logical pixel starts, less one, so neighbours meet without a
    // gap or overlap after scaling: on Hercules x 16 with width 16 covers columns 36 to 71.
    return lib::cut_block(device_x(x), device_y(y), int16_t(device_x(int16_t(x + w)) - 1),
                          int16_t(device_y(int16_t(y + h)) - 1));
}

void clear_screen() {
    if (lib::state->video_mode == lib::mode_ega)
        lib::ega_filled_rectangle(0, 0, 319, 199, 0, lib::ega_replace);
    else
        lib::graphics_clear_device();
}

const picture_files& files_for_mode() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return cga_picture_files;
        case lib::mode_ega: return ega_picture_files;
        default: return hgc_picture_files;
    }
}

// The picture's header gives the size and planes of this display's screen:
// another display's picture would decode into stripes.
bool made_for_this_display(const uint8_t* file, uint32_t n) {
    if (n < 29) return false;
    const int width = file[20] << 8 | file[21], height = file[22] << 8 | file[23];
    const int planes = file[28];
    switch (lib::state->video_mode) {
        case lib::mode_cga: return width == 320 && height == 200 && planes == 2;
        case lib::mode_ega: return width == 320 && height == 200 && planes == 4;
        default: return width == 720 && height == 348 && planes == 1;
    }
}

// Reads the picture `name` (at most `limit` bytes) and shows it; true when
// it was read whole. One that cannot be read leaves the screen blank.
bool show_picture_file(const char* name, uint32_t limit) {
    auto* file = static_cast<uint8_t*>(pc::dos_alloc(limit));
    const uint32_t n = file ? lib::read_whole_file(name, file, limit) : 0;
    if (file && !made_for_this_display(file, n)) {
        pc::dos_free(file);
        file = nullptr;
    }
    const bool shown = lib::show_screen_picture(file, n);
    if (!shown) clear_screen();
    pc::dos_free(file);
    return shown;
}

void put_at(const uint8_t* block, int16_t x, int16_t y, int16_t op) {
    if (block) lib::put_block(device_x(x), device_y(y), block, operation(op));
}

// The arrow's tip for the logical (x, y).
void place_pointer(int16_t at_x, int16_t at_y, int16_t& x, int16_t& y) {
    x = device_x(at_x);
    y = device_y(at_y);
}

}  // namespace

// 320 * 9 / 4 is 720, and a 16-pixel map cell becomes exactly 36 columns.
int16_t device_x(int16_t x) { return on_hgc() ? int16_t(x * 9 / 4) : x; }

int16_t device_y(int16_t y) {
    if (!on_hgc()) return y;
    return y <= 160 ? int16_t(y * 7 / 4) : int16_t(280 + (y - 160) * 17 / 10);
}

const char* load_pictures() {
    const picture_files& files = files_for_mode();
    if (!show_picture_file(files.sheet, files.limit)) return files.sheet;
    for (int16_t p = 0; p < piece_count; ++p) {
        const piece_place at = place_of(p);
        game->pieces[p] = cut(at.x, at.y, at.w, at.h);
    }
    if (!show_picture_file(files.screen, files.limit)) return files.screen;
    game->blank_card = cut(0, 162, 192, 38);
    game->blank_count = cut(280, 118, 32, 16);
    game->blank_star = cut(262, 118, 18, 16);
    game->blank_buttons = cut(260, 64, 56, 48);
    for (int16_t l = 0; l < level_count; ++l)
        game->level_buttons[l] = cut(int16_t(196 + 32 * l), 162, 28, 36);
    return nullptr;
}

void free_pictures() {
    for (auto& p : game->pieces) {
        pc::dos_free(p);
        p = nullptr;
    }
    pc::dos_free(game->blank_card);
    pc::dos_free(game->blank_count);
    pc::dos_free(game->blank_star);
    game->blank_star = nullptr;
    pc::dos_free(game->blank_buttons);
    for (auto& b : game->level_buttons) pc::dos_free(b);
    game->blank_card = game->blank_count = game->blank_buttons = nullptr;
}

void put_piece(int16_t p, int16_t x, int16_t y) { put_at(game->pieces[p], x, y, lib::put_copy); }

void put_cell(int16_t t, int16_t shown, int16_t x, int16_t y) {
    put_at(game->pieces[t], x, y, lib::put_copy);
    // The X below the chest below the explorer, each its mask ANDed and its
    // picture ORed onto the terrain.
    static const int16_t order[3] = {1, 2, 0};
    for (int16_t s : order) {
        if (!(shown & (1 << s))) continue;
        const uint8_t* mask = game->pieces[piece_explorer_mask + s];
        const uint8_t* sprite = game->pieces[piece_explorer + s];
        if (!mask || !sprite) continue;
        put_at(mask, x, y, lib::put_and);
        put_at(sprite, x, y, lib::put_or);
    }
}

void put_saved(const uint8_t* block, int16_t x, int16_t y) { put_at(block, x, y, lib::put_copy); }

void draw_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Two rings, one and two pixels in from the edge: for x 196 to 223 they run from 197 to 222
    // and from 198 to 221.
    for (int16_t i = 1; i <= 2; ++i) {
        const int16_t a = device_x(int16_t(x1 + i)), b = device_y(int16_t(y1 + i));
        const int16_t c = int16_t(device_x(int16_t(x2 - i + 1)) - 1);
        const int16_t d = int16_t(device_y(int16_t(y2 - i + 1)) - 1);
        switch (lib::state->video_mode) {
            case lib::mode_ega: lib::ega_rectangle(a, b, c, d, 4, lib::ega_replace); break;
            case lib::mode_cga:
                lib::graphics_set_colour(2);
                lib::graphics_rectangle(a, b, c, d);
                break;
            default:
                // Hercules: two device rows or columns a line, so it reads as thick.
                lib::graphics_set_colour(1);
                lib::graphics_rectangle(a, b, c, d);
                // Logical x 197 and 198 become columns 443 and 445; this second rectangle fills
                // 444 and 446, so the left side is one solid stripe.
                lib::graphics_rectangle(int16_t(a + 1), b, int16_t(c - 1), d);
                break;
        }
    }
}

void pointer_off() { lib::drawn_pointer_off(game->pointer, place_pointer); }

void pointer_on() { lib::drawn_pointer_on(game->pointer, place_pointer); }

void poll_pointer() { lib::drawn_pointer_poll(game->pointer, place_pointer); }

}  // namespace compass
