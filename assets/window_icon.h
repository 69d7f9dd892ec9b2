// SPDX-License-Identifier: GPL-3.0-or-later
// The icon the window shows in the desktop's task bar, built into playdisk
// from the same drawing as the installed icons.
//
// Who calls this: host/ (the window, when it opens).
#pragma once

namespace art {

extern const int window_icon_size;              // width and height in pixels
extern const unsigned char window_icon_rgba[];  // rows top down: red, green, blue, alpha
}  // namespace art
