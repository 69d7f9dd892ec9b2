// SPDX-License-Identifier: GPL-3.0-or-later
// The check of free memory at a program's start, and its message.
#include "lib/memory_check.h"

#include <cstdio>

#include "pc/pc.h"

namespace lib {

void tell_cannot_start(const char* program, const char* why, const char* what_to_do) {
    // The text screen, where the console's words show.
    const int mode = pc::bios_get_mode();
    if (mode != 3 && mode != 7) pc::bios_set_mode((pc::bios_equipment() & 0x30) == 0x30 ? 7 : 3);
    char line[240];
    std::snprintf(line, sizeof line, "\r\n%s cannot start: %s.\r\n%s\r\n", program, why,
                  what_to_do);
    pc::dos_write_stderr(line);
    // Long enough to be read; a key ends it at once.
    for (unsigned waited = 0; waited < memory_message_ms; waited += 50) {
        if (pc::bios_key_ready()) {
            pc::bios_read_key();
            break;
        }
        pc::delay(50);
    }
}

bool enough_memory(const char* program, uint32_t bytes) {
    const uint32_t free_bytes = pc::dos_free_memory();
    if (free_bytes >= bytes) return true;
    char why[96];
    std::snprintf(why, sizeof why, "it needs %u KB of memory free, and %u KB are",
                  unsigned((bytes + 1023) / 1024), unsigned(free_bytes / 1024));
    tell_cannot_start(program, why, "Give the computer more memory.");
    return false;
}

}  // namespace lib
