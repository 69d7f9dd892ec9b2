// SPDX-License-Identifier: GPL-3.0-or-later
// Detection, start, close, the work buffer and the result codes.
#include <optional>
#include <set>
#include <string>

#include "screen.h"

namespace bgi_test {
namespace {

// There is no SetUp: each test picks its own adapter. stop runs in TearDown so that a test left
// early by an ASSERT still closes the library and frees its machine.
class start_test : public screen_fixture, public ::testing::Test {
  protected:
    void TearDown() override { stop(); }
};

TEST_F(start_test, detection_gives_each_card_its_code_and_best_mode) {
    struct row {
        pc::adapter_kind kind;
        int driver, mode;
    };
    const row rows[] = {
        {pc::adapter_kind::cga, bgi::cga, bgi::cga_c1},
        {pc::adapter_kind::mcga, bgi::mcga, bgi::cga_c1},
        {pc::adapter_kind::ega, bgi::ega, bgi::ega_hi},
        {pc::adapter_kind::vga, bgi::vga, bgi::vga_med},
        {pc::adapter_kind::hgc, bgi::herc_mono, bgi::herc_mono_hi},
        {pc::adapter_kind::none, bgi::no_adapter, 0},
    };
    for (const row& r : rows) {
        boot(r.kind);
        int mode_before = pc::bios_get_mode();
        // Both start from 99, so a detection that writes nothing cannot pass for one that found
        // the card.
        int driver = 99, mode = 99;
        bgi::detectgraph(&driver, &mode);
        EXPECT_EQ(driver, r.driver) << static_cast<int>(r.kind);
        // Without an adapter only the driver code counts; the 0 in that row is a filler and is not
        // compared.
        if (r.driver != bgi::no_adapter) {
            EXPECT_EQ(mode, r.mode) << static_cast<int>(r.kind);
        }
        EXPECT_EQ(pc::bios_get_mode(), mode_before) << "detection changed the screen";
    }
}

TEST_F(start_test, no_adapter_fails_to_start_and_leaves_the_mode) {
    boot(pc::adapter_kind::none);
    int mode_before = pc::bios_get_mode();
    int driver = bgi::detect, mode = 0;
    bgi::initgraph(&driver, &mode, "..\\");
    // Reading the result also clears it, so the code can be checked once only. A test that needs
    // it later has to store it.
    EXPECT_EQ(bgi::graphresult(), bgi::gr_not_detected);
    EXPECT_EQ(bgi::graphresult(), bgi::gr_ok) << "the result is reset once read";
    EXPECT_EQ(pc::bios_get_mode(), mode_before);
}

TEST_F(start_test, cga_start_shows_palette_one_bright_and_close_brings_text_back) {
    boot(pc::adapter_kind::cga);
    ASSERT_EQ(pc::bios_get_mode(), 3);
    int driver = bgi::cga, mode = bgi::cga_c1;
    bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(bgi::graphresult(), bgi::gr_ok);
    EXPECT_EQ(pc::bios_get_mode(), 4);
    EXPECT_EQ(bgi::getmaxx(), 319);
    EXPECT_EQ(bgi::getmaxy(), 199);

    pc::screen_image image;
    machine->render(image);
    ASSERT_TRUE(image.graphics);
    // Palette entries are 0xRRGGBB: black, then the bright cyan, magenta and white of CGA palette
    // one.
    EXPECT_EQ(image.palette[0], 0x000000u);
    EXPECT_EQ(image.palette[1], 0x55FFFFu);
    EXPECT_EQ(image.palette[2], 0xFF55FFu);
    EXPECT_EQ(image.palette[3], 0xFFFFFFu);
    // The background colour is entry 0 of the palette. Colour 1 turns it blue, 0x0000AA, while
    // entry 1 must stay bright cyan.
    bgi::setbkcolor(1);
    machine->render(image);
    EXPECT_EQ(image.palette[0], 0x0000AAu);
    EXPECT_EQ(image.palette[1], 0x55FFFFu) << "the background leaves the palette alone";
    EXPECT_EQ(bgi::getbkcolor(), 1);

    bgi::closegraph();
    EXPECT_EQ(pc::bios_get_mode(), 3);
    machine->render(image);
    EXPECT_FALSE(image.graphics);
}

TEST_F(start_test, hercules_start_clears_both_pages_and_close_brings_mode_7_back) {
    boot(pc::adapter_kind::hgc);
    ASSERT_EQ(pc::bios_get_mode(), 7);
    // 64 KB from 0xB0000 spans both 32 KB pages. Filling them with a nonzero byte first is what
    // gives the zero check below its meaning: memory that was already zero would pass without any
    // clearing.
    std::vector<uint8_t> junk(0x10000, 0x5A);
    pc::write_block(0xB0000, junk.data(), junk.size());
    // With detect the library chooses, and writes its choice back through both pointers; the two
    // checks after the start read it from there.
    int driver = bgi::detect, mode = 0;
    bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(bgi::graphresult(), bgi::gr_ok);
    EXPECT_EQ(driver, bgi::herc_mono);
    EXPECT_EQ(mode, bgi::herc_mono_hi);
    std::vector<uint8_t> memory(0x10000);
    pc::read_block(0xB0000, memory.data(), memory.size());
    EXPECT_EQ(memory, std::vector<uint8_t>(0x10000, 0));

    pc::screen_image image;
    // This is the bottom right pixel, so it must come out as the last one of the rendered image
    // while the first stays dark. An error in the width, the height or the bank order would move
    // it.
    bgi::putpixel(719, 347, 1);
    machine->render(image);
    ASSERT_TRUE(image.graphics);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 348);
    EXPECT_EQ(image.pixels.back(), 1);
    EXPECT_EQ(image.pixels.front(), 0);

    bgi::closegraph();
    EXPECT_EQ(pc::bios_get_mode(), 7);
    machine->render(image);
    EXPECT_FALSE(image.graphics);
}

// boot replaces the machine on each turn, and the library is closed before that happens, so the
// second card starts from text mode like the first.
TEST_F(start_test, ega_and_vga_start_the_cards_own_graphics_mode) {
    for (pc::adapter_kind kind : {pc::adapter_kind::ega, pc::adapter_kind::vga}) {
        boot(kind);
        int driver = bgi::detect, mode = 0;
        bgi::detectgraph(&driver, &mode);
        // Only the driver is changed. The mode number found for the VGA is passed on as it is, and
        // the EGA driver has to accept it and give 640 by 350.
        if (driver == bgi::vga) driver = bgi::ega;  // as the maths game maps it
        bgi::initgraph(&driver, &mode, "");
        EXPECT_EQ(bgi::graphresult(), bgi::gr_ok);
        EXPECT_EQ(pc::bios_get_mode(), 0x10);
        EXPECT_EQ(bgi::getmaxx(), 639);
        EXPECT_EQ(bgi::getmaxy(), 349);
        bgi::closegraph();
        EXPECT_EQ(pc::bios_get_mode(), 3);
    }
}

TEST_F(start_test, a_second_start_before_close_keeps_the_first_mode_found) {
    // The menu runs a child program in graphics, and starts again after it.
    boot(pc::adapter_kind::cga);
    int driver = bgi::cga, mode = bgi::cga_c1;
    bgi::initgraph(&driver, &mode, "");
    // The screen is already in graphics here. If this start noted the present mode as the one to
    // go back to, the close below would return to mode 4 instead of 3.
    bgi::initgraph(&driver, &mode, "");  // the child's start
    ASSERT_EQ(bgi::graphresult(), bgi::gr_ok);
    bgi::closegraph();  // the child's end
    EXPECT_EQ(pc::bios_get_mode(), 3);
    bgi::initgraph(&driver, &mode, "");  // the menu again
    bgi::closegraph();
    EXPECT_EQ(pc::bios_get_mode(), 3);
}

TEST_F(start_test, a_new_machine_where_an_old_one_was_starts_with_the_library_stopped) {
    // The same address for both machines: nothing may carry over from the first.
    pc::machine_config config;
    config.adapter = pc::adapter_kind::cga;
    // An optional keeps its value in its own storage, so both emplace calls build the machine at
    // one address. State looked up by address alone would be found again by the second machine.
    // The fixture's own pointer stays null, so TearDown has nothing to stop.
    std::optional<pc::machine> place;
    place.emplace(config);
    pc::set_current(&*place);
    int driver = bgi::cga, mode = bgi::cga_c1;
    bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(bgi::graphresult(), bgi::gr_ok);
    // The first machine goes away with the library still started. A closegraph here would tidy up
    // the very state the test wants to see forgotten.
    pc::set_current(nullptr);
    place.reset();

    place.emplace(config);
    pc::set_current(&*place);
    // The second machine's memory is compared with itself before and after the call, so the test
    // does not depend on what a new machine holds there.
    std::vector<uint8_t> before(0x4000), after(0x4000);
    pc::read_block(0xB8000, before.data(), before.size());
    bgi::putpixel(10, 10, 3);
    EXPECT_EQ(bgi::graphresult(), bgi::gr_no_init) << "drawn before any start";
    EXPECT_EQ(bgi::getmaxx(), 0);
    pc::read_block(0xB8000, after.data(), after.size());
    EXPECT_EQ(after, before);
    bgi::closegraph();
    EXPECT_EQ(bgi::graphresult(), bgi::gr_no_init);
    EXPECT_EQ(pc::bios_get_mode(), 3);
    pc::set_current(nullptr);
}

// A child program carries its own copy of the library: it starts stopped, and
// the parent's stays as it was.
int child_result = 0;
// It draws without a start and keeps the code in a global, since its own return value goes to
// dos_exec, and the parent does not look at that.
int child_sees_the_library_stopped() {
    bgi::putpixel(0, 0, 1);
    child_result = bgi::graphresult();
    return 0;
}
// The exit code tells the failures apart: 1 when the start failed, 2 when the library no longer
// worked after the child, 0 when all went well.
int parent_with_the_library_started() {
    int driver = bgi::cga, mode = bgi::cga_c1;
    bgi::initgraph(&driver, &mode, "");
    if (bgi::graphresult() != bgi::gr_ok) return 1;
    pc::dos_exec("bgichild");
    // Colour 2 differs from the 1 the child tried to draw at the same place, so reading 2 back
    // shows that this call did the drawing.
    bgi::putpixel(0, 0, 2);
    int result = bgi::graphresult() == bgi::gr_ok && bgi::getpixel(0, 0) == 2 ? 0 : 2;
    bgi::closegraph();
    return result;
}

TEST_F(start_test, each_program_has_its_own_library_state) {
    pc::register_program("bgichild", child_sees_the_library_stopped);
    pc::register_program("bgiparent", parent_with_the_library_started);
    boot(pc::adapter_kind::cga);
    // The global outlives a test, so it is cleared first. A child that never ran would leave 0,
    // which is not the code expected below.
    child_result = 0;
    EXPECT_EQ(machine->run("bgiparent"), 0);
    EXPECT_EQ(child_result, bgi::gr_no_init);
}

TEST_F(start_test, the_work_buffer_comes_from_the_arena_and_goes_back_at_close) {
    for (const card& which : {cga_card, herc_card}) {
        boot(which.kind);
        uint32_t before = pc::dos_free_memory();
        int driver = which.driver, mode = which.mode;
        bgi::initgraph(&driver, &mode, "");
        ASSERT_EQ(bgi::graphresult(), bgi::gr_ok);
        EXPECT_LT(pc::dos_free_memory(), before);
        // The second start must not take another buffer and lose the first: after a single close
        // the free memory has to be back at exactly the figure from before.
        bgi::initgraph(&driver, &mode, "");
        bgi::closegraph();
        EXPECT_EQ(pc::dos_free_memory(), before) << which.name;
    }
}

TEST_F(start_test, a_full_arena_gives_out_of_memory_and_leaves_the_screen) {
    boot(pc::adapter_kind::hgc);
    // Takes 16 KB blocks until one is refused. Less than 16 KB may remain in one piece, so the
    // test counts on the work buffer not fitting into what is left. The blocks are not given back,
    // so they are still held when the start is tried.
    while (pc::dos_alloc(16 * 1024)) {
    }
    int driver = bgi::herc_mono, mode = bgi::herc_mono_hi;
    bgi::initgraph(&driver, &mode, "");
    EXPECT_EQ(bgi::graphresult(), bgi::gr_no_load_mem);
    // Bit 1 of the Hercules mode control port selects graphics. Clear means the failure came
    // before the card was switched over.
    EXPECT_EQ(pc::port_in(0x3B8) & 0x02, 0) << "still in text";
    bgi::line(0, 0, 10, 10);
    EXPECT_EQ(bgi::graphresult(), bgi::gr_no_init);
}

TEST_F(start_test, bad_requests_give_their_result_codes) {
    struct row {
        pc::adapter_kind kind;
        int driver, mode, result;
    };
    // The rows go from drivers that are not accepted at all, through modes the named driver does
    // not have, to good drivers asked for on a machine with another card. In each case the screen
    // mode must stay as it was.
    const row rows[] = {
        {pc::adapter_kind::cga, bgi::ibm8514, 0, bgi::gr_invalid_driver},
        {pc::adapter_kind::cga, 42, 0, bgi::gr_invalid_driver},
        {pc::adapter_kind::cga, bgi::cga, 3, bgi::gr_invalid_mode},
        {pc::adapter_kind::ega, bgi::ega, bgi::vga_hi, bgi::gr_invalid_mode},
        {pc::adapter_kind::cga, bgi::herc_mono, 0, bgi::gr_not_detected},
        {pc::adapter_kind::hgc, bgi::cga, bgi::cga_c1, bgi::gr_not_detected},
        {pc::adapter_kind::cga, bgi::ega, bgi::ega_hi, bgi::gr_not_detected},
    };
    for (const row& r : rows) {
        boot(r.kind);
        int mode_before = pc::bios_get_mode();
        int driver = r.driver, mode = r.mode;
        bgi::initgraph(&driver, &mode, "");
        EXPECT_EQ(bgi::graphresult(), r.result) << r.driver << " " << r.mode;
        EXPECT_EQ(pc::bios_get_mode(), mode_before);
    }
}

TEST_F(start_test, every_result_has_its_own_message) {
    // A set drops duplicates, so its size equals the number of codes only if no two messages are
    // alike.
    std::set<std::string> texts;
    const int results[] = {0, -1, -2, -3, -4, -5, -8, -10, -11};
    for (int r : results) {
        std::string text = bgi::grapherrormsg(r);
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(results));
}

TEST_F(start_test, text_settings_are_the_default_font_left_and_top) {
    start(cga_card);
    bgi::text_settings t;
    // A value set beforehand shows that the call really writes the font.
    t.font = 9;
    bgi::gettextsettings(&t);
    EXPECT_EQ(t.font, bgi::default_font);
    EXPECT_EQ(t.direction, bgi::horiz_dir);
    EXPECT_EQ(t.char_size, 1);
    EXPECT_EQ(t.horiz, bgi::left_text);
    EXPECT_EQ(t.vert, bgi::top_text);
}

}  // namespace
}  // namespace bgi_test
