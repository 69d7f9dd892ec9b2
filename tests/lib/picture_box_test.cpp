// SPDX-License-Identifier: GPL-3.0-or-later
// The picture box on each display kind: the answer from each key and from a
// click let go on a button, the tick and the cross in their colours on the
// white face, and the screen and text colours as they were once it closes.
#include "lib/picture_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/mouse.h"
#include "tests/lib/box_steps.h"

namespace {

class picture_box : public box_test {
  protected:
    lib::picture_box_hooks hooks;

    void start(bool mouse) {
        start_display(mouse);
        state.text_fg = 2;
        state.text_bg = 1;
        hooks.pointer_off = lib::hide_pointer;
        hooks.pointer_on = lib::show_pointer;
        hooks.poll_pointer = lib::read_pointer;
    }
    // A press and its release at the driver's (x, y), 640 by 200.
    void click(int x, int y) {
        host.steps.push_back([this, x, y] {
            machine->mouse_move(x, y);
            machine->mouse_buttons(1);
        });
        host.steps.push_back([this] { machine->mouse_buttons(0); });
    }
    bool hgc() const { return GetParam().mode == lib::mode_hgc; }
    // The colour of the logical pixel (x, y) as shown.
    int shown(const pc::screen_image& image, int x, int y) const {
        return pixel(image, hgc() ? x * 9 / 4 : x, hgc() ? y * 87 / 50 : y);
    }
};

TEST_P(picture_box, each_key_gives_its_answer_and_the_screen_comes_back) {
    const struct {
        std::vector<const char*> keys;
        bool tick;
    } cases[] = {
        {{"Y"}, true}, {{"y"}, true}, {{"Enter"}, true}, {{"x", "Space", "Y"}, true},
        {{"N"}, false}, {{"n"}, false}, {{"Esc"}, false},
    };
    start(false);
    const pc::screen_image before = screen();
    for (const auto& c : cases) {
        for (const char* k : c.keys) key(k);
        EXPECT_EQ(lib::ask_tick_or_cross({"Clear the page?"}, hooks), c.tick) << c.keys.front();
        EXPECT_EQ(screen().pixels, before.pixels);
        EXPECT_EQ(state.text_fg, 2);
        EXPECT_EQ(state.text_bg, 1);
    }
    // A message takes neither Y nor N: Enter or Esc closes it. A line too
    // long for the box is cut, so none of it stays behind.
    for (const char* closing : {"Enter", "Esc"}) {
        key("Y");
        key("N");
        key(closing);
        lib::tell_with_tick({"Disk full, and this line goes on past the box", "The old file is kept."}, hooks);
        EXPECT_TRUE(host.steps.empty()) << closing;
        EXPECT_EQ(screen().pixels, before.pixels);
    }
}

// While open: the white face inside a black frame, the green tick and the
// red cross (black on Hercules; on CGA the tick is light cyan, edged in
// black), the text dark on the face.
TEST_P(picture_box, the_tick_and_the_cross_stand_in_their_colours_on_the_face) {
    start(false);
    pc::screen_image open;
    host.steps.push_back([&] {
        open = screen();
        machine->press_key(pc::key_code_for_name("N"));
    });
    EXPECT_FALSE(lib::ask_tick_or_cross({"Clear?"}, hooks));
    struct colours {
        int face, tick, above_tick, cross;
    };
    const colours inks = GetParam().mode == lib::mode_ega   ? colours{15, 2, 15, 4}
                         : GetParam().mode == lib::mode_cga ? colours{3, 1, 0, 2}
                                                            : colours{1, 0, 1, 0};
    EXPECT_EQ(shown(open, 40, 80), inks.face);
    EXPECT_EQ(shown(open, 28, 80), 0) << "the frame";
    // The tick's picture from (96, 96), the cross's from (200, 96).
    EXPECT_EQ(shown(open, 102, 112), inks.tick);
    EXPECT_EQ(shown(open, 102, 110), inks.above_tick) << "CGA's black edge";
    EXPECT_EQ(shown(open, 212, 108), inks.cross);
    EXPECT_EQ(shown(open, 92, 100), inks.face) << "the button's face";
    int dark = 0;  // "Clear?" centred on row 68
    for (int y = 68; y < 76; ++y)
        for (int x = 136; x < 184; ++x) dark += shown(open, x, y) == 0;
    EXPECT_GT(dark, 30);
}

// With a mouse a click counts where it is let go: off the buttons (nothing),
// on the cross, on the tick; a message's tick closes it.
TEST_P(picture_box, a_click_answers_where_it_is_let_go) {
    start(true);
    click(2 * 60, 70);   // the face
    click(2 * 210, 108);  // the cross
    EXPECT_FALSE(lib::ask_tick_or_cross({"Clear the page?"}, hooks));
    click(2 * 100, 108);
    EXPECT_TRUE(lib::ask_tick_or_cross({"Clear the page?"}, hooks));
    click(2 * 160, 108);
    lib::tell_with_tick({"Disk full"}, hooks);
    EXPECT_TRUE(host.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(kinds, picture_box, ::testing::ValuesIn(display_kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
