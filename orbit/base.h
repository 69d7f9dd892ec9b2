// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the game stands on: the running instance, the random
// draws, the way back to the recovery point and whole-file reads.
#pragma once

#include <cstdint>

#include "orbit/state.h"

namespace orbit {

// Recovery codes: memory exhausted, an image too large to measure, a picture
// file missing or unreadable.
enum { recover_no_memory = 1, recover_image_size = 2, recover_picture_file = 3 };

// On its way back to the recovery point of orbit_main.
struct orbit_recovery {
    int16_t code;
};

// Goes back to the recovery point.
[[noreturn]] void recover(int16_t code);

// 0..n from one draw of the run-time library's generator (n only when it
// gives 32767).
int16_t random_below(int16_t n);

// Reads at most `limit` bytes of `name` into `buffer`; returns the count, or
// -1 when the file cannot be opened or read.
int32_t read_game_file(const char* name, uint8_t* buffer, uint32_t limit);

}  // namespace orbit
