// SPDX-License-Identifier: GPL-3.0-or-later
// DOS names and the host directories behind the drives, apart from any
// machine: 8.3 names, device names, case folding, and the cleaning of what an
// interrupted write left behind.
#pragma once

#include <string>
#include <vector>

namespace pc {

inline std::string lower_case(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline std::string upper_case(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// NUL, CON, AUX, PRN, COM1..COM4, LPT1..LPT3, with or without an extension, in
// any case: devices, never files.
bool device_name(const std::string& name);
// Removes what an interrupted write left behind in the drive mounted from
// `host_directory`: the hidden files that new content is written to before it
// replaces the old file. A file still being written (its writer holds a lock
// on it) is left alone.
void remove_leftover_writes(const std::string& host_directory);
// The hidden file beside the target that a write goes to: the name's start.
inline const char* const write_file_prefix = ".playdisk-";
// The host path with links resolved, or "" when it does not exist.
std::string real_path(const std::string& path);
// A valid 8.3 name (case ignored); `upper` receives it in capitals.
bool valid_dos_name(const std::string& name, std::string* upper = nullptr);
// A current directory as kept ("TRACE\\SUB") split into its names.
std::vector<std::string> directory_parts(const std::string& directory);
std::string join_parts(const std::vector<std::string>& parts, size_t count);

}  // namespace pc
