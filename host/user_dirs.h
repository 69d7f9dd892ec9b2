// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own directories, as the desktop's conventions name them: the
// XDG base directories (an XDG variable counts only when it holds an absolute
// path) and the pictures directory of the user-dirs file.
//
// Who calls this: host/settings.cpp (the settings file), host/user_disk.cpp
// (the child's copy of the suite) and host/window (F12's screenshots).
#pragma once

#include <string>

namespace host {

// $`variable` when it is an absolute path, else $HOME/`below_home`; "" when
// neither is known.
std::string user_directory(const char* variable, const char* below_home);

// The pictures directory in the user-dirs file's own format (lines of
// XDG_PICTURES_DIR="$HOME/..." or XDG_PICTURES_DIR="/...", backslash escapes
// inside the quotes, the last line counting, any other form ignored); "" when
// the file gives none. `home` stands for $HOME.
std::string pictures_in_user_dirs(const std::string& file_text, const std::string& home);

// Where screenshots go: $XDG_PICTURES_DIR when absolute, else the pictures
// directory of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures; made when
// missing. "" when there is no home to put it in, or it cannot be made.
std::string pictures_directory();

}  // namespace host
