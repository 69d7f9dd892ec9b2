// SPDX-License-Identifier: GPL-3.0-or-later
// The child's copy of the suite's disk: found, made and kept up to date.
#include "host/user_disk.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "host/user_dirs.h"
#include "pc/shipped_files.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The entry of `dir` whose name matches `name` without regard to case; the
// name as given when there is none.
fs::path entry_in(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    const std::string want = lower(name);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (lower(it->path().filename().string()) == want) return it->path();
    return exact;
}

// Copies `from` over `to` through a file beside it, so a failure never leaves
// half a file, and gives it the shipped file's time.
bool copy_file_whole(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::path tmp = to;
    // Named for this process: two runs bringing one copy up to date at once
    // never write the same file.
    tmp += ".playdisk-new" + std::to_string(::getpid());
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(tmp, fs::last_write_time(from, ec), ec);
    if (!ec) fs::rename(tmp, to, ec);
    if (ec) {
        fs::remove(tmp, ec);
        error = "cannot write " + to.string();
        return false;
    }
    return true;
}

void sync_directory(const fs::path& shipped, const fs::path& mine, disk_sync_result& r) {
    std::error_code ec;
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        const fs::path target = entry_in(mine, name);
        const fs::file_status there = fs::symlink_status(target, ec);
        if (it->is_directory(ec)) {
            if (!fs::exists(there)) fs::create_directory(target, ec);
            if (fs::is_directory(fs::symlink_status(target, ec)))
                sync_directory(it->path(), target, r);
            else if (r.error.empty())
                r.error = target.string() + " is in the way of a directory";
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        if (fs::exists(there)) {
            if (!fs::is_regular_file(there)) continue;  // not ours to replace
            if (childs_own_file(name)) {
                ++r.kept;
                continue;
            }
            std::error_code e1, e2;
            auto theirs = fs::last_write_time(target, e1),
                 ours = fs::last_write_time(it->path(), e2);
            if (e1 || e2 || theirs >= ours) continue;
        }
        std::string error;
        if (copy_file_whole(it->path(), target, error))
            ++r.copied;
        else if (r.error.empty())
            r.error = error;
    }
}

// The path of the shipped file `path` ("phrase/words.txt") in the child's
// copy, each name matched as the PC matches it; its directories are made.
fs::path place_in(const fs::path& mine, const std::string& path, disk_sync_result& r) {
    fs::path at = mine;
    std::error_code ec;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash - start);
        at = entry_in(at, name);
        if (slash == std::string::npos) return at;
        if (!fs::exists(fs::symlink_status(at, ec))) fs::create_directory(at, ec);
        if (!fs::is_directory(fs::symlink_status(at, ec))) {
            if (r.error.empty()) r.error = at.string() + " is in the way of a directory";
            return {};
        }
        start = slash + 1;
    }
}

// "WORDS.NEW" beside "words.txt": where a newer shipped file goes when the
// child's copy of it is the teacher's.
fs::path beside(const fs::path& target) {
    std::string stem = target.stem().string();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return target.parent_path() / (stem + ".NEW");
}

// With the disk's list: each shipped file is copied where it is missing; a
// copy that is still as it was shipped is replaced by a newer one; a copy
// that differs from what was shipped (a teacher's words) stays, and the new
// one goes beside it.
void sync_listed(const fs::path& shipped, const fs::path& mine,
                 const std::vector<pc::shipped_file>& listed, disk_sync_result& r) {
    std::map<std::string, pc::shipped_file> before;
    for (const pc::shipped_file& f : pc::read_shipped_list(mine.string())) before[f.path] = f;
    std::error_code ec;
    for (const pc::shipped_file& f : listed) {
        const fs::path source = shipped / f.path;
        if (!fs::is_regular_file(source, ec)) continue;
        const fs::path target = place_in(mine, f.path, r);
        if (target.empty()) continue;
        const fs::file_status there = fs::symlink_status(target, ec);
        std::string error;
        if (!fs::exists(there)) {
            if (copy_file_whole(source, target, error))
                ++r.copied;
            else if (r.error.empty())
                r.error = error;
            continue;
        }
        if (!fs::is_regular_file(there)) continue;  // not ours to replace
        if (f.kind == pc::shipped_kind::data) {
            ++r.kept;  // the program keeps it up from its first run
            continue;
        }
        uint64_t sum = 0, size = 0;
        if (!pc::host_file_checksum(target.string(), sum, size)) continue;
        if (sum == f.checksum && size == f.size) continue;  // as shipped now
        const auto was = before.find(f.path);
        bool users = false;
        if (was != before.end())
            users = sum != was->second.checksum || size != was->second.size;
        else if (f.kind == pc::shipped_kind::teacher)
            users = true;  // no record of what was shipped: the teacher's, to be safe
        else {
            // A copy made before the list was kept: a suite file older than
            // the shipped one is replaced.
            std::error_code e1, e2;
            const auto theirs = fs::last_write_time(target, e1), ours = fs::last_write_time(source, e2);
            if (e1 || e2 || theirs >= ours) continue;
        }
        if (!users) {
            if (copy_file_whole(source, target, error))
                ++r.copied;
            else if (r.error.empty())
                r.error = error;
            continue;
        }
        ++r.kept;
        const fs::path next = beside(target);
        uint64_t next_sum = 0, next_size = 0;
        if (pc::host_file_checksum(next.string(), next_sum, next_size) && next_sum == f.checksum &&
            next_size == f.size)
            continue;  // already beside it
        if (copy_file_whole(source, next, error)) {
            r.beside.push_back(fs::relative(next, mine, ec).string());
            r.beside_of.push_back(fs::relative(target, mine, ec).string());
        }
        else if (r.error.empty())
            r.error = error;
    }
}

}  // namespace

void write_upgrade_note(const std::string& mine, const std::vector<std::string>& beside,
                        const std::vector<std::string>& beside_of) {
    std::string text;
    for (size_t i = 0; i < beside.size() && i < beside_of.size(); ++i)
        text += beside[i] + "\t" + beside_of[i] + "\n";
    std::ofstream(fs::path(mine) / upgrade_note_name, std::ios::binary | std::ios::app) << text;
}

bool childs_own_file(const std::string& name) {
    const std::string n = lower(name);
    return ends_with(n, ".pic") || ends_with(n, ".mac") || ends_with(n, ".txt") ||
           n == "qzhigh.dat" || n == "stars.dat";
}

disk_sync_result sync_user_disk(const std::string& shipped, const std::string& mine) {
    disk_sync_result r;
    std::error_code ec;
    fs::create_directories(mine, ec);
    if (!fs::is_directory(mine, ec)) {
        r.error = "cannot make " + mine;
        return r;
    }
    const std::vector<pc::shipped_file> listed = pc::read_shipped_list(shipped);
    if (listed.empty()) {
        sync_directory(shipped, mine, r);
        return r;
    }
    sync_listed(shipped, mine, listed, r);
    // The list of what the copy was made with goes last, once the files are
    // in: the next upgrade tells the child's and the teacher's changes by it.
    std::string error;
    const fs::path list = fs::path(shipped) / pc::shipped_list_name;
    const fs::path kept_list = fs::path(mine) / pc::shipped_list_name;
    uint64_t a = 0, b = 0, sa = 0, sb = 0;
    if (!(pc::host_file_checksum(list.string(), a, sa) &&
          pc::host_file_checksum(kept_list.string(), b, sb) && a == b && sa == sb) &&
        !copy_file_whole(list, kept_list, error) && r.error.empty())
        r.error = error;
    if (!r.beside.empty()) write_upgrade_note(mine, r.beside, r.beside_of);
    return r;
}

namespace {

// The words ("CAT") and sentences ("> THE CAT SAT.") of a words file, in
// upper case with single blanks; comments and empty lines left out.
void read_entries(const fs::path& file, std::set<std::string>& words, std::set<std::string>& sentences) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char buffer[4096];
    while (text.size() < (1u << 20) && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
        text.append(buffer, size_t(in.gcount()));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line, word;
        for (size_t i = start; i <= end; ++i) {
            const char c = i < end ? text[i] : ' ';
            if (c == ' ' || c == '\t') {
                if (!word.empty()) line += (line.empty() ? "" : " ") + word;
                word.clear();
            } else {
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '>')
            sentences.insert(line.substr(line.compare(0, 2, "> ") == 0 ? 2 : 1));
        else
            words.insert(line.substr(0, line.find(' ')));
    }
}

}  // namespace

std::vector<waiting_upgrade> waiting_upgrades(const std::string& mine) {
    const fs::path note = fs::path(mine) / upgrade_note_name;
    std::ifstream in(note, std::ios::binary);
    if (!in) return {};
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < 64 && std::getline(in, line)) lines.push_back(line);
    in.close();
    std::vector<waiting_upgrade> waiting;
    std::string kept;
    std::set<std::string> seen;
    std::error_code ec;
    for (std::string l : lines) {
        std::string newer = l.substr(0, l.find('\t'));
        std::string theirs = l.find('\t') == std::string::npos ? "" : l.substr(l.find('\t') + 1);
        if (theirs.empty()) {
            // A note of an older build: the DOS path of the newer file
            // ("PHRASE\WORDS.NEW"), beside the words of the same stem.
            for (char& c : newer)
                if (c == '\\') c = '/';
            const size_t slash = newer.rfind('/');
            const std::string folder = slash == std::string::npos ? "" : lower(newer.substr(0, slash + 1));
            const std::string name = newer.substr(slash == std::string::npos ? 0 : slash + 1);
            newer = folder + name;
            theirs = folder + lower(name.substr(0, name.find('.'))) + ".txt";
        }
        if (newer.empty() || newer.find("..") != std::string::npos || newer[0] == '/' ||
            !seen.insert(newer).second || !fs::is_regular_file(fs::path(mine) / newer, ec))
            continue;
        kept += newer + "\t" + theirs + "\n";
        waiting_upgrade w;
        w.newer = (fs::path(mine) / newer).string();
        w.theirs = (fs::path(mine) / theirs).string();
        std::set<std::string> their_words, their_sentences, words, sentences;
        read_entries(w.theirs, their_words, their_sentences);
        read_entries(w.newer, words, sentences);
        for (const std::string& word : words) w.new_words += their_words.count(word) == 0;
        for (const std::string& s : sentences) w.new_sentences += their_sentences.count(s) == 0;
        waiting.push_back(w);
    }
    if (waiting.empty())
        fs::remove(note, ec);
    else
        std::ofstream(note, std::ios::binary | std::ios::trunc) << kept;
    return waiting;
}

std::string default_disk(std::string& note) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    // In the build tree: the disk the disk maker made stays as made (it is
    // what an install ships); runs play on a copy beside it, brought up to
    // date from it like a child's copy, and laid anew when it is removed.
    const fs::path build = exe.parent_path().parent_path();
    if (fs::is_directory(build / "disk", ec)) {
        const fs::path played = build / "play-disk";
        disk_sync_result r = sync_user_disk((build / "disk").string(), played.string());
        if (!r.error.empty())
            note = "playdisk: the copy of the disk in " + played.string() +
                   " may be incomplete: " + r.error;
        return fs::is_directory(played, ec) ? played.string() : "";
    }

    // Installed: the user's own copy in the data directory.
    const std::string data = user_directory("XDG_DATA_HOME", ".local/share");
    if (data.empty()) return "";
    fs::path mine = fs::path(data) / "playdisk";
    // Installed into ~/.local the suite lies inside the child's copy, under
    // a name the PC does not show; the copy is new while it has no menu.
    fs::path shipped = exe.parent_path().parent_path() / "share" / "playdisk" / "suite-disk";
    if (!fs::is_directory(shipped, ec)) return fs::is_directory(mine, ec) ? mine.string() : "";
    const bool first = !fs::exists(entry_in(mine, "menu.exe"), ec);
    disk_sync_result r = sync_user_disk(shipped.string(), mine.string());
    if (!r.error.empty())
        note = "playdisk: the suite's copy in " + mine.string() + " may be incomplete: " + r.error;
    else if (first)
        note = "playdisk: copied the suite's disk to " + mine.string();
    else if (r.copied > 0)
        note = "playdisk: brought " + std::to_string(r.copied) + " file" +
               (r.copied == 1 ? "" : "s") + " of the suite up to date in " + mine.string();
    return fs::is_directory(mine, ec) ? mine.string() : "";
}

}  // namespace host
