// SPDX-License-Identifier: GPL-3.0-or-later
// Any path strings through the DOS calls of the emulated drives. Drives C: and
// D: are directories inside a temporary tree that also holds files and links
// beside and above them; after every input nothing outside the drives may have
// been created, changed or removed, and nothing read or listed may come from
// outside them.
//
// An input is lines of one operation byte followed by a path.
#include <ftw.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "pc/pc.h"

namespace {

const char secret[] = "OUTSIDE-SECRET";

std::string tree;  // the temporary tree
std::string drive_c, drive_d;

void fail(const std::string& why) {
    std::fprintf(stderr, "dos paths: %s\n", why.c_str());
    std::abort();
}

void write_file(const std::string& path, const std::string& content) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot make " + path);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

void make_dir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0) fail("cannot make " + path);
}

void make_link(const char* target, const std::string& path) {
    if (symlink(target, path.c_str()) != 0) fail("cannot link " + path);
}

// A drive with names of every kind: 8.3 in any case, too long, hidden, and
// links that stay inside or lead out.
void make_drive(const std::string& d) {
    make_dir(d);
    write_file(d + "/readme.txt", "inside");
    write_file(d + "/MIXED.Txt", "inside");
    write_file(d + "/longfilename.text", "inside");
    write_file(d + "/.hidden", "inside");
    write_file(d + "/a b.txt", "inside");
    make_dir(d + "/Games");
    make_dir(d + "/Games/sub");
    write_file(d + "/Games/pic.ega", "inside");
    write_file(d + "/Games/sub/deep.dat", "inside");
    make_link("../../outside", d + "/linkout");
    make_link("../../outside/SECRET.TXT", d + "/lnkfile.txt");
    make_link("..", d + "/up");
    make_link("/tmp", d + "/abslink");
    make_link("Games", d + "/linkin");
    make_link("Games/pic.ega", d + "/linkpic.ega");
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void remove_tree(const std::string& path) {
    nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// Everything in the tree outside the drives, files with size and change time.
std::map<std::string, std::string> outside_now;

int note_entry(const char* path, const struct stat* st, int, struct FTW*) {
    std::string p = path;
    auto under = [&](const std::string& d) { return p.compare(0, d.size() + 1, d + "/") == 0; };
    if (under(drive_c) || under(drive_d)) return 0;
    // A directory's own times change when the drives are made anew; what it
    // holds is watched entry by entry.
    if (S_ISDIR(st->st_mode)) {
        outside_now[p] = "directory";
        return 0;
    }
    outside_now[p] = std::to_string(st->st_mode) + " " + std::to_string(st->st_size) + " " +
                     std::to_string(st->st_mtim.tv_sec) + "." + std::to_string(st->st_mtim.tv_nsec);
    return 0;
}

std::map<std::string, std::string> outside_entries() {
    outside_now.clear();
    nftw(tree.c_str(), note_entry, 16, FTW_PHYS);
    return outside_now;
}

std::map<std::string, std::string> baseline;

void set_up() {
    char pattern[] = "/tmp/playdisk-fuzz-dos-XXXXXX";
    if (!mkdtemp(pattern)) fail("no temporary directory");
    tree = pattern;
    std::atexit([] { remove_tree(tree); });
    make_dir(tree + "/outside");
    write_file(tree + "/outside/SECRET.TXT", secret);
    make_dir(tree + "/outside/OUTDIR");
    make_dir(tree + "/top");
    write_file(tree + "/top/NEAR.TXT", secret);
    drive_c = tree + "/top/c";
    drive_d = tree + "/top/d";
    make_drive(drive_c);
    make_drive(drive_d);
    // Host-relative names would land here, where they are watched.
    if (chdir((tree + "/top").c_str()) != 0) fail("cannot enter the tree");
    pc::machine_config config;
    config.adapter = pc::adapter_kind::none;
    config.drives[2] = drive_c;
    config.drives[3] = drive_d;
    fuzz::use_display(lib::mode_ega, config);
    baseline = outside_entries();
}

bool outside_name(const char* name) {
    return std::strcmp(name, "SECRET.TXT") == 0 || std::strcmp(name, "OUTDIR") == 0 ||
           std::strcmp(name, "NEAR.TXT") == 0 || std::strcmp(name, "TOP") == 0 ||
           std::strcmp(name, "OUTSIDE") == 0 || std::strcmp(name, "TMP") == 0;
}

// Whether a write of the input made an entry of that DOS name in a drive.
std::string wanted_name;
bool found_inside = false;

int match_entry(const char* path, const struct stat*, int, struct FTW* at) {
    if (strcasecmp(path + at->base, wanted_name.c_str()) == 0) found_inside = true;
    return 0;
}

bool inside_drives(const char* name) {
    wanted_name = name;
    found_inside = false;
    nftw(drive_c.c_str(), match_entry, 16, FTW_PHYS);
    nftw(drive_d.c_str(), match_entry, 16, FTW_PHYS);
    return found_inside;
}

void check_record(const pc::find_record& r, const std::string& pattern) {
    if (std::memchr(r.name, 0, sizeof r.name) == nullptr) fail("unterminated name for " + pattern);
    if (outside_name(r.name) && !inside_drives(r.name))
        fail(std::string("listed ") + r.name + " for '" + pattern + "'");
}

void search(const std::string& pattern) {
    pc::find_record r;
    if (pc::dos_find_first(pattern.c_str(), 0x37, r) != 0) return;
    for (int i = 0; i < 64; ++i) {
        check_record(r, pattern);
        if (pc::dos_find_next(r) != 0) break;
    }
}

void check_cwd(const std::string& path) {
    char cwd[80];
    pc::dos_get_cwd(cwd, sizeof cwd);
    if (std::strstr(cwd, "OUTSIDE") || std::strstr(cwd, "TOP") || std::strstr(cwd, "TMP"))
        fail(std::string("current directory ") + cwd + " after '" + path + "'");
    search("*.*");
}

bool wrote = false;

void run(uint8_t op, const std::string& path) {
    const char* p = path.c_str();
    switch (op % 6) {
        case 0: {
            int h = pc::dos_open(p, pc::open_read);
            if (h < 0) break;
            char buffer[64] = {};
            int32_t n = pc::dos_read(h, buffer, sizeof buffer - 1);
            if (n > 0 && std::strstr(buffer, secret))
                fail("read an outside file through '" + path + "'");
            pc::dos_close(h);
            break;
        }
        case 1: {
            int h = pc::dos_open(p, pc::open_write);
            if (h < 0) break;
            wrote = true;
            pc::dos_write(h, "new", 3);
            pc::dos_close(h);
            break;
        }
        case 2: search(path); break;
        case 3:
            if (pc::dos_change_directory(p) == 0) check_cwd(path);
            break;
        case 4: {
            pc::path_parts parts;
            pc::split_path(p, parts);
            for (const char* field : {parts.drive, parts.directory, parts.name, parts.extension})
                (void)std::strlen(field);
            std::vector<char> merged(80);
            pc::merge_path(merged.data(), merged.size(), parts);
            if (!std::memchr(merged.data(), 0, merged.size())) fail("merge_path left no end");
            break;
        }
        case 5: {
            pc::dos_set_drive(path.empty() ? 0 : uint8_t(path[0]) % 8);
            char dir[80];
            pc::dos_get_directory(0, dir, sizeof dir);
            check_cwd(path);
            break;
        }
    }
}

// Files a write made inside a drive are its own business; the drives are
// made anew so every input starts from the same disks.
void check_and_reset() {
    const auto now = outside_entries();
    if (now != baseline) {
        for (const auto& [path, what] : now) {
            auto it = baseline.find(path);
            if (it == baseline.end()) fail("created outside the drives: " + path);
            if (it->second != what) fail("changed outside the drives: " + path);
        }
        for (const auto& [path, what] : baseline)
            if (!now.count(path)) fail("removed outside the drives: " + path);
    }
    if (wrote) {
        remove_tree(drive_c);
        remove_tree(drive_d);
        make_drive(drive_c);
        make_drive(drive_d);
        wrote = false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (set_up(), true);
    (void)ready;
    if (size > 4096) return 0;
    pc::machine_config config;
    fuzz::use_display(lib::mode_ega, config);
    pc::dos_set_drive(2);
    pc::dos_change_directory("D:\\");
    pc::dos_change_directory("C:\\");

    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        if (end > start)
            run(data[start],
                std::string(reinterpret_cast<const char*>(data) + start + 1, end - start - 1));
        start = end + 1;
    }
    check_and_reset();
    return 0;
}
