// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes INKPOT opens over the canvas: the library's picture box (a
// question with a tick and a cross, a message with a tick) with INKPOT's
// pointer and input, the stamp chooser and the files choice. Each puts the
// picture back when it closes.
#pragma once

#include <cstdint>

namespace inkpot {

// True for the tick; a second line, when given, goes under the first. The
// clips are what the box says.
bool ask(const char* question, const char* second_line, const char* clip);
void tell(const char* message, const char* clip, const char* second_clip = nullptr);
// The stamp chosen (0..11), or -1 when the chooser was closed.
int16_t choose_stamp();
enum files_choice { files_cancel, files_save, files_open, files_name };
files_choice choose_files_action();

}  // namespace inkpot
