// SPDX-License-Identifier: GPL-3.0-or-later
// The word pictures of the disk: the EGA sheet of the word game cut into
// phrase/pictures/<word>.iff, one painting-program picture of 40x32 a word.
#pragma once

#include <vector>

#include "assets/art.h"
#include "assets/disk.h"

namespace art {

std::vector<disk_file> phrase_picture_files(const picture& ega_sheet);

}  // namespace art
