// SPDX-License-Identifier: GPL-3.0-or-later
// The equipment list (interrupt 11h) and the disk BIOS's ready test
// (interrupt 13h, function 10h).
#include "pc/machine_impl.h"

namespace pc {

namespace {

int disk_status(machine_impl& m, int drive) {
    if (drive >= 0x80) {
        int n = drive - 0x80;
        return n < m.config.fixed_disks ? 0 : 0x80;
    }
    if (drive < m.config.diskette_drives && !m.config.drives[drive].empty()) return 0;
    return 0x80;  // time-out: no drive, or no disk in it
}

}  // namespace

uint16_t bios_equipment() {
    machine_impl& m = at_safe_point();
    return static_cast<uint16_t>(m.ram[0x410] | (m.ram[0x411] << 8));
}

int bios_disk_ready(int drive) {
    machine_impl& m = at_safe_point();
    return disk_status(m, drive);
}

void bios_equipment_service(regs& r) { r.ax = bios_equipment(); }

void bios_disk_service(regs& r) {
    machine_impl& m = cur();
    if ((r.ax >> 8) != 0x10) {
        r.ax = 0x0100;  // invalid function
        r.flags |= 1;
        return;
    }
    int status = disk_status(m, r.dx & 0xFF);
    r.ax = static_cast<uint16_t>(status << 8);
    if (status)
        r.flags |= 1;
    else
        r.flags &= static_cast<uint16_t>(~1);
}

}  // namespace pc
