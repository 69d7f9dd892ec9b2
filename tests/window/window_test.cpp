// SPDX-License-Identifier: GPL-3.0-or-later
// The window on SDL's offscreen display: what it shows is the machine's own
// frame at 4:3, keys and the mouse reach the program, closing switches off.
#include "host/window/audio.h"
#include "host/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "host/window/window_internal.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/run_playdisk.h"
#include "tests/support/window_driver.h"

namespace {

// A colour for every screen position: 40x25 cells of the sixteen colours with
// a one-pixel checker inside, so a pixel out of place or a wrong aspect shows.
int test_colour(int x, int y) { return (x / 40 + (y / 25) * 8 + ((x ^ y) & 1) * 5) % 16; }

void draw_test_picture() {
    pc::bios_set_mode(0x0D);
    for (int y = 0; y < 200; ++y) {
        for (int byte = 0; byte < 40; ++byte) {
            uint8_t planes[4] = {};
            for (int bit = 0; bit < 8; ++bit) {
                int c = test_colour(byte * 8 + bit, y);
                for (int p = 0; p < 4; ++p)
                    if (c & (1 << p)) planes[p] |= 0x80 >> bit;
            }
            for (int p = 0; p < 4; ++p) {
                pc::port_out16(0x3C4, static_cast<uint16_t>(0x02 | (1 << p) << 8));  // map mask
                pc::poke(0xA0000 + y * 40 + byte, planes[p]);
            }
        }
    }
    pc::port_out16(0x3C4, 0x0F02);
}

std::vector<uint16_t> keys_read;
std::vector<std::string> files_seen;  // the first file on drive A at each F1
int mouse_x_read = -1, mouse_y_read = -1, mouse_buttons_seen = 0;

// Draws, then reads keys until Esc; Enter reports the mouse.
int picture_program() {
    keys_read.clear();
    pc::regs r;
    r.ax = 0;
    pc::int86(0x33, r);
    draw_test_picture();
    for (;;) {
        uint16_t key = pc::bios_read_key();
        keys_read.push_back(key);
        if (key == 0x011B) return 7;
        if (key == 0x3B00) {
            pc::find_record found;
            files_seen.push_back(pc::dos_find_first("A:\\*.*", 0, found) == 0 ? found.name : "");
        }
        if (key == 0x1C0D) {
            r = {};
            r.ax = 3;
            pc::int86(0x33, r);
            mouse_x_read = r.cx;
            mouse_y_read = r.dx;
            mouse_buttons_seen = r.bx;
        }
    }
}

using test_script = test_support::stepper;
using test_support::push_key;

class window_test : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pc::register_program("wintest", picture_program);
    }
    pc::machine_config config() { return test_support::real_time_config(); }
};

// Compares the window's picture, sampled at the middle of every screen pixel,
// with the machine's frame, and the bars beside it with black.
void expect_window_shows_frame(pc::machine& m, int expected_w, int expected_h) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    host::view_rect pic;
    ASSERT_TRUE(host::capture_window(pixels, w, h, pic));
    EXPECT_EQ(pic.w * 3, pic.h * 4) << "picture at 4:3";
    EXPECT_EQ(pic.w, expected_w);
    EXPECT_EQ(pic.h, expected_h);
    pc::screen_image frame;
    m.render(frame, false);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            int wx = pic.x + static_cast<int>((x + 0.5) * pic.w / 320);
            int wy = pic.y + static_cast<int>((y + 0.5) * pic.h / 200);
            uint32_t want = frame.palette[frame.pixels[y * 320 + x]];
            if (pixels[wy * w + wx] != want && wrong++ < 5)
                ADD_FAILURE() << "screen (" << x << "," << y << ") shows " << std::hex
                              << pixels[wy * w + wx] << " for " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
    if (pic.x > 0) {
        EXPECT_EQ(pixels[(h / 2) * w + pic.x / 2], 0u);
    }
    if (pic.y > 0) {
        EXPECT_EQ(pixels[(pic.y / 2) * w + w / 2], 0u);
    }
}

// A close (its two events, the window's and the desktop's quit, are one)
// asks the program to leave: it takes its door's key and ends as it ends.
TEST_F(window_test, shows_the_machines_frame_at_4_3_and_a_close_asks_the_program_to_leave) {
    pc::machine m(config());
    test_script script;
    script.step = [&](int wait) {
        if (wait != 0) return;
        // The program is waiting for a key with its picture drawn.
        EXPECT_EQ(SDL_GetWindowTitle(SDL_GetWindowFromID(1)), std::string("Playdisk - WINTEST"));
        expect_window_shows_frame(m, 960, 720);
        // A few rows change between two frames: the window shows them, and
        // the rest as it was.
        host::show_frame_now();
        for (int y : {0, 57, 58, 199})
            for (int byte = 0; byte < 40; byte += 3) pc::poke(0xA0000 + y * 40 + byte, 0x3C);
        host::show_frame_now();
        expect_window_shows_frame(m, 960, 720);
        // Narrower and taller: bars above and below.
        SDL_SetWindowSize(SDL_GetWindowFromID(1), 700, 900);
        expect_window_shows_frame(m, 700, 525);
        test_support::push_close();
    };
    host::window_options options;
    EXPECT_EQ(host::run_window(m, "wintest", options, &script), 7) << "the program's own end";
    EXPECT_FALSE(m.powered_off());
    EXPECT_GE(host::window_stats().frames_shown, 1u);
}

// Half a second of a tone through the voice device, then keys.
int speaking_test_program() {
    uint8_t* block = static_cast<uint8_t*>(pc::dos_alloc(4000));
    for (int i = 0; i < 4000; ++i) block[i] = uint8_t(128 + 80 * ((i / 8) % 2 ? 1 : -1));
    pc::port_out(0x2A3, 8000 & 0xFF);
    pc::port_out(0x2A3, 8000 >> 8);
    if (pc::dma_voice_block(block, 4000)) pc::port_out(0x2A2, 0x01);
    for (;;) pc::bios_read_key();
}

TEST_F(window_test, the_window_plays_the_voice_and_a_muted_one_does_not) {
    pc::register_program("winvoice", speaking_test_program);
    for (const bool muted : {false, true}) {
        pc::machine m(config());
        uint64_t frames = 0;
        test_script script;
        script.step = [&](int) {
            frames = std::max(frames, host::audio_voice_frames());
            if (m.time_us() > 2000000) m.power_off();
        };
        host::window_options options;
        options.mute = muted;
        host::run_window(m, "winvoice", options, &script);
        if (muted) {
            EXPECT_EQ(frames, 0u) << "a muted window opens no sound device";
        } else {
            // Every sample of the half second, at the device's own rate.
            EXPECT_GE(frames, 0.49 * 22050);
            EXPECT_LE(frames, 0.51 * 96000);
        }
    }
}

TEST_F(window_test, whole_multiples_keep_every_line_equally_tall) {
    pc::machine m(config());
    test_script script;
    script.step = [&](int wait) {
        if (wait == 0) {
            expect_window_shows_frame(m, 800, 600);  // --scale 3: three times 200 lines
            SDL_SetWindowSize(SDL_GetWindowFromID(1), 1000, 900);
        } else if (wait == 1) {
            expect_window_shows_frame(m, 800, 600);  // 4x (1067x800) does not fit
            // Ctrl+F11 goes back to smooth scaling: the whole window's width.
            push_key(SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL);
        } else if (wait == 2) {
            expect_window_shows_frame(m, 1000, 750);
            m.power_off();
        }
    };
    host::window_options options;
    options.scale = 3;
    host::run_window(m, "wintest", options, &script);
    EXPECT_GE(script.waits, 3);
}

TEST_F(window_test, keys_and_mouse_reach_the_program) {
    pc::machine m(config());
    test_script script;
    script.step = [&](int wait) {
        if (wait != 0) return;
        push_key(SDL_SCANCODE_KP_8, SDLK_KP_8);
        push_key(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT);
        push_key(SDL_SCANCODE_F12, SDLK_F12,
                 KMOD_LCTRL);  // the window's own (mute): not the program's
        push_key(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
        push_key(SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_LALT);
        push_key(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_LALT);
        push_key(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE, false);  // Alt+97 = 'a'
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = 1;
        e.motion.x = 480;  // the middle of the 960x720 picture
        e.motion.y = 360;
        SDL_PushEvent(&e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = 1;
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.state = SDL_PRESSED;
        e.button.x = 959;  // the last column and row map to 639, 199
        e.button.y = 719;
        SDL_PushEvent(&e);
        push_key(SDL_SCANCODE_RETURN, SDLK_RETURN);
        push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    };
    host::window_options options;
    options.mute = true;
    EXPECT_EQ(host::run_window(m, "wintest", options, &script), 7);  // the program's own status
    EXPECT_EQ(keys_read, (std::vector<uint16_t>{0x4800, 0x1E41, 0x0061, 0x1C0D, 0x011B}));
    EXPECT_EQ(mouse_x_read, 639);
    EXPECT_EQ(mouse_y_read, 199);
    EXPECT_EQ(mouse_buttons_seen, 2);
}

TEST_F(window_test, a_tap_whose_press_and_release_come_together_is_not_lost) {
    pc::machine m(config());
    test_script script;
    script.step = [&](int wait) {
        if (wait != 0) return;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = 1;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = 480;
            e.button.y = 360;
            SDL_PushEvent(&e);
        }
        push_key(SDL_SCANCODE_RETURN, SDLK_RETURN);
        push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    };
    host::window_options options;
    options.mute = true;
    mouse_buttons_seen = 0;
    EXPECT_EQ(host::run_window(m, "wintest", options, &script), 7);
    EXPECT_EQ(mouse_buttons_seen, 1);
}

TEST_F(window_test, window_keys_fullscreen_screenshot_and_next_disk) {
    auto pictures = test_support::fresh_test_dir("playdisk-pictures");
    auto disk1 = test_support::fresh_test_dir("playdisk-disk1");
    auto disk2 = test_support::fresh_test_dir("playdisk-disk2");
    std::ofstream(disk1 / "ONE.TXT") << "1";
    std::ofstream(disk2 / "TWO.TXT") << "2";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    pc::machine_config c = config();
    c.drives[0] = disk1.string();
    pc::machine m(c);
    files_seen.clear();
    SDL_Window* window = nullptr;
    test_script script;
    size_t stage = 0;
    // One stage a wait, each once the program has answered the last.
    script.step = [&](int) {
        window = SDL_GetWindowFromID(1);
        switch (stage) {
            case 0: push_key(SDL_SCANCODE_F11, SDLK_F11); break;
            case 1:
                EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
                push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);  // and back
                break;
            case 2:
                EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
                push_key(SDL_SCANCODE_F12, SDLK_F12);
                push_key(SDL_SCANCODE_F1, SDLK_F1);
                break;
            case 3:
                if (files_seen.size() < 1) return;
                push_key(SDL_SCANCODE_F4, SDLK_F4, KMOD_LCTRL);
                push_key(SDL_SCANCODE_F1, SDLK_F1);
                break;
            case 4:
                if (files_seen.size() < 2) return;
                push_key(SDL_SCANCODE_F4, SDLK_F4, KMOD_RCTRL);  // round to the first again
                // With Shift the set's next disk goes into drive B, not A.
                push_key(SDL_SCANCODE_F4, SDLK_F4, uint16_t(KMOD_LCTRL | KMOD_LSHIFT));
                push_key(SDL_SCANCODE_F1, SDLK_F1);
                break;
            case 5:
                if (files_seen.size() < 3) return;
                // The title says which disks are in, for a parent with no terminal.
                EXPECT_EQ(SDL_GetWindowTitle(window), std::string("Playdisk - WINTEST - A: disk 1 of 2, B: disk 1 of 2"));
                // Past the set's last disk drive B is empty again.
                push_key(SDL_SCANCODE_F4, SDLK_F4, uint16_t(KMOD_LCTRL | KMOD_LSHIFT));
                push_key(SDL_SCANCODE_F4, SDLK_F4, uint16_t(KMOD_LCTRL | KMOD_LSHIFT));
                push_key(SDL_SCANCODE_F1, SDLK_F1);
                break;
            case 6:
                if (files_seen.size() < 4) return;
                EXPECT_EQ(SDL_GetWindowTitle(window), std::string("Playdisk - WINTEST - A: disk 1 of 2, B: empty"));
                push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
                break;
            default: return;
        }
        ++stage;
    };
    host::window_options options;
    options.floppies = {disk1.string(), disk2.string()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::run_window(m, "wintest", options, &script), 7);
    std::string said = testing::internal::GetCapturedStderr();
    unsetenv("XDG_PICTURES_DIR");
    // None of the window's keys reached the program.
    EXPECT_EQ(keys_read, (std::vector<uint16_t>{0x3B00, 0x3B00, 0x3B00, 0x3B00, 0x011B}));
    EXPECT_EQ(files_seen, (std::vector<std::string>{"ONE.TXT", "TWO.TXT", "ONE.TXT", "ONE.TXT"}));
    int shots = 0;
    for (auto& entry : std::filesystem::directory_iterator(pictures)) {
        EXPECT_EQ(entry.path().filename().string().rfind("playdisk-wintest-", 0), 0u)
            << entry.path();
        ++shots;
    }
    EXPECT_EQ(shots, 2);  // the frame and its 4:3 picture
    EXPECT_NE(said.find(pictures.string()), std::string::npos) << said;
    EXPECT_NE(said.find("disk 1 of 2 in drive B"), std::string::npos) << said;
    EXPECT_NE(said.find("drive B empty"), std::string::npos) << said;
    EXPECT_EQ(m.config().drives[1], "");
}

// Starts the picture program from drive C, and waits for a key before and after.
int parent_program() {
    pc::bios_read_key();
    int status = pc::dos_exec("C:\\CHILD.EXE");
    pc::bios_read_key();
    return status;
}

TEST_F(window_test, title_follows_the_running_program) {
    auto disk = test_support::fresh_test_dir("playdisk-c");
    std::ofstream(disk / "CHILD.EXE") << "PLAYDISK PROGRAM wintest\n";
    pc::register_program("winparent", parent_program);
    pc::machine_config c = config();
    c.drives[2] = disk.string();
    pc::machine m(c);
    std::vector<std::string> titles;
    test_script script;
    script.step = [&](int) {
        std::string title = SDL_GetWindowTitle(SDL_GetWindowFromID(1));
        if (!titles.empty() && titles.back() == title) return;
        titles.push_back(title);
        push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);  // on to the next program
    };
    host::window_options options;
    EXPECT_EQ(host::run_window(m, "winparent", options, &script), 7);
    EXPECT_EQ(titles, (std::vector<std::string>{"Playdisk - WINPARENT", "Playdisk - WINTEST",
                                                "Playdisk - WINPARENT"}));
}

TEST_F(window_test, no_display_is_status_2_without_running_the_program) {
    // A display that is not there, and no desktop session at all (where the
    // invisible offscreen display must not be taken for one).
    const char* display = std::getenv("DISPLAY");
    std::string saved = display ? display : "";
    for (bool session : {true, false}) {
        if (session) {
            setenv("SDL_VIDEODRIVER", "no-such-display", 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        pc::machine m(config());
        test_script script;
        bool ran = false;
        script.step = [&](int) {
            ran = true;
            m.power_off();
        };
        testing::internal::CaptureStderr();
        EXPECT_EQ(host::run_window(m, "wintest", {}, &script), 2);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("playdisk: no display available"), std::string::npos) << said;
        EXPECT_NE(said.find("--headless"), std::string::npos) << said;
        EXPECT_FALSE(ran);
    }
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
