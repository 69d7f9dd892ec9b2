// SPDX-License-Identifier: GPL-3.0-or-later
// The word pictures as files: a shipped picture by its number from the
// folder of PHRASE's own, a teacher's by its name beside the words file (or,
// not there, in the painting program's folder, where it saves), each read when it is first shown and kept as a block of the screen for the
// next time. A file that cannot be shown leaves the box plain paper.
#pragma once

#include <cstdint>

#include "phrase/words.h"

namespace phrase {

// The file a picture is read from ("pictures\CAT.IFF", "ZEBRA.IFF").
void picture_path(const picture_ref& picture, char (&path)[32]);
// Why the picture's file cannot be shown, or picture_shown.
int16_t picture_file_problem(const picture_ref& picture);
// Each named picture of the word list looked at once, and what cannot be
// shown noted in the list for the teacher's report.
void check_word_pictures(word_list& list);

// CGA and Hercules: the adapter's own drawings of the 48 shipped pictures,
// shown on the (dark) screen and cut into blocks, which the shipped numbers
// then show instead of their files; false (the files serve) on EGA, or
// without the sheet or memory.
bool cut_adapter_drawings();
// The picture fitted to the 40x32 box whose top left is the logical (x, y).
void put_picture(const picture_ref& picture, int16_t x, int16_t y);
void forget_pictures();  // the blocks kept given back

}  // namespace phrase
