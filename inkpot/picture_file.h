// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: the child's picture saved as an ILBM with the paints'
// colours, and any ILBM opened into the picture with its colours mapped to
// the nearest paints.
#pragma once

#include <cstdint>

#include "lib/file_save.h"

namespace inkpot {

constexpr uint32_t largest_picture_file = 64000;

// save_done when the whole file reached the disk; otherwise the old file
// stays. `old_file` (optional) receives whether there was one.
lib::save_result save_picture(const char* path, bool* old_file = nullptr);
// True when the file was read; the picture is then replaced. False leaves it,
// with `no_colours` (optional) set when the file's only fault is that it has
// no colour map.
bool open_picture(const char* path, bool* no_colours = nullptr);
// The picture read from `file` (length bytes) into `picture`: false when it
// is not one INKPOT can read, or has no colour map (the picture may then be
// partly written).
bool decode_picture(const uint8_t* file, uint32_t length, uint8_t* picture,
                    bool* no_colours = nullptr);
// The name as typed with ".IFF" added when it has no extension.
void add_picture_extension(char* name, int size);

}  // namespace inkpot
