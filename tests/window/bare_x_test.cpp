// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a bare X display (Xvfb, no window manager, as in a classroom
// kiosk): full screen fills the screen with the picture at 4:3, centred; the
// kiosk keeps it full; F11 brings the window back outside the kiosk; and the
// window's class is the desktop entry's id, as xprop reads it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/window/window.h"
#include "host/window/window_internal.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/window_driver.h"

namespace {

// Reads and drops each key until Esc, whose BIOS code is scan code 01 over ASCII 1B. After that
// the program returns 0, so an Esc press is one way for a test to end the run.
int a_screen_that_waits_for_esc() {
    pc::bios_set_mode(0x0D);
    while (pc::bios_read_key() != 0x011B) {
    }
    return 0;
}

using test_support::push_key;
using test_support::said_by;
using test_support::stepper;

// The X window's size as the server has it ("1280x1024").
std::string x_size(const std::string& title) {
    // The title sits inside single quotes in a shell command, so it must not contain one.
    const std::string info = said_by("xwininfo -name '" + title + "' 2>/dev/null");
    // atoi skips blanks after the label and stops at the first non-digit. A missing label gives
    // "?", so a window that isn't found reads as "?x?".
    auto number = [&](const char* label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? std::string("?")
                                       : std::to_string(std::atoi(info.c_str() + at +
                                                                  std::string(label).size()));
    };
    return number("Width: ") + "x" + number("Height: ");
}

class bare_x : public ::testing::Test {
  protected:
    test_support::x_server x;

    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && "
                        "command -v xprop >/dev/null") != 0)
            GTEST_SKIP() << "Xvfb and x11-utils are not installed";
        ASSERT_TRUE(test_support::start_x_server(x, "1280x1024x24")) << "Xvfb did not start";
        test_support::draw_on_x();
        pc::register_program("barex", a_screen_that_waits_for_esc);
    }
    void TearDown() override { test_support::stop_x_server(x); }
    pc::machine_config config() { return test_support::real_time_config(); }
};

// Must match the window's title exactly, since the X tools look the window up by it.
constexpr const char* title = "Playdisk - BAREX";
// Waits (each up to a tenth of a second) for the X server to settle.
constexpr int settle_waits = 8;

TEST_F(bare_x, the_kiosk_in_full_screen_fills_the_screen_at_4_3_and_f11_is_off) {
    pc::machine m(config());
    stepper script;
    std::string first_size, after_f11, wm_class;
    int out_w = 0, out_h = 0;
    host::view_rect picture{};
    // At wait 8 the script measures and then presses F11; at wait 16 it measures again and presses
    // Ctrl+Alt+Q to end the run. Measuring comes first so that the new key can't affect the
    // result.
    script.step = [&](int n) {
        if (n == settle_waits) {
            first_size = x_size(title);
            wm_class = said_by(std::string("xprop -name '") + title + "' WM_CLASS");
            std::vector<uint32_t> pixels;
            host::capture_window(pixels, out_w, out_h, picture);
            push_key(SDL_SCANCODE_F11, SDLK_F11);
        } else if (n == 2 * settle_waits) {
            after_f11 = x_size(title);
            push_key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT);
        }
    };
    host::window_options options;
    options.kiosk = true;
    options.fullscreen = true;
    options.mute = true;
    EXPECT_EQ(host::run_window(m, "barex", options, &script), 0);
    EXPECT_EQ(first_size, "1280x1024");
    EXPECT_EQ(out_w, 1280);
    EXPECT_EQ(out_h, 1024);
    EXPECT_EQ(picture.w, 1280);
    // A width of 1280 at 4:3 needs 1280 * 3 / 4 = 960 rows. The 64 rows left of 1024 are split
    // evenly, which puts the picture at y = 32.
    EXPECT_EQ(picture.h, 960);
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 32);
    EXPECT_EQ(after_f11, "1280x1024") << "F11 left full screen in the kiosk";
    EXPECT_NE(wm_class.find("\"org.playdisk.Playdisk\", \"org.playdisk.Playdisk\""),
              std::string::npos)
        << wm_class;
}

TEST_F(bare_x, outside_the_kiosk_f11_goes_to_full_screen_and_back) {
    pc::machine m(config());
    stepper script;
    std::string windowed, full, back;
    // Each size is read eight waits after the key that should have changed it. Esc at wait 24 ends
    // the program itself, with no need for the window's quit key.
    script.step = [&](int n) {
        if (n == settle_waits) {
            windowed = x_size(title);
            push_key(SDL_SCANCODE_F11, SDLK_F11);
        } else if (n == 2 * settle_waits) {
            full = x_size(title);
            push_key(SDL_SCANCODE_F11, SDLK_F11);
        } else if (n == 3 * settle_waits) {
            back = x_size(title);
            push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        }
    };
    host::window_options options;
    options.mute = true;
    EXPECT_EQ(host::run_window(m, "barex", options, &script), 0);
    EXPECT_EQ(full, "1280x1024");
    // Without this check, a window that filled the screen from the start and ignored F11 would
    // pass.
    EXPECT_NE(windowed, full);
    EXPECT_EQ(back, windowed);
}

}  // namespace
