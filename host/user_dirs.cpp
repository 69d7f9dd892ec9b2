// The user's directories from the environment: the XDG variable, or its place
// below the home directory.
#include "host/user_dirs.h"

#include <cstdlib>
#include <filesystem>

namespace host {

std::string user_directory(const char* variable, const char* below_home) {
    const char* set = std::getenv(variable);
    if (set && *set) return set;
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / below_home).string();
    return "";
}

}  // namespace host
