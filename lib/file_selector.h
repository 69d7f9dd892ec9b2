// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector: a window of text cells in which the child walks the
// directories of drives A to D and picks or types the name of a file. One
// routine for every program; a program hands it its settings:
//
//   lib::file_selector_settings pictures;
//   pictures.title = "Load picture file";
//   pictures.mask = "*.pic";
//   pictures.colour = 15;
//   if (const char* path = lib::file_selector("", pictures)) open it ...
//
// The window stands at text column 4, row 3 (34 by 21 cells of the library's
// text, 8 by 8 pixels on CGA and EGA, `hgc_cell_width` by 14 on Hercules), with
// the list, PREVIOUS, DIR., QUIT, RETURN, the name field, the drives A to D
// and two path lines. It works with the mouse when one is in use (Esc ends
// it), else with the keys (Tab, Space, Enter, the arrows, PgUp, PgDn, Esc).
// It saves the screen under the window and puts it back, and leaves the
// current drive and directory, the text colours and cells as it found them.
//
// Who calls this: TRACE's Files command (trace/files.cpp), and every program
// that loads or saves a file the child names.
#pragma once

#include <cstdint>

#include "lib/file_selector_state.h"
#include "lib/program_pointer.h"

namespace lib {

struct file_selector_settings {
    const char* title = "";  // on the window's second row: "Save picture file"
    // The kind of file offered: the list shows the files that match it, a
    // name typed without an extension gets its extension, and a name kept
    // from a file of another kind is not offered again. "*.pic", "*.mac".
    const char* mask = "*.*";
    int16_t colour = 15;          // the text's colour, on background 0
    int16_t hgc_cell_width = 16;  // Hercules text cells while the window is open
    program_pointer pointer;      // the program's own, or the driver's
    // The program's own screen work around the window, both optional: for
    // example the full-screen viewport before the window is drawn, and the
    // program's viewport back after it is gone.
    void (*before_window)() = nullptr;
    void (*after_window)() = nullptr;
    // A save's selector: a letter or digit typed while the window is open
    // starts a new name in the name field at once, with a mouse or without,
    // and Enter there chooses it.
    bool name_typed_at_once = false;
    // A save's selector: the files the disk keeps read-only (the suite's own
    // programs, pictures and words) are not offered. A child's box never
    // offers them either, to save or to open.
    bool saving = false;
    // A child's own box (INKPOT, PHRASE): a name takes every character DOS
    // takes, a name with another kind's extension gets the list's own, and
    // every key works whether or not a mouse is present.
    bool childs_box = false;
    // A child's box kept in the folder it opens in: no directories are
    // listed, and PREVIOUS and the drive boxes only beep.
    bool one_folder = false;
};

// The full path of the chosen file ("A:\\PICS\\CAT.PIC"), or null when none
// was chosen (QUIT, Esc). An empty initial path starts in the current
// directory; one with a drive or directory starts there. The path stays
// valid until the next use.
const char* file_selector(const char* initial_path, const file_selector_settings& settings);

// Pieces the selector is made of, for the tests.
void read_directory();
void build_result_path();
// The drive and directory of a full current directory ("C:\\TRACE").
void split_current_directory(const char* full);

}  // namespace lib
