// SPDX-License-Identifier: GPL-3.0-or-later
// The child's stars per level in the program's own small file.
#pragma once

namespace phrase {

// Into desk->stars; missing or damaged, all 0.
void read_progress();
// The file written whole; false when it could not be (the old one kept).
bool write_progress();

}  // namespace phrase
