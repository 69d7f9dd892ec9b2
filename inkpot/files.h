// SPDX-License-Identifier: GPL-3.0-or-later
// The Files commands: Save and Open with the picture's name, their sounds
// and the one line a child reads when a file could not be kept or read.
#pragma once

namespace inkpot {

void save_by_name();
void open_by_name();

}  // namespace inkpot
