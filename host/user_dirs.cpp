// SPDX-License-Identifier: GPL-3.0-or-later
// The user's directories from the environment and the user-dirs file.
#include "host/user_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

// An environment variable's value when it is an absolute path.
std::string absolute_from(const char* variable) {
    const char* set = std::getenv(variable);
    // Unset, empty and relative values all come back as "", so callers need only test for empty.
    return set && set[0] == '/' ? set : "";
}

}  // namespace

std::string user_directory(const char* variable, const char* below_home) {
    const std::string set = absolute_from(variable);
    if (!set.empty()) return set;
    const std::string home = absolute_from("HOME");
    if (!home.empty()) return (fs::path(home) / below_home).string();
    return "";
}

std::string pictures_in_user_dirs(const std::string& file_text, const std::string& home) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::istringstream in(file_text);
    std::string line, found;
    while (std::getline(in, line)) {
        size_t at = line.find_first_not_of(" \t");
        // The key must be the first thing after the blanks, so a line starting with # is passed
        // over.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        at += key.size();
        // The quoted value, its backslashes taking the next character as it is.
        std::string value;
        bool closed = false;
        for (; at < line.size(); ++at) {
            // An escaped quote joins the value instead of ending it. A backslash that ends the
            // line has nothing to escape, and the line is then dropped as unclosed.
            if (line[at] == '\\' && at + 1 < line.size()) {
                value += line[++at];
            } else if (line[at] == '"') {
                closed = true;
                ++at;
                break;
            } else {
                value += line[at];
            }
        }
        // `at` is now just past the closing quote, where only blanks may follow.
        if (!closed || line.find_first_not_of(" \t", at) != std::string::npos) continue;
        // The character after $HOME must be a slash or nothing: with home /home/ann, $HOME/Pics
        // becomes /home/ann/Pics, while $HOMES/Pics falls through and is skipped.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        } else if (value.empty() || value[0] != '/') {
            continue;  // neither $HOME/... nor an absolute path
        }
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // Only a valid line gets this far, so a malformed later one leaves the earlier result
        // standing.
        found = value;
    }
    return found;
}

std::string pictures_directory() {
    const std::string home = absolute_from("HOME");
    std::string dir = absolute_from("XDG_PICTURES_DIR");
    if (dir.empty()) {
        const std::string config = user_directory("XDG_CONFIG_HOME", ".config");
        if (!config.empty()) {
            std::ifstream in(fs::path(config) / "user-dirs.dirs");
            std::ostringstream text;
            // A file that is missing or empty leaves the text empty, which gives no directory and
            // leads to the fallback below.
            text << in.rdbuf();
            dir = pictures_in_user_dirs(text.str(), home);
        }
    }
    if (dir.empty() && !home.empty()) dir = (fs::path(home) / "Pictures").string();
    if (dir.empty()) return "";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The outcome of the creation is judged here rather than by its error code, so a path that
    // exists but is no directory also gives "".
    return fs::is_directory(dir, ec) ? dir : "";
}

}  // namespace host
