// SPDX-License-Identifier: GPL-3.0-or-later
// The Files commands: Save at once, Open from the shelf, both by a name in
// the file selector, their sounds and the one line a child reads when a file
// could not be kept or read.
#pragma once

#include "lib/shelf.h"

namespace inkpot {

// The library's file selector: a name typed, or any folder (Ctrl+S, Ctrl+O,
// the files box's Name, the shelf's Files).
void save_by_name();
void open_by_name();
// Save with no typing: under the picture's own name, or a new one made
// (PIC0001.IFF); a picture of that name is replaced only when the child says so.
void save_at_once();
// The shelf of the child's pictures; `redraw` puts INKPOT's screen back.
void open_from_shelf(void (*redraw)());
// The shelf's look and its tiles drawn from the pictures (without `redraw`).
lib::shelf_settings picture_shelf();

}  // namespace inkpot
