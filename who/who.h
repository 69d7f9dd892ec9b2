// SPDX-License-Identifier: GPL-3.0-or-later
// WHO, "Who is playing?": each child a card with an animal and a name, one
// click or key to choose. Its disk holds WHO.TXT, a line for each child (the
// animal's number on the picture sheet, a blank, the name), and the sheet
// (ANIMALS.CGA, .EGA, .HGC: 40x32 pictures, 8 a row). It ends with the
// chosen child's place in the list, from 1, or 0 when Esc leaves unchosen.
#pragma once

namespace who {

constexpr int most_children = 10;
constexpr int longest_name = 9;

int who_main();
// The grown-up's screen for the same list: see who/names.cpp.
int names_main();

}  // namespace who
