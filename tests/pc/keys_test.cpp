// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS codes that scripts, the window and the programs agree on.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/pc/test_machine.h"

// Every key name against the window's keys is in tests/window/keyboard_paths_test.cpp;
// here what only a script can write.
TEST(key_codes, names_and_characters) {
    struct {
        const char* name;
        uint16_t code;
    } cases[] = {
        {"0x1234", 0x1234},
        {"0X00ff", 0x00FF},
        {"enter", 0x1C0D},
        {"ESCAPE", 0x011B},
        {"shift+ctrl+F4", 0x6100},
        {"F11", 0},
        {"F0", 0},
        {"F01", 0},
        {"Nope", 0},
        {"0x12345", 0},
        {"0x12g", 0},
        {"0x0x1", 0},
        {"Ctrl+", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::key_code_for_name(c.name), c.code) << c.name;
    // '?' shares the slash key: scan 0x35, character '?'.
    EXPECT_EQ(pc::key_code_for_char('?'), 0x353F);
    EXPECT_EQ(pc::key_code_for_char('*'), 0x092A);  // the digit row's, not the keypad's
    EXPECT_EQ(pc::key_code_for_char(' '), 0x3920);
    EXPECT_EQ(pc::key_code_for_char('\r'), 0x1C0D);
    EXPECT_EQ(pc::key_code_for_char('\n'), 0x1C0D);
    EXPECT_EQ(pc::key_code_for_char('\b'), 0x0E08);
    EXPECT_EQ(pc::key_code_for_char(27), 0x011B);
    EXPECT_EQ(pc::key_code_for_char(3), 0x2E03);  // Ctrl+C
    EXPECT_EQ(pc::key_code_for_char(28), 0);
    EXPECT_EQ(pc::key_code_for_char('\x7f'), 0);
    EXPECT_EQ(pc::key_code_for_char('\x80'), 0);
    // A name the keyboard has but whose combination gives no code is known.
    std::vector<pc::key_event> events;
    EXPECT_TRUE(pc::key_events_for_name("Ctrl+Up", events));
    EXPECT_EQ(pc::key_code_for_name("Ctrl+Up"), 0);
    EXPECT_FALSE(pc::key_events_for_name("Nope", events));
}

TEST(key_codes, keys_from_the_host_go_through_the_table) {
    pc::machine_config config;
    pc::machine m(config);
    m.key_input({0x1E, false, true, pc::shift::left_shift});  // Shift+a
    m.key_input({0x1E, false, false, pc::shift::left_shift});
    m.key_input({pc::scan::alt, false, true, pc::shift::alt});
    m.key_input({0x50, false, true, pc::shift::alt});  // keypad 2
    m.forget_held_keys();                                // the window lost the focus
    m.key_input({pc::scan::alt, false, false, 0});
    EXPECT_EQ(m.keys_waiting(), 1u);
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

// Interrupt 16h function 02h reports the shift keys held, from the window's
// keys and from a script's key alike, and the locks on.
TEST_F(keyboard, the_shift_flags_follow_the_keys_held) {
    auto flags = [] {
        pc::regs r{};
        r.ax = 0x0200;
        pc::int86(0x16, r);
        EXPECT_EQ(r.ax & 0xFF, pc::bios_shift_flags());
        return int(r.ax & 0xFF);
    };
    EXPECT_EQ(flags(), 0);
    machine->key_input({pc::scan::left_shift, false, true, pc::shift::left_shift});
    machine->key_input({0x48, true, true, pc::shift::left_shift});  // the grey Up
    EXPECT_EQ(pc::bios_read_key(), pc::key_code_for_name("Up"));    // the same code as Up alone
    EXPECT_EQ(flags(), pc::shift::left_shift);
    machine->key_input({pc::scan::left_shift, false, false, 0});
    EXPECT_EQ(flags(), 0);

    struct {
        const char* name;
        int shifts;
    } cases[] = {{"Shift+Up", pc::shift::left_shift},
                 {"Ctrl+Right", pc::shift::ctrl},
                 {"Up", 0},
                 {"KP8", pc::shift::num_lock},
                 {"A", pc::shift::left_shift},
                 {"0x4800", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(pc::key_shifts_for_name(c.name), c.shifts) << c.name;
        machine->hold_shifts(pc::key_shifts_for_name(c.name));
        machine->press_key(pc::key_code_for_name(c.name));
        pc::bios_read_key();
        EXPECT_EQ(flags(), c.shifts) << c.name;
    }
}
