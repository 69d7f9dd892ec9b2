// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's files through the machine: the words file read at start, and the
// child's page saved and loaded through the shelf and the file selector.
#pragma once

namespace phrase {

void read_words();  // into desk->list; missing or damaged, whatever lines are good
// SAVE: at once under the page's own name, or a new one made (PAGE0001.TXT);
// a page of that name is replaced only when the child says so.
void save_page();
void save_page_by_name();  // NAME: the file selector, a name typed
// LOAD: the shelf of the child's pages; its Files key gives the file selector.
void load_page();
// The yes/no box before leaving with an unsaved page; true to leave.
bool leave_unsaved();

}  // namespace phrase
