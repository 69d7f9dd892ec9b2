// DOS paths inside the mounted drives: the sandbox that maps a DOS path to a
// host file without ever leaving the drive's directory.
#pragma once

#include <string>
#include <vector>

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

// Splits a DOS path into drive and canonical parts (".." stops at the root).
// `wildcard_last` lets the last part hold a search pattern (kept as given,
// in capitals). Returns 0 or a DOS error.
int parse_dos_path(machine_impl& m, const char* path, dos_location& out,
                   bool wildcard_last = false);

struct host_entry {
    std::string dos_name;  // "NAME.EXT"
    std::string host_path;
    bool directory = false;
};

// The drive's root on the host, after the not-ready check (critical error).
// Returns 0 or a DOS error.
int drive_root(machine_impl& m, int drive, bool writing, std::string& root);
// The visible entries of a host directory below `root`, sorted by DOS name.
std::vector<host_entry> list_directory(const std::string& root, const std::string& host_dir);
// Resolves parts[0..count) as directories below the root. Returns 0 or 3.
int resolve_directory(const std::string& root, const std::vector<std::string>& parts, size_t count,
                      std::string& host_dir);
// A valid 8.3 name (case ignored); `upper` receives it in capitals.
bool valid_dos_name(const std::string& name, std::string* upper = nullptr);
// A current directory as kept ("TRACE\\SUB") split into its names.
std::vector<std::string> directory_parts(const std::string& directory);
std::string join_parts(const std::vector<std::string>& parts, size_t count);

}  // namespace pc
