// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the disk, drawn from one description per screen in the
// programs' logical coordinates and rendered for each adapter.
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
// A blank picture at the adapter's size and depth, in its colour map: CGA
// palette 1, the program's own EGA map, or dark and lit.
picture empty_picture(const std::string& file, adapter a, const std::vector<rgb>& ega_cmap);

// The drawing program's first and second pictures.
picture trace_first(adapter a);
picture trace_second(adapter a);
std::vector<rgb> trace_ega_cmap();

// The menu's picture (CGA and EGA only).
picture menu_picture(adapter a);
std::vector<rgb> menu_ega_colours();  // what menu_palette shows, index by index

// The maths game's sheets and layout. mask sheets are CGA only.
picture orbit_sheet16(adapter a);
picture orbit_sheet32(adapter a);
// The sheets drawn with their CGA mask sheet beside them (mask may be null).
picture orbit_sheet16_with_mask(adapter a, picture* mask);
picture orbit_sheet32_with_mask(adapter a, picture* mask);
picture orbit_mask16();
picture orbit_mask32();
picture orbit_layout(adapter a);
std::vector<rgb> orbit_ega_cmap();

// The painting program's screen and its sheet of stamps and box icons.
picture inkpot_screen(adapter a);
picture inkpot_stamps(adapter a);

// The compass game's screen and its sheet of pieces.
picture compass_screen(adapter a);
picture compass_sheet(adapter a);
// Piece k of the compass sheet alone, at its sheet place (compass/sheet_layout.h).
void compass_sheet_piece(canvas& c, adapter a, int k);

// The shop's screen and its sheet of small pieces.
picture ledger_screen(adapter a);
picture ledger_sheet(adapter a);
// The word game's sheet of 48 pictures and its words file.
picture phrase_sheet(adapter a);
std::string phrase_words_text();

// The sprite font's advance widths for characters 32..122.
extern const int char_widths[91];

}  // namespace art
