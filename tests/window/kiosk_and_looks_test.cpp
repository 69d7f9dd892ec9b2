// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the kiosk (closing and Esc do not end the suite, the window's
// keys are off, Ctrl+Alt+Q ends it), the monitor's look key, the flash of a
// screenshot, the volume keys, and the last screen of a program's error.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "host/looks.h"
#include "host/window/window.h"
#include "host/window/window_internal.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/run_playdisk.h"
#include "tests/support/window_driver.h"

namespace {

// The programs are registered as plain functions without arguments, so these two globals carry
// what they did to the tests. SetUp clears both for each test, and a test that runs several cases
// has to clear them again itself.
int runs = 0;
std::vector<uint16_t> keys_seen;

// Shows three colours and ends well on Esc, as the menu does.
int menu_like_program() {
    // Counted on entry, so a restart shows at once, before the program has read a key.
    ++runs;
    pc::bios_set_mode(0x0D);
    for (int y = 0; y < 200; ++y)
        for (int p = 0; p < 4; ++p) {
            // Index 2 of the port pair at 0x3C4 is the plane mask, and the high byte picks the
            // plane: p = 2 sends 0x0402, so the bytes written below land in plane 2 alone.
            pc::port_out16(0x3C4, static_cast<uint16_t>(0x02 | (1 << p) << 8));
            // One byte covers eight pixels, so 40 make a row of 320: x 0 to 103 is colour 0, 104
            // to 207 colour 4 and 208 to 319 colour 15. Colour 4 has only bit 2 set, so its bytes
            // are 0xFF in plane 2 and 0 in the others. The tests rely on this when they take x =
            // 10 for black and x = 300 for white.
            for (int b = 0; b < 40; ++b)
                pc::poke(0xA0000 + y * 40 + b, (b < 13   ? 0
                                                : b < 26 ? 4
                                                         : 15) &
                                                       (1 << p)
                                                   ? 0xFF
                                                   : 0);
        }
    // Turns all four planes on again, since the loop leaves only plane 3 open for writing.
    pc::port_out16(0x3C4, 0x0F02);
    for (;;) {
        // The scan code is in the high byte and the character in the low one: A gives 0x1E61 and
        // Esc 0x011B.
        uint16_t key = pc::bios_read_key();
        // Kept before the check, so the Esc that ends the program is in the list too.
        keys_seen.push_back(key);
        if (key == 0x011B) return 0;
    }
}

// Takes keys and never leaves, as a program whose question nobody answers.
int deaf_program() {
    ++runs;
    pc::bios_set_mode(0x0D);
    // Esc is recorded like any other key but not obeyed, so a test can see that the program was
    // asked to leave and that it stayed. Nothing in here ends the loop, so the end has to come
    // from outside.
    for (;;) keys_seen.push_back(pc::bios_read_key());
}

using test_support::push_close;
using test_support::push_key;
using test_support::stepper;

// The window's pixel at the middle of screen pixel (x, y).
uint32_t shown_at(int x, int y) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    host::view_rect pic;
    // The pixels are compared as 0xRRGGBB with a zero top byte, so this value cannot pass for
    // plain black or plain white.
    if (!host::capture_window(pixels, w, h, pic)) return 0xDEADBEEF;
    // The added half aims at the middle of the screen pixel, away from the edges where rounding
    // could pick its neighbour. With a picture 960 wide at x = 0, pixel 300 gives 300.5 * 3 =
    // 901.5, so column 901. The 320 and 200 are the size of mode 0x0D, so this helper fits only
    // programs in that mode.
    int wx = pic.x + static_cast<int>((x + 0.5) * pic.w / 320);
    int wy = pic.y + static_cast<int>((y + 0.5) * pic.h / 200);
    return pixels[static_cast<size_t>(wy) * w + wx];
}

class kiosk_window : public ::testing::Test {
  protected:
    std::filesystem::path pictures;
    void SetUp() override {
        // Set before a window is opened, because SDL reads its driver choices when it starts. With
        // these three the tests need no display, graphics card or sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Empty for each test, so shots() counts only what that test saved.
        pictures = test_support::fresh_test_dir("playdisk-kiosk-pictures");
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        pc::register_program("menulike", menu_like_program);
        pc::register_program("deaf", deaf_program);
        runs = 0;
        keys_seen.clear();
    }
    void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }
    pc::machine_config config() { return test_support::real_time_config(); }
    int shots() {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(pictures)) n += e.is_regular_file();
        return n;
    }
};

TEST_F(kiosk_window, close_and_esc_do_not_end_the_suite_and_ctrl_alt_q_does) {
    pc::machine m(config());
    stepper script;
    // The script moves on one stage at a time. A case that returns early leaves stage as it is and
    // is tried again at the next step, so waiting never blocks the window; a case that breaks has
    // done its work and is not entered again.
    int stage = 0, runs_at_esc = 0;
    script.step = [&](int) {
        switch (stage) {
            case 0:
                push_close();  // the window's close button, and the desktop's quit
                push_key(SDL_SCANCODE_F12, SDLK_F12);              // a screenshot: off
                push_key(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL);  // the look: off
                push_key(SDL_SCANCODE_F11, SDLK_F11);              // full screen: off
                push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
                push_key(SDL_SCANCODE_F8, SDLK_F8, KMOD_LCTRL);  // the volume: off
                // Pushed last on purpose: the next stage waits for this key, and by then the close
                // and the keys pushed before it have had their turn.
                push_key(SDL_SCANCODE_A, SDLK_a);
                break;
            case 1:
                if (keys_seen.empty()) return;
                EXPECT_FALSE(m.powered_off());
                // Remembered before Esc is pushed, so the next stage can tell the restarted
                // program from the one still ending: the count goes from 1 to 2.
                runs_at_esc = runs;
                push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);  // ends the program...
                break;
            case 2:
                if (runs == runs_at_esc) return;  // ...which starts again
                push_key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT);
                break;
            default: return;
        }
        ++stage;
    };
    host::window_options options;
    options.kiosk = true;
    options.mute = true;
    std::vector<host::window_choices> changes;
    options.changed = [&](const host::window_choices& c) { changes.push_back(c); };
    // Google Test allows one capture of stderr at a time, so each start needs its matching
    // GetCapturedStderr before the next.
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::run_window(m, "menulike", options, &script), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(changes.empty()) << "a window key changed something in the kiosk";
    EXPECT_TRUE(m.powered_off());
    // The first start and the restart after Esc. A third would mean that the chord had ended the
    // program without ending the suite.
    EXPECT_EQ(runs, 2);
    // The program saw its own keys only: no F12, Ctrl+F10, F11, Alt+Enter,
    // Ctrl+F8 or the chord.
    EXPECT_EQ(keys_seen, (std::vector<uint16_t>{0x1E61, 0x011B}));
    EXPECT_EQ(shots(), 0);
    EXPECT_NE(said.find("kiosk: the window stays open"), std::string::npos) << said;
}

// A stop from the system (SIGTERM: a logout, a service's stop) ends the
// suite in the kiosk too: the program is asked to leave with its door key and
// is not started again; one that stays is switched off a few seconds later,
// or at once on a second stop.
TEST_F(kiosk_window, a_stop_signal_asks_the_program_to_leave_then_ends_the_suite) {
    using clock = std::chrono::steady_clock;
    struct case_ {
        bool kiosk;
        const char* program;
        int signals;
        // Bounds on the seconds from the signal to the return of run_window.
        double at_least_s, at_most_s;
    };
    // The menu leaves on the Esc it is sent, so it must be gone within 1.5 s. The deaf program has
    // to be given at least 2.5 s before it is switched off, but no more than 8. A second signal
    // cuts that wait short, hence 1.5 s again for the last case.
    for (const case_& c : {case_{true, "menulike", 1, 0, 1.5}, case_{false, "menulike", 1, 0, 1.5},
                           case_{true, "deaf", 1, 2.5, 8}, case_{false, "deaf", 1, 2.5, 8},
                           case_{true, "deaf", 2, 0, 1.5}}) {
        SCOPED_TRACE(std::string(c.kiosk ? "kiosk, " : "window, ") + c.program + ", " +
                     std::to_string(c.signals) + " signal(s)");
        // SetUp runs once for the whole test, not for each case, so the counts are reset here.
        runs = 0;
        keys_seen.clear();
        pc::machine m(config());
        stepper script;
        clock::time_point sent{};
        // Until the signal is sent, sent holds the clock's zero point and the time since then
        // could seem longer than 12 s; sent_yet keeps that from forcing an end. The 12 s lie
        // beyond the longest bound of 8, so a slow but valid stop is never cut off.
        bool sent_yet = false, forced = false;
        script.step = [&](int n) {
            if (n == 5) {
                sent = clock::now();
                sent_yet = true;
                // raise returns only after the signal's handler has run, so two calls arrive as
                // two stops and do not merge into one.
                for (int i = 0; i < c.signals; ++i) raise(SIGTERM);
            } else if (sent_yet && !forced && clock::now() - sent > std::chrono::seconds(12)) {
                forced = true;  // the stop did nothing: end the run for the next case
                push_key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT);
            }
        };
        host::window_options options;
        options.kiosk = c.kiosk;
        options.mute = true;
        testing::internal::CaptureStderr();
        EXPECT_EQ(host::run_window(m, c.program, options, &script), 0);
        testing::internal::GetCapturedStderr();
        const double took = std::chrono::duration<double>(clock::now() - sent).count();
        EXPECT_FALSE(forced) << "the stop signal did not end the suite";
        EXPECT_GE(took, c.at_least_s);
        EXPECT_LE(took, c.at_most_s);
        EXPECT_EQ(runs, 1) << "the kiosk started the program again";
        // With two signals the program may be switched off before it has read the Esc, so its keys
        // are checked only for a single one.
        if (c.signals == 1) {
            EXPECT_EQ(keys_seen, std::vector<uint16_t>{0x011B}) << "asked to leave with Esc";
        }
    }
}

TEST_F(kiosk_window, outside_the_kiosk_esc_ends_and_the_look_key_and_flash_work) {
    pc::machine m(config());
    stepper script;
    int stage = 0;
    uint32_t plain_white = 0, soft_white = 0, flashed_black = 0;
    std::vector<host::window_choices> changes;
    script.step = [&](int) {
        switch (stage) {
            case 0:
                plain_white = shown_at(300, 100);
                EXPECT_EQ(shown_at(10, 100), 0u);  // black, as the machine shows it
                push_key(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL);
                break;
            case 1: {
                soft_white = shown_at(300, 100);
                pc::screen_image frame;
                // The expected colours are worked out from the machine's own frame with the same
                // look applied, so the test holds no copy of the look's numbers. Entries 15 and 0
                // are the white and black that the program draws.
                m.render(frame);
                host::apply_look(frame, host::look::crt);
                EXPECT_EQ(soft_white, frame.palette[15]);
                EXPECT_EQ(shown_at(10, 100), frame.palette[0]);
                push_key(SDL_SCANCODE_F12, SDLK_F12);
                break;
            }
            case 2:
                // Straight after the screenshot black shows brighter: the flash.
                flashed_black = shown_at(10, 100);
                push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
                break;
            default: return;
        }
        ++stage;
    };
    host::window_options options;
    options.mute = true;
    options.changed = [&](const host::window_choices& c) { changes.push_back(c); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::run_window(m, "menulike", options, &script), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs, 1) << "Esc ends the program outside the kiosk";
    // Here the window closes because the program returned, not because the machine was switched
    // off as in the kiosk.
    EXPECT_FALSE(m.powered_off());
    EXPECT_EQ(plain_white, 0xFFFFFFu);
    EXPECT_NE(soft_white, plain_white);
    // The low byte is the blue part, enough to measure how far the flash lifts black.
    EXPECT_GT(flashed_black & 0xFF, 0x40u) << std::hex << flashed_black;
    // An ASSERT, because the next line reads changes[0] and must not run on an empty list.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].shown_look, host::look::crt);
    EXPECT_NE(said.find("the monitor looks crt"), std::string::npos) << said;
    EXPECT_EQ(shots(), 2);  // the frame and its 4:3 picture, in the look shown
}

// The whole window as shown now.
std::vector<uint32_t> whole_window() {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    host::view_rect pic;
    host::capture_window(pixels, w, h, pic);
    return pixels;
}

size_t pixels_apart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Captures of different sizes count as wholly different, which also keeps the loop inside both
    // vectors.
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST_F(kiosk_window, the_volume_keys_step_by_tenths_show_for_a_moment_and_unmute) {
    pc::machine m(config());
    stepper script;
    int stage = 0;
    std::vector<uint32_t> before;
    // Both start at values that fail the checks below, so a script that stops early cannot pass: 0
    // is not above 1000, and 1 is not 0.
    size_t shown_apart = 0, after_apart = 1;
    auto shown_at_time = std::chrono::steady_clock::now();
    script.step = [&](int) {
        switch (stage) {
            case 0:
                before = whole_window();
                push_key(SDL_SCANCODE_F8, SDLK_F8, KMOD_LCTRL);
                break;
            case 1:
                shown_apart = pixels_apart(before, whole_window());
                shown_at_time = std::chrono::steady_clock::now();
                // One press with each Ctrl key, as either has to work.
                push_key(SDL_SCANCODE_F9, SDLK_F9, KMOD_LCTRL);
                push_key(SDL_SCANCODE_F9, SDLK_F9, KMOD_RCTRL);
                break;
            case 2:
                // Gone again after its moment.
                if (std::chrono::steady_clock::now() - shown_at_time < std::chrono::seconds(2))
                    return;
                after_apart = pixels_apart(before, whole_window());
                push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
                break;
            default: return;
        }
        ++stage;
    };
    host::window_options options;
    // Starts muted, so that the first change can show a volume key bringing the sound back.
    options.mute = true;
    // Deliberately between two tenths: the key down goes to 60, not 55, and the two keys up then
    // give 70 and 80.
    options.volume = 65;
    std::vector<host::window_choices> changes;
    options.changed = [&](const host::window_choices& c) { changes.push_back(c); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::run_window(m, "menulike", options, &script), 0);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(changes.size(), 3u) << said;
    EXPECT_EQ(changes[0].volume, 60);
    EXPECT_EQ(changes[1].volume, 70);
    EXPECT_EQ(changes[2].volume, 80);
    EXPECT_FALSE(changes[0].mute) << "a volume key brings the sound back";
    EXPECT_GT(shown_apart, 1000u) << "the volume is not shown on the screen";
    EXPECT_EQ(after_apart, 0u) << "the volume stays on the screen";
    EXPECT_EQ(keys_seen, (std::vector<uint16_t>{0x011B})) << "a volume key reached the program";
    EXPECT_NE(said.find("volume 80%"), std::string::npos) << said;
}

int says_sorry_and_fails() {
    ++runs;
    pc::bios_set_mode(0x03);
    pc::dos_write_stdout("Sorry, not on this display\r\n");
    return 1;
}

// SDL calls this from its timer, and the returned 0 stops the timer from repeating, so there is
// one press only.
Uint32 press_space(Uint32, void*) {
    push_key(SDL_SCANCODE_SPACE, SDLK_SPACE);
    return 0;
}

// A program that ends with an error leaves its screen up until a key, so its
// message is seen; not in the kiosk, nor when it ends well.
TEST_F(kiosk_window, the_last_screen_of_an_error_stays_until_a_key) {
    pc::register_program("sorry", says_sorry_and_fails);
    struct case_ {
        const char* program;
        bool kiosk, hold_on_error;
        int status;
        bool waits;
    };
    // Only the first case meets all three conditions for waiting: an error, no kiosk, and
    // hold_on_error set. Each of the others changes one of them. The second also shows that the
    // kiosk passes the error's status on and does not start the program again.
    for (const case_& c : {case_{"sorry", false, true, 1, true},
                           case_{"sorry", true, true, 1, false},
                           case_{"sorry", false, false, 1, false},
                           case_{"menulike", false, true, 0, false}}) {
        SCOPED_TRACE(std::string(c.program) + (c.kiosk ? " in the kiosk" : "") +
                     (c.hold_on_error ? "" : " with a script"));
        pc::machine m(config());
        stepper script;
        script.step = [&](int n) {
            // Lets the menu program end well. The failing program reads no keys, and in the case
            // that waits this early Esc must not count as the key that closes the last screen.
            if (n == 0) push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        };
        host::window_options options;
        options.mute = true;
        options.kiosk = c.kiosk;
        options.hold_on_error = c.hold_on_error;
        // The key comes 600 ms after the start, from the desktop's side.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        const SDL_TimerID timer = SDL_AddTimer(600, press_space, nullptr);
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        EXPECT_EQ(host::run_window(m, c.program, options, &script), c.status);
        testing::internal::GetCapturedStderr();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A case that does not wait is over before the 600 ms are up. Its timer would still be
        // running, and its space could reach the next case's window.
        SDL_RemoveTimer(timer);
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        // The limit is a little under the timer's 0.6 s because the clock is read just after the
        // timer was started.
        if (c.waits) {
            EXPECT_GE(took, 0.55) << "the window closed before the key";
            EXPECT_LT(took, 5.0) << "the key did not close it";
        } else {
            EXPECT_LT(took, 0.55) << "the window waited";
        }
    }
}

}  // namespace
