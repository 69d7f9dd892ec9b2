// SPDX-License-Identifier: GPL-3.0-or-later
// The window for the playdisk command: opened from its module (host/window/,
// with SDL2) only when a window is wanted, so a headless run never loads SDL.
// The module sits beside the command in the build and in lib/playdisk when
// installed.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "host/window/window.h"

namespace host {
namespace {

using window_entry = int (*)(pc::machine*, const std::string*, const window_options*,
                             pc::host_hooks*);

std::string executable_directory() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string p(path, static_cast<size_t>(n));
    size_t cut = p.find_last_of('/');
    return cut == std::string::npos ? "." : p.substr(0, cut);
}

}  // namespace

int run_window(pc::machine& machine, const std::string& program, const window_options& options,
               pc::host_hooks* script) {
    const std::string here = executable_directory();
    const std::string places[] = {here + "/playdisk-window.so",
                                  here + "/../lib/playdisk/playdisk-window.so"};
    std::string why;
    for (const std::string& place : places) {
        // Bound as called: the many libraries SDL brings are not resolved up
        // front (the command exports all the module calls).
        void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            if (why.empty() || access(place.c_str(), F_OK) == 0) why = dlerror();
            continue;
        }
        auto entry = reinterpret_cast<window_entry>(dlsym(module, "playdisk_window_run"));
        if (!entry) {
            why = dlerror();
            dlclose(module);
            continue;
        }
        // The module stays loaded: SDL may leave threads and handlers behind.
        return entry(&machine, &program, &options, script);
    }
    std::fprintf(stderr, "playdisk: the window cannot be opened (%s); use --headless\n",
                 why.c_str());
    return 2;
}

}  // namespace host
