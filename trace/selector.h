// TRACE's file selector: the library's (lib/file_selector), shown with
// TRACE's own pointer and drawn in the full-screen viewport.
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

}  // namespace trace
