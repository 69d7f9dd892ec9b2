// SPDX-License-Identifier: GPL-3.0-or-later
// The stars file through lib's stars file: "STARS.DAT" in the program's
// directory, magic "LDGR", one count a level.
#include "ledger/progress.h"

#include "ledger/state.h"
#include "lib/stars.h"

namespace ledger {

namespace {

constexpr const char* stars_file = "STARS.DAT";
constexpr const char* stars_magic = "LDGR";

}  // namespace

void read_progress() { lib::read_stars(stars_file, stars_magic, level_count, shop->stars); }

bool keep_progress() { return lib::keep_stars(shop->keeping, stars_file, stars_magic, level_count, shop->stars); }

}  // namespace ledger
