// SPDX-License-Identifier: GPL-3.0-or-later
// DOS names and leftover writes: what the drives need of a host directory
// that does not depend on the machine's state.
#include "pc/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

namespace pc {

namespace {

bool dos_name_char(unsigned char c) {
    if (std::isalnum(c)) return true;
    // strchr also matches the string's terminating zero, so without the second test a NUL byte
    // would pass as a name character.
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

}  // namespace

std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return "";
    return buffer;
}

bool device_name(const std::string& name) {
    // With no dot, find gives npos and substr keeps the whole name; "con.txt" and "con" both come
    // out as "CON".
    std::string base = upper_case(name.substr(0, name.find('.')));
    for (const char* device : {"NUL", "CON", "AUX", "PRN", "CLOCK$"})
        if (base == device) return true;
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0)) {
        const char digit = base[3];
        // The first letter tells the two families apart, so COM4 is a device while LPT4 and COM0
        // are ordinary names.
        return digit >= '1' && digit <= (base[0] == 'C' ? '4' : '3');
    }
    return false;
}

namespace {

// Walks the tree depth first. The budget is passed by reference, so all branches draw on one
// count, while depth belongs to each path.
void remove_leftovers_below(const std::string& directory, int depth, int& budget) {
    if (depth > 32 || --budget < 0) return;
    DIR* dir = opendir(directory.c_str());
    if (!dir) return;
    // The listing is read in full and closed before any entry is handled, so recursion holds no
    // directory streams open and deletions cannot disturb the reading.
    std::vector<std::string> names;
    while (dirent* d = readdir(dir)) names.push_back(d->d_name);
    closedir(dir);
    const size_t prefix_length = std::strlen(write_file_prefix);
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        std::string full = directory + "/" + name;
        struct stat st;
        // lstat describes a link itself, so a link counts as neither directory nor regular file
        // and is passed over.
        if (lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Only the directories the drive shows; links are not followed.
            if (valid_dos_name(name)) remove_leftovers_below(full, depth + 1, budget);
            continue;
        }
        if (!S_ISREG(st.st_mode) || name.compare(0, prefix_length, write_file_prefix) != 0)
            continue;
        // A writer holds its file locked while it writes: a file that can be
        // locked belongs to no running write.
        int fd = open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // LOCK_NB makes a held lock fail at once instead of waiting for the writer. The unlink
        // happens while the lock is held; the close below releases it.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(full.c_str());
        close(fd);
    }
}

}  // namespace

void remove_leftover_writes(const std::string& host_directory) {
    if (host_directory.empty()) return;
    std::string root = real_path(host_directory);
    if (root.empty()) return;
    int budget = 4096;  // directories visited at most: a large tree costs no more
    remove_leftovers_below(root, 0, budget);
}

// Splits at the first dot, so a second one lands in the extension and is refused. A leading dot
// leaves an empty base, which also refuses names starting with write_file_prefix. `upper` is
// written only on success, and "ABC." gives "ABC".
bool valid_dos_name(const std::string& name, std::string* upper) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (ext.find('.') != std::string::npos) return false;
    for (char c : base)
        if (!dos_name_char(static_cast<unsigned char>(c))) return false;
    for (char c : ext)
        if (!dos_name_char(static_cast<unsigned char>(c))) return false;
    if (upper) *upper = upper_case(ext.empty() ? base : base + "." + ext);
    return true;
}

// Empty pieces are dropped, so leading, trailing or doubled backslashes add no names, and an empty
// directory gives an empty list.
std::vector<std::string> directory_parts(const std::string& directory) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < directory.size()) {
        size_t end = directory.find('\\', start);
        if (end == std::string::npos) end = directory.size();
        if (end > start) parts.push_back(directory.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Joins the first `count` names, or all of them if there are fewer, with no backslash at either
// end; a count of 0 gives "".
std::string join_parts(const std::vector<std::string>& parts, size_t count) {
    std::string s;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) s += '\\';
        s += parts[i];
    }
    return s;
}

}  // namespace pc
