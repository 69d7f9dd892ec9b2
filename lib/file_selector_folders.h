// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's folders: the directory read into its list, changes of
// directory, and disk errors asked about on the path lines.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace lib::selector_parts {

void record_disk_error(pc::regs& r);
int16_t disk_error_prompt(int16_t code);
int16_t search_first(const char* pattern, int attributes, pc::find_record& record);
int16_t read_entries();
int16_t reread();
void take_current_directory();
int16_t change_directory(const char* path);
bool path_room_for(const char* name);

}  // namespace lib::selector_parts
