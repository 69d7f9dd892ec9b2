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
};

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
