// SPDX-License-Identifier: GPL-3.0-or-later
// WHO.TXT, the children's list on the screens' disk: a line for each child,
// the animal's number on the picture sheet, a blank, the name.
#pragma once

#include <cstdint>

#include "who/who.h"

namespace who {

struct child_list {
    int16_t count = 0;
    char names[most_children][longest_name + 1] = {};
    int16_t animals[most_children] = {};
};

// Lines that do not fit are skipped.
void read_list(child_list& list);
// Written whole or not at all; false when it cannot be.
bool write_list(const child_list& list);

}  // namespace who
