// SPDX-License-Identifier: GPL-3.0-or-later
// INKPOT, the painting program: its entry point for the machine.
#pragma once

namespace inkpot {

int inkpot_main();

}  // namespace inkpot
