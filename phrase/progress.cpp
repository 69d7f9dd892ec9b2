// SPDX-License-Identifier: GPL-3.0-or-later
// The child's stars per level, kept through the library's stars file.
#include "phrase/progress.h"

#include "lib/stars.h"
#include "phrase/state.h"

namespace phrase {

namespace {

constexpr const char* stars_file = "stars.dat";
constexpr const char* stars_magic = "PHRS";

}  // namespace

void read_progress() { lib::read_stars(stars_file, stars_magic, level_count, desk->stars); }

bool keep_progress() { return lib::keep_stars(desk->keeping, stars_file, stars_magic, level_count, desk->stars); }

}  // namespace phrase
