// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen on any desktop: the desktop's own full screen where a window
// manager gives one, and without one (a bare X session, the usual classroom
// kiosk) the window itself made borderless and as large as its display.
//
// Who calls this: host/window/window.cpp.
#pragma once

#include <SDL2/SDL.h>

namespace host {

struct fullscreen_state {
    bool on = false;
    bool by_hand = false;  // no window manager: the window is sized here
    SDL_Rect windowed{};   // where the window was before, to go back to
};

// Puts the window into full screen or back, whichever way the desktop allows.
void set_fullscreen(SDL_Window* window, fullscreen_state& state, bool on);

// Takes the whole keyboard for the window (which has the focus), so that no
// key reaches the window manager; true when it is held. On X the server
// refuses while another client holds a grab (a window manager in the middle
// of its own): the caller tries again later.
bool grab_keyboard(SDL_Window* window);

// True on an X display that no window manager looks after.
bool without_window_manager(SDL_Window* window);

}  // namespace host
