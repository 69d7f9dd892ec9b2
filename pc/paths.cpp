// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a DOS path into drive, directory, name and extension, and putting
// one together again, each part cut to the size its field holds.
#include <cstring>
#include <string>

#include "pc/pc.h"

namespace pc {

namespace {

void copy_cut(char* to, size_t size, const std::string& from) {
    size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}

}  // namespace

int split_path(const char* path, path_parts& parts) {
    parts = path_parts{};
    if (!path) return 0;
    std::string rest = path;
    int flags = 0;
    if (rest.find_first_of("*?") != std::string::npos) flags |= path_has_wildcards;
    if (rest.size() >= 2 && rest[1] == ':') {
        copy_cut(parts.drive, sizeof parts.drive, rest.substr(0, 2));
        flags |= path_has_drive;
        rest.erase(0, 2);
    }
    size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        copy_cut(parts.directory, sizeof parts.directory, rest.substr(0, slash + 1));
        flags |= path_has_directory;
        rest.erase(0, slash + 1);
    }
    // "." and ".." are names of directories, not a name with an extension.
    size_t dot = (rest == "." || rest == "..") ? std::string::npos : rest.find_last_of('.');
    if (dot != std::string::npos) {
        copy_cut(parts.extension, sizeof parts.extension, rest.substr(dot));
        flags |= path_has_extension;
        rest.erase(dot);
    }
    if (!rest.empty()) {
        copy_cut(parts.name, sizeof parts.name, rest);
        flags |= path_has_name;
    }
    return flags;
}

void merge_path(char* path, size_t size, const path_parts& parts) {
    if (!path || size == 0) return;
    std::string out;
    if (parts.drive[0]) {
        out += parts.drive[0];
        out += ':';
    }
    if (parts.directory[0]) {
        out += parts.directory;
        if (out.back() != '\\' && out.back() != '/') out += '\\';
    }
    out += parts.name;
    if (parts.extension[0]) {
        if (parts.extension[0] != '.') out += '.';
        out += parts.extension;
    }
    copy_cut(path, size, out);
}

}  // namespace pc
