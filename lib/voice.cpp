// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' voice. Until the sound device is there, every call is silent.
#include "lib/voice.h"

namespace lib {

bool start_voice(const char* clip_folder) {
    (void)clip_folder;
    return false;
}
bool voice_present() { return false; }
void say(const char* name) { (void)name; }
void say_sequence(const char* const* names, int16_t count) {
    (void)names;
    (void)count;
}
void say_number(int16_t n) { (void)n; }
void say_cents(int32_t cents) { (void)cents; }
void say_steps(int16_t steps) { (void)steps; }
bool speaking() { return false; }
void stop_speaking() {}

}  // namespace lib
