// SPDX-License-Identifier: GPL-3.0-or-later
// MENU, the launcher: the mouse question, the menu picture, the choice and the
// start of the chosen program.
#pragma once

namespace menu {

// The program's entry (registered as "menu"); ends with status 0.
int menu_main();

}  // namespace menu
