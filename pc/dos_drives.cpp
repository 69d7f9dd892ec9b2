// The drive sandbox: DOS paths resolved inside a mounted host directory. Only
// valid 8.3 names are seen (matched without regard to case), ".." stops at the
// root, and links that lead out of the drive are not followed.
#include "pc/dos_drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pc {

namespace {

constexpr size_t longest_dos_path = 128;

bool inside(const std::string& root, const std::string& path) {
    if (path == root) return true;
    std::string prefix = root == "/" ? root : root + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

// What a drive holds now: 0 a readable disk, 2 no disk (not ready), 0x0B a
// disk whose directory cannot be read (read fault).
int drive_condition(machine_impl& m, int drive, std::string* root) {
    if (m.config.drives[drive].empty()) return 2;
    std::string path = real_path(m.config.drives[drive]);
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        access(path.c_str(), R_OK | X_OK) != 0)
        return 0x0B;
    if (root) *root = path;
    return 0;
}

int critical_error(machine_impl& m, int drive, bool writing, std::string& root) {
    // A handler at vector 24h is told; whatever it answers, the call fails
    // (retry is tried a few times in case it put the disk back).
    interrupt_handler handler = m.vectors[0x24];
    int condition = drive_condition(m, drive, &root);
    for (int attempt = 0; condition && handler && attempt < 3 && !m.in_interrupt; ++attempt) {
        regs r;
        r.ax = static_cast<uint16_t>((writing ? 0x0100 : 0) | drive);
        r.di = static_cast<uint16_t>(writing && condition == 0x0B ? 0x0A : condition);
        {
            flag_guard guard(m.in_interrupt);
            handler(r);
        }
        if ((r.ax & 0xFF) != 1) break;
        condition = drive_condition(m, drive, &root);
    }
    return condition ? dos_error_not_ready : 0;
}

}  // namespace

bool drive_exists(const machine_impl& m, int drive) {
    if (drive < 0 || drive > 3) return false;
    return drive < 2 ? drive < m.config.diskette_drives : drive - 2 < m.config.fixed_disks;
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
    out.device = false;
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
        if (device_name(upper)) {
            if (!last) return dos_error_path_not_found;
            out.device = true;
        }
        out.parts.push_back(upper);
    }
    return 0;
}

int drive_root(machine_impl& m, int drive, bool writing, std::string& root) {
    if (drive < 0 || drive > 3) return dos_error_bad_drive;
    return critical_error(m, drive, writing, root);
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
        if (device_name(upper)) continue;  // a device's name is never a file's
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
