// SPDX-License-Identifier: GPL-3.0-or-later
// The running menu's state, and the standing one in force outside a run.
#include "menu/state.h"

namespace menu {

namespace {
menu_state standing_state;
}

menu_state* menu = &standing_state;

}  // namespace menu
