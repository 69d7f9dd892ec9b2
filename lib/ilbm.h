// SPDX-License-Identifier: GPL-3.0-or-later
// IFF ILBM pictures: the decoders of the three display kinds, the colour map,
// and the copy of a decoded full-screen image to the screen.
//
// `length` is the number of bytes of the file in `picture`. A picture that is
// not accepted, or whose chunks or body run past `length`, gives 0 (the palette
// unchanged for palette_from_cmap); a decoder never reads or writes outside its
// buffers.
#pragma once

#include <cstdint>

#include "lib/state.h"

namespace lib {

constexpr uint32_t cga_image_bytes = 16000;
constexpr uint32_t ega_image_bytes = 32000;

// `picture` has room for at least 16000 bytes; the CGA image (rows in plain
// order) is written over its start. `scratch` holds 16000 bytes: host memory,
// or the second form's physical address (the CGA screen itself).
int16_t load_cga_picture(uint8_t* picture, uint32_t length, uint8_t* scratch);
int16_t load_cga_picture(uint8_t* picture, uint32_t length, uint32_t scratch_address);
// The EGA image: planes 0..3 of 8000 bytes each into `destination` (32000 bytes).
int16_t load_ega_picture(uint8_t* destination, const uint8_t* picture, uint32_t length);
// The HGC picture in the HGC page layout: into 32 KB of host memory, or
// straight into video memory at a physical address (hgc_page_0).
int16_t load_hgc_picture(uint8_t* destination, const uint8_t* picture, uint32_t length);
int16_t load_hgc_picture(uint32_t destination_address, const uint8_t* picture, uint32_t length);

// Sets palette values 0..15 from the CMAP chunk where a colour matches one of
// the 16 standard colours.
void palette_from_cmap(uint8_t* palette, const uint8_t* picture, uint32_t length);

// CGA: show_cga_image; EGA: the image to page 0; HGC: nothing.
void show_picture(const uint8_t* image);
void show_cga_image(const uint8_t* image);

// Any picture of up to 720x400 with 1 to 8 planes, unpacked or ByteRun1, a
// mask plane skipped: its size, planes and colour map (entries it lacks are
// black), and its top left part (at most max_width x max_height) into
// `pixels`, one byte a pixel, `max_width` bytes a row. 0 when the picture
// cannot be read; `pixels` may then be partly written.
struct ilbm_picture_info {
    int16_t width = 0, height = 0, planes = 0;
    int16_t colour_count = 0;  // the entries the colour map holds; 0 without one
    uint8_t colours[256][3] = {};
};
int16_t read_ilbm_picture(const uint8_t* picture, uint32_t length, uint8_t* pixels,
                          int16_t max_width, int16_t max_height, ilbm_picture_info* info);

// Writes an ILBM of `pixels` (width x height, one byte a pixel, planes bits
// used) with a colour map of `colours` RGB entries and ByteRun1 rows, each
// plane row packed on its own; the page size is given for the readers. Returns
// its length, or 0 when it does not fit in `capacity` bytes. Widths up to 1024.
uint32_t write_ilbm_picture(uint8_t* out, uint32_t capacity, const uint8_t* pixels,
                            int16_t width, int16_t height, int16_t planes,
                            const uint8_t (*colours)[3], int16_t colour_count, int16_t page_width,
                            int16_t page_height);
// Bytes that write_ilbm_picture needs at most for such a picture.
uint32_t ilbm_picture_capacity(int16_t width, int16_t height, int16_t planes, int16_t colour_count);
}  // namespace lib
