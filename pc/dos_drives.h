// SPDX-License-Identifier: GPL-3.0-or-later
// DOS paths inside the mounted drives: the sandbox that maps a DOS path to a
// host file without ever leaving the drive's directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos_names.h"
#include "pc/machine_impl.h"

namespace pc {

struct dos_location {
    int drive = 0;
    std::vector<std::string> parts;  // valid 8.3 names in capitals, from the root
    bool device = false;             // the last part names a device (NUL, CON, ...)
};

// A drive letter the machine has: a diskette drive or fixed disk of its
// configuration (mounted drives count as present).
bool drive_exists(const machine_impl& m, int drive);

// Splits a DOS path into drive and canonical parts (".." stops at the root).
// `wildcard_last` lets the last part hold a search pattern (kept as given,
// in capitals). Returns 0 or a DOS error.
int parse_dos_path(machine_impl& m, const char* path, dos_location& out,
                   bool wildcard_last = false);

struct host_entry {
    std::string dos_name;  // "NAME.EXT"
    std::string host_path;
    bool directory = false;
    int64_t size = 0;    // as the listing found it
    int64_t mtime = 0;   // seconds since 1970
    bool writable = false;  // the running user may write it (told by a listing only)
};

// The drive's root on the host, after the not-ready check (critical error).
// Returns 0 or a DOS error.
int drive_root(machine_impl& m, int drive, bool writing, std::string& root);
// The visible entries of a host directory below `root`, sorted by DOS name.
std::vector<host_entry> list_directory(const std::string& root, const std::string& host_dir);
// The one entry of a host directory that DOS sees as `dos_name`, as
// list_directory would give it, without looking at the others' files.
bool find_entry(const std::string& root, const std::string& host_dir, const std::string& dos_name,
                host_entry& entry);
// Resolves parts[0..count) as directories below the root. Returns 0 or 3.
int resolve_directory(const std::string& root, const std::vector<std::string>& parts, size_t count,
                      std::string& host_dir);

}  // namespace pc
