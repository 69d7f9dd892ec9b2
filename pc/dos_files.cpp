// SPDX-License-Identifier: GPL-3.0-or-later
// DOS files, directory search, and the current drive and directories. A file
// opened for writing goes to a hidden file beside the old one and replaces it
// only at the close, once its content is on the device, so neither an
// interrupted run nor a power cut leaves half a file behind; a write that did
// not all reach the disk drops the new file and keeps the old one.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "pc/dos_drives.h"
#include "pc/shipped_files.h"

namespace pc {

namespace {

int fail(machine_impl& m, int error) {
    m.last_error = error;
    return -1;
}

open_file* file_for(machine_impl& m, int handle) {
    if (handle < first_file_handle || handle >= file_handle_limit) return nullptr;
    open_file& f = m.files[handle];
    return f.used ? &f : nullptr;
}

struct found_file {
    int error = 0;
    bool device = false;
    int drive = 0;
    std::string dos_path;  // "A:\\DIR\\NAME.EXT"
    std::string root, host_dir;
    bool exists = false;
    host_entry entry;
    std::string name;  // the last part
    bool kept = false;  // one of the suite's own files
};

// The disk's list of the suite's own files below `root`, by DOS path
// ("PHRASE\\WORDS.TXT"), and whether a program keeps each up itself.
const std::map<std::string, bool>& listed_files(machine_impl& m, const std::string& root) {
    auto it = m.kept_files.find(root);
    if (it == m.kept_files.end()) {
        std::map<std::string, bool> names;
        for (const shipped_file& f : read_shipped_list(root)) {
            std::string name = upper_case(f.path);
            for (char& c : name)
                if (c == '/') c = '\\';
            names[name] = f.kind == shipped_kind::data;
        }
        it = m.kept_files.emplace(root, std::move(names)).first;
    }
    return it->second;
}

// Whether the file at `dos_path` below the drive's root ("PHRASE\\WORDS.TXT")
// is one of the suite's own, which no save may write.
bool kept_file(machine_impl& m, const std::string& root, const std::string& dos_path) {
    const std::map<std::string, bool>& listed = listed_files(m, root);
    const std::string name = upper_case(dos_path);
    const auto found = listed.find(name);
    if (found == listed.end()) return false;
    if (!found->second) return true;
    // A file the programs keep up (a high-score table) is written by the
    // program whose folder holds it, and by no other.
    const std::string owner = m.processes.empty() ? std::string() : m.processes.back().name;
    return name.rfind(upper_case(owner) + "\\", 0) != 0;
}

found_file find_file(machine_impl& m, const char* path, bool writing) {
    found_file r;
    dos_location where;
    r.error = parse_dos_path(m, path, where);
    if (r.error) return r;
    r.drive = where.drive;
    r.dos_path = std::string(1, char('A' + where.drive)) + ":\\" +
                 join_parts(where.parts, where.parts.size());
    r.device = where.device;
    if (r.device) return r;  // a device needs no disk
    r.error = drive_root(m, where.drive, writing, r.root);
    if (r.error) return r;
    if (where.parts.empty()) {
        r.error = dos_error_access_denied;  // the root itself is no file
        return r;
    }
    r.error = resolve_directory(r.root, where.parts, where.parts.size() - 1, r.host_dir);
    if (r.error) return r;
    r.name = where.parts.back();
    r.exists = find_entry(r.root, r.host_dir, r.name, r.entry);
    r.kept = kept_file(m, r.root, join_parts(where.parts, where.parts.size()));
    return r;
}

uint16_t dos_time(const struct tm& t) {
    return static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

uint16_t dos_date(const struct tm& t) {
    int year = std::max(0, t.tm_year + 1900 - 1980);
    return static_cast<uint16_t>((year << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

// The 11 characters of a name in directory form: name padded to 8, extension
// to 3; a '*' fills the rest of its field with '?'.
std::string fcb_form(const std::string& name) {
    std::string base = name, ext;
    if (name != "." && name != "..") {
        size_t dot = name.find('.');
        if (dot != std::string::npos) {
            base = name.substr(0, dot);
            ext = name.substr(dot + 1);
        }
    }
    auto field = [](const std::string& s, size_t width) {
        std::string out;
        for (char c : s) {
            if (out.size() >= width) break;
            if (c == '*') {
                out.append(width - out.size(), '?');
                break;
            }
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        out.append(width - out.size(), ' ');
        return out;
    };
    return field(base, 8) + field(ext, 3);
}

bool fcb_match(const std::string& pattern, const std::string& name) {
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

void fill_record(find_record& record, const find_record& from, int id) {
    record = from;
    record.search_id = id;
}

constexpr size_t most_searches = 64;

// What a failed host call on a file being written means to a DOS program.
int write_error_for(int host_errno) {
    switch (host_errno) {
        case ENOSPC:
        case EDQUOT: return dos_error_disk_full;
        case EROFS: return dos_error_write_protect;
        default: return dos_error_write_fault;
    }
}

// A write-protected disk: the critical-error handler is told (a retry finds
// the tab still there), and the open fails.
int write_protect_error(machine_impl& m, int drive) {
    interrupt_handler handler = m.vectors[0x24];
    for (int attempt = 0; handler && attempt < 3 && !m.in_interrupt; ++attempt) {
        regs r;
        r.ax = static_cast<uint16_t>(0x0100 | drive);
        r.di = 0;  // write-protected
        {
            flag_guard guard(m.in_interrupt);
            handler(r);
        }
        if ((r.ax & 0xFF) != 1) break;
    }
    return dos_error_write_protect;
}

// The rename into place is on the device only once the directory is.
void sync_directory_of(const std::string& host_path) {
    size_t slash = host_path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : host_path.substr(0, slash);
    int fd = open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Why a file was not saved, for the person at the host.
std::string failure_words(int error) {
    switch (error) {
        case dos_error_disk_full: return "the disk is full";
        case dos_error_write_protect: return "the disk is write-protected";
        case dos_error_path_not_found: return "the disk in the drive has no such directory";
        case dos_error_file_not_found: return "no file can have that name";
        case dos_error_access_denied: return "the file or its directory cannot be written";
        case dos_error_not_ready: return "no disk in the drive";
        case dos_error_too_many_open: return "too many files are open";
        case dos_error_bad_drive: return "no such drive";
        default: return "the disk did not take it";
    }
}

// The file a program named, as DOS would spell it in full, for messages.
std::string full_dos_path(machine_impl& m, const char* path) {
    dos_location where;
    if (path && parse_dos_path(m, path, where) == 0)
        return std::string(1, char('A' + where.drive)) + ":\\" +
               join_parts(where.parts, where.parts.size());
    std::string shown;
    for (const char* p = path; p && *p && shown.size() < 128; ++p)
        shown += *p >= 32 && *p < 127 ? *p : '?';
    return shown;
}

int open_handle(machine_impl& m, const char* path, open_mode mode);

}  // namespace

int dos_last_error() { return cur().last_error; }

bool dos_device_path(const char* path) {
    if (!path) return false;
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return device_name(name);
}

int dos_file_attributes(const char* path) {
    machine_impl& m = at_safe_point();
    const int kept_error = m.last_error;
    // A question, not a use of the drive: no critical-error handler is asked.
    const bool was_in_interrupt = m.in_interrupt;
    m.in_interrupt = true;
    const found_file found = find_file(m, path, false);
    m.in_interrupt = was_in_interrupt;
    m.last_error = kept_error;
    if (found.error || found.device || !found.exists || found.entry.directory) return -1;
    int attributes = attr_archive;
    if (found.kept || access(found.entry.host_path.c_str(), W_OK) != 0) attributes |= attr_read_only;
    return attributes;
}

namespace {

void give_listed(std::string name, char* listed, size_t listed_size) {
    for (char& c : name)
        if (c == '/') c = '\\';
    if (listed && listed_size > 0) std::snprintf(listed, listed_size, "%s", upper_case(name).c_str());
}

}  // namespace

bool dos_suite_file(const char* path, char* listed, size_t listed_size) {
    machine_impl& m = at_safe_point();
    const int kept_error = m.last_error;
    // A question, not a use of the drive: no critical-error handler is asked.
    const bool was_in_interrupt = m.in_interrupt;
    m.in_interrupt = true;
    dos_location where;
    std::string root;
    const bool named = parse_dos_path(m, path, where) == 0 && !where.device && !where.parts.empty() &&
                       drive_root(m, where.drive, false, root) == 0;
    m.in_interrupt = was_in_interrupt;
    m.last_error = kept_error;
    if (!named) return false;
    const std::string name = upper_case(join_parts(where.parts, where.parts.size()));
    if (listed_files(m, root).count(name) == 0) return false;
    give_listed(name, listed, listed_size);
    return true;
}

bool dos_suite_copy(int handle, char* listed, size_t listed_size) {
    machine_impl& m = at_safe_point();
    open_file* f = file_for(m, handle);
    if (!f || f->device || f->writing) return false;
    const int kept_error = m.last_error;
    const bool was_in_interrupt = m.in_interrupt;
    m.in_interrupt = true;
    std::string root;
    const bool mounted = drive_root(m, f->drive, false, root) == 0;
    m.in_interrupt = was_in_interrupt;
    m.last_error = kept_error;
    struct stat st;
    if (!mounted || fstat(fileno(f->stream), &st) != 0) return false;
    auto it = m.listed_contents.find(root);
    if (it == m.listed_contents.end()) it = m.listed_contents.emplace(root, read_shipped_list(root)).first;
    // Only a file of a listed one's size is read for its checksum.
    uint64_t checksum = 0, size = 0;
    bool summed = false;
    for (const shipped_file& listed_file : it->second) {
        if (listed_file.kind != shipped_kind::suite || int64_t(listed_file.size) != int64_t(st.st_size)) continue;
        if (!summed && !(summed = host_file_checksum(f->host_path, checksum, size))) return false;
        if (listed_file.checksum != checksum || listed_file.size != size) continue;
        give_listed(listed_file.path, listed, listed_size);
        return true;
    }
    return false;
}

int dos_open(const char* path, open_mode mode) {
    machine_impl& m = at_safe_point();
    int handle = open_handle(m, path, mode);
    // A file that cannot be made is a save that did not happen: the person
    // at the host is told, whatever the program shows.
    if (handle < 0 && mode == open_write)
        m.host_notice(full_dos_path(m, path) + " was not saved: " + failure_words(m.last_error));
    return handle;
}

namespace {

int open_handle(machine_impl& m, const char* path, open_mode mode) {
    bool writing = mode == open_write;
    int handle = -1;
    for (int h = first_file_handle; h < file_handle_limit; ++h)
        if (!m.files[h].used) {
            handle = h;
            break;
        }
    found_file found = find_file(m, path, writing);
    if (found.error) return fail(m, found.error);
    if (found.device) {
        // The devices have nothing to read, and what is written to them is
        // gone: no host file is made.
        if (handle < 0) return fail(m, dos_error_too_many_open);
        open_file& f = m.files[handle];
        f = open_file{};
        f.owner = static_cast<int>(m.processes.size());
        f.device = true;
        f.writing = writing;
        f.used = true;
        m.last_error = 0;
        return handle;
    }
    if (found.exists && found.entry.directory) return fail(m, dos_error_access_denied);
    if (!writing && !found.exists) return fail(m, dos_error_file_not_found);
    if (writing && m.config.media[found.drive].write_protected)
        return fail(m, write_protect_error(m, found.drive));
    // The suite's own files stand as read-only files: no save replaces them.
    if (writing && found.kept) return fail(m, dos_error_access_denied);
    if (handle < 0) return fail(m, dos_error_too_many_open);
    open_file& f = m.files[handle];
    f = open_file{};
    f.owner = static_cast<int>(m.processes.size());
    if (!writing) {
        f.stream = std::fopen(found.entry.host_path.c_str(), "rb");
        if (!f.stream) return fail(m, dos_error_access_denied);
        f.host_path = found.entry.host_path;
        f.drive = found.drive;
    } else {
        std::string target = found.entry.host_path;
        mode_t permissions = 0;
        if (!found.exists) {
            target = found.host_dir + "/" + lower_case(found.name);
            // Something the drive does not show (a link that leads out of the
            // drive, a device) has this name: leave it alone.
            struct stat st;
            if (lstat(target.c_str(), &st) == 0) return fail(m, dos_error_access_denied);
            mode_t mask = umask(0);
            umask(mask);
            permissions = 0666 & ~mask;
        } else if (access(target.c_str(), W_OK) != 0) {
            return fail(m, dos_error_access_denied);
        } else {
            struct stat st;
            bool known = stat(target.c_str(), &st) == 0;
            permissions = known ? st.st_mode & 07777 : 0644;
            f.replaced_bytes = known ? st.st_size : 0;
        }
        std::string temp = found.host_dir + "/" + write_file_prefix + found.name + "-XXXXXX";
        std::vector<char> buffer(temp.begin(), temp.end());
        buffer.push_back(0);
        int fd = mkstemp(buffer.data());
        if (fd < 0) {
            int error = errno == EACCES || errno == EPERM ? dos_error_access_denied
                                                          : write_error_for(errno);
            return fail(m, error);
        }
        // Locked while it is written, so that a later mount can tell a
        // leftover of a killed run from a write in progress; the replaced
        // file keeps its permissions.
        flock(fd, LOCK_EX | LOCK_NB);
        fchmod(fd, permissions);
        f.stream = fdopen(fd, "wb");
        if (!f.stream) {
            close(fd);
            unlink(buffer.data());
            return fail(m, dos_error_access_denied);
        }
        // Unbuffered, so that a write the disk cannot take is known at once
        // and the program is told by the count it gets back.
        std::setvbuf(f.stream, nullptr, _IONBF, 0);
        f.temp_path = buffer.data();
        f.host_path = target;
        f.dos_path = found.dos_path;
        f.drive = found.drive;
        f.writing = true;
    }
    f.used = true;
    m.last_error = 0;
    return handle;
}

}  // namespace

int32_t dos_read(int handle, void* buffer, uint32_t count) {
    machine_impl& m = at_safe_point();
    open_file* f = file_for(m, handle);
    if (!f) return fail(m, dos_error_bad_handle);
    if (f->writing || !buffer) return fail(m, dos_error_access_denied);
    if (f->device) return 0;
    count = std::min<uint32_t>(count, 0xFFFF);
    return static_cast<int32_t>(std::fread(buffer, 1, count, f->stream));
}

int32_t dos_write(int handle, const void* buffer, uint32_t count) {
    machine_impl& m = at_safe_point();
    count = std::min<uint32_t>(count, 0xFFFF);
    if ((handle == 1 || handle == 2) && buffer) {
        m.write_console(handle, static_cast<const char*>(buffer), count);
        return static_cast<int32_t>(count);
    }
    open_file* f = file_for(m, handle);
    if (!f) return fail(m, dos_error_bad_handle);
    if (!f->writing || !buffer) return fail(m, dos_error_access_denied);
    if (f->device) return static_cast<int32_t>(count);
    // A disk with a set amount of space takes what fits, as a full disk does.
    int64_t& space = m.bytes_free[f->drive];
    uint32_t fits = space >= 0 ? static_cast<uint32_t>(std::min<int64_t>(count, space)) : count;
    errno = 0;
    size_t written = fits ? std::fwrite(buffer, 1, fits, f->stream) : 0;
    int error = 0;
    if (written < fits)
        error = write_error_for(errno);
    else if (fits < count)
        error = dos_error_disk_full;
    if (space >= 0) space -= static_cast<int64_t>(written);
    f->bytes_written += static_cast<int64_t>(written);
    if (error && !f->write_error) f->write_error = error;
    if (error && error != dos_error_disk_full && written == 0) return fail(m, error);
    return static_cast<int32_t>(written);
}

namespace {

// Closes the file; a written one replaces the old file when `commit` and
// every byte of it is on the device. Returns 0 or the DOS error.
int close_file(machine_impl& m, open_file& f, bool commit) {
    const bool file_written = f.writing && !f.device;
    int error = file_written ? f.write_error : 0;
    if (file_written && commit && !error && f.stream) {
        errno = 0;
        if (std::fflush(f.stream) != 0 || fsync(fileno(f.stream)) != 0)
            error = write_error_for(errno);
    }
    errno = 0;
    if (f.stream && std::fclose(f.stream) != 0 && file_written && !error)
        error = write_error_for(errno);
    f.stream = nullptr;
    if (file_written) {
        bool keep = commit && !error;
        if (keep && std::rename(f.temp_path.c_str(), f.host_path.c_str()) != 0) {
            error = write_error_for(errno);
            keep = false;
        }
        int64_t& space = m.bytes_free[f.drive];
        if (keep) {
            sync_directory_of(f.host_path);
            if (space >= 0) space += f.replaced_bytes;
            if (m.host) m.host->on_file_saved(f.host_path);
        } else {
            unlink(f.temp_path.c_str());
            if (space >= 0) space += f.bytes_written;
        }
        if (commit && error) {
            struct stat st;
            bool old_kept = stat(f.host_path.c_str(), &st) == 0;
            m.host_notice(f.dos_path + " was not saved: " + failure_words(error) +
                          (old_kept ? "; the old file is kept" : ""));
        }
    }
    f = open_file{};
    return error;
}

}  // namespace

int dos_close(int handle) {
    machine_impl& m = at_safe_point();
    open_file* f = file_for(m, handle);
    if (!f) return fail(m, dos_error_bad_handle);
    int error = close_file(m, *f, true);
    if (error) return fail(m, error);
    return 0;
}

int32_t dos_file_length(int handle) {
    machine_impl& m = at_safe_point();
    open_file* f = file_for(m, handle);
    if (!f) return fail(m, dos_error_bad_handle);
    if (f->device) return 0;
    std::fflush(f->stream);
    struct stat st;
    if (fstat(fileno(f->stream), &st) != 0) return fail(m, dos_error_access_denied);
    return static_cast<int32_t>(std::min<off_t>(st.st_size, 0x7FFFFFFF));
}

void machine_impl::close_files_of(int depth, bool commit) {
    for (open_file& f : files)
        if (f.used && f.owner >= depth) close_file(*this, f, commit);
}

// ---- directory search ------------------------------------------------------------

int dos_find_first(const char* pattern, int attributes, find_record& record) {
    machine_impl& m = at_safe_point();
    record.search_id = -1;
    dos_location where;
    int e = parse_dos_path(m, pattern, where, true);
    if (e) return fail(m, e);
    if (where.device) return fail(m, dos_error_no_more_files);
    std::string root, host_dir;
    e = drive_root(m, where.drive, false, root);
    if (e) return fail(m, e);
    if (where.parts.empty()) return fail(m, dos_error_no_more_files);
    e = resolve_directory(root, where.parts, where.parts.size() - 1, host_dir);
    if (e) return fail(m, e);
    std::string wanted = fcb_form(where.parts.back());
    uint8_t special = attr_hidden | attr_system | attr_directory;

    search_state search;
    if (where.parts.size() > 1 && (attributes & attr_directory)) {
        for (const char* dots : {".", ".."}) {
            if (!fcb_match(wanted, fcb_form(dots))) continue;
            find_record r;
            std::strcpy(r.name, dots);
            r.attribute = attr_directory;
            search.matches.push_back(r);
        }
    }
    for (const host_entry& entry : list_directory(root, host_dir)) {
        if (!fcb_match(wanted, fcb_form(entry.dos_name))) continue;
        uint8_t attribute = entry.directory ? attr_directory : attr_archive;
        if (!entry.directory &&
            (!entry.writable ||
             kept_file(m, root, join_parts(where.parts, where.parts.size() - 1) +
                                    (where.parts.size() > 1 ? "\\" : "") + entry.dos_name)))
            attribute |= attr_read_only;
        if ((attribute & special) & ~attributes) continue;
        find_record r;
        std::snprintf(r.name, sizeof r.name, "%s", entry.dos_name.c_str());
        r.attribute = attribute;
        r.size =
            entry.directory ? 0 : static_cast<uint32_t>(std::min<int64_t>(entry.size, 0xFFFFFFFF));
        struct tm t;
        time_t mtime = time_t(entry.mtime);
        gmtime_r(&mtime, &t);
        r.time = dos_time(t);
        r.date = dos_date(t);
        search.matches.push_back(r);
    }
    if (search.matches.empty()) return fail(m, dos_error_no_more_files);
    int id = m.next_search_id++;
    if (m.next_search_id < 0) m.next_search_id = 1;
    fill_record(record, search.matches[0], id);
    search.next = 1;
    m.searches[id] = std::move(search);
    while (m.searches.size() > most_searches) m.searches.erase(m.searches.begin());
    m.last_error = 0;
    return 0;
}

int dos_find_next(find_record& record) {
    machine_impl& m = at_safe_point();
    auto it = m.searches.find(record.search_id);
    if (it == m.searches.end()) return fail(m, dos_error_no_more_files);
    search_state& s = it->second;
    if (s.next >= s.matches.size()) {
        m.searches.erase(it);
        return fail(m, dos_error_no_more_files);
    }
    int id = record.search_id;
    fill_record(record, s.matches[s.next++], id);
    return 0;
}

// ---- drives and directories -----------------------------------------------------------

int dos_get_drive() {
    machine_impl& m = at_safe_point();
    return m.current_drive;
}

int dos_set_drive(int drive) {
    machine_impl& m = at_safe_point();
    // A drive that is there can be selected with no disk in it; reading it
    // then is a critical error.
    if (drive_exists(m, drive)) m.current_drive = drive;
    return 4;
}

int dos_get_directory(int drive, char* buffer, size_t size) {
    machine_impl& m = at_safe_point();
    int d = drive == 0 ? m.current_drive : drive - 1;
    if (d < 0 || d > 3 || !buffer || size == 0) return fail(m, dos_error_bad_drive);
    std::snprintf(buffer, size, "%s", m.current_dir[d].c_str());
    return 0;
}

int dos_change_directory(const char* path) {
    machine_impl& m = at_safe_point();
    if (!path || !*path) return fail(m, dos_error_path_not_found);
    dos_location where;
    int e = parse_dos_path(m, path, where);
    if (e) return fail(m, e == dos_error_file_not_found ? dos_error_path_not_found : e);
    if (where.device) return fail(m, dos_error_path_not_found);
    std::string root, host_dir;
    e = drive_root(m, where.drive, false, root);
    if (e) return fail(m, e);
    e = resolve_directory(root, where.parts, where.parts.size(), host_dir);
    if (e) return fail(m, e);
    m.current_dir[where.drive] = join_parts(where.parts, where.parts.size());
    m.last_error = 0;
    return 0;
}

int dos_get_cwd(char* buffer, size_t size) {
    machine_impl& m = at_safe_point();
    if (!buffer || size == 0) return fail(m, dos_error_bad_drive);
    std::snprintf(buffer, size, "%c:\\%s", 'A' + m.current_drive,
                  m.current_dir[m.current_drive].c_str());
    return 0;
}

void machine::change_disk(int drive, const std::string& host_directory) {
    machine_impl& m = impl();
    if (drive < 0 || drive > 3) return;
    m.config.drives[drive] = host_directory;
    remove_leftover_writes(host_directory);
    // As DOS keeps it, the drive's current directory stays the path it was:
    // on a disk that lacks it, a file named there is not found, and nothing
    // goes to another directory of the new disk.
}

}  // namespace pc
