// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as the monitor shows it: the shown page turned into colour
// numbers and the palette in force, from the registers of the moment.
#include <cstring>

#include "pc/fonts/fonts.h"
#include "pc/video_card.h"

namespace pc {
namespace {

// Turns a card's memory and registers into a screen_image: one byte per pixel holding a colour
// number, and a palette that gives those numbers their colours. render picks the path by card, and
// each path sizes the image, returns it black if the picture is switched off, and otherwise fills
// the pixels and then the palette. Text on every card goes through shown_cells and render_text;
// graphics bytes are expanded through the lookup tables in bits. The card itself is only read.
constexpr int text_columns = 80, text_rows = 25, glyph_height = 16;
constexpr int text_width = text_columns * 8, text_height = text_rows * glyph_height;

// The eight pixels of a byte, leftmost (bit 7) first, as bytes 0 or 1.
struct bit_tables {
    // Pixel k sits in byte k counted from the low end, so copying the word to the picture puts the
    // leftmost pixel first on a little-endian host. 0xA0 (pixels 0 and 2 set) gives 0x010001.
    uint64_t ones[256];
    uint64_t masks[256];      // the same with 0xFF for a set bit
    uint32_t cga_pairs[256];  // four 2-bit pixels of a CGA byte
};

// Runs at compile time, so the tables cost nothing at start-up.
constexpr bit_tables make_bit_tables() {
    bit_tables t{};
    for (unsigned b = 0; b < 256; ++b) {
        uint64_t ones = 0;
        for (int k = 0; k < 8; ++k)
            if (b & (0x80u >> k)) ones |= uint64_t(1) << (8 * k);
        t.ones[b] = ones;
        // Each byte of ones is 0 or 1, so the product turns 1 into 0xFF with no carry into the
        // next pixel.
        t.masks[b] = ones * 0xFF;
        uint32_t pairs = 0;
        // The top two bits are the leftmost pixel and go to the low byte: 0x1B, pixels 0, 1, 2, 3,
        // becomes 0x03020100.
        for (int k = 0; k < 4; ++k) pairs |= uint32_t((b >> (6 - 2 * k)) & 3) << (8 * k);
        t.cga_pairs[b] = pairs;
    }
    return t;
}
constexpr bit_tables bits = make_bit_tables();

// Must come before any pixel is written. Resizing does not clear pixels left from an earlier
// picture, so the caller has to blank the image or overwrite all of it. Palette entries a mode
// does not set stay black.
void prepare(screen_image& image, int width, int height, bool graphics, int colours) {
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * height);
    image.palette.fill(0);
    image.colours = colours;
    image.graphics = graphics;
}

void blank(screen_image& image) {
    std::memset(image.pixels.data(), 0, image.pixels.size());
    image.palette.fill(0);
}

// The 80x25 cells starting `offset` bytes into `memory`, wrapping at its end.
std::array<uint8_t, text_columns * text_rows * 2> shown_cells(const std::vector<uint8_t>& memory,
                                                              size_t offset) {
    // Copying gives render_text one unbroken run even when the screen crosses the end of memory:
    // with 0x4000 bytes and offset 0x3FFE, the second cell comes from offset 0. The memory must
    // not be empty, as its size is the divisor.
    std::array<uint8_t, text_columns * text_rows * 2> cells;
    const size_t size = memory.size();
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = memory[(offset + i) % size];
    return cells;
}

// The CGA graphics layout: even rows from offset 0, odd rows from 0x2000,
// 80 bytes each; two bits a pixel at 320x200, one bit at 640x200.
void cga_pixels_320(const uint8_t* memory, uint8_t* out) {
    // 80 bytes of 4 pixels fill a 320-pixel row, so out runs on without a gap. The last row ends
    // at 0x2000 + 100 * 80, so 16192 bytes must be readable.
    for (int y = 0; y < 200; ++y) {
        const uint8_t* row = memory + cga_row_offset(y);
        for (int b = 0; b < cga_row_bytes; ++b, out += 4) std::memcpy(out, &bits.cga_pairs[row[b]], 4);
    }
}

void cga_pixels_640(const uint8_t* memory, uint8_t* out) {
    for (int y = 0; y < 200; ++y) {
        const uint8_t* row = memory + cga_row_offset(y);
        for (int b = 0; b < cga_row_bytes; ++b, out += 8) std::memcpy(out, &bits.ones[row[b]], 8);
    }
}

}  // namespace

// Turns a palette register value into 0xRRGGBB. The same value means different things by line
// count: 0x14 is colour 12 of rgbi_colours in a 200-line mode, but red 0xAA with green 0x55, a
// brown, otherwise.
uint32_t video_card::ega_colour(uint8_t value) const {
    if (two_hundred_lines()) {
        // 200-line modes: RGBI, bit 4 the intensity (colour 6 shows as brown).
        return rgbi_colours[(value & 0x07) | ((value & 0x10) ? 0x08 : 0)];
    }
    // rgbRGB: bits 0-2 the full components, bits 3-5 the thirds.
    const uint32_t r = ((value >> 2) & 1) * 0xAA + ((value >> 5) & 1) * 0x55;
    const uint32_t g = ((value >> 1) & 1) * 0xAA + ((value >> 4) & 1) * 0x55;
    const uint32_t b = (value & 1) * 0xAA + ((value >> 3) & 1) * 0x55;
    return r << 16 | g << 8 | b;
}

void video_card::render(screen_image& image) const {
    if (cga_family())
        render_cga(image);
    else if (ega_family())
        render_ega(image);
    else if (kind_ == adapter_kind::hgc)
        render_hgc(image);
    else {
        // Any other kind of adapter gets a black 640x400 picture, so the caller still receives a
        // valid size.
        prepare(image, text_width, text_height, false, 16);
        blank(image);
    }
}

// Fills pixels only. The image must already be 640x400 and cells must hold 4000 bytes; the caller
// sets the palette, since its source differs by card. blink has no effect when mono is set.
void video_card::render_text(screen_image& image, const uint8_t* cells, bool blink,
                             bool mono) const {
    uint8_t* out = image.pixels.data();
    for (int row = 0; row < text_rows; ++row) {
        for (int column = 0; column < text_columns; ++column) {
            const uint8_t ch = cells[(row * text_columns + column) * 2];
            const uint8_t attr = cells[(row * text_columns + column) * 2 + 1];
            uint8_t fg, bg;
            bool underline = false;
            if (mono) {
                // Monochrome attributes: reverse, invisible, normal or bright.
                if ((attr & 0x77) == 0x70) {
                    // The mask 0x77 ignores bits 3 and 7, so 0x78 and 0xF0 are reverse too.
                    fg = 0;
                    bg = 7;
                } else if ((attr & 0x77) == 0) {
                    // Equal colours hide the character, even with the bright bit set as in 0x08.
                    fg = bg = 0;
                } else {
                    fg = (attr & 0x08) ? 15 : 7;
                    bg = 0;
                    underline = (attr & 0x07) == 1;
                }
            } else {
                // Attribute 0x9E gives foreground 14, on background 1 with blinking enabled and 9
                // without.
                fg = attr & 0x0F;
                // With blinking enabled bit 7 blinks (shown steadily here)
                // instead of brightening the background.
                bg = blink ? (attr >> 4) & 0x07 : attr >> 4;
            }
            // The product repeats the colour number in all eight bytes, so a glyph row is coloured
            // in one step: 14 becomes 0x0E in every byte.
            const uint64_t fg8 = fg * 0x0101010101010101ull;
            const uint64_t bg8 = bg * 0x0101010101010101ull;
            const uint8_t* glyph = rom_font_8x16 + ch * glyph_height;
            uint8_t* cell = out + size_t(row) * glyph_height * text_width + column * 8;
            for (int y = 0; y < glyph_height; ++y) {
                // The underline replaces the whole glyph row 14 with foreground, across the full
                // cell width.
                const uint8_t g = (underline && y == 14) ? 0xFF : glyph[y];
                const uint64_t m = bits.masks[g];
                // Set glyph bits take the foreground byte and clear bits the background byte.
                const uint64_t pixels = (m & fg8) | (~m & bg8);
                std::memcpy(cell + size_t(y) * text_width, &pixels, 8);
            }
        }
    }
}

void video_card::render_cga(screen_image& image) const {
    const uint8_t control = cga_.mode_control;
    const uint8_t select = cga_.colour_select;
    if (!(control & cga_graphics)) {
        prepare(image, text_width, text_height, false, 16);
        if (!(control & cga_video_on)) return blank(image);
        // The start address counts cells of two bytes, hence the doubling.
        const auto cells = shown_cells(ram_, size_t(start_address()) * 2);
        render_text(image, cells.data(), control & cga_blink, false);
        std::copy(rgbi_colours.begin(), rgbi_colours.end(), image.palette.begin());
        return;
    }
    if (control & cga_high_res) {
        prepare(image, 640, 200, true, 2);
        if (!(control & cga_video_on)) return blank(image);
        cga_pixels_640(ram_.data(), image.pixels.data());
        image.palette[0] = 0;
        // Here the low four bits of the select register colour the set pixels; in 320x200 the same
        // bits give the background.
        image.palette[1] = rgbi_colours[select & 0x0F];
        return;
    }
    prepare(image, 320, 200, true, 4);
    if (!(control & cga_video_on)) return blank(image);
    cga_pixels_320(ram_.data(), image.pixels.data());
    // Palette 0 green/red/brown, palette 1 cyan/magenta/white; the mono bit
    // gives cyan/red/white; the bright bit lifts all three.
    const uint8_t bright = (select & cga_bright) ? 8 : 0;
    static constexpr uint8_t sets[3][3] = {{2, 4, 6}, {3, 5, 7}, {3, 4, 7}};
    // The mono bit wins over the palette bit. A select value of 0x31 without it gives background 1
    // and colours 11, 13 and 15.
    const auto& set = sets[(control & cga_mono) ? 2 : (select & cga_palette_1) ? 1 : 0];
    image.palette[0] = rgbi_colours[select & 0x0F];
    for (int i = 0; i < 3; ++i) image.palette[i + 1] = rgbi_colours[set[i] | bright];
}

void video_card::render_ega(screen_image& image) const {
    if (is_text_mode()) {
        prepare(image, text_width, text_height, false, 16);
        if (!attribute_.palette_source) return blank(image);
        const auto cells = shown_cells(ram_, size_t(start_address()) * 2);
        render_text(image, cells.data(), attribute_.mode_control & 0x08, false);
        // Text pixels are not masked, so the plane enable is applied to the palette index instead:
        // with enable 7, colour 12 shows register 4.
        for (int i = 0; i < 16; ++i)
            image.palette[i] = ega_colour(attribute_.palette[i & attribute_.colour_plane_enable]);
        return;
    }
    if (is_cga_mode()) return render_ega_cga_mode(image);
    // The defaults serve every mode not singled out below, mode 0Dh among them.
    int width = 320, height = 200, row_bytes = 40;
    if (mode_ == 0x0E)
        width = 640, row_bytes = 80;
    else if (mode_ == 0x10)
        width = 640, height = 350, row_bytes = 80;
    prepare(image, width, height, true, 16);
    if (!attribute_.palette_source) return blank(image);

    const uint32_t start = start_address();
    // One copy of the enable bits per pixel, to mask eight pixels at once.
    const uint64_t enable = attribute_.colour_plane_enable * 0x0101010101010101ull;
    const uint32_t* planes = planes_.data();
    uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        // In graphics the start address counts bytes in each plane, so it is not doubled as for
        // text.
        uint32_t address = start + uint32_t(y) * row_bytes;
        for (int b = 0; b < row_bytes; ++b, out += 8) {
            // One word holds the same address of all four planes, plane 0 in the low byte. The
            // mask wraps a picture that runs past 0xFFFF back to address 0.
            const uint32_t w = planes[(address + b) & 0xFFFF];
            // Plane n supplies bit n of each colour number: the word 0x80000080 makes the leftmost
            // pixel 1 + 8 = 9.
            const uint64_t pixels = bits.ones[w & 0xFF] | bits.ones[(w >> 8) & 0xFF] << 1 |
                                    bits.ones[(w >> 16) & 0xFF] << 2 | bits.ones[w >> 24] << 3;
            const uint64_t shown = pixels & enable;
            std::memcpy(out, &shown, 8);
        }
    }
    for (int i = 0; i < 16; ++i) image.palette[i] = ega_colour(attribute_.palette[i]);
}

// Modes 4-6 on the EGA: the CGA's layout, each pixel's bits chosen by the
// colour plane enable and shown through the palette registers (no 0x3D9 on
// this card: the BIOS's palette load takes its place).
void video_card::render_ega_cga_mode(screen_image& image) const {
    const bool high_res = mode_ == 6;
    prepare(image, high_res ? 640 : 320, 200, true, high_res ? 2 : 4);
    if (!attribute_.palette_source) return blank(image);
    if (high_res)
        cga_pixels_640(ram_.data(), image.pixels.data());
    else
        cga_pixels_320(ram_.data(), image.pixels.data());
    const uint8_t enable = attribute_.colour_plane_enable;
    // The shared CGA helpers know nothing of the plane enable, so it is applied once they have
    // filled the picture.
    for (uint8_t& p : image.pixels) p &= enable;
    for (int i = 0; i < image.colours; ++i) image.palette[i] = ega_colour(attribute_.palette[i]);
}

void video_card::render_hgc(screen_image& image) const {
    const uint8_t control = hgc_.mode_control;
    if (!(control & hgc_graphics)) {
        prepare(image, text_width, text_height, false, 16);
        if (!(control & hgc_video_on)) return blank(image);
        const auto cells = shown_cells(ram_, size_t(start_address()) * 2);
        // Monochrome text uses only colours 0, 7 and 15 of the palette copied next.
        render_text(image, cells.data(), control & hgc_blink, true);
        std::copy(rgbi_colours.begin(), rgbi_colours.end(), image.palette.begin());
        return;
    }
    prepare(image, 720, 348, true, 2);
    if (!(control & hgc_video_on)) return blank(image);
    // Page 1 follows page 0 at 0x8000, so ram_ must hold both pages when this bit is set.
    const uint8_t* page = ram_.data() + ((control & hgc_page_1) ? hgc_page_bytes : 0);
    uint8_t* out = image.pixels.data();
    for (int y = 0; y < 348; ++y) {
        // Rows go round the four banks: row 5 is the second row of bank 1, at 0x2000 + 90.
        const uint8_t* row = page + hgc_row_offset(y);
        for (int b = 0; b < hgc_row_bytes; ++b, out += 8) std::memcpy(out, &bits.ones[row[b]], 8);
    }
    image.palette[0] = 0x000000;
    image.palette[1] = 0xFFFFFF;
}

}  // namespace pc
