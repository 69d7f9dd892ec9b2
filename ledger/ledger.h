// SPDX-License-Identifier: GPL-3.0-or-later
// LEDGER, the shop and account book: its entry point for the machine.
#pragma once

namespace ledger {

int ledger_main();
// The start of a run (the display, the pictures, the stars, level 1): false
// without memory. For the fuzz targets, which start the program the real way.
bool ledger_start_up();

}  // namespace ledger
