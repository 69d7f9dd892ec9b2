// The drive sandbox: DOS paths resolved inside a mounted host directory. Only
// valid 8.3 names are seen (matched without regard to case), ".." stops at the
// root, and links that lead out of the drive are not followed.
#include "pc/dos_drives.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pc {

namespace {

constexpr size_t longest_dos_path = 128;

bool dos_name_char(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return "";
    return buffer;
}

bool inside(const std::string& root, const std::string& path) {
    if (path == root) return true;
    std::string prefix = root == "/" ? root : root + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

int critical_error(machine_impl& m, int drive, bool writing) {
    // A handler at vector 24h is told; whatever it answers, the call fails
    // (retry is tried a few times in case it put the disk back).
    interrupt_handler handler = m.vectors[0x24];
    for (int attempt = 0; handler && attempt < 3 && !m.in_interrupt; ++attempt) {
        regs r;
        r.ax = static_cast<uint16_t>((writing ? 0x0100 : 0) | drive);
        r.di = 2;  // drive not ready
        {
            flag_guard guard(m.in_interrupt);
            handler(r);
        }
        if ((r.ax & 0xFF) != 1 || !m.config.drives[drive].empty()) break;
    }
    return m.config.drives[drive].empty() ? dos_error_not_ready : 0;
}

}  // namespace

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

std::string join_parts(const std::vector<std::string>& parts, size_t count) {
    std::string s;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) s += '\\';
        s += parts[i];
    }
    return s;
}

int parse_dos_path(machine_impl& m, const char* path, dos_location& out, bool wildcard_last) {
    if (!path) return dos_error_path_not_found;
    size_t length = std::strlen(path);
    if (length > longest_dos_path) return dos_error_path_not_found;
    std::string rest = path;
    out.drive = m.current_drive;
    if (rest.size() >= 2 && rest[1] == ':') {
        int letter = std::toupper(static_cast<unsigned char>(rest[0]));
        if (letter < 'A' || letter > 'Z') return dos_error_path_not_found;
        out.drive = letter - 'A';
        if (out.drive > 3) return dos_error_bad_drive;
        rest.erase(0, 2);
    }
    out.parts.clear();
    if (rest.empty() || (rest[0] != '\\' && rest[0] != '/'))
        out.parts = directory_parts(m.current_dir[out.drive]);
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of("\\/", start);
        if (end == std::string::npos) end = rest.size();
        pieces.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        bool last = i + 1 == pieces.size();
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (!out.parts.empty()) out.parts.pop_back();
            continue;
        }
        if (last && wildcard_last && piece.find_first_of("*?") != std::string::npos) {
            out.parts.push_back(upper_case(piece));
            continue;
        }
        std::string upper;
        if (!valid_dos_name(piece, &upper))
            return last ? dos_error_file_not_found : dos_error_path_not_found;
        out.parts.push_back(upper);
    }
    return 0;
}

int drive_root(machine_impl& m, int drive, bool writing, std::string& root) {
    if (drive < 0 || drive > 3) return dos_error_bad_drive;
    if (m.config.drives[drive].empty()) {
        int e = critical_error(m, drive, writing);
        if (e) return e;
    }
    root = real_path(m.config.drives[drive]);
    struct stat st;
    if (root.empty() || stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return dos_error_not_ready;
    return 0;
}

std::vector<host_entry> list_directory(const std::string& root, const std::string& host_dir) {
    std::vector<host_entry> entries;
    DIR* dir = opendir(host_dir.c_str());
    if (!dir) return entries;
    std::vector<std::string> names;
    while (dirent* d = readdir(dir)) names.push_back(d->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string upper;
        if (name == "." || name == ".." || !valid_dos_name(name, &upper)) continue;
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const host_entry& e) { return e.dos_name == upper; }))
            continue;  // two host names for one DOS name: the first one wins
        std::string full = host_dir + "/" + name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            std::string target = real_path(full);
            if (target.empty() || !inside(root, target) || stat(target.c_str(), &st) != 0) continue;
        }
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        entries.push_back({upper, full, S_ISDIR(st.st_mode)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const host_entry& a, const host_entry& b) { return a.dos_name < b.dos_name; });
    return entries;
}

int resolve_directory(const std::string& root, const std::vector<std::string>& parts, size_t count,
                      std::string& host_dir) {
    host_dir = root;
    for (size_t i = 0; i < count; ++i) {
        std::vector<host_entry> entries = list_directory(root, host_dir);
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const host_entry& e) { return e.dos_name == parts[i]; });
        if (it == entries.end() || !it->directory) return dos_error_path_not_found;
        host_dir = it->host_path;
    }
    return 0;
}

}  // namespace pc
