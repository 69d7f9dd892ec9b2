// SPDX-License-Identifier: GPL-3.0-or-later
// The display adapters as programs see them: their ports, the register
// indices behind the index ports, the bits of the mode, status and colour
// registers, and the memory windows. One definition for the cards that decode
// them and the code that programs them.
//
// Who calls this: pc/video_card.h and the machine's video BIOS (pc/), and the
// screen library and the programs that program the cards (lib/, orbit/).
#pragma once

#include <cstdint>

namespace pc {

// ---- ports -------------------------------------------------------------------

constexpr uint16_t attribute_port = 0x3C0;         // EGA: index and data by turns
constexpr uint16_t attribute_read_port = 0x3C1;    // EGA: the data register read back
constexpr uint16_t input_status_0_port = 0x3C2;    // EGA: switch sense
constexpr uint16_t sequencer_port = 0x3C4;         // EGA: index, then data at +1
constexpr uint16_t graphics_port = 0x3CE;          // EGA: index, then data at +1
constexpr uint16_t colour_crtc_port = 0x3D4;       // index, then data at +1
constexpr uint16_t cga_mode_port = 0x3D8;          // CGA mode control
constexpr uint16_t cga_colour_port = 0x3D9;        // CGA colour select
constexpr uint16_t colour_status_port = 0x3DA;     // CGA and EGA status
constexpr uint16_t hgc_mode_port = 0x3B8;          // Hercules mode control
constexpr uint16_t hgc_status_port = 0x3BA;        // Hercules status
constexpr uint16_t hgc_configuration_port = 0x3BF; // Hercules configuration switch

// Status bits. The colour cards: a blank (set in either retrace) and the
// vertical retrace (set during it); the Hercules card: a horizontal blank and
// the picture being drawn (clear during the vertical retrace).
enum : uint8_t {
    colour_status_blank = 0x01,
    colour_status_vertical_retrace = 0x08,
    hgc_status_horizontal_blank = 0x01,
    hgc_status_drawing = 0x80,
};

// ---- EGA register indices ----------------------------------------------------

enum : uint8_t {
    seq_reset = 0,
    seq_clocking_mode = 1,
    seq_map_mask = 2,
    seq_character_map = 3,
    seq_memory_mode = 4,
};

enum : uint8_t {
    gc_set_reset = 0,
    gc_enable_set_reset = 1,
    gc_colour_compare = 2,
    gc_data_rotate = 3,  // bits 3-4: the function select
    gc_read_map_select = 4,
    gc_mode = 5,
    gc_miscellaneous = 6,
    gc_colour_dont_care = 7,
    gc_bit_mask = 8,
};

enum : uint8_t {
    attr_mode_control = 0x10,
    attr_overscan = 0x11,
    attr_colour_plane_enable = 0x12,
    attr_horizontal_panning = 0x13,
    attr_palette_source = 0x20,  // bit of the index write: the screen is shown
};

enum : uint8_t {
    crtc_start_high = 0x0C,
    crtc_start_low = 0x0D,
    crtc_cursor_high = 0x0E,
    crtc_cursor_low = 0x0F,
    crtc_register_count = 0x20,
};

// ---- mode and colour registers -------------------------------------------------

// CGA mode control bits.
enum : uint8_t {
    cga_text_80 = 0x01,
    cga_graphics = 0x02,
    cga_mono = 0x04,
    cga_video_on = 0x08,
    cga_high_res = 0x10,
    cga_blink = 0x20,
};
// CGA colour select bits above the background colour.
enum : uint8_t { cga_bright = 0x10, cga_palette_1 = 0x20 };

// Hercules mode control bits.
enum : uint8_t {
    hgc_graphics = 0x02,
    hgc_video_on = 0x08,
    hgc_blink = 0x20,
    hgc_page_1 = 0x80,
};

// ---- memory windows ----------------------------------------------------------

constexpr uint32_t ega_window = 0xA0000;     // the EGA planes, 64 KB
constexpr uint32_t mono_window = 0xB0000;    // the mono text screen, Hercules page 0
constexpr uint32_t colour_window = 0xB8000;  // CGA memory, colour text, Hercules page 1

// ---- graphics memory layouts --------------------------------------------------

// CGA: rows of 80 bytes, the even rows in the first bank of 8 KB, the odd rows
// in the second. Hercules: rows of 90 bytes, row r in bank r mod 4. EGA mode
// 0Dh: rows of 40 bytes in each plane, one after another.
constexpr int cga_row_bytes = 80;
constexpr int hgc_row_bytes = 90;
constexpr int ega_row_bytes = 40;
constexpr uint32_t cga_bank_bytes = 0x2000;
constexpr uint32_t hgc_bank_bytes = 0x2000;
constexpr uint32_t hgc_page_bytes = 4 * hgc_bank_bytes;

constexpr uint32_t cga_row_offset(int y) {
    return uint32_t((y & 1) * cga_bank_bytes + uint32_t(y / 2) * cga_row_bytes);
}
constexpr uint32_t hgc_row_offset(int y) {
    return uint32_t((y & 3) * hgc_bank_bytes + uint32_t(y / 4) * hgc_row_bytes);
}

}  // namespace pc
