// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a command: the hit test over a rectangle table, the keys of the
// menu with and without a mouse, and the refusal beep's two tones.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lib/state.h"
#include "pc/machine.h"
#include "tests/trace/trace_unit.h"
#include "trace/base.h"
#include "trace/panel.h"
#include "trace/state.h"

namespace {

struct speaker_log : pc::host_hooks {
    std::vector<std::pair<uint64_t, unsigned>> changes;  // machine time in us, Hz (0 off)
    void on_wait(pc::wait_kind) override {}
    void on_speaker(uint64_t us, unsigned hz) override { changes.emplace_back(us, hz); }
};

class command_choice : public trace_unit {
  protected:
    speaker_log host;

    void SetUp() override {
        trace_unit::SetUp();
        machine.attach_host(&host);
        state.highlight_colour = 10;
        state.normal_colour = 15;
    }
    int16_t hit_at(int16_t logical_x, int16_t y, const trace::menu_rectangle* table) {
        library.pointer_x = static_cast<int16_t>(logical_x * 2);
        library.pointer_y = y;
        return trace::hit_test(table);
    }
};

// Overlapping entries and an end entry whose x2 is 0: borders never hit, the
// last of several hits wins, and nothing after the end entry is looked at.
TEST_F(command_choice, hit_test_is_strictly_inside_and_the_last_hit_wins) {
    const trace::menu_rectangle table[] = {
        {0, 0, 319, 199}, {10, 10, 50, 50}, {30, 30, 70, 70}, {5, 5, 0, 0}, {0, 0, 319, 199},
    };
    struct probe {
        int16_t x, y, entry;
    };
    const probe probes[] = {
        {20, 20, 1},   {40, 40, 2}, {60, 60, 2},  // 40, 40 lies in both
        {10, 20, 0},   {50, 20, 0}, {20, 10, 0}, {20, 50, 0},
        {11, 11, 1},   {49, 49, 2}, {30, 35, 1},  // on entry 2's left border, inside entry 1
        {100, 100, 0},  // only the whole screen (entry 0) and the entries after the end
    };
    for (const probe& p : probes) EXPECT_EQ(hit_at(p.x, p.y, table), p.entry) << p.x << ", " << p.y;

    // The command panel: Forward's rectangle (222, 105)-(287, 117) and its
    // neighbours share their borders.
    EXPECT_EQ(hit_at(254, 111, trace::command_menu), 9);
    EXPECT_EQ(hit_at(254, 117, trace::command_menu), 0);
    EXPECT_EQ(hit_at(222, 111, trace::command_menu), 0);
    EXPECT_EQ(hit_at(250, 177, trace::command_menu), 14);
    EXPECT_EQ(hit_at(226, 191, trace::command_menu), 15);
    EXPECT_EQ(hit_at(282, 191, trace::command_menu), 16);
    // Odd driver x rounds down: 575 is logical 287, the border.
    library.pointer_x = 575;
    library.pointer_y = 111;
    EXPECT_EQ(trace::hit_test(trace::command_menu), 0);
}

// Without a mouse: Escape, Enter and the arrows, at both ends of the menu.
TEST_F(command_choice, keys_without_a_mouse) {
    constexpr uint16_t up = 0x4800, down = 0x5000, enter = 0x1C0D, escape = 0x011B, space = 0x3920,
                       left = 0x4B00;
    struct press {
        int16_t selection;
        uint16_t key;
        int16_t result, selection_after;
    };
    const press presses[] = {
        {1, up, 0, 1},    {1, down, 0, 2},    {16, down, 0, 16}, {16, up, 0, 15},
        {7, enter, 7, 7}, {7, escape, 17, 7}, {7, space, 0, 7},  {7, left, 0, 7},
    };
    for (const press& p : presses) {
        int16_t selection = p.selection;
        machine.press_key(p.key);
        EXPECT_EQ(trace::choose_from_menu(selection, 16, trace::command_menu), p.result) << std::hex << p.key;
        EXPECT_EQ(selection, p.selection_after) << std::hex << p.key;
        EXPECT_EQ(machine.keys_waiting(), 0u);
    }
    int16_t selection = 3;
    EXPECT_EQ(trace::choose_from_menu(selection, 16, trace::command_menu), 0);  // no key waiting
}

// With a mouse the keys do not move the selection: Escape quits, every other
// key is swallowed; a left click on a button chooses it and moves the selection.
TEST_F(command_choice, keys_and_clicks_with_a_mouse) {
    library.have_mouse = -1;
    int16_t selection = 1;
    for (uint16_t key : {uint16_t(0x5000), uint16_t(0x1C0D), uint16_t(0x1E61)}) {
        machine.press_key(key);
        EXPECT_EQ(trace::choose_from_menu(selection, 16, trace::command_menu), 0) << std::hex << key;
        EXPECT_EQ(machine.keys_waiting(), 0u);
    }
    EXPECT_EQ(selection, 1);
    machine.press_key(0x011B);
    EXPECT_EQ(trace::choose_from_menu(selection, 16, trace::command_menu), 17);

    machine.mouse_move(508, 111);  // Forward
    machine.mouse_buttons(2);      // the right button alone chooses nothing
    EXPECT_EQ(trace::choose_from_menu(selection, 16, trace::command_menu), 0);
    machine.mouse_buttons(1);
    // The button is let go once the program has seen it down.
    struct releaser : pc::host_hooks {
        pc::machine* m;
        int polls = 0;
        void on_wait(pc::wait_kind kind) override {
            if (kind == pc::wait_kind::mouse_poll && ++polls == 2) m->mouse_buttons(0);
        }
    } release;
    release.m = &machine;
    machine.attach_host(&release);
    EXPECT_EQ(trace::choose_from_menu(selection, 16, trace::command_menu), 9);
    EXPECT_EQ(selection, 9);
    EXPECT_EQ(library.pointer_buttons, 0);
    EXPECT_GE(release.polls, 2);
    machine.attach_host(&host);
}

TEST_F(command_choice, refusal_beep_is_70_then_170_hz_for_100_ms_each) {
    trace::refusal_beep();
    ASSERT_EQ(host.changes.size(), 3u);
    EXPECT_EQ(host.changes[0].second, 70u);
    EXPECT_EQ(host.changes[1].second, 170u);
    EXPECT_EQ(host.changes[2].second, 0u);
    EXPECT_EQ(host.changes[1].first - host.changes[0].first, 100000u);
    EXPECT_EQ(host.changes[2].first - host.changes[1].first, 100000u);
}

}  // namespace
