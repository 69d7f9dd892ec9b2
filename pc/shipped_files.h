// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the files a disk was made with, kept beside them in the disk's
// top directory under a name DOS does not show (so no program can write it):
// one line a file, "<kind> <checksum> <size> <path>", the path in lower case
// with '/' between directories ("suite 9f3a...  2013 phrase/words.txt").
//
// The machine reads it to keep the suite's own files out of every save; the
// command reads it to bring a child's copy up to date without replacing what
// a teacher changed.
//
// Who calls this: pc/dos_files.cpp (saves and listings), assets/make_disk.cpp
// (writes it), host/user_disk.cpp (upgrades).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

inline const char* const shipped_list_name = ".suite-files";

enum class shipped_kind {
    suite,    // a program, picture, font or sheet: no save writes it
    teacher,  // a file a teacher edits outside (the words): no save writes it
    data,     // a file the programs keep up themselves (a high-score table)
};

struct shipped_file {
    shipped_kind kind = shipped_kind::suite;
    uint64_t checksum = 0;
    uint64_t size = 0;
    std::string path;  // "phrase/words.txt"
};

// A 64-bit FNV-1a checksum of the bytes.
uint64_t shipped_checksum(const void* bytes, size_t count);
// The checksum of a host file; false when it cannot be read.
bool host_file_checksum(const std::string& host_path, uint64_t& checksum, uint64_t& size);

std::string shipped_list_text(const std::vector<shipped_file>& files);
// The lines of the list that read as one; others are skipped.
std::vector<shipped_file> parse_shipped_list(const std::string& text);
// The list in host directory `dir` (empty when it has none).
std::vector<shipped_file> read_shipped_list(const std::string& dir);

const char* shipped_kind_name(shipped_kind kind);

}  // namespace pc
