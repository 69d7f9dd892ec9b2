// SPDX-License-Identifier: GPL-3.0-or-later
// The video BIOS (interrupt 10h): modes and the data area that records them,
// the text cursor, teletype output with scrolling, and the adapter queries
// that detection code asks.
#include "pc/machine_impl.h"

namespace pc {

namespace {

constexpr uint32_t bda_mode = 0x449;
constexpr uint32_t bda_columns = 0x44A;
constexpr uint32_t bda_cursor = 0x450;  // column, row for pages 0..7
constexpr uint32_t bda_cursor_shape = 0x460;
constexpr uint32_t bda_page = 0x462;
constexpr uint32_t bda_crtc_base = 0x463;
constexpr uint32_t bda_cga_palette = 0x466;
constexpr uint32_t bda_rows = 0x484;
constexpr int text_columns = 80;
constexpr int text_rows = 25;

bool is_text_mode(int mode) { return mode == 2 || mode == 3 || mode == 7; }

// The EGA's BIOS (and the VGA's after it) answers the palette and EGA calls.
bool has_ega_bios(const machine_impl& m) {
    return m.config.adapter == adapter_kind::ega || m.config.adapter == adapter_kind::vga;
}

int columns_for(int mode) {
    switch (mode) {
        case 0:
        case 1:
        case 4:
        case 5:
        case 0x0D: return 40;
        default: return 80;
    }
}

void set_video_mode(machine_impl& m, int mode) {
    // Bit 7 asks the card to keep its memory; the data area has the mode alone.
    if (!m.video->set_mode(mode & 0xFF)) return;
    mode &= 0x7F;
    m.ram[bda_mode] = static_cast<uint8_t>(mode);
    int columns = columns_for(mode);
    m.ram[bda_columns] = static_cast<uint8_t>(columns);
    m.ram[bda_columns + 1] = 0;
    for (int i = 0; i < 16; ++i) m.ram[bda_cursor + i] = 0;
    m.ram[bda_page] = 0;
    uint16_t crtc = (m.config.adapter == adapter_kind::hgc || mode == 7) ? 0x3B4 : 0x3D4;
    m.ram[bda_crtc_base] = static_cast<uint8_t>(crtc);
    m.ram[bda_crtc_base + 1] = static_cast<uint8_t>(crtc >> 8);
    m.ram[bda_cursor_shape] = 7;
    m.ram[bda_cursor_shape + 1] = 6;
    m.ram[bda_cga_palette] = mode == 4 ? 0x30 : 0;
    m.ram[bda_rows] = text_rows - 1;
}

// One palette register through the attribute controller, the screen left on.
// The status reads only put the flip-flop to the index state: the BIOS does
// not wait for the retrace, so they go to the card without the machine's
// retrace wait.
void ega_palette_register(machine_impl& m, uint8_t index, uint8_t value) {
    uint8_t status;
    m.video->port_read(colour_status_port, status, m.now_us);
    m.out_port(attribute_port, index);
    m.out_port(attribute_port, value);
    m.video->port_read(colour_status_port, status, m.now_us);
    m.out_port(attribute_port, attr_palette_source);
}

// The EGA has no CGA colour select register: in the CGA modes its BIOS gives
// the background and the palette by loading the palette registers with the
// colours the CGA would show (an RGBI colour has its intensity in bit 4).
void ega_cga_palette(machine_impl& m, uint8_t select) {
    int mode = m.ram[bda_mode];
    if (mode != 4 && mode != 5) return;
    auto rgbi = [](unsigned c) { return static_cast<uint8_t>((c & 7) | ((c & 8) << 1)); };
    ega_palette_register(m, 0, rgbi(select & 0x0F));
    const uint8_t bright = (select & 0x10) ? 0x10 : 0;
    const uint8_t first = (select & 0x20) ? 3 : 2;
    for (uint8_t i = 1; i <= 3; ++i)
        ega_palette_register(m, i, static_cast<uint8_t>((first + 2 * (i - 1)) | bright));
}

uint32_t text_base(machine_impl& m) {
    int mode = m.ram[bda_mode];
    if (mode == 7) return mono_window;
    return colour_window + (m.ram[bda_page] & 7) * 0x1000u;
}

void scroll_up(machine_impl& m, uint32_t base) {
    for (int i = 0; i < (text_rows - 1) * text_columns * 2; ++i) {
        uint8_t v = 0;
        m.video->mem_read(base + text_columns * 2 + i, v);
        m.video->mem_write(base + i, v);
    }
    uint32_t last = base + (text_rows - 1) * text_columns * 2;
    for (int c = 0; c < text_columns; ++c) {
        m.video->mem_write(last + c * 2, ' ');
        m.video->mem_write(last + c * 2 + 1, 0x07);
    }
}

}  // namespace

void machine_impl::bios_boot_video() {
    if (config.adapter == adapter_kind::none) {
        ram[bda_mode] = 0;
        return;
    }
    set_video_mode(*this, config.adapter == adapter_kind::hgc ? 7 : 3);
}

void machine_impl::teletype(uint8_t c) {
    if (config.adapter == adapter_kind::none || !is_text_mode(ram[bda_mode])) return;
    uint32_t base = text_base(*this);
    int page = ram[bda_page] & 7;
    uint8_t& column = ram[bda_cursor + page * 2];
    uint8_t& row = ram[bda_cursor + page * 2 + 1];
    switch (c) {
        case '\a': return;
        case '\b':
            if (column > 0) --column;
            return;
        case '\r': column = 0; return;
        case '\n': ++row; break;
        default: {
            uint32_t at = base + (row * text_columns + column) * 2u;
            video->mem_write(at, c);
            uint8_t attribute = 0;
            if (video->mem_read(at + 1, attribute) && attribute == 0)
                video->mem_write(at + 1, 0x07);
            if (++column >= text_columns) {
                column = 0;
                ++row;
            }
            break;
        }
    }
    if (row >= text_rows) {
        scroll_up(*this, base);
        row = text_rows - 1;
    }
}

void bios_video_service(regs& r) {
    machine_impl& m = cur();
    uint8_t ah = static_cast<uint8_t>(r.ax >> 8), al = static_cast<uint8_t>(r.ax);
    uint8_t bh = static_cast<uint8_t>(r.bx >> 8), bl = static_cast<uint8_t>(r.bx);
    switch (ah) {
        case 0x00: set_video_mode(m, al); break;
        case 0x01:
            m.ram[bda_cursor_shape] = static_cast<uint8_t>(r.cx);
            m.ram[bda_cursor_shape + 1] = static_cast<uint8_t>(r.cx >> 8);
            break;
        case 0x02:
            m.ram[bda_cursor + (bh & 7) * 2] = static_cast<uint8_t>(r.dx);
            m.ram[bda_cursor + (bh & 7) * 2 + 1] = static_cast<uint8_t>(r.dx >> 8);
            break;
        case 0x03:
            r.dx = static_cast<uint16_t>(m.ram[bda_cursor + (bh & 7) * 2] |
                                         (m.ram[bda_cursor + (bh & 7) * 2 + 1] << 8));
            r.cx =
                static_cast<uint16_t>(m.ram[bda_cursor_shape] | (m.ram[bda_cursor_shape + 1] << 8));
            break;
        case 0x05:
            m.video->select_page(al);
            m.ram[bda_page] = al;
            break;
        case 0x0B: {
            // CGA colour select: background (bh 0) or palette (bh 1).
            uint8_t value = m.ram[bda_cga_palette];
            if (bh == 0)
                value = static_cast<uint8_t>((value & 0xE0) | (bl & 0x1F));
            else
                value = static_cast<uint8_t>((value & 0xDF) | ((bl & 1) << 5));
            m.ram[bda_cga_palette] = value;
            if (has_ega_bios(m))
                ega_cga_palette(m, value);
            else
                m.out_port(0x3D9, value);
            break;
        }
        case 0x0E: m.teletype(al); break;
        case 0x0F:
            r.ax = static_cast<uint16_t>((m.ram[bda_columns] << 8) | m.ram[bda_mode]);
            r.bx = static_cast<uint16_t>((m.ram[bda_page] << 8) | bl);
            break;
        case 0x10:
            // Set one palette register (al 0) through the attribute controller.
            if (al == 0 && has_ega_bios(m)) ega_palette_register(m, bl & 0x1F, bh);
            break;
        case 0x12:
            // EGA information: only cards with the EGA BIOS answer.
            if (bl == 0x10 && has_ega_bios(m)) {
                r.bx = 0x0003;  // colour, 256 KB
                r.cx = 0x0009;  // switch setting of an enhanced colour display
            }
            break;
        case 0x1A:
            // Display combination: VGA and MCGA BIOSes answer al = 1Ah.
            if (al == 0) {
                if (m.config.adapter == adapter_kind::vga) {
                    r.ax = 0x001A;
                    r.bx = 0x0008;
                } else if (m.config.adapter == adapter_kind::mcga) {
                    r.ax = 0x001A;
                    r.bx = 0x000C;
                }
            }
            break;
        default: break;
    }
}

void bios_set_mode(int mode) {
    machine_impl& m = at_safe_point();
    set_video_mode(m, mode);
}

int bios_get_mode() {
    machine_impl& m = at_safe_point();
    return m.ram[bda_mode];
}

void bios_select_page(int page) {
    machine_impl& m = at_safe_point();
    m.video->select_page(page & 7);
    m.ram[bda_page] = static_cast<uint8_t>(page & 7);
}

void bios_set_cursor(int row, int column) {
    machine_impl& m = at_safe_point();
    m.ram[bda_cursor] = static_cast<uint8_t>(column);
    m.ram[bda_cursor + 1] = static_cast<uint8_t>(row);
}

void bios_get_cursor(int& row, int& column) {
    machine_impl& m = at_safe_point();
    column = m.ram[bda_cursor];
    row = m.ram[bda_cursor + 1];
}

void bios_write_char(char c) {
    machine_impl& m = at_safe_point();
    m.teletype(static_cast<uint8_t>(c));
}

std::string text_screen_dump(machine_impl& m) {
    const uint8_t* cells = m.video->text_cells();
    if (!cells) return "";
    std::string out;
    for (int row = 0; row < text_rows; ++row) {
        std::string line;
        int last = -1;
        for (int c = 0; c < text_columns; ++c)
            if (cells[(row * text_columns + c) * 2] != ' ' &&
                cells[(row * text_columns + c) * 2] != 0)
                last = c;
        for (int c = 0; c <= last; ++c) line += cp437_utf8(cells[(row * text_columns + c) * 2]);
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace pc
