// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the window is there: starts playdisk (median of several launches),
// watches the X display for the window being mapped and reads the window's
// picture back until it stops changing. Prints the time to the first map, how
// often the window was mapped, and when the first screen was final.
//   window_start PLAYDISK PROGRAM [LAUNCHES]     (under xvfb-run)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

double ms_since(steady::time_point t) {
    return std::chrono::duration<double, std::milli>(steady::now() - t).count();
}

// Waits up to `ms` for the next event; false when none came.
bool next_event(Display* d, XEvent& e, double ms) {
    if (XPending(d)) {
        XNextEvent(d, &e);
        return true;
    }
    int fd = ConnectionNumber(d);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{static_cast<time_t>(ms / 1000),
               static_cast<suseconds_t>(static_cast<long>(ms * 1000) % 1000000)};
    if (select(fd + 1, &set, nullptr, nullptr, &tv) <= 0 && !XPending(d)) return false;
    if (!XPending(d)) return false;
    XNextEvent(d, &e);
    return true;
}

// A window that went away between two looks is no error here.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

uint64_t picture_hash(Display* d, Window w, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return 0;
    uint64_t h = 1469598103934665603ull;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * height;
    for (size_t i = 0; i < bytes; i += 8) {
        h ^= *reinterpret_cast<const uint64_t*>(image->data + i);
        h *= 1099511628211ull;
    }
    XDestroyImage(image);
    return h;
}

struct launch {
    double mapped_ms = -1, final_ms = -1;
    int maps = 0;
};

launch measure(Display* d, const char* playdisk, const char* program, const char* script,
               const char* settings) {
    launch out;
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True);
    steady::time_point start = steady::now();
    pid_t child = fork();
    if (child == 0) {
        // The program's own words (MENU's question) do not mix with the figures.
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        // A settings file of its own: the user's is neither read nor changed.
        execl(playdisk, playdisk, "--config", settings, "--mute", "--script", script, program,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    Window shown = 0;
    // The maps within the first two seconds.
    while (ms_since(start) < 2000) {
        XEvent e;
        if (!next_event(d, e, shown ? 2 : 50)) {
            if (shown) break;
            continue;
        }
        if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
            ++out.maps;
            if (!shown) {
                out.mapped_ms = ms_since(start);
                shown = e.xmap.window;
            }
        }
    }
    if (shown) {
        // The picture, read back every few milliseconds for a second and a half.
        XWindowAttributes a{};
        uint64_t last = 0;
        double end = out.mapped_ms + 1500;
        while (ms_since(start) < end) {
            if (!XGetWindowAttributes(d, shown, &a)) a.width = a.height = 0;
            uint64_t h = picture_hash(d, shown, a.width, a.height);
            if (h != last) {
                last = h;
                out.final_ms = ms_since(start);
            }
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
                    ++out.maps;
                    shown = e.xmap.window;  // mapped again (a new window): watch that one
                }
            }
            usleep(2000);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_start PLAYDISK PROGRAM [LAUNCHES]\n");
        return 2;
    }
    int launches = argc > 3 ? std::atoi(argv[3]) : 5;
    Display* d = XOpenDisplay(nullptr);
    XSetErrorHandler(ignore_errors);
    if (!d) {
        std::fprintf(stderr, "window_start: no display (run it under xvfb-run)\n");
        return 2;
    }
    char script[] = "/tmp/window_start_XXXXXX";
    int fd = mkstemp(script);
    const char lines[] = "wait 5000\n";
    if (fd < 0 || write(fd, lines, sizeof lines - 1) < 0) return 2;
    close(fd);
    const std::string settings = std::string(script) + ".conf";
    std::vector<double> mapped, final_screen;
    int most_maps = 0;
    for (int i = 0; i < launches; ++i) {
        unlink(settings.c_str());
        launch l = measure(d, argv[1], argv[2], script, settings.c_str());
        if (std::getenv("WINDOW_START_EACH"))
            std::printf("  launch %d: mapped %.1f final %.1f\n", i, l.mapped_ms, l.final_ms);
        mapped.push_back(l.mapped_ms);
        final_screen.push_back(l.final_ms);
        most_maps = std::max(most_maps, l.maps);
    }
    unlink(script);
    unlink(settings.c_str());
    double m = median(mapped), f = median(final_screen);
    if (m < 0) {
        std::printf("%s: no window was mapped\n", argv[2]);
        return 1;
    }
    std::printf("%s: window mapped %.1f ms after start (goal <= 30 ms) %s\n", argv[2], m,
                m <= 30 ? "ok" : "OVER THE GOAL");
    std::printf("%s: mapped %d time%s (goal 1) %s\n", argv[2], most_maps, most_maps == 1 ? "" : "s",
                most_maps == 1 ? "ok" : "OVER THE GOAL");
    std::printf("%s: first screen final %.1f ms after start (goal <= 60 ms) %s\n", argv[2], f,
                f >= 0 && f <= 60 ? "ok" : "OVER THE GOAL");
    XCloseDisplay(d);
    return 0;
}
