// SPDX-License-Identifier: GPL-3.0-or-later
// The files MENU looks for in its directory: its packed picture for each
// adapter, and the marker that says which set of floppy disks the suite was
// installed from. One table for the menu and for the disk builder.
//
// Who calls this: menu/menu.cpp and assets/ (the pictures and the disk).
#pragma once

namespace menu {

constexpr const char* cga_picture_file = "menucga.lz";
constexpr const char* ega_picture_file = "menuega.lz";

// An empty file in the menu's directory on the first disk of a set.
constexpr const char* set_360k_marker = "kq7_360";
constexpr const char* set_720k_marker = "kq7_720";
// An empty file at the root of each voice disk of the 360 KB set, the
// disk's number after it: "voices.3".
constexpr const char* voice_disk_marker = "voices.";

}  // namespace menu
