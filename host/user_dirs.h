// The user's own directories, as the desktop names them.
//
// Who calls this: host/settings.cpp (the settings file) and host/user_disk.cpp
// (the child's copy of the suite).
#pragma once

#include <string>

namespace host {

// $`variable` when it is set and not empty, else $HOME/`below_home`; "" when
// neither is known.
std::string user_directory(const char* variable, const char* below_home);

}  // namespace host
