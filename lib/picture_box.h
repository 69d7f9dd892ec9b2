// SPDX-License-Identifier: GPL-3.0-or-later
// The picture box a child who cannot read yet understands: a white box with
// a black frame over the program's screen, its line (or two) of text, and
// big buttons with pictures: a green tick for yes and a red cross for no, or
// the tick alone under a message. The box says its words aloud when the
// voice can (a clip that is not on the disk stays silent).
//
// Keys: Enter or Y is the tick, Esc or N the cross; a message closes on
// Enter or Esc. With a mouse a click counts where it is let go, and only
// after a press seen in the box (the press that opened it may still be
// down). The screen under the box comes back when it closes.
//
//   lib::picture_box_hooks hooks{pointer_off, pointer_on, poll_pointer};
//   if (lib::ask_tick_or_cross({"Leave without saving?", nullptr, {"b_leave"}}, hooks)) leave();
//   lib::tell_with_tick({"Cannot read that file", nullptr, {"b_noopen"}}, hooks);
//
// Who calls this: INKPOT, COMPASS, LEDGER and PHRASE (their own look on a
// logical 320x200 screen, lib/logical_screen.h).
#pragma once

#include <cstdint>

#include "lib/logical_screen.h"

namespace lib {

// What the box shows and says.
// A line shows at most 33 characters; a longer one is cut.
struct box_words {
    const char* first = "";
    const char* second = nullptr;  // a line under the first, or none
    const char* clips[2] = {};     // said in order when the box opens; null: nothing
};

// The child's next action as the box reads it.
struct box_input {
    enum kind_of { none, key, press, release };
    kind_of kind = none;
    uint16_t code = 0;     // key: the BIOS key code
    int16_t x = 0, y = 0;  // press, release: the pointer, logical
};

// The program's part: its pointer, and optionally its own reading of the
// child's input and its own way of putting the screen back.
struct picture_box_hooks {
    void (*pointer_off)() = nullptr;
    void (*pointer_on)() = nullptr;
    // Reads the mouse into the library's state (and moves a pointer the
    // program draws); used when next_input is null.
    void (*poll_pointer)() = nullptr;
    // The next action; null: the keys, and the left button of the mouse
    // read through poll_pointer.
    box_input (*next_input)() = nullptr;
    // Puts back what the box covered; null: the box keeps a copy itself.
    void (*put_back)(const screen_area& covered) = nullptr;
    // After the box has opened and after it has closed (a held button
    // forgotten, say); may be null.
    void (*settle)() = nullptr;
    // The box's left edge; its middle is the screen's unless told.
    int16_t left = 28;
};

// True for the tick. Without memory for the screen under it (with no
// put_back) the box beeps and gives false.
bool ask_tick_or_cross(const box_words& words, const picture_box_hooks& hooks);
void tell_with_tick(const box_words& words, const picture_box_hooks& hooks);

}  // namespace lib
