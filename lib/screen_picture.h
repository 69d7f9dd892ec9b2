// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-screen picture file, already read, put on the screen of the adapter
// in use.
#pragma once

#include <cstdint>

namespace lib {

// CGA and EGA decode through a block of their own, taken and given back here;
// Hercules straight into its page. False (the screen as it was) when there is
// no file or it cannot be read for this adapter.
bool show_screen_picture(uint8_t* file, uint32_t length);

}  // namespace lib
