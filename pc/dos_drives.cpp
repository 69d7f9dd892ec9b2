// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>
#include <vector>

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

namespace {

// The host names of a directory in their sorted order: where two host names
// give one DOS name, the first one of them that is a file or a directory wins.
std::vector<std::string> host_names(const std::string& host_dir) {
    std::vector<std::string> names;
    DIR* dir = opendir(host_dir.c_str());
    if (!dir) return names;
    while (dirent* d = readdir(dir)) names.push_back(d->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The DOS name of a host name, false for one DOS does not see.
bool seen_as(const std::string& name, std::string& upper) {
    if (name == "." || name == ".." || !valid_dos_name(name, &upper)) return false;
    return !device_name(upper);  // a device's name is never a file's
}

// The entry for a host name that DOS sees as `upper`: false unless it is a
// file or a directory (a link counts only when it stays inside the drive).
// Who asks, taken once for a whole listing: whether a file may be written
// follows from its mode bits, as access() would say, without a call per file.
struct asker {
    uid_t uid = getuid();
    gid_t gid = getgid();
    std::vector<gid_t> groups;
    bool read_only = false;  // the directory's file system is mounted so
};

asker asker_of(int dir_fd) {
    asker who;
    int n = getgroups(0, nullptr);
    if (n > 0) {
        who.groups.resize(size_t(n));
        n = getgroups(n, who.groups.data());
        who.groups.resize(n > 0 ? size_t(n) : 0);
    }
    struct statvfs fs;
    who.read_only = fstatvfs(dir_fd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
    return who;
}

bool may_write(const asker& who, const struct stat& st) {
    if (who.read_only) return false;
    if (who.uid == 0) return true;
    if (st.st_uid == who.uid) return st.st_mode & S_IWUSR;
    if (st.st_gid == who.gid ||
        std::find(who.groups.begin(), who.groups.end(), st.st_gid) != who.groups.end())
        return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

bool make_entry(const std::string& root, int dir_fd, const std::string& host_dir,
                const std::string& name, const std::string& upper, host_entry& entry,
                const asker* who = nullptr) {
    std::string full = host_dir + "/" + name;
    struct stat st;
    // Relative to the open directory: no walk down the whole path per file.
    if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        std::string target = real_path(full);
        if (target.empty() || !inside(root, target) || stat(target.c_str(), &st) != 0) return false;
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return false;
    entry = {upper, full, S_ISDIR(st.st_mode), int64_t(st.st_size), int64_t(st.st_mtime),
             who && may_write(*who, st)};
    return true;
}

}  // namespace

namespace {

// The directory open for fstatat, closed when it goes.
struct open_directory {
    int fd;
    explicit open_directory(const std::string& path)
        : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~open_directory() {
        if (fd >= 0) close(fd);
    }
    open_directory(const open_directory&) = delete;
    open_directory& operator=(const open_directory&) = delete;
};

}  // namespace

std::vector<host_entry> list_directory(const std::string& root, const std::string& host_dir) {
    std::vector<host_entry> entries;
    std::unordered_set<std::string> taken;
    open_directory dir(host_dir);
    if (dir.fd < 0) return entries;
    const asker who = asker_of(dir.fd);
    for (const std::string& name : host_names(host_dir)) {
        std::string upper;
        if (!seen_as(name, upper) || taken.count(upper)) continue;
        host_entry entry;
        if (!make_entry(root, dir.fd, host_dir, name, upper, entry, &who)) continue;
        taken.insert(upper);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const host_entry& a, const host_entry& b) { return a.dos_name < b.dos_name; });
    return entries;
}

bool find_entry(const std::string& root, const std::string& host_dir, const std::string& dos_name,
                host_entry& entry) {
    open_directory dir(host_dir);
    if (dir.fd < 0) return false;
    for (const std::string& name : host_names(host_dir)) {
        std::string upper;
        if (seen_as(name, upper) && upper == dos_name &&
            make_entry(root, dir.fd, host_dir, name, upper, entry))
            return true;
    }
    return false;
}

int resolve_directory(const std::string& root, const std::vector<std::string>& parts, size_t count,
                      std::string& host_dir) {
    host_dir = root;
    for (size_t i = 0; i < count; ++i) {
        host_entry entry;
        if (!find_entry(root, host_dir, parts[i], entry) || !entry.directory)
            return dos_error_path_not_found;
        host_dir = entry.host_path;
    }
    return 0;
}

}  // namespace pc
