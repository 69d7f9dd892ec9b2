// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the disk as the build reads them (the PNGs in
// assets/pictures), their colours, and the words file PHRASE ships.
#pragma once

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/formats.h"

namespace art {

// A picture as it goes into a file, and how it is shown for review.
struct picture {
    std::string file;       // name on the disk, e.g. "trace/tracea.ega"
    canvas image;           // at the adapter's size (320x200 or 720x348)
    int planes = 2;         // ILBM planes
    std::vector<rgb> cmap;  // colour map written and used to show it
    bool lzgk = false;      // the menu's packed picture instead of an ILBM
    struct rect {
        int x1, y1, x2, y2;  // device coordinates, corners included
    };
    std::vector<rect> outlines;  // the rectangles the programs cut or click on
};

// The 16 RGBI colours of the EGA's 200-line mode, as 8-bit components.
rgb rgbi(int index);
// A program's colour map: entry i shows RGBI colour indices[i].
std::vector<rgb> rgbi_colours(const int (&indices)[16]);
std::vector<rgb> cga_palette_1();  // black, light cyan, light magenta, white
std::vector<rgb> mono_palette();   // dark, lit

// The shipped picture of a disk file ("ledger/sheet.ega"), read from this
// checkout's assets/pictures, for the tests that hold a program's screen to
// it. An unreadable one is said on standard error and comes back blank.
picture shipped_picture(const std::string& file);
// Every shipped picture, in the order the disk lists them.
std::vector<picture> all_pictures();
// The same by program and adapter.
picture trace_first(adapter a);
picture trace_second(adapter a);
picture menu_picture(adapter a);  // CGA and EGA only
picture orbit_sheet16(adapter a);
picture orbit_sheet32(adapter a);
picture orbit_mask16();  // CGA's masks
picture orbit_mask32();
picture orbit_layout(adapter a);
picture inkpot_screen(adapter a);
picture inkpot_stamps(adapter a);
picture compass_screen(adapter a);
picture compass_sheet(adapter a);
picture ledger_screen(adapter a);
picture ledger_sheet(adapter a);
picture phrase_sheet(adapter a);

// The words file PHRASE ships.
std::string phrase_words_text();

}  // namespace art
