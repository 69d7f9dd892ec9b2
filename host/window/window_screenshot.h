// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the machine's own frame: the screen as indexed PNG at its own
// size, and beside it the 4:3 picture as the window shows it.
//
// Who calls this: host/window/window.cpp (F12) and its test.
#pragma once

#include <string>

#include "pc/machine.h"

namespace host {

// Writes "<directory>/playdisk-<name>-<date>-<time>.png" and the same with
// "-4x3" before ".png" (a number added when the names are taken). Returns the
// first path, or "" with `error` set.
std::string save_screenshot(const pc::screen_image& image, const std::string& directory,
                            const std::string& name, std::string& error);

}  // namespace host
