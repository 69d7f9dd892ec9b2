// SPDX-License-Identifier: GPL-3.0-or-later
// The Files command: pictures and macros to and from the disk.
//
// Who calls this: the command table (command 8).
#pragma once

#include <cstdint>

#include "lib/file_save.h"

// A save that fails gives the refusal beep and a one-line box that says why;
// the old file stays as it was.
namespace trace {

void file_command();

// The four operations on a chosen path. A load gives 1 when the file was
// read; a save says whether the whole file is on the disk. A picture whose
// length is not this display kind's, or a file without the right magic
// number, is refused with the refusal beep and changes nothing.
lib::save_result save_picture_file(const char* path);
int16_t load_picture_file(const char* path);
lib::save_result save_macro_file(const char* path);
int16_t load_macro_file(const char* path);

}  // namespace trace
