// SPDX-License-Identifier: GPL-3.0-or-later
// The child's stars per level in the program's own small file.
#pragma once

namespace phrase {

// Into desk->stars; missing or damaged, all 0.
void read_progress();
// The file written whole, or the old one kept; true when it could not be
// written and that is to be told now (the first time in a run).
bool keep_progress();

}  // namespace phrase
