// SPDX-License-Identifier: GPL-3.0-or-later
// The hard-disk ready test through the disk BIOS.
#include "lib/disk.h"

#include "pc/pc.h"

namespace lib {

int16_t drive_ready(int16_t n) { return pc::bios_disk_ready(0x80 + n) == 0 ? 1 : 0; }

}  // namespace lib
