// SPDX-License-Identifier: GPL-3.0-or-later
// The child's pictures where a parent finds them: each picture a program
// saves (TRACE's *.pic, INKPOT's *.iff) also written as a PNG with square
// pixels into a folder of the desktop's pictures, updated on every save.
//
// Who calls this: host/main.cpp, from the hook the machine calls when a
// program's file is whole in its place.
#pragma once

#include <array>
#include <string>

namespace host {

// The folder of the copies: "Playdisk" in the desktop's pictures folder, and
// in it the child's own when a child is named ("" when the desktop has no
// pictures folder that can be found).
std::string picture_copies_folder(const std::string& child);

// The PNG's name for a picture saved at `host_path` below one of the drives'
// folders (`drive_roots`, "" for a drive with none): the folders it lies in
// and its name, in capitals ("INKPOT CAT.png", "TRACE HOUSE.png"); "" when
// it is no child's picture or lies on no drive.
std::string picture_copy_name(const std::array<std::string, 4>& drive_roots,
                              const std::string& host_path);

// Writes the copy of the picture at `host_path` into `folder` (made when
// missing). False with `why` said when it cannot be; nothing of the child's
// picture itself is touched either way.
bool keep_picture_copy(const std::array<std::string, 4>& drive_roots, const std::string& host_path,
                       const std::string& folder, std::string& why);

}  // namespace host
