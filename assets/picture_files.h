// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's pictures as PNG files in assets/pictures: read, checked against
// the layout each program reads, and written.
#pragma once

#include <string>
#include <vector>

#include "assets/layouts.h"

namespace art {

// Every fault found in a picture: a whole sentence after the PNG's name.
using problems = std::vector<std::string>;

// Holds a picture to its layout: its size, its colour map and the colours it
// uses, and on a sheet nothing outside the places the program cuts. `name`
// is what the messages call it (the PNG's path).
void check_picture(const picture_layout& l, const picture& p, const std::string& name,
                   problems& found);
// On a sheet, makes every pixel outside the places the sheet's blank colour
// (nothing there is read); returns how many changed.
int clear_outside_places(const picture_layout& l, picture& p);
// What one picture must agree with in another: the screen columns COMPASS
// cuts with its corners, ORBIT's CGA masks and their sprites.
void check_links(const std::vector<picture>& pictures, problems& found);

// Puts a picture whose palette holds the program's colours in another order
// (or fewer of them) into the program's order, by colour value, no pixel
// changed; false, with each colour the program does not have (or has more
// than once, where its order matters), when it cannot.
bool map_palette(const picture_layout& l, picture& p, const std::string& name, problems& found);
// Reads and checks the PNG of one layout from the assets folder; false (with
// what is wrong) when it cannot be used.
bool read_picture(const std::string& assets_dir, const picture_layout& l, picture& out,
                  problems& found);
// Every picture of the disk, in the layouts' order; false when any is missing
// or broken (all of them are reported).
bool read_all_pictures(const std::string& assets_dir, std::vector<picture>& out, problems& found);

// The picture as an indexed PNG with its layout's palette.
bool write_picture_png(const std::string& path, const picture_layout& l, const picture& p);

}  // namespace art
