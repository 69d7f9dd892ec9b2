// SPDX-License-Identifier: GPL-3.0-or-later
// Display start-up and shutdown, palette and BIOS mode routines.
#include "lib/display.h"

#include "lib/ega_ports.h"
#include "lib/graphics.h"
#include "pc/pc.h"

namespace lib {

// Chooses the adapter, brings its display up and later puts the screen back, keeping what it found
// in the shared state. display_start has to run first, because it stores the settings and the BIOS
// mode that display_shutdown uses. CGA and HGC go through the graphics library, while EGA is set
// up by a BIOS mode set. The video_mode left behind then decides which branch shutdown, register
// reset and darkening take. Palette loads all end in set_palette_register, one entry at a time.
const uint8_t default_ega_palette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
const uint8_t ega_200_line_palette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                          0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

namespace {

// Messages for the graphics library's start failures -2 .. -5.
const char* const start_failure_messages[4] = {
    "You must have a graphics board installed!",
    "Can't find device driver file",
    "Device driver file is invalid",
    "Out of memory!",
};

[[noreturn]] void fail_with(const char* message) {
    pc::dos_write_stdout(message);
    pc::dos_exit(1);
}

// Starts the graphics library for CGA or HGC; ends the program when it fails.
void start_graphics_library(const char* driver_path) {
    graphics_start(state->graphics_driver, state->graphics_mode, driver_path);
    const int16_t result = graphics_result();
    if (result != 0) {
        // Results -2 to -5 become indexes 0 to 3, so -3 picks entry 1, the missing driver file.
        // Other failures take the library's own text.
        const char* message = (result <= -2 && result >= -5) ? start_failure_messages[-result - 2]
                                                             : graphics_error_message(result);
        pc::dos_printf("%s\n", message);
        pc::dos_exit(1);
    }
    graphics_text_settings(&state->text_settings);
}

}  // namespace

int16_t display_start(const display_settings& settings, int16_t forced_adapter,
                      const char* driver_path) {
    state->settings = &settings;
    // Must come before any mode is set, or display_shutdown would return to the program's own
    // mode.
    read_bios_mode();
    graphics_detect(&state->graphics_driver, &state->graphics_mode);
    // Tested before forced_adapter is looked at, so forcing an adapter does not get past a machine
    // where none is detected.
    if (state->graphics_driver == adapter_none)
        fail_with("You must have a graphics board installed!\n");

    int16_t code = state->graphics_driver;
    // VGA and 64K EGA run as EGA, and MCGA runs as CGA. A forced code is taken after this folding,
    // so it has to be 1, 3 or 7 itself; a forced 9 ends in the refusal below.
    if (code == adapter_vga || code == adapter_ega64) code = adapter_ega;
    if (code == adapter_mcga) code = adapter_cga;
    if (forced_adapter != 0) code = forced_adapter;
    state->graphics_driver = code;

    if (code == adapter_cga) {
        state->graphics_mode = 1;
        state->video_mode = mode_cga;
        state->cell_width = 8;
        state->cell_height = 8;
        start_graphics_library(driver_path);
    } else if (code == adapter_ega) {
        state->video_mode = mode_ega;
        if (settings.starts_library_on_ega) {
            // The game starts the graphics library on EGA too, result unread.
            graphics_start(adapter_ega, state->graphics_mode, driver_path);
            // Follows the library's start, so mode_ega is in force whatever mode the library
            // chose.
            set_bios_mode(mode_ega);
        } else {
            set_bios_mode(mode_ega);
            select_display_page(0);
        }
        state->cell_width = 8;
        state->cell_height = 8;
    } else if (code == adapter_hgc && settings.accepts_hgc) {
        state->cell_width = settings.hgc_cell_width;
        state->cell_height = 14;
        state->video_mode = mode_hgc;
        state->graphics_mode = 0;
        start_graphics_library(driver_path);
    } else {
        fail_with(settings.refusal_text);
    }
    return code;
}

void display_shutdown() {
    if (state->video_mode == mode_ega) {
        reset_ega_registers();
        restore_default_palette();
        set_bios_mode(state->settings->restores_start_mode ? state->start_mode : state->saved_bios_mode);
    } else {
        graphics_close();
    }
}

void reset_ega_registers() {
    // Outside EGA this does nothing, so shared drawing code can call it without testing the mode.
    if (state->video_mode != mode_ega) return;
    // From here on: all four planes writable, set/reset off, plain replace, write mode 0, and
    // every bit taken from the processor's byte.
    sequencer(seq_map_mask, 0x0F);
    graphics_controller(gc_set_reset, 0);
    graphics_controller(gc_enable_set_reset, 0);
    graphics_controller(gc_function_select, 0);
    graphics_controller(gc_mode, 0);
    graphics_controller(gc_colour_dont_care, 0);
    graphics_controller(gc_bit_mask, 0xFF);
}

void set_palette_register(int16_t index, int16_t value) {
    // The BIOS keeps the CRT controller's base port at 0x463, and input status register 1 lies six
    // above it: 0x3D4 gives 0x3DA on colour, 0x3B4 gives 0x3BA on monochrome.
    const uint16_t status = uint16_t(pc::peek16(0x463) + 6);
    // No interrupt may reach the attribute controller between index and value.
    pc::disable_interrupts();
    pc::port_in(status);  // flip-flop to the index state
    pc::port_out(pc::attribute_port, uint8_t(index));
    pc::port_out(pc::attribute_port, uint8_t(value));
    // Back to the index state, so that the next write is taken as an index carrying the palette
    // source bit, not as data.
    pc::port_in(status);
    pc::port_out(pc::attribute_port, pc::attr_palette_source);  // the picture shows again
    pc::enable_interrupts();
}

void load_palette(const uint8_t* table) {
    for (int16_t i = 0; i < 16; ++i) set_palette_register(i, table[i]);
}

void restore_default_palette() { load_palette(default_ega_palette); }

const uint8_t* mode_default_palette(int16_t bios_mode) {
    return bios_mode == 0x0D || bios_mode == 0x0E ? ega_200_line_palette : default_ega_palette;
}

// Goes by video_mode, so the mode has to be set first. Only the stored table changes; on EGA the
// colours reach the screen when display_on loads it.
void take_mode_default_palette() {
    const uint8_t* table = mode_default_palette(state->video_mode);
    for (int i = 0; i < 16; ++i) state->program_palette[i] = table[i];
}

void read_bios_mode() { state->saved_bios_mode = int16_t(pc::bios_get_mode() & 0xFF); }

void set_bios_mode(int16_t mode) {
    state->video_mode = mode;
    pc::bios_set_mode(mode & 0xFF);
}

void select_display_page(int16_t page) { pc::bios_select_page(page); }

// Hides the picture without touching display memory, so a screen can be built meanwhile. CGA and
// HGC drop the video-on bit, while EGA has all 16 palette entries set to black. display_on then
// loads program_palette, not what the registers held before, so a program's own colours must be
// stored there.
void display_off() {
    static const uint8_t black[16] = {};
    switch (state->video_mode) {
        case mode_cga: pc::port_out(pc::cga_mode_port, pc::cga_graphics); break;
        case mode_hgc: pc::port_out(pc::hgc_mode_port, pc::hgc_graphics); break;
        case mode_ega: load_palette(black); break;
        default: break;
    }
}

void display_on() {
    switch (state->video_mode) {
        case mode_cga: pc::port_out(pc::cga_mode_port, pc::cga_graphics | pc::cga_video_on); break;
        case mode_hgc: pc::port_out(pc::hgc_mode_port, pc::hgc_graphics | pc::hgc_video_on); break;
        case mode_ega: load_palette(state->program_palette); break;
        default: break;
    }
}

// The child's run puts the parent's library state back however it ends.
int run_child_program(const char* path) { return pc::dos_exec(path); }

}  // namespace lib
