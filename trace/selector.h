// SPDX-License-Identifier: GPL-3.0-or-later
// TRACE's file selector and message box: the library's (lib/file_selector,
// lib/message_boxes), shown with TRACE's own pointer and drawn in the
// full-screen viewport.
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
// One line in the library's message box, in the selector's look; OK closes it.
void show_message(const char* line, int16_t colour);

}  // namespace trace
