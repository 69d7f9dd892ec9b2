// SPDX-License-Identifier: GPL-3.0-or-later
// The running instance, the random draws, the way back to the recovery point
// and whole-file reads.
#include "orbit/base.h"

namespace orbit {

orbit_state* orbit = nullptr;

void recover(int16_t code) { throw orbit_recovery{code}; }

int16_t random_below(int16_t n) {
    const int32_t r = pc::rtl_rand();
    return int16_t(int32_t(n) * r / 32767);
}

int32_t read_game_file(const char* name, uint8_t* buffer, uint32_t limit) {
    const int handle = pc::dos_open(name, pc::open_read);
    if (handle < 0) return -1;
    const int32_t n = pc::dos_read(handle, buffer, limit);
    pc::dos_close(handle);
    return n;
}

}  // namespace orbit
