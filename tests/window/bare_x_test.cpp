// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a bare X display (Xvfb, no window manager, as in a classroom
// kiosk): full screen fills the screen with the picture at 4:3, centred; the
// kiosk keeps it full; F11 brings the window back outside the kiosk; and the
// window's class is the desktop entry's id, as xprop reads it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/window/window.h"
#include "host/window/window_internal.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

// Reads and drops each key until Esc, whose BIOS code is scan code 01 over ASCII 1B. After that
// the program returns 0, so an Esc press is one way for a test to end the run.
int a_screen_that_waits_for_esc() {
    pc::bios_set_mode(0x0D);
    while (pc::bios_read_key() != 0x011B) {
    }
    return 0;
}

// Runs a test's script from inside the machine's waits. The count is passed before it goes up, so
// the first wait is step 0. Set `step` before the run, since calling an empty std::function
// throws.
struct stepper : pc::host_hooks {
    std::function<void(int)> step;
    int waits = 0;
    void on_wait(pc::wait_kind) override { step(waits++); }
};

// Queues a key press with no matching release. SDL_PushEvent copies the event, so a local one will
// do. The event is addressed to the window with ID 1.
void push_key(SDL_Scancode sc, SDL_Keycode kc, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = kc;
    e.key.keysym.mod = mod;
    e.key.windowID = 1;
    SDL_PushEvent(&e);
}

// What an X tool says, all of it.
std::string said_by(const std::string& command) {
    // If the command can't be started the result is empty, and its exit status is not looked at.
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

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
    pid_t server = -1;
    std::string saved_display;

    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && "
                        "command -v xprop >/dev/null") != 0)
            GTEST_SKIP() << "Xvfb and x11-utils are not installed";
        // The server reports its display number through this pipe, so no fixed number can clash
        // with a running display.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        server = fork();
        if (server == 0) {
            close(ready[0]);
            freopen("/dev/null", "w", stderr);  // the server's start-up notes
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit skips the exit handlers and stdio buffers that the
            // child shares by copy with the test process.
            _exit(127);
        }
        // The parent must drop its own write end, or the read below would block forever when the
        // server dies without writing. With it closed, the read sees end of file and the number
        // stays empty.
        close(ready[1]);
        std::string number;
        char c;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        // Copied before setenv, which may invalidate the pointer from getenv.
        if (const char* d = std::getenv("DISPLAY")) saved_display = d;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pc::register_program("barex", a_screen_that_waits_for_esc);
    }
    void TearDown() override {
        // The server stays -1 when the test is skipped or fork fails, and kill with -1 would
        // signal every process it can reach.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        if (saved_display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", saved_display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    pc::machine_config config() {
        pc::machine_config c;
        c.clock = pc::clock_kind::real_time;
        c.echo_output = false;
        return c;
    }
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
