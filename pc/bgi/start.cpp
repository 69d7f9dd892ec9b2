// SPDX-License-Identifier: GPL-3.0-or-later
// Detection, start, result codes and close.
//
// The mode found at start is noted only by a start that finds the library
// closed: a child program started while its parent has the library open (the
// menu runs the drawing program in graphics) then hands back the parent's
// original mode at its close, and the parent's next start notes that mode
// again, so the menu's own close still ends in the text mode it began in.

#include "pc/bgi/state.h"
#include "pc/pc.h"

namespace bgi {

using namespace detail;

namespace {

constexpr uint16_t herc_index = 0x3B4, herc_data = 0x3B5, herc_mode = 0x3B8, herc_config = 0x3BF;
constexpr uint8_t herc_graphics_on = 0x0A;  // graphics, video on, page 0
constexpr uint8_t herc_allow_both_pages = 0x03;
// CRTC registers 0..11 for 720x348: 45 characters of 16 dots, 87 rows of 4
// scan lines (348 shown).
constexpr uint8_t herc_crtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                   0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

constexpr uint32_t fill_stack_bytes = 1024 * 8;

uint32_t work_bytes_for(surface kind) {
    switch (kind) {
        case surface::cga: return 320 * 200 / 8 + fill_stack_bytes;
        case surface::herc: return 720 * 348 / 8 + fill_stack_bytes;
        default: return 0;
    }
}

struct mode_choice {
    surface kind = surface::none;
    int bios_mode = -1;  // -1: the Hercules card, which the BIOS does not set
    int max_x = 0, max_y = 0;
};

// A byte of off-screen memory that keeps what is written is the card's.
bool memory_answers(uint32_t address) {
    uint8_t old = pc::peek(address);
    pc::poke(address, static_cast<uint8_t>(old ^ 0xA5));
    bool answers = pc::peek(address) == static_cast<uint8_t>(old ^ 0xA5);
    pc::poke(address, old);
    return answers;
}

// The card fitted, by the questions a VGA, MCGA and EGA BIOS answer, then by
// the equipment word and the memory of the older cards. Asks nothing that
// changes the screen.
int detect_card() {
    pc::regs r;
    r.ax = 0x1A00;
    pc::int86(0x10, r);
    if ((r.ax & 0xFF) == 0x1A) {
        switch (r.bx & 0xFF) {
            case 0x07:
            case 0x08: return vga;
            case 0x0A:
            case 0x0B:
            case 0x0C: return mcga;
            case 0x04: return ega;
            case 0x05: return ega_mono;
            case 0x02: return cga;
            case 0x00: return no_adapter;
            default: break;  // monochrome: look at the card below
        }
    }
    r = pc::regs{};
    r.ax = 0x1200;
    r.bx = 0x0010;
    pc::int86(0x10, r);
    if ((r.bx & 0xFF) != 0x10) {
        if ((r.bx >> 8) == 1) return ega_mono;
        return (r.bx & 0xFF) == 0 ? ega64 : ega;
    }
    switch ((pc::bios_equipment() >> 4) & 3) {
        case 3:
            // Monochrome: the Hercules card has graphics memory past the text page.
            return memory_answers(0xB7FFF) ? herc_mono : no_adapter;
        case 1:
        case 2: return memory_answers(0xBBFFF) ? cga : no_adapter;
        default: return no_adapter;
    }
}

// The card the driver needs is there.
bool driver_fits(int driver, int card) {
    switch (driver) {
        case cga:
        case mcga:
            return card == cga || card == mcga || card == ega || card == ega64 || card == vga;
        case ega:
        case ega64: return card == ega || card == ega64 || card == vga;
        case vga: return card == vga;
        case herc_mono: return card == herc_mono;
        default: return false;
    }
}

// Result 0 and the mode, or a failure result.
int choose_mode(int driver, int mode, mode_choice& choice) {
    switch (driver) {
        case cga:
        case mcga:
            if (mode != cga_c0 && mode != cga_c1) return gr_invalid_mode;
            choice = {surface::cga, 4, 319, 199};
            return gr_ok;
        case herc_mono:
            if (mode != herc_mono_hi) return gr_invalid_mode;
            choice = {surface::herc, -1, 719, 347};
            return gr_ok;
        case ega:
        case ega64:
        case vga:
            if (mode == ega_lo)
                choice = {surface::planar, 0x0E, 639, 199};
            else if (mode == ega_hi)
                choice = {surface::planar, 0x10, 639, 349};
            else if (driver == vga && mode == vga_hi)
                choice = {surface::planar, 0x12, 639, 479};
            else
                return gr_invalid_mode;
            return gr_ok;
        default: return gr_invalid_driver;
    }
}

void start_hercules() {
    pc::port_out(herc_config, herc_allow_both_pages);
    for (int i = 0; i < 12; ++i) {
        pc::port_out(herc_index, static_cast<uint8_t>(i));
        pc::port_out(herc_data, herc_crtc[i]);
    }
    pc::port_out(herc_mode, herc_graphics_on);
    static const uint8_t zeros[0x10000] = {};
    pc::write_block(0xB0000, zeros, sizeof zeros);
}

// Gives the work buffer back to DOS.
void release_work(graphics_state& s) {
    if (s.work) pc::dos_free(s.work);
    s.work = nullptr;
    s.work_bytes = 0;
}

void reset_settings(graphics_state& s) {
    s.view_x1 = 0;
    s.view_y1 = 0;
    s.view_x2 = s.max_x;
    s.view_y2 = s.max_y;
    s.view_clip = true;
    int white = s.kind == surface::cga ? 3 : s.kind == surface::herc ? 1 : 15;
    s.colour = white;
    s.background = 0;
    s.line_style = solid_line;
    s.line_pattern = 0xFFFF;
    s.thickness = norm_width;
    s.write_mode = copy_put;
    s.fill_style = solid_fill;
    s.fill_colour = white;
    s.text = text_settings{0, horiz_dir, 1, left_text, top_text};
}

}  // namespace

void detectgraph(int* driver, int* mode) {
    int d = detect_card(), m = 0;
    switch (d) {
        case herc_mono: m = herc_mono_hi; break;
        case cga:
        case mcga: m = cga_c1; break;
        case ega:
        case ega64: m = ega_hi; break;
        // This machine's VGA shows the EGA modes: 640x350 is its best.
        case vga: m = vga_med; break;
        default: break;
    }
    if (driver) *driver = d;
    if (mode) *mode = m;
}

void initgraph(int* driver, int* mode, const char* driver_directory) {
    (void)driver_directory;  // no driver files: the drivers are built in
    graphics_state& s = state();
    int d = driver ? *driver : detect;
    int m = mode ? *mode : 0;
    if (d == detect) {
        detectgraph(&d, &m);
        if (d == no_adapter) {
            s.result = gr_not_detected;
            return;
        }
        if (driver) *driver = d;
        if (mode) *mode = m;
    }

    mode_choice choice;
    int result = choose_mode(d, m, choice);
    if (result == gr_ok && !driver_fits(d, detect_card())) result = gr_not_detected;
    if (result != gr_ok) {
        s.result = result;
        return;
    }

    // Started again without a close: keep the first start's mode, give back
    // the old buffer.
    int found = s.started ? s.found_mode : pc::bios_get_mode();
    release_work(s);
    s.started = false;

    uint32_t bytes = work_bytes_for(choice.kind);
    if (bytes) {
        s.work = static_cast<uint8_t*>(pc::dos_alloc(bytes));
        if (!s.work) {
            s.result = gr_no_load_mem;
            return;
        }
        s.work_bytes = bytes;
    }

    if (choice.bios_mode >= 0) {
        pc::bios_set_mode(choice.bios_mode);
        if (pc::bios_get_mode() != choice.bios_mode) {
            release_work(s);
            s.result = gr_not_detected;
            return;
        }
    }
    if (choice.kind == surface::herc) start_hercules();
    if (choice.kind == surface::cga) pc::port_out(cga_colour_select, cga_palette_bits(m));

    s.started = true;
    s.found_mode = found;
    s.driver = d;
    s.mode = m;
    s.kind = choice.kind;
    s.max_x = choice.max_x;
    s.max_y = choice.max_y;
    reset_settings(s);
    s.result = gr_ok;
}

int graphresult() {
    graphics_state& s = state();
    int r = s.result;
    s.result = gr_ok;
    return r;
}

const char* grapherrormsg(int result) {
    switch (result) {
        case gr_ok: return "No error";
        case gr_no_init: return "Graphics not started: call initgraph first";
        case gr_not_detected: return "No graphics adapter for this driver was found";
        case gr_file_not_found: return "Graphics driver file not found";
        case gr_invalid_driver: return "Unknown graphics driver";
        case gr_no_load_mem: return "Not enough memory for the graphics work buffer";
        case gr_font_not_found: return "Only the built-in 8x8 font is available";
        case gr_invalid_mode: return "Graphics mode not available with this driver";
        case gr_error: return "Graphics operation refused: argument out of range";
        default: return "Unknown graphics result";
    }
}

void gettextsettings(text_settings* settings) {
    if (settings) *settings = state().text;
}

void closegraph() {
    graphics_state& s = state();
    if (!s.started) {
        s.result = gr_no_init;
        return;
    }
    if (s.kind == surface::herc) {
        // Text again before the BIOS takes over the card.
        pc::port_out(herc_mode, 0x28);
        pc::port_out(herc_config, 0x00);
    }
    pc::bios_set_mode(s.found_mode);
    release_work(s);
    s.started = false;
    s.kind = surface::none;
}

}  // namespace bgi
