// SPDX-License-Identifier: GPL-3.0-or-later
// Review sheets: every picture of one adapter side by side, plainly and with
// its places outlined; every piece of one program and adapter cut out at its
// place and captioned with its name; and each piece alone, at the size the
// child sees it.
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

// For each program and adapter, <folder>/<program>-<adapter>.png: every piece
// and button picture of its pictures (assets/layouts.h), cut out, shown at
// the child's size and named under it; and each alone as
// <folder>/pieces/<program>/<adapter>/<name>.png. False when a file cannot
// be written.
bool write_piece_sheets(const std::string& folder, const std::vector<picture>& pictures);

}  // namespace art
