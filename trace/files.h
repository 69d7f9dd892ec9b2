// The Files command: pictures and macros to and from the disk.
//
// Who calls this: the command table (command 8).
#pragma once

#include <cstdint>

namespace trace {

void file_command();

// The four operations on a chosen path; 1 when the file was read or written.
// A picture whose length is not this display kind's, or a file without the
// right magic number, is refused with the refusal beep and changes nothing.
int16_t save_picture_file(const char* path);
int16_t load_picture_file(const char* path);
int16_t save_macro_file(const char* path);
int16_t load_macro_file(const char* path);

}  // namespace trace
