// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer as a dialog of the library sees it: the program's own routines
// when it draws a pointer itself (where the mouse driver cannot, as on
// Hercules), else the driver's (lib/mouse).
//
// Who calls this: the file selector and the yes/no and message boxes.
#pragma once

namespace lib {

// Left empty, each routine is the driver's.
struct program_pointer {
    void (*off)() = nullptr;   // takes the pointer off the screen
    void (*poll)() = nullptr;  // reads pointer_x, pointer_y, pointer_buttons; moves it
    // With a mouse in use the pointer is hidden (or shown); without one,
    // `routine` runs instead (it draws the focused item plain or highlighted).
    void (*hide_or)(void (*routine)()) = nullptr;
    void (*show_or)(void (*routine)()) = nullptr;
};

void pointer_off(const program_pointer& pointer);
void poll_pointer(const program_pointer& pointer);
void hide_pointer_or(const program_pointer& pointer, void (*routine)());
void show_pointer_or(const program_pointer& pointer, void (*routine)());

}  // namespace lib
