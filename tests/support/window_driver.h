// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the window from a test: a step at each wait of the machine, keys
// and a close pushed as the desktop sends them, what an X tool says, helper
// processes, and an X server (Xvfb) of the test's own.
#pragma once

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "pc/machine.h"

namespace test_support {

// Hooks standing in for the script player: run `step` at each wait.
struct stepper : pc::host_hooks {
    std::function<void(int)> step;
    int waits = 0;
    void on_wait(pc::wait_kind) override { step(waits++); }
};

// A machine on the host's clock, quiet, as the window runs one.
inline pc::machine_config real_time_config() {
    pc::machine_config c;
    c.clock = pc::clock_kind::real_time;
    c.echo_output = false;
    return c;
}

inline void push_key(SDL_Scancode sc, SDL_Keycode kc, uint16_t mod = KMOD_NONE, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = kc;
    e.key.keysym.mod = mod;
    e.key.windowID = 1;
    SDL_PushEvent(&e);
}

// The window's close, and the quit the desktop sends after it.
inline void push_close() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = 1;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// What a command says, all of it.
inline std::string said_by(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// The same without the newlines at its end.
inline std::string line_said_by(const std::string& command) {
    std::string out = said_by(command);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// A process running `child`, its output thrown away.
inline pid_t start_process(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "w", stdout);
        child();
        _exit(127);
    }
    return pid;
}

inline void stop_process(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// An Xvfb of the test's own, made the display SDL draws on; stopped, the
// display before it comes back and SDL draws off the screen again.
struct x_server {
    pid_t pid = -1;
    std::string saved_display;
};

// Starts the server with a screen of `screen` ("1280x1024x24"); false when
// it did not start.
inline bool start_x_server(x_server& x, const char* screen) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    x.pid = start_process([&] {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               static_cast<char*>(nullptr));
    });
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return false;
    if (const char* d = std::getenv("DISPLAY")) x.saved_display = d;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

// SDL's window on the X display, drawn in software, with no sound.
inline void draw_on_x() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline void stop_x_server(x_server& x) {
    stop_process(x.pid);
    if (x.saved_display.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", x.saved_display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace test_support
