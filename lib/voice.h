// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' voice: short spoken clips (words, letters, numbers, the
// compass points, amounts, instructions, praise) played through the PC's
// small digitised-sound device when the machine has one and the clips are on
// the disk (in the disk's VOICE folder, after the program's own; run from
// drive A, then in drive B's, where the 360 KB set's voice disks go). Without
// either, every call here does nothing and returns at once,
// so a program speaks where it can and works the same where it cannot.
//
// A clip is named by its file name on the disk without the extension
// ("cat", "letter_a", "north", "welldone"); the list of the suite's clips
// and what each says is assets/voice_lines.txt. Speaking never waits: a clip
// in progress gives way to the next one asked for, and a sequence (the parts
// of "one dollar and twenty-five cents") plays one part after the other while
// the program goes on.
//
// Who calls this: INKPOT, COMPASS, LEDGER and PHRASE; MENU, whether the
// machine can speak.
#pragma once

#include <cstdint>

namespace lib {

// Looks for the device and the clips' folder; true when a clip can be heard.
// Clips that come later (the web page fetches them after its first screen)
// are found at a say two seconds or more after the last look. `clip_folder` is the program's folder of clips ("voice" beside
// the program, as a rule), looked up by its whole path.
bool start_voice(const char* clip_folder);
// True when start_voice found what speaking needs.
bool voice_present();
// True when the machine has the sound device, clips or not (the menu asks
// for a voice disk only then).
bool voice_device_present();

// Says the clip `name`, giving way to whatever was being said.
void say(const char* name);
// Says the `count` clips in order, one after the other.
void say_sequence(const char* const* names, int16_t count);
// Numbers and amounts put together from parts: "twenty-five", "one dollar
// and twenty-five cents", "three steps".
void say_number(int16_t n);
void say_cents(int32_t cents);
void say_steps(int16_t steps);

// True while a clip plays.
bool speaking();
// Silence at once (a new screen, the program's end).
void stop_speaking();

}  // namespace lib
