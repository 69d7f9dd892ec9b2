// SPDX-License-Identifier: GPL-3.0-or-later
// The yes/no box and the message box: a framed window of text cells in the
// middle of the screen with one line and big buttons under it, in the look
// of the file selector. The screen under the box comes back when it closes.
// With a mouse the child clicks a button (its release counts); the keys work
// always: Y or N, Enter for the highlighted button, Tab, Space, Left and
// Right to move the highlight, Esc for no (or to close a message).
//
//   lib::box_settings boxes;  // the program's colour, pointer, cells
//   if (lib::ask_yes_no("Clear the picture?", boxes)) clear it ...
//   lib::show_message("Disk full", boxes);
//
// Who calls this: TRACE, in the look of its file selector (the programs of
// pictures use lib/picture_box.h).
#pragma once

#include <cstdint>

#include "lib/program_pointer.h"

namespace lib {

struct box_settings {
    int16_t colour = 15;          // the text's colour, on background 0
    int16_t hgc_cell_width = 16;  // Hercules text cells while the box is open
    program_pointer pointer;      // the program's own, or the driver's
    // The program's own screen work around the box, both optional.
    void (*before_window)() = nullptr;
    void (*after_window)() = nullptr;
};

// The longest line a box shows; a longer one is cut.
constexpr int box_line_limit = 34;

// True for YES; NO, N and Esc give false. Without memory for the screen
// under the box nothing is drawn: the beep, and false.
bool ask_yes_no(const char* question, const box_settings& settings);
// Waits for OK (a click on it, Enter, Space or Esc).
void show_message(const char* line, const box_settings& settings);

}  // namespace lib
