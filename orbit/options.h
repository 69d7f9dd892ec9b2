// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen: what the child picks with the mouse or the keyboard,
// and the Another-go prompt.
//
// Who calls this: the game loop.
#pragma once

#include <cstdint>

namespace orbit {

void options_screen();
int16_t read_option();
void ask_another_go();

}  // namespace orbit
