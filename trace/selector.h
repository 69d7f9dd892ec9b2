// The file selector: a window of text cells in which the child walks the
// directories of drives A to D and picks or types the name of a file.
//
// Who calls this: the Files command (trace/files.cpp).
#pragma once

#include <cstdint>

namespace trace {

// The full path of the chosen file, or null when none was chosen. An empty
// initial path starts in the current directory. The current drive and
// directory are put back before it returns.
const char* file_selector(const char* initial_path, const char* title, const char* mask,
                          int16_t colour);

// Pieces the selector is made of, for the tests.
void read_directory();
void build_result_path();
// The drive and directory of a full current directory ("C:\\TRACE").
void split_current_directory(const char* full);

}  // namespace trace
