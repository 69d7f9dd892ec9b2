// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse layer's guard against double shows and hides, choose_key, the
// button wait and the disk test.
#include "lib/disk.h"
#include "lib/keys.h"
#include "lib/mouse.h"
#include "lib_fixture.h"

namespace {

// A mouse service that counts what reaches it.
int calls[4];
pc::regs answer;
void counting_mouse(pc::regs& r) {
    if (r.ax < 4) ++calls[r.ax];
    if (r.ax == 0) r.ax = 0xFFFF;
    if (r.ax == 3) {
        r.bx = answer.bx;
        r.cx = answer.cx;
        r.dx = answer.dx;
    }
}

class mouse : public lib_test {
  protected:
    void SetUp() override {
        make_machine(pc::adapter_kind::ega);
        for (int& c : calls) c = 0;
        answer = {};
        pc::set_vector(0x33, counting_mouse);
    }
};

TEST_F(mouse, show_and_hide_reach_the_driver_only_on_a_change) {
    lib::hide_pointer();  // never shown: not passed on
    EXPECT_EQ(calls[2], 0);
    lib::reset_mouse();
    EXPECT_EQ(lib::state->have_mouse, -1);
    lib::hide_pointer();
    EXPECT_EQ(calls[2], 0);
    lib::show_pointer();
    lib::show_pointer();
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(lib::state->pointer_shown, 1);

    // The driver's reset hides its pointer but the flag stays: the next show
    // does nothing, a hide and a show bring the pointer back.
    lib::reset_mouse();
    EXPECT_EQ(lib::state->pointer_shown, 1);
    lib::show_pointer();
    EXPECT_EQ(calls[1], 1);
    lib::hide_pointer();
    lib::show_pointer();
    EXPECT_EQ(calls[2], 1);
    EXPECT_EQ(calls[1], 2);
}

TEST_F(mouse, position_and_buttons_come_from_the_driver_unchanged) {
    lib::reset_mouse();
    answer.bx = 1;
    answer.cx = 639;
    answer.dx = 199;
    lib::read_pointer();
    EXPECT_EQ(lib::state->pointer_x, 639);
    EXPECT_EQ(lib::state->pointer_y, 199);
    EXPECT_EQ(lib::state->pointer_buttons, 1);
}

TEST_F(mouse, without_a_mouse_nothing_reaches_the_driver) {
    pc::set_vector(0x33, nullptr);  // nothing installed: the reset answers 0
    lib::reset_mouse();
    EXPECT_EQ(lib::state->have_mouse, 0);
    pc::set_vector(0x33, counting_mouse);
    lib::show_pointer();
    lib::read_pointer();
    lib::hide_pointer();
    EXPECT_EQ(calls[1] + calls[2] + calls[3], 0);
    EXPECT_EQ(lib::state->pointer_buttons, 0);
    lib::state->last_key = 'R';
    lib::wait_buttons_released();  // ends at once without a mouse
    EXPECT_EQ(lib::state->last_key, 0);
}

TEST_F(mouse, wait_buttons_released_reads_until_the_buttons_are_up) {
    lib::reset_mouse();
    answer.bx = 2;
    lib::read_pointer();
    answer.bx = 0;
    lib::wait_buttons_released();
    EXPECT_EQ(lib::state->pointer_buttons, 0);
    EXPECT_EQ(calls[3], 2);
    lib::wait_buttons_released();  // nothing held: no further read
    EXPECT_EQ(calls[3], 2);
}

class keys : public lib_test {};

TEST_F(keys, choose_key_answers_the_index_or_minus_one_for_enter) {
    make_machine(pc::adapter_kind::ega);
    struct {
        uint16_t key;
        int16_t exact;
        int16_t expected;
    } cases[] = {
        {pc::key_code_for_char('r'), 0, 0},
        {pc::key_code_for_char('R'), 0, 0},
        {pc::key_code_for_char('s'), 0, 1},
        {pc::key_code_for_char('S'), 0, 1},
        {0x1C0D, 0, -1},
        {pc::key_code_for_char('S'), 1, 1},
    };
    for (auto& c : cases) {
        type({pc::key_code_for_char('x'), 0x3B00 /* F1 */, c.key});
        EXPECT_EQ(lib::choose_key("RS", c.exact), c.expected) << std::hex << c.key;
    }
    // Exact case: a lower-case s is not S.
    type({pc::key_code_for_char('s'), 0x1C0D});
    EXPECT_EQ(lib::choose_key("RS", 1), -1);
    EXPECT_EQ(lib::state->last_key, 13);
    // A cursor key comes as 0 and its scan code: Up (72) counts as H.
    type({0x4800});
    EXPECT_EQ(lib::choose_key("QH", 0), 1);
    type({0x1C0D});
    EXPECT_EQ(lib::choose_key("A\r", 0), 1);  // Enter in the keys is an ordinary key
}

TEST_F(keys, drive_ready_tests_the_hard_disk) {
    make_machine(pc::adapter_kind::ega, true, 0);
    EXPECT_EQ(lib::drive_ready(0), 0);
    make_machine(pc::adapter_kind::ega, true, 1);
    EXPECT_EQ(lib::drive_ready(0), 1);
    EXPECT_EQ(lib::drive_ready(1), 0);
}

}  // namespace
