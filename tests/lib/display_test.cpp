// SPDX-License-Identifier: GPL-3.0-or-later
// Display start-up on each adapter, shutdown, the palette and the dark switch.
#include "lib/display.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/video.h"
#include "lib_fixture.h"

namespace {

// The three programs' records, as each hands its own to the start-up.
const lib::display_settings trace_like{};
// With this record a Hercules card is refused: the refusal text is printed and the program ends
// with status 1. Shutdown goes back to start_mode, which the caller sets, and not to
// saved_bios_mode.
const lib::display_settings menu_like{.accepts_hgc = false,
                                 .refusal_text = "Sorry, the game runs in EGA, CGA only\n",
                                 .restores_start_mode = true};
// The cell width of 18 replaces the 16 that the default record gives on Hercules; the height stays
// 14 for both.
const lib::display_settings orbit_like{
    .hgc_cell_width = 18, .starts_library_on_ega = true, .keeps_own_ega_blocks = true};

class display : public lib_test {
  protected:
    // display_start, or the exit status it ends the program with.
    int start(int16_t forced, int16_t* code, const lib::display_settings& settings = trace_like) {
        // A refused start-up leaves display_start by the program_exit exception, so code is
        // written only when -1 comes back. Callers that go on to use the display must check for -1
        // first.
        try {
            *code = lib::display_start(settings, forced, "..\\");
            return -1;
        } catch (const pc::program_exit& e) {
            return e.status;
        }
    }
};

TEST_F(display, adapters_map_to_the_three_display_kinds) {
    // Here code is what display_start returns and mode is what it leaves in video_mode. The two
    // differ on EGA and CGA: EGA gives code 3 and mode 13, CGA code 1 and mode 4.
    struct {
        pc::adapter_kind adapter;
        const lib::display_settings* program;
        int16_t code, mode;
        int16_t cell_w, cell_h;
    } cases[] = {
        {pc::adapter_kind::ega, &trace_like, 3, 13, 8, 8},
        {pc::adapter_kind::vga, &trace_like, 3, 13, 8, 8},
        {pc::adapter_kind::vga, &menu_like, 3, 13, 8, 8},
        {pc::adapter_kind::ega, &orbit_like, 3, 13, 8, 8},
        {pc::adapter_kind::cga, &trace_like, 1, 4, 8, 8},
        {pc::adapter_kind::mcga, &menu_like, 1, 4, 8, 8},
        {pc::adapter_kind::hgc, &trace_like, 7, 7, 16, 14},
        {pc::adapter_kind::hgc, &orbit_like, 7, 7, 18, 14},
    };
    for (auto& c : cases) {
        make_machine(c.adapter);
        // Read before the start-up changes the mode, since both saved_bios_mode and the mode after
        // shutdown are compared with it.
        const int found = pc::bios_get_mode();
        int16_t code = 0;
        ASSERT_EQ(start(0, &code, *c.program), -1) << int(c.adapter);
        // This has to come before the shutdown below, which for this record restores start_mode.
        if (c.program == &menu_like)
            lib::state->start_mode = lib::state->saved_bios_mode;  // as the menu keeps it
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(lib::state->video_mode, c.mode);
        EXPECT_EQ(lib::state->cell_width, c.cell_w);
        EXPECT_EQ(lib::state->cell_height, c.cell_h);
        EXPECT_EQ(lib::state->saved_bios_mode, found);
        // The BIOS number 0x0D is 13, the same value that video_mode holds in this mode.
        if (c.mode == lib::mode_ega) {
            EXPECT_EQ(pc::bios_get_mode(), 0x0D);
        }
        if (c.mode == lib::mode_ega && c.program != &orbit_like) {
            EXPECT_EQ(lib::state->text_settings.horiz, 0);  // not taken on EGA
            EXPECT_EQ(lib::state->text_settings.vert, 0);
        }
        if (c.mode == lib::mode_cga) {
            EXPECT_EQ(lib::state->text_settings.vert, 2);
        }  // the library's top default
        lib::display_shutdown();
        EXPECT_EQ(pc::bios_get_mode(), found) << int(c.adapter);
    }
}

TEST_F(display, unusable_adapters_end_the_program_with_status_one) {
    struct {
        pc::adapter_kind adapter;
        const lib::display_settings* program;
        int16_t forced;
        const char* message;
    } cases[] = {
        {pc::adapter_kind::none, &trace_like, 0, "You must have a graphics board installed!\n"},
        // Forcing cannot make up for no adapter.
        {pc::adapter_kind::none, &trace_like, 3, "You must have a graphics board installed!\n"},
        {pc::adapter_kind::hgc, &menu_like, 0, "Sorry, the game runs in EGA, CGA only\n"},
        {pc::adapter_kind::ega, &trace_like, 5, "Sorry, the game runs in EGA, CGA or HGC only\n"},
        {pc::adapter_kind::ega, &orbit_like, 2, "Sorry, the game runs in EGA, CGA or HGC only\n"},
        // The graphics library refuses a Hercules start on this card: its
        // result -2 is looked up in the table of start failures.
        {pc::adapter_kind::ega, &trace_like, 7, "You must have a graphics board installed!\n"},
    };
    for (auto& c : cases) {
        make_machine(c.adapter);
        const int found = pc::bios_get_mode();
        int16_t code = 0;
        EXPECT_EQ(start(c.forced, &code, *c.program), 1)
            << int(c.adapter) << " forced " << c.forced;
        // The whole output is compared, so a refused start must print its message once and nothing
        // else.
        EXPECT_EQ(feeder.output, c.message) << int(c.adapter) << " forced " << c.forced;
        EXPECT_EQ(pc::bios_get_mode(), found);  // the screen was not touched
    }
}

TEST_F(display, a_forced_adapter_replaces_the_detected_one) {
    make_machine(pc::adapter_kind::cga);
    int16_t code = 0;
    // The card is a CGA, yet the result must be the EGA row of the table above: code 3 and the EGA
    // mode.
    ASSERT_EQ(start(lib::adapter_ega, &code), -1);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(lib::state->video_mode, lib::mode_ega);
    EXPECT_EQ(lib::state->graphics_driver, 3);
}

TEST_F(display, shutdown_on_ega_restores_the_mode_found_at_start) {
    make_machine(pc::adapter_kind::ega);
    int16_t code = 0;
    ASSERT_EQ(start(0, &code), -1);
    lib::display_shutdown();
    // Mode 3 is the 80-column colour text mode. With video_mode no longer the EGA one, later calls
    // that branch on it leave the EGA registers alone.
    EXPECT_EQ(lib::state->video_mode, 3);
    // No EGA path is taken any more.
    lib::reset_ega_registers();
    EXPECT_EQ(lib::state->video_mode, 3);

    // The menu restores its own first mode, since later start-ups note the
    // mode in force anew.
    pc::bios_set_mode(0x0D);
    // The modes 3 and 0x0D are chosen to differ, so the last check can tell a return to start_mode
    // from a return to saved_bios_mode. The start-up must also leave this 3 as it is.
    lib::state->start_mode = 3;
    ASSERT_EQ(start(0, &code, menu_like), -1);
    EXPECT_EQ(lib::state->saved_bios_mode, 0x0D);
    lib::display_shutdown();
    EXPECT_EQ(pc::bios_get_mode(), 3);
}

TEST_F(display, palette_registers_and_the_dark_switch) {
    make_machine(pc::adapter_kind::ega);
    int16_t code = 0;
    ASSERT_EQ(start(0, &code), -1);
    lib::ega_filled_rectangle(0, 0, 319, 99, 9, lib::ega_replace);
    // Taken before any register changes, this image is the reference for the rest of the test: its
    // entries 4 and 2 give the expected red and green, and its whole palette the restored one.
    const pc::screen_image normal = screen();
    lib::set_palette_register(9, 0x04);  // red
    pc::screen_image image = screen();
    EXPECT_EQ(image.palette[9] & 0xFFFFFF, normal.palette[4] & 0xFFFFFF);

    // Only colour 9 gets a value other than 0. After display_on it must show as colour 2, which
    // proves that the registers are loaded from this table and not from the red set above.
    for (int i = 0; i < 16; ++i) lib::state->program_palette[i] = uint8_t(i == 9 ? 0x02 : 0);
    lib::display_off();
    image = screen();
    // Colour 9 must be black as well, though its table entry is 0x02: going dark blanks the
    // registers without using program_palette.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.palette[size_t(i)] & 0xFFFFFF, 0u) << i;
    lib::display_on();
    image = screen();
    EXPECT_EQ(image.palette[9] & 0xFFFFFF, normal.palette[2] & 0xFFFFFF);
    lib::restore_default_palette();
    // The table is the 350-line one: on this 200-line screen its 0x14 shows as
    // light red where the BIOS's 0x06 was brown; the other colours are the same.
    pc::screen_image expected = normal;
    expected.palette[6] = 0xFF5555;
    EXPECT_EQ(screen().palette, expected.palette);
}

// Each mode's default palette shows the 16 colours as their RGBI numbers say,
// 6 as brown, in the 200-line modes, where the 350-line table would make
// brown light red.
TEST_F(display, the_default_palette_of_a_200_line_mode_shows_the_rgbi_colours) {
    // Bit 0 adds 0xAA of blue, bit 1 of green, bit 2 of red, and bit 3 adds 0x55 to all three. So
    // 9, which is 8 + 1, gives 0x5555FF. Colour 6 is the exception: its green is halved to 0x55 to
    // make brown.
    static const uint32_t rgbi[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // Mode 0x10 is the 350-line EGA mode, so it keeps the table that would be wrong for 200 lines.
    EXPECT_EQ(lib::mode_default_palette(0x10), lib::default_ega_palette);
    for (const lib::display_settings* program : {&trace_like, &orbit_like}) {
        make_machine(pc::adapter_kind::ega);
        int16_t code = 0;
        ASSERT_EQ(start(0, &code, *program), -1);
        lib::take_mode_default_palette();
        // Going dark and back makes the screen show the palette that display_on loads, not the one
        // left in the registers by the start-up.
        lib::display_off();
        lib::display_on();
        const pc::screen_image image = screen();
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(image.palette[size_t(i)] & 0xFFFFFF, rgbi[i]) << "colour " << i;
    }
}

TEST_F(display, cga_and_hercules_switch_the_video_signal) {
    for (auto adapter : {pc::adapter_kind::cga, pc::adapter_kind::hgc}) {
        make_machine(adapter);
        int16_t code = 0;
        ASSERT_EQ(start(0, &code), -1);
        lib::graphics_set_colour(1);
        lib::graphics_line(0, 0, 100, 0);
        lib::display_off();
        pc::screen_image image = screen();
        // Counts the pixels that are not 0; with the signal off even the line just drawn must not
        // show.
        int lit = 0;
        for (uint8_t p : image.pixels) lit += p != 0;
        EXPECT_EQ(lit, 0);
        lib::display_on();
        image = screen();
        // The line is not drawn again, so its middle pixel can only come back if display_off left
        // the screen memory alone.
        EXPECT_EQ(pixel(image, 50, 0), 1);
        lib::display_shutdown();
    }
}

// The child entry takes no arguments and returns only its exit status, so it reports what it saw
// through this flag.
bool child_saw_fresh_state = false;
int child_entry() {
    // While this object lives, lib::state points to a state of the child's own; when it is
    // destroyed, the parent's pointer is put back. The 3 written below must therefore never reach
    // the parent's text_fg.
    lib::run_instance<lib::library_state> library(lib::state);
    child_saw_fresh_state = lib::state->text_fg == 0;
    lib::state->text_fg = 3;
    return 7;
}
// A child that ends by exit, from deep inside its run.
int exiting_child_entry() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::state->text_fg = 4;
    // The run ends inside this call, so no return follows. The parent's state must come back on
    // this way out too.
    pc::dos_exit(9);
}

TEST_F(display, a_child_program_runs_with_its_own_state_and_the_parent_gets_its_own_back) {
    // The process number in the name keeps test processes running at the same time out of each
    // other's folder.
    const std::filesystem::path disk =
        std::filesystem::temp_directory_path() / ("lib_child_" + std::to_string(::getpid()));
    std::filesystem::create_directories(disk);
    // The last word of the line is the name under which the entry function is registered below;
    // the two must match for the file to start it.
    std::ofstream(disk / "CHILD.EXE") << "PLAYDISK PROGRAM libchild\n";
    std::ofstream(disk / "EXITS.EXE") << "PLAYDISK PROGRAM libexits\n";
    pc::register_program("libchild", child_entry);
    pc::register_program("libexits", exiting_child_entry);
    pc::machine_config config;
    // Drives count from A as 0, so index 2 is the C: of the paths below.
    config.drives[2] = disk.string();
    machine = std::make_unique<pc::machine>(config);
    pc::set_current(machine.get());
    lib::state = &state;
    // The parent's 12 differs from the fresh 0 and from the 3 and 4 the children write, so a
    // mixed-up state shows in the checks.
    lib::state->text_fg = 12;
    EXPECT_EQ(lib::run_child_program("C:\\CHILD.EXE"), 7);
    EXPECT_TRUE(child_saw_fresh_state);
    EXPECT_EQ(lib::state, &state);
    EXPECT_EQ(lib::state->text_fg, 12);
    EXPECT_EQ(lib::run_child_program("C:\\EXITS.EXE"), 9);
    EXPECT_EQ(lib::state, &state);
    EXPECT_EQ(lib::state->text_fg, 12);
    // A program file that does not exist gives -1, and the parent's state pointer stays in place.
    EXPECT_EQ(lib::run_child_program("C:\\NOPE.EXE"), -1);
    EXPECT_EQ(lib::state, &state);
    // The checks above are EXPECT, which carry on after a failure, so the folder is removed then
    // as well.
    std::filesystem::remove_all(disk);
}

}  // namespace
