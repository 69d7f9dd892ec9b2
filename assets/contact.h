// SPDX-License-Identifier: GPL-3.0-or-later
// Contact sheets for review: every picture of one adapter as it will look,
// side by side in one PNG, plainly and with its rectangles outlined.
#pragma once

#include <string>
#include <vector>

#include "assets/art.h"

namespace art {

// Writes an 8-bit RGB PNG; false when the file cannot be written.
bool write_png(const std::string& path, int width, int height,
               const std::vector<uint8_t>& rgb_pixels);

// One sheet of the pictures (all of the same adapter); outlined adds the
// rectangles in a colour that no picture uses.
bool write_contact_sheet(const std::string& path, const std::vector<const picture*>& pictures,
                         bool outlined);

}  // namespace art
