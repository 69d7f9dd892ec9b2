// SPDX-License-Identifier: GPL-3.0-or-later
// What each program reads of each picture of the disk: its size, its planes,
// the colours it shows, and the places it cuts pieces from or clicks on, each
// with a name. The build holds every picture file in assets/pictures to this,
// and the review sheets cut and caption the pieces by it.
//
// Who reads this: assets/picture_files.cpp (reading and checking the PNGs),
// assets/review.cpp (the review sheets) and the tests of the art.
#pragma once

#include <string>
#include <vector>

#include "assets/art.h"

namespace art {

enum place_kind {
    place_piece,   // cut from a sheet and shown alone (a word picture, a stamp, a sprite)
    place_button,  // a picture on a screen the child clicks (a tool, a coin, a level)
    place_field,   // a place the program writes into, frames or clears
};

struct place {
    std::string name;  // lower case, digits and '-': also a file name
    picture::rect at;  // device pixels, corners included
    place_kind kind = place_piece;
    // A place that must show what another picture shows from (from_x, from_y).
    std::string same_as = {};
    int from_x = 0;
    int from_y = 0;
};

struct picture_layout {
    std::string file;     // on the disk, "phrase/pictures.ega"
    std::string program;  // "phrase"
    adapter a = ega;
    int width = 320, height = 200;
    int planes = 4;
    std::vector<rgb> cmap;  // the palette its PNG keeps, entry by entry
    bool lzgk = false;      // the menu's packed screen instead of an ILBM
    // A sheet of pieces: the colour every pixel outside its places keeps
    // (nothing there is ever cut). -1 for a screen, shown whole.
    int blank = -1;
    std::vector<place> places;
};

// Every picture of the disk, in the order the disk lists them.
const std::vector<picture_layout>& picture_layouts();
const picture_layout* layout_of(const std::string& file);
// The PNG that keeps it, relative to the assets folder:
// "pictures/phrase/pictures.ega.png".
std::string png_path(const picture_layout& l);
const char* adapter_name(adapter a);  // "cga", "ega", "hgc"

// The colour maps the programs show (EGA's, entry by entry).
std::vector<rgb> trace_colours();
std::vector<rgb> menu_colours();
std::vector<rgb> orbit_colours();
std::vector<rgb> standard_colours();  // the BIOS palette: entry i is RGBI colour i
// INKPOT's stamp sheet: 0 transparent, 1..16 the paints (shown roughly as
// EGA shows them), the other 15 of its five planes unused.
std::vector<rgb> stamp_colours();

}  // namespace art
