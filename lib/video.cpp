// SPDX-License-Identifier: GPL-3.0-or-later
// The EGA primitives, the block operations of every adapter and the retrace wait.
#include "lib/video.h"

#include <utility>

#include "lib/display.h"
#include "lib/ega_ports.h"
#include "lib/graphics.h"
#include "pc/pc.h"

namespace lib {

namespace {

// A line's screen byte under `mask`: with set/reset enabled the written value
// does not matter.
void write_masked(int32_t offset, uint8_t mask) { masked_write(offset, mask, 0xFF); }

void put_back_after_line() {
    sequencer(seq_map_mask, 0x0F);
    graphics_controller(gc_set_reset, 0);
    graphics_controller(gc_enable_set_reset, 0);
    graphics_controller(gc_function_select, 0);
    graphics_controller(gc_mode, 0);
    graphics_controller(gc_colour_dont_care, 0x0F);
    graphics_controller(gc_bit_mask, 0xFF);
}

int abs16(int v) { return v < 0 ? -v : v; }

// A column of pixels: one bit of each row's byte.
void vertical_line(int x, int y1, int y2) {
    const int top = y1 < y2 ? y1 : y2;
    const int rows = abs16(y2 - y1) + 1;
    int32_t offset = top * ega_row_bytes + x / 8;
    graphics_controller(gc_bit_mask, uint8_t(0x80 >> (x & 7)));
    for (int i = 0; i < rows; ++i, offset += ega_row_bytes) latched_write(offset, 0xFF);
}

// A row from x1 to x2 (x1 <= x2): a masked byte at each end and whole bytes
// between them.
void horizontal_line(int x1, int x2, int y) {
    const uint8_t left_mask = uint8_t(0xFF >> (x1 & 7));
    const uint8_t right_mask = uint8_t(0xFF << (7 - (x2 & 7)));
    const int n = x2 / 8 - x1 / 8;
    int32_t offset = y * ega_row_bytes + x1 / 8;
    if ((x1 & 7) != 0 && n == 0) {
        write_masked(offset, uint8_t(left_mask & right_mask));
        return;
    }
    int middle = n - 1;
    if ((x1 & 7) != 0) {
        write_masked(offset, left_mask);
        ++offset;
    } else {
        ++middle;  // the first byte is full
    }
    if (middle > 0) {
        graphics_controller(gc_bit_mask, 0xFF);
        for (int i = 0; i < middle; ++i, ++offset) latched_write(offset, 0xFF);
    }
    write_masked(offset, right_mask);
}

// The walk of a sloped line from its left end: the error term of the
// midpoint rule and its two steps, along the major axis.
struct line_walk {
    int major;
    int error;
    int straight;  // added when the step stays on the minor axis
    int diagonal;  // added when it also moves along the minor axis
    int row_step;  // the byte offset from one row to the next, up or down
    int32_t offset;
    uint8_t bit;
};

line_walk start_walk(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1;
    const int dy = abs16(y2 - y1);
    const int major = dy > dx ? dy : dx;
    const int minor = dy > dx ? dx : dy;
    return {major,
            2 * minor - major,
            2 * minor,
            2 * minor - 2 * major,
            y2 > y1 ? ega_row_bytes : -ega_row_bytes,
            y1 * ega_row_bytes + x1 / 8,
            uint8_t(0x80 >> (x1 & 7))};
}

// A line closer to the horizontal: the pixels of one byte of one row are
// gathered and written together.
void shallow_line(line_walk w) {
    uint8_t gathered = 0;
    for (int i = 0; i <= w.major; ++i) {
        gathered |= w.bit;
        if (i == w.major) break;
        if (w.error >= 0) {
            write_masked(w.offset, gathered);
            gathered = 0;
            w.offset += w.row_step;
            w.error += w.diagonal;
        } else {
            w.error += w.straight;
        }
        w.bit >>= 1;
        if (w.bit == 0) {
            if (gathered) write_masked(w.offset, gathered);
            gathered = 0;
            w.bit = 0x80;
            ++w.offset;
        }
    }
    write_masked(w.offset, gathered);
}

// A line closer to the vertical: one pixel a row.
void steep_line(line_walk w) {
    for (int i = 0; i <= w.major; ++i) {
        write_masked(w.offset, w.bit);
        w.offset += w.row_step;
        if (w.error >= 0) {
            w.bit >>= 1;
            if (w.bit == 0) {
                w.bit = 0x80;
                ++w.offset;
            }
            w.error += w.diagonal;
        } else {
            w.error += w.straight;
        }
    }
}

}  // namespace

void ega_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t raster_op) {
    graphics_controller(gc_set_reset, uint8_t(colour));
    graphics_controller(gc_enable_set_reset, 0x0F);
    graphics_controller(gc_function_select, uint8_t(raster_op));
    if (x1 == x2) {
        vertical_line(x1, y1, y2);
    } else {
        // From the left end.
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (y1 == y2)
            horizontal_line(x1, x2, y1);
        else if (abs16(y2 - y1) > x2 - x1)
            steep_line(start_walk(x1, y1, x2, y2));
        else
            shallow_line(start_walk(x1, y1, x2, y2));
    }
    put_back_after_line();
}

void ega_put_pixel(int16_t x, int16_t y, int16_t colour, int16_t raster_op) {
    graphics_controller(gc_bit_mask, uint8_t(0x80 >> (x & 7)));
    graphics_controller(gc_function_select, uint8_t(raster_op));
    graphics_controller(gc_mode, 2);
    latched_write(y * ega_row_bytes + x / 8, uint8_t(colour));
    graphics_controller(gc_bit_mask, 0xFF);
    graphics_controller(gc_mode, 0);
    graphics_controller(gc_function_select, 0);
}

int16_t ega_get_pixel(int16_t x, int16_t y) {
    const uint32_t address = ega_address(y * ega_row_bytes + x / 8);
    const uint8_t bit = uint8_t(0x80 >> (x & 7));
    int16_t colour = 0;
    for (int plane = 3; plane >= 0; --plane) {
        graphics_controller(gc_read_map_select, uint8_t(plane));
        colour = int16_t(colour << 1 | ((pc::peek(address) & bit) ? 1 : 0));
    }
    return colour;
}

void ega_copy_page(int16_t destination_page, int16_t source_page) {
    const int32_t destination = destination_page * int32_t(ega_page_size);
    const int32_t source = source_page * int32_t(ega_page_size);
    graphics_controller(gc_mode, 1);  // each read loads the latches, each write stores them
    for (int plane = 0; plane < 4; ++plane) {
        graphics_controller(gc_read_map_select, uint8_t(plane));
        sequencer(seq_map_mask, uint8_t(1 << plane));
        for (int32_t i = 0; i < ega_plane_bytes; ++i) {
            const uint8_t value = pc::peek(ega_address(source + i));
            pc::poke(ega_address(destination + i), value);
        }
    }
    graphics_controller(gc_mode, 0);
    sequencer(seq_map_mask, 0xFF);  // the card keeps the low four bits: all planes
}

void ega_get_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer) {
    const int row_bytes = (x2 - x1 + 1 + 7) / 8;
    const int rows = y2 - y1 + 1;
    buffer[0] = uint8_t(row_bytes);
    buffer[1] = uint8_t(row_bytes >> 8);
    buffer[2] = uint8_t(rows);
    buffer[3] = uint8_t(rows >> 8);
    uint8_t* out = buffer + 4;
    const int shift = x1 & 7;
    graphics_controller(gc_mode, 0);
    for (int plane = 0; plane < 4; ++plane) {
        graphics_controller(gc_read_map_select, uint8_t(plane));
        for (int y = y1; y <= y2; ++y) {
            const int32_t start = y * ega_row_bytes + x1 / 8;
            if (shift == 0) {
                pc::read_block(ega_address(start), out, size_t(row_bytes));
                out += row_bytes;
                continue;
            }
            // Not on a byte boundary: each block byte is taken from two screen bytes.
            uint8_t current = pc::peek(ega_address(start));
            for (int i = 0; i < row_bytes; ++i) {
                const uint8_t next = pc::peek(ega_address(start + i + 1));
                *out++ = uint8_t(current << shift | next >> (8 - shift));
                current = next;
            }
        }
    }
}

void ega_put_block(int16_t x, int16_t y, const uint8_t* buffer, int16_t raster_op) {
    const int row_bytes = buffer[0] | buffer[1] << 8;
    const int rows = buffer[2] | buffer[3] << 8;
    const uint8_t* in = buffer + 4;
    const int shift = x & 7;
    // A block that reaches past the row's right end is cut there, so it never
    // spills onto the start of the next row.
    const int room = ega_row_bytes - x / 8;
    graphics_controller(gc_function_select, uint8_t(raster_op));
    for (int plane = 0; plane < 4; ++plane) {
        sequencer(seq_map_mask, uint8_t(1 << plane));
        for (int row = 0; row < rows; ++row) {
            const int32_t start = (y + row) * ega_row_bytes + x / 8;
            const int fits = row_bytes < room ? row_bytes : room;
            if (shift == 0 && raster_op == ega_replace) {
                pc::write_block(ega_address(start), in, size_t(fits > 0 ? fits : 0));
                in += row_bytes;
                continue;
            }
            if (shift == 0) {
                // AND, OR and XOR combine with the latches: each byte is read first.
                for (int i = 0; i < row_bytes; ++i, ++in)
                    if (i < room) latched_write(start + i, *in);
                continue;
            }
            // Off a byte boundary: each block byte spreads over two screen
            // bytes, written under a bit mask after a read loads the latches.
            for (int i = 0; i < row_bytes; ++i, ++in) {
                const uint8_t masks[2] = {uint8_t(0xFF >> shift), uint8_t(0xFF << (8 - shift))};
                const uint8_t values[2] = {uint8_t(*in >> shift), uint8_t(*in << (8 - shift))};
                for (int k = 0; k < 2; ++k)
                    if (i + k < room) masked_write(start + i + k, masks[k], values[k]);
            }
            graphics_controller(gc_bit_mask, 0xFF);
        }
    }
    graphics_controller(gc_function_select, 0);
    sequencer(seq_map_mask, 0x0F);
}

uint16_t block_size(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (state->video_mode != mode_ega) return graphics_image_size(x1, y1, x2, y2);
    const uint16_t width = uint16_t((x2 - x1 + 1 + 7) & ~7);
    const uint16_t height = uint16_t((y2 - y1 + 1 + 7) & ~7);
    return uint16_t(4u * uint16_t(width / 8 + 1) * height + 22u);
}

void get_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* buffer) {
    if (state->video_mode == mode_ega) {
        if (state->settings->keeps_own_ega_blocks) return;
        ega_get_block(x1, y1, x2, y2, static_cast<uint8_t*>(buffer));
        reset_ega_registers();
    } else {
        graphics_get_image(x1, y1, x2, y2, buffer);
    }
}

uint8_t* cut_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const uint16_t size = block_size(x1, y1, x2, y2);
    if (size == 0xFFFF) return nullptr;
    auto* block = static_cast<uint8_t*>(pc::dos_alloc(size));
    if (block) get_block(x1, y1, x2, y2, block);
    return block;
}

void put_block(int16_t x, int16_t y, const void* buffer, int16_t operation) {
    if (state->video_mode == mode_ega) {
        if (state->settings->keeps_own_ega_blocks) return;
        ega_put_block(x, y, static_cast<const uint8_t*>(buffer), operation);
        reset_ega_registers();
    } else {
        graphics_put_image(x, y, buffer, operation);
    }
}

void wait_vertical_retrace() {
    switch (state->video_mode) {
        case mode_cga:
        case mode_ega:
            while ((pc::port_in(pc::colour_status_port) & pc::colour_status_vertical_retrace) == 0) {
            }
            break;
        case mode_hgc:
            while ((pc::port_in(pc::hgc_status_port) & pc::hgc_status_drawing) != 0) {
            }
            break;
        default: break;
    }
}

}  // namespace lib
