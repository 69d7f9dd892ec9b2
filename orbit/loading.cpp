// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the sprite sheets, the CGA mask sheets and the layout, and cutting
// them into the 168 sprites. Each sheet is shown on the (blanked) screen and
// cut from there; a picture that cannot be read ends the game.
#include "orbit/loading.h"

#include <cstring>

#include "lib/ilbm.h"
#include "lib/state.h"
#include "lib/video.h"
#include "orbit/base.h"
#include "orbit/sheet_files.h"
#include "pc/video_registers.h"
#include "orbit/sprites.h"

namespace orbit {

namespace {

const sheet_files& files_for_adapter() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return cga_sheet_files;
        case lib::mode_hgc: return hgc_sheet_files;
        default: return ega_sheet_files;
    }
}

[[noreturn]] void unreadable(const char* file) {
    orbit->unreadable_file = file;
    recover(recover_picture_file);
}

// The file's first `limit` bytes into `buffer`; a file that cannot be read
// ends the game.
uint32_t read_picture(const char* file, uint8_t* buffer, uint32_t limit) {
    const int32_t n = buffer ? read_game_file(file, buffer, limit) : -1;
    if (n <= 0) unreadable(file);
    return uint32_t(n);
}

// A block for a file's bytes while it is decoded, released afterwards.
struct transfer_block {
    uint8_t* bytes;
    explicit transfer_block(uint32_t size) : bytes(static_cast<uint8_t*>(pc::dos_alloc(size))) {
        if (!bytes) recover(recover_no_memory);
    }
    ~transfer_block() { pc::dos_free(bytes); }
};

void load_cga_sheet(const char* file) {
    uint8_t* work = orbit->cga_work_memory;
    const uint32_t n = read_picture(file, work, cga_sheet_files.limit);
    if (!lib::load_cga_picture(work, n, lib::cga_memory)) unreadable(file);
    lib::show_picture(work);
}

void load_ega_sheet(const char* file) {
    transfer_block picture(ega_sheet_files.limit);
    const uint32_t n = read_picture(file, picture.bytes, ega_sheet_files.limit);
    if (!orbit->scratch_buffer || !lib::load_ega_picture(orbit->scratch_buffer, picture.bytes, n))
        unreadable(file);
    lib::palette_from_cmap(lib::state->program_palette, picture.bytes, n);
    write_page(orbit->work_page, orbit->scratch_buffer, lib::ega_image_bytes);
    lib::show_picture(orbit->scratch_buffer);
}

void load_hgc_sheet(const char* file) {
    transfer_block picture(hgc_sheet_files.limit);
    const uint32_t n = read_picture(file, picture.bytes, hgc_sheet_files.limit);
    if (!lib::load_hgc_picture(lib::hgc_page_0, picture.bytes, n)) unreadable(file);
    // Centre the picture's left 640 pixels in the 720: 40 dark pixels each side.
    uint8_t row[pc::hgc_row_bytes] = {};
    for (int r = 0; r < 348; ++r) {
        const uint32_t o = pc::hgc_row_offset(r);
        pc::read_block(lib::hgc_page_0 + o, row + 5, 80);
        std::memset(row, 0, 5);
        std::memset(row + 85, 0, 5);
        pc::write_block(lib::hgc_page_1 + o, row, pc::hgc_row_bytes);
    }
    for (uint32_t o = 0; o < pc::hgc_page_bytes; o += 0x1000) {
        pc::read_block(lib::hgc_page_1 + o, picture.bytes, 0x1000);
        pc::write_block(lib::hgc_page_0 + o, picture.bytes, 0x1000);
    }
}

// One cell into a sprite of its own; its mask into the block's second half.
void cut_cell(int16_t number, int16_t x, int16_t y, int16_t w, int16_t h, int16_t masks,
              uint16_t size) {
    auto* block = static_cast<uint8_t*>(pc::dos_alloc(masks ? 2u * size : size));
    if (!block) recover(recover_no_memory);
    orbit->sprite_table[number] = block;
    const bool hgc = lib::state->video_mode == lib::mode_hgc;
    const int16_t dx = hgc ? int16_t(2 * x) : x, dy = hgc ? int16_t(y * 87 / 50) : y;
    const int16_t dw = hgc ? int16_t(2 * w) : w, dh = hgc ? int16_t(h * 87 / 50) : h;
    cut_block(dx, dy, int16_t(dx + dw - 1), int16_t(dy + dh - 1), block);
    if (!masks) return;
    if (hgc) {
        make_hgc_mask(dx, dy, dw, dh, block + 4);
        cut_block(dx, dy, int16_t(dx + dw - 1), int16_t(dy + dh - 1), block + size);
        // Repair the sheet from page 1, one unit and one row further than the
        // cell: the widened mask reaches into the next cell's first column
        // and the row below, which are still to be cut.
        const page_address from = pixel_address(dx, dy, visible_page);
        copy_block(back_page | offset_of(from), from, int16_t(dh + 1), int16_t(w / 8 + 1));
    } else {
        save_block(x, y, int16_t(w / 8), h, block + size, orbit->work_page);
    }
}

uint16_t cell_size(int16_t w, int16_t h) {
    const bool hgc = lib::state->video_mode == lib::mode_hgc;
    const int16_t dw = hgc ? int16_t(2 * w) : w, dh = hgc ? int16_t(h * 87 / 50) : h;
    const uint16_t size = lib::block_size(0, 0, int16_t(dw - 1), int16_t(dh - 1));
    if (size == 0xFFFF || size == 0) recover(recover_image_size);
    return size;
}

}  // namespace

void load_sheet(const char* file) {
    switch (lib::state->video_mode) {
        case lib::mode_cga: load_cga_sheet(file); break;
        case lib::mode_ega: load_ega_sheet(file); break;
        case lib::mode_hgc: load_hgc_sheet(file); break;
        default: break;
    }
}

void load_mask_sheet(const char* file) {
    if (lib::state->video_mode != lib::mode_cga) return;
    uint8_t* work = orbit->cga_work_memory;
    const uint32_t n = read_picture(file, work, cga_sheet_files.limit);
    if (!orbit->scratch_buffer || !lib::load_cga_picture(work, n, orbit->scratch_buffer))
        unreadable(file);
    // The last row stays as loaded.
    invert_block(orbit->work_page, 40, 199);
}

int16_t cut_sheet(int16_t first, int16_t columns, int16_t rows, int16_t w, int16_t h,
                  int16_t masks) {
    if (lib::state->video_mode == lib::mode_ega) masks = 0;
    const uint16_t size = cell_size(w, h);
    for (int16_t r = 0; r < rows; ++r)
        for (int16_t c = 0; c < columns; ++c) {
            // Hercules cells lie at (column x 2w, (row x h) x 87 / 50).
            cut_cell(first, int16_t(c * w), int16_t(r * h), w, h, masks, size);
            ++first;
        }
    return first;
}

int16_t cut_piece(int16_t number, int16_t x, int16_t y, int16_t w, int16_t h, int16_t masks) {
    if (lib::state->video_mode == lib::mode_ega) masks = 0;
    cut_cell(number, x, y, w, h, masks, cell_size(w, h));
    return int16_t(number + 1);
}

void make_hgc_mask(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* image) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int16_t px = int16_t(x + dx < 0 ? 0 : x + dx);
            const int16_t py = int16_t(y + dy < 0 ? 0 : y + dy);
            or_draw(px, py, int16_t(w / 8), h, image, int16_t(w / 8), visible_page);
        }
    invert_block(pixel_address(x, y, visible_page), int16_t(w / 8), h);
}

void load_layout() { load_sheet(files_for_adapter().layout); }

void load_sprites() {
    const sheet_files& f = files_for_adapter();
    load_sheet(f.small);
    if (f.small_mask) load_mask_sheet(f.small_mask);
    int16_t next = cut_sheet(0, 20, 6, 16, 24, 1);
    load_sheet(f.big);
    if (f.big_mask) load_mask_sheet(f.big_mask);
    next = cut_sheet(next, 10, 4, 32, 32, 1);
    next = cut_piece(next, 0, 136, 64, 64, 1);
    next = cut_piece(next, 64, 136, 48, 48, 1);
    next = cut_piece(next, 112, 136, 24, 32, 1);
    load_layout();
    next = cut_piece(next, 120, 4, 80, 20, 0);
    next = cut_piece(next, 112, 136, 80, 18, 0);
    next = cut_piece(next, 0, 24, 32, 96, 0);
    next = cut_piece(next, 8, 126, 96, 56, 0);
    cut_piece(next, 8, 136, 80, 18, 0);
}

}  // namespace orbit
