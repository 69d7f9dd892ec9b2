// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen with or without a window manager, and the kiosk's hold on the
// keyboard.
#include "host/window/window_fullscreen.h"

#include <SDL2/SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace host {

// Entering full screen first finds out whether an X11 window manager is running, and the answer
// picks the route: SDL's desktop full screen, or a borderless window placed and sized by hand. The
// route and the windowed geometry stay in the caller's state, so leaving undoes what entering did.
// The keyboard grab is independent of both.
bool without_window_manager(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    // SDL reads the version from the struct, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    // A window manager of today names its window in the root's property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // With only_if_exists True, None means that no client has created this name on the server, so
    // no manager can have set it.
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &items, &after, &data);
    // Success alone proves nothing: a missing property also returns Success, with type None and no
    // items.
    const bool found = got == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return !found;
#else
    (void)window;
    return false;
#endif
}

bool grab_keyboard(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // The X server can refuse, for example while another client holds the keyboard; the SDL
        // path below reports true unchecked.
        const int got = XGrabKeyboard(info.info.x11.display, info.info.x11.window, True,
                                      GrabModeAsync, GrabModeAsync, CurrentTime);
        return got == GrabSuccess;
    }
#endif
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    return true;
}

void set_fullscreen(SDL_Window* window, fullscreen_state& state, bool on) {
    if (on == state.on) return;
    if (on) {
        state.by_hand = without_window_manager(window);
        if (!state.by_hand) {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // Nobody else will size it: cover the display the window is on.
            SDL_GetWindowPosition(window, &state.windowed.x, &state.windowed.y);
            SDL_GetWindowSize(window, &state.windowed.w, &state.windowed.h);
            SDL_Rect screen{};
            const int display = SDL_GetWindowDisplayIndex(window);
            // Returning here leaves state.on false and the window untouched, so a later call tries
            // again.
            if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) return;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            SDL_RaiseWindow(window);
        }
    } else if (!state.by_hand) {
        SDL_SetWindowFullscreen(window, 0);
    } else {
        SDL_SetWindowSize(window, state.windowed.w, state.windowed.h);
        SDL_SetWindowPosition(window, state.windowed.x, state.windowed.y);
        SDL_SetWindowBordered(window, SDL_TRUE);
    }
    state.on = on;
}

}  // namespace host
