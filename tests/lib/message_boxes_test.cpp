// SPDX-License-Identifier: GPL-3.0-or-later
// The yes/no and message boxes on each display kind: the answer from each
// key and from a click, the line and buttons where the box stands, and the
// screen and text settings as they were once the box has closed.
#include "lib/message_boxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/fonts/fonts.h"
#include "tests/lib/box_steps.h"

namespace {

class message_boxes : public box_test {
  protected:
    lib::box_settings settings;

    void start(bool mouse) {
        start_display(mouse);
        state.cell_width = GetParam().mode == lib::mode_hgc ? 18 : 8;
        state.cell_height = GetParam().mode == lib::mode_hgc ? 14 : 8;
        state.text_fg = 2;
        state.hgc_text_mode = -1;
        settings.colour = GetParam().mode == lib::mode_ega   ? 15
                          : GetParam().mode == lib::mode_hgc ? 1
                                                             : 3;
    }
    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names) key(name);
    }
};

TEST_P(message_boxes, each_key_gives_its_answer_and_the_screen_comes_back) {
    const struct {
        std::vector<const char*> keys;
        bool yes;
    } cases[] = {
        {{"Y"}, true},      {{"y"}, true},
        {{"N"}, false},     {{"Esc"}, false},
        {{"Enter"}, true},  {{"Tab", "Enter"}, false},
        {{"x", "Y"}, true}, {{"Right", "Left", "Enter"}, true},
    };
    start(false);
    const pc::screen_image before = screen();
    for (const auto& c : cases) {
        for (const char* k : c.keys)
            host.steps.push_back([this, k] { machine->press_key(pc::key_code_for_name(k)); });
        EXPECT_EQ(lib::ask_yes_no("Clear the picture?", settings), c.yes) << c.keys.front();
        EXPECT_EQ(screen().pixels, before.pixels);
        EXPECT_EQ(state.text_fg, 2);
        EXPECT_EQ(state.hgc_text_mode, -1);
        EXPECT_EQ(state.cell_width, GetParam().mode == lib::mode_hgc ? 18 : 8);
    }
    keys({"Space"});
    lib::show_message("Disk full", settings);
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(screen().pixels, before.pixels);
}

// While open: the line in the middle of the box, YES highlighted for the keys.
TEST_P(message_boxes, the_line_and_buttons_stand_in_the_middle) {
    if (GetParam().mode == lib::mode_hgc) GTEST_SKIP() << "read on the 8 by 8 cells";
    start(false);
    pc::screen_image open;
    host.steps.push_back([&] {
        open = screen();
        machine->press_key(pc::key_code_for_name("N"));
    });
    EXPECT_FALSE(lib::ask_yes_no("Clear?", settings));
    // The box: 20 cells from column 11, rows 10 to 16; the line on row 11.
    const auto cell_shows = [&](int column, int row, char c, int ink) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool lit = rom_font_8x8[8 * uint8_t(c) + y] & (0x80 >> x);
                if ((pixel(open, (column - 1) * 8 + x, (row - 1) * 8 + y) == ink) != lit)
                    return false;
            }
        return true;
    };
    const char* line = "Clear?";
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(cell_shows(18 + i, 11, line[i], settings.colour)) << i;
    EXPECT_TRUE(cell_shows(11, 10, char(0xDA), settings.colour));
    EXPECT_TRUE(cell_shows(30, 16, char(0xD9), settings.colour));
    // YES on a highlight (ink 0 on the highlight colour), NO plain.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cell_shows(15 + i, 14, "YES"[i], 0)) << i;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(cell_shows(24 + i, 14, "NO"[i], settings.colour)) << i;
}

// With a mouse a click counts where it is let go: on NO, off both buttons
// (nothing), then on YES.
TEST_P(message_boxes, a_click_answers_where_it_is_let_go) {
    start(true);
    const auto click = [this](int x, int y) {
        host.steps.push_back([this, x, y] {
            machine->mouse_move(x, y);
            machine->mouse_buttons(1);
        });
        host.steps.push_back([this] { machine->mouse_buttons(0); });
    };
    // Driver coordinates of the buttons' middle row: NO from x 336, YES to 303.
    click(380, 108);
    EXPECT_FALSE(lib::ask_yes_no("Clear the picture?", settings));
    click(100, 20);
    click(260, 108);
    EXPECT_TRUE(lib::ask_yes_no("Clear the picture?", settings));
    click(310, 108);  // OK
    lib::show_message("Disk full", settings);
    EXPECT_TRUE(host.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(kinds, message_boxes, ::testing::ValuesIn(display_kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
