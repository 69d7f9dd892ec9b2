// The BIOS codes that scripts, the window and the programs agree on.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/pc/test_machine.h"

TEST(key_codes, names_and_characters) {
    struct {
        const char* name;
        uint16_t code;
    } cases[] = {
        {"Enter", 0x1C0D},
        {"Esc", 0x011B},
        {"Space", 0x3920},
        {"Backspace", 0x0E08},
        {"Tab", 0x0F09},
        {"Shift+Tab", 0x0F00},
        {"Up", 0x4800},
        {"Down", 0x5000},
        {"Left", 0x4B00},
        {"Right", 0x4D00},
        {"Home", 0x4700},
        {"End", 0x4F00},
        {"PgUp", 0x4900},
        {"PgDn", 0x5100},
        {"Ins", 0x5200},
        {"Del", 0x5300},
        {"F1", 0x3B00},
        {"F10", 0x4400},
        {"Shift+F1", 0x5400},
        {"Ctrl+F4", 0x6100},
        {"Alt+F10", 0x7100},
        {"KP0", 0x5230},
        {"KP5", 0x4C35},
        {"KP9", 0x4939},
        {"a", 0x1E61},
        {"A", 0x1E41},
        {"z", 0x2C7A},
        {"0", 0x0B30},
        {"!", 0x0221},
        {"?", 0x353F},
        {"Ctrl+c", 0x2E03},
        {"Alt+x", 0x2D00},
        {"Alt+1", 0x7800},
        {"Ctrl+Enter", 0x1C0A},
        {"0x1234", 0x1234},
        {"enter", 0x1C0D},
        {"F11", 0},
        {"F0", 0},
        {"Nope", 0},
        {"0x12345", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::key_code_for_name(c.name), c.code) << c.name;
    // '?' shares the slash key: scan 0x35, character '?'.
    EXPECT_EQ(pc::key_code_for_char('?'), 0x353F);
    EXPECT_EQ(pc::key_code_for_char('\r'), 0x1C0D);
    EXPECT_EQ(pc::key_code_for_char(3), 0x2E03);  // Ctrl+C
    EXPECT_EQ(pc::key_code_for_char('\x80'), 0);
}

using keyboard = test_machine;

TEST_F(keyboard, buffer_holds_fifteen_and_getch_splits_extended_keys) {
    for (int i = 0; i < 20; ++i) machine->press_key(pc::key_code_for_char('a'));
    EXPECT_EQ(machine->keys_waiting(), 15u);
    while (machine->keys_waiting()) pc::bios_read_key();

    machine->press_key(pc::key_code_for_name("Up"));
    machine->press_key(pc::key_code_for_name("x"));
    EXPECT_TRUE(pc::dos_kbhit());
    EXPECT_EQ(pc::dos_getch(), 0);
    EXPECT_TRUE(pc::dos_kbhit());      // the scan code is still to come
    EXPECT_EQ(pc::dos_getch(), 0x48);  // reads as 'H'
    EXPECT_EQ(pc::dos_getch(), 'x');
    uint64_t before = machine->time_us();
    EXPECT_FALSE(pc::bios_key_ready());
    EXPECT_GT(machine->time_us(), before);  // an empty poll is a wait
}
