// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's drawing would have cost on the machine it was made for, a
// 286 PC of its day with its display card: each block routine adds the
// machine time of its work to a bill, and the frames of the flying letters
// spend the bill before they wait for the retrace, so that the letters fly at
// the pace of that machine, the same in the headless clock and in a window.
// The figures and their reasons: orbit/drawing_cost.md.
//
// Who calls this: the block routines (orbit/sprites.cpp) count, the stars
// (orbit/playfield.cpp) count, the set's frames (orbit/rules.cpp) spend.
#pragma once

#include <cstdint>

namespace orbit {

enum class drawing_work : uint8_t {
    masked,   // a sprite through its mask (read, keep, ink, write)
    saved,    // the page under a sprite read into its save block
    put,      // a block written opaque (a saved background back, a stamp)
    copied,   // page to page, as the frame is presented
    cleared,  // zeros written
    inverted,
    poked,  // single bytes flipped (the stars)
};

// One routine's work: `row_bytes` bytes in each of `rows` rows (on EGA in
// each plane that is walked). Counts only while the adapter has a cost table.
void count_drawing(drawing_work work, int row_bytes, int rows);
// The machine time counted since the bill was last spent or forgotten.
uint64_t drawing_bill_us();
// Spends the bill as machine time and starts a new one.
void spend_drawing_bill();
// Starts a new bill without spending: only the flying frames are paced by
// their drawing.
void forget_drawing_bill();

}  // namespace orbit
