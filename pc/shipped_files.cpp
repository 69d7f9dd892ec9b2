// SPDX-License-Identifier: GPL-3.0-or-later
// The disk's list of its shipped files: reading, writing and checksums.
#include "pc/shipped_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pc {

// Turns a list of files into lines of text and back, and computes the checksums the list holds.
// Writing goes from records through shipped_list_text; reading goes from the host file through
// read_shipped_list to parse_shipped_list, which drops a line it can't use and keeps the rest. The
// two directions must agree on the kind words, the hexadecimal checksum, the decimal size and the
// field order. Nothing is shared between calls.
uint64_t shipped_checksum(const void* bytes, size_t count) {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Both results are set only after the whole file is read, so a failure leaves the caller's values
// as they were.
bool host_file_checksum(const std::string& host_path, uint64_t& checksum, uint64_t& size) {
    std::ifstream in(host_path, std::ios::binary);
    if (!in) return false;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    checksum = shipped_checksum(data.data(), data.size());
    size = data.size();
    return true;
}

// These words must match the ones parse_shipped_list compares, or it skips the lines written with
// them.
const char* shipped_kind_name(shipped_kind kind) {
    switch (kind) {
        case shipped_kind::teacher: return "teacher";
        case shipped_kind::data: return "data";
        default: return "suite";
    }
}

std::string shipped_list_text(const std::vector<shipped_file>& files) {
    std::string text;
    for (const shipped_file& f : files) {
        // The longest prefix is 46 characters ("teacher", 16 hex digits, 20 decimal digits, three
        // spaces), so it fits; the path is appended outside the buffer and may be any length.
        char line[64];
        std::snprintf(line, sizeof line, "%s %016llx %llu ", shipped_kind_name(f.kind),
                      static_cast<unsigned long long>(f.checksum),
                      static_cast<unsigned long long>(f.size));
        text += line + f.path + "\n";
    }
    return text;
}

std::vector<shipped_file> parse_shipped_list(const std::string& text) {
    std::vector<shipped_file> files;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, sum, size, path;
        // Fields end at white space, so a listed path can't contain a space. Success also means
        // path has a first character to test below.
        if (!(words >> kind >> sum >> size >> path)) continue;
        shipped_file f;
        if (kind == "suite")
            f.kind = shipped_kind::suite;
        else if (kind == "teacher")
            f.kind = shipped_kind::teacher;
        else if (kind == "data")
            f.kind = shipped_kind::data;
        else
            continue;
        // A path that could climb out of the disk is no file of it.
        if (path.find("..") != std::string::npos || path[0] == '/') continue;
        // stoull throws on a field with no leading number or one too large for its type; that
        // costs only this line.
        try {
            f.checksum = std::stoull(sum, nullptr, 16);
            f.size = std::stoull(size);
        } catch (...) {
            continue;
        }
        f.path = path;
        files.push_back(f);
    }
    return files;
}

std::vector<shipped_file> read_shipped_list(const std::string& dir) {
    std::ifstream in(dir + "/" + shipped_list_name, std::ios::binary);
    if (!in) return {};
    std::string text;
    // A list is a few kilobytes; a huge file is no list of ours.
    char buffer[4096];
    // The last read usually comes up short and fails, yet its bytes count: 5000 bytes arrive as
    // 4096, then 904, then 0 ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, size_t(in.gcount()));
        if (text.size() > (1u << 20)) return {};
    }
    return parse_shipped_list(text);
}

}  // namespace pc
