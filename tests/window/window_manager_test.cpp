// SPDX-License-Identifier: GPL-3.0-or-later
// The kiosk under a window manager (openbox on Xvfb, keys sent with
// xdotool as a child would press them): Alt+Tab and Super+D leave it the
// active, full-screen window; outside the kiosk Alt+Tab does go to the other
// window, so the keys are known to reach the window manager.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/window/window.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/run_playdisk.h"
#include "tests/support/window_driver.h"

namespace {

int waits_for_esc() {
    pc::bios_set_mode(0x0D);
    while (pc::bios_read_key() != 0x011B) {
    }
    return 0;
}

// Keeps the keys it is given.
std::vector<uint16_t> keys_seen;
int keeps_keys() {
    pc::bios_set_mode(0x0D);
    for (;;) keys_seen.push_back(pc::bios_read_key());
}

using test_support::line_said_by;
using test_support::push_key;
using test_support::start_process;
using test_support::stepper;
using test_support::stop_process;

// The active window as the window manager says: its name and its states.
struct active_window {
    std::string name, states;
};

active_window active() {
    const std::string id = line_said_by("xdotool getactivewindow 2>/dev/null");
    if (id.empty()) return {"(none)", ""};
    return {line_said_by("xdotool getwindowname " + id + " 2>/dev/null"),
            line_said_by("xprop -id " + id + " _NET_WM_STATE 2>/dev/null")};
}

constexpr const char* title = "Playdisk - WMKIOSK";
constexpr int settle_waits = 10;  // each up to a tenth of a second

class window_manager : public ::testing::Test {
  protected:
    test_support::x_server x;
    pid_t manager = -1, other = -1;
    std::filesystem::path home;

    void SetUp() override {
        if (std::system("(command -v Xvfb && command -v openbox && command -v xdotool && "
                        "command -v xprop && command -v xmessage) >/dev/null") != 0)
            GTEST_SKIP() << "Xvfb, openbox, xdotool or x11-utils is not installed";
        if (!test_support::start_x_server(x, "1024x768x24")) GTEST_SKIP() << "no X server could start";
        // The window manager with its shipped settings, none of a user's.
        home = test_support::fresh_test_dir("playdisk-wm-home");
        const std::string home_s = home.string();
        manager = start_process([&] {
            setenv("HOME", home_s.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home_s + "/config").c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        });
        for (int i = 0; i < 100 && line_said_by("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                                           .find("window id") == std::string::npos;
             ++i)
            usleep(50000);
        other = start_process([] {
            execlp("xmessage", "xmessage", "-name", "other", "-title", "another window",
                   "another window", static_cast<char*>(nullptr));
        });
        for (int i = 0; i < 100 && line_said_by("xdotool search --name 'another window' 2>/dev/null")
                                       .empty();
             ++i)
            usleep(50000);
        test_support::draw_on_x();
        pc::register_program("wmkiosk", waits_for_esc);
    }
    void TearDown() override {
        stop_process(other);
        stop_process(manager);
        test_support::stop_x_server(x);
        if (!home.empty()) std::filesystem::remove_all(home);
    }
};

TEST_F(window_manager, alt_tab_and_super_d_leave_the_kiosk_active_and_full_screen) {
    struct case_ {
        bool kiosk;
        const char* after_alt_tab;
    };
    for (const case_& c : {case_{true, title}, case_{false, "another window"}}) {
        SCOPED_TRACE(c.kiosk ? "the kiosk" : "outside the kiosk");
        pc::machine m(test_support::real_time_config());
        stepper script;
        active_window first, after_tab, after_super_d;
        // Each look waits a second after the last key, then looks again at
        // each step until the window expected is active or 3 s have gone: a
        // busy window manager takes its time, and the kiosk keeps working
        // (it is not held up) while the test looks.
        using clock = std::chrono::steady_clock;
        int phase = 0;
        clock::time_point since = clock::now();
        const auto looked = [&](active_window& into, const std::string& expected) {
            const auto waited = clock::now() - since;
            if (waited < std::chrono::seconds(1)) return false;
            into = active();
            return into.name == expected || waited > std::chrono::seconds(4);
        };
        script.step = [&](int n) {
            if (n < settle_waits) return;
            if (phase == 0 && looked(first, title)) {
                std::system("xdotool key alt+Tab");
                since = clock::now();
                phase = 1;
            } else if (phase == 1 && looked(after_tab, c.after_alt_tab)) {
                since = clock::now();
                phase = 2;
                if (!c.kiosk) {
                    push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
                    phase = 3;
                    return;
                }
                std::system("xdotool key super+d");
            } else if (phase == 2 && looked(after_super_d, title)) {
                phase = 3;
                push_key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT);
            }
        };
        host::window_options options;
        options.kiosk = c.kiosk;
        options.fullscreen = true;
        options.mute = true;
        EXPECT_EQ(host::run_window(m, "wmkiosk", options, &script), 0);
        EXPECT_EQ(first.name, title);
        EXPECT_NE(first.states.find("_NET_WM_STATE_FULLSCREEN"), std::string::npos)
            << first.states;
        EXPECT_EQ(after_tab.name, c.after_alt_tab);
        if (!c.kiosk) continue;
        EXPECT_NE(after_tab.states.find("_NET_WM_STATE_FULLSCREEN"), std::string::npos)
            << after_tab.states;
        EXPECT_NE(after_tab.states.find("_NET_WM_STATE_ABOVE"), std::string::npos)
            << after_tab.states;
        EXPECT_EQ(after_super_d.name, title) << "Super+D took the kiosk away";
        EXPECT_NE(after_super_d.states.find("_NET_WM_STATE_FULLSCREEN"), std::string::npos)
            << after_super_d.states;
    }
}

// A window that opens while the kiosk runs (a notice, a dialog) lies under
// it, unseen: the kiosk takes the focus back, so the child's keys, and the
// grown-up's Ctrl+Alt+Q, still reach the suite.
TEST_F(window_manager, a_window_that_opens_over_the_kiosk_leaves_it_the_keyboard) {
    pc::machine m(test_support::real_time_config());
    stepper script;
    pid_t popup = -1;
    active_window after_popup;
    bool forced = false, quit_sent = false;
    std::chrono::steady_clock::time_point key_sent{}, first_look{};
    script.step = [&](int n) {
        if (n == settle_waits) {
            popup = start_process([] {
                execlp("xmessage", "xmessage", "-name", "popup", "-title", "a notice", "a notice",
                       static_cast<char*>(nullptr));
            });
            for (int i = 0; i < 100 && line_said_by("xdotool search --name 'a notice' 2>/dev/null")
                                           .empty();
                 ++i)
                usleep(50000);
        } else if (n >= 3 * settle_waits && key_sent == std::chrono::steady_clock::time_point{}) {
            // The kiosk takes the focus back within a few of its tries; on a
            // busy machine the window manager may show no window active for
            // a moment in between, so look again until it settles.
            if (first_look == std::chrono::steady_clock::time_point{})
                first_look = std::chrono::steady_clock::now();
            after_popup = active();
            if (after_popup.name != "Playdisk - KEEPSKEYS" &&
                std::chrono::steady_clock::now() - first_look < std::chrono::seconds(3))
                return;
            std::system("xdotool key a");  // a child's key
            key_sent = std::chrono::steady_clock::now();
        } else if (n > 3 * settle_waits && !keys_seen.empty() && !quit_sent) {
            quit_sent = true;
            std::system("xdotool key ctrl+alt+q");  // the grown-up's way out
            key_sent = std::chrono::steady_clock::now();
        } else if (n > 3 * settle_waits && !forced &&
                   std::chrono::steady_clock::now() - key_sent > std::chrono::seconds(3)) {
            forced = true;  // a key went elsewhere: end the run
            push_key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT);
        }
    };
    host::window_options options;
    options.kiosk = true;
    options.fullscreen = true;
    options.mute = true;
    keys_seen.clear();
    pc::register_program("keepskeys", keeps_keys);
    EXPECT_EQ(host::run_window(m, "keepskeys", options, &script), 0);
    stop_process(popup);
    EXPECT_EQ(after_popup.name, "Playdisk - KEEPSKEYS");
    EXPECT_EQ(keys_seen, std::vector<uint16_t>{0x1E61}) << "the child's key went elsewhere";
    EXPECT_FALSE(forced) << "Ctrl+Alt+Q did not reach the kiosk";
}

}  // namespace
