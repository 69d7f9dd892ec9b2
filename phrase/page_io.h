// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's files through the machine: the words file read at start, and the
// child's page saved and loaded through the library's file selector.
#pragma once

namespace phrase {

void read_words();  // into desk->list; missing or damaged, whatever lines are good
void save_page();
void load_page();
// The yes/no box before leaving with an unsaved page; true to leave.
bool leave_unsaved();

}  // namespace phrase
