// Small keyboard, sound and disk routines.
#pragma once

#include <cstdint>

#include "lib/state.h"

void beep();  // 300 Hz for 100 ms
// Waits for one of `keys` and returns its index; -1 for Enter when Enter is not
// in `keys`. With exact_case 0 the key is upper-cased first. Sets lib->last_key.
int16_t choose_key(const char* keys, int16_t exact_case);
// Returns once pointer_buttons and last_key are both 0.
void wait_buttons_released();
// 1 when hard disk n (0 = the first) is ready, else 0.
int16_t drive_ready(int16_t n);
