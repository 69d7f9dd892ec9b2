// SPDX-License-Identifier: GPL-3.0-or-later
// A program's own files by their whole path: the directory the program
// started in, whatever the file selector or a disk change did to the current
// directory since, so that a star or a table is never written elsewhere.
//
// Who calls this: lib/stars.cpp, and every program that writes a file of its own.
#pragma once

namespace lib {

// Takes the current drive and directory as the program's own; the first
// call of own_file_path does it when no program did.
void remember_own_directory();
// `name` in the program's own directory ("A:\\PHRASE\\STARS.DAT"); valid
// until the next call.
const char* own_file_path(const char* name);

}  // namespace lib
