// SPDX-License-Identifier: GPL-3.0-or-later
// The stars-per-level file: its bytes, its check, reading it whole or not at
// all, and writing it through the drive's write-beside-and-replace.
#include "lib/stars.h"

#include <cstdio>
#include <cstring>

#include "lib/file_save.h"
#include "lib/own_files.h"
#include "pc/pc.h"

namespace lib {

namespace {

// Packs star counts into a fixed-size record and hands them back only after the whole record has
// passed its tests. read_stars and write_stars put the disk step around stars_from_bytes and
// stars_to_bytes, and keep_stars reduces repeated write failures to one notice. Magic and level
// count must be the same for writing and reading, or the record is refused.
constexpr uint8_t stars_layout = 1;
constexpr uint32_t check_at = 38;

// The weight makes the sum depend on order: first bytes 1, 2 add 1 + 4 = 5, but 2, 1 add 2 + 2 =
// 4.
uint16_t check_of(const uint8_t* bytes) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < check_at; ++i) sum += uint32_t(bytes[i]) * (i + 1);
    return uint16_t(sum);
}

bool levels_fit(int16_t levels) { return levels >= 1 && levels <= stars_max_levels; }

}  // namespace

void stars_to_bytes(uint8_t* bytes, const char* magic, int16_t levels, const uint16_t* counts) {
    // Clearing first leaves the counts past `levels` at 0, which stars_from_bytes insists on.
    std::memset(bytes, 0, stars_file_bytes);
    std::memcpy(bytes, magic, 4);
    bytes[4] = stars_layout;
    bytes[5] = uint8_t(levels);
    for (int16_t i = 0; i < levels && i < stars_max_levels; ++i) {
        bytes[6 + 2 * i] = uint8_t(counts[i]);
        bytes[7 + 2 * i] = uint8_t(counts[i] >> 8);
    }
    const uint16_t check = check_of(bytes);
    bytes[check_at] = uint8_t(check);
    bytes[check_at + 1] = uint8_t(check >> 8);
}

bool stars_from_bytes(const uint8_t* bytes, uint32_t length, const char* magic, int16_t levels,
                      uint16_t* counts) {
    // Zeroed before the tests, so each later refusal leaves no stars. `levels` sizes the clearing
    // and so is tested first; when it is out of range, `counts` is not touched.
    if (levels_fit(levels)) std::memset(counts, 0, sizeof(uint16_t) * size_t(levels));
    if (!levels_fit(levels) || length != stars_file_bytes) return false;
    if (std::memcmp(bytes, magic, 4) != 0 || bytes[4] != stars_layout || bytes[5] != levels)
        return false;
    if (check_of(bytes) != uint16_t(bytes[check_at] | bytes[check_at + 1] << 8)) return false;
    for (int16_t i = levels; i < stars_max_levels; ++i)
        if (bytes[6 + 2 * i] != 0 || bytes[7 + 2 * i] != 0) return false;
    for (int16_t i = 0; i < levels; ++i) {
        const uint16_t n = uint16_t(bytes[6 + 2 * i] | bytes[7 + 2 * i] << 8);
        // A record can have a right check and still hold too large a count; the counts copied
        // before it are cleared again.
        if (n > stars_most) {
            std::memset(counts, 0, sizeof(uint16_t) * size_t(levels));
            return false;
        }
        counts[i] = n;
    }
    return true;
}

namespace {

// A bare name is the program's own file, by its whole path.
const char* whole_path(const char* path, char* buffer, size_t size) {
    if (std::strpbrk(path, ":\\") != nullptr) return path;
    std::snprintf(buffer, size, "%s", own_file_path(path));
    return buffer;
}

}  // namespace

bool read_stars(const char* path, const char* magic, int16_t levels, uint16_t* counts) {
    char whole[96];
    path = whole_path(path, whole, sizeof whole);
    uint8_t bytes[stars_file_bytes + 1] = {};
    // Stays 0 when opening or reading fails, so stars_from_bytes refuses the record by its length
    // and clears the counts.
    uint32_t length = 0;
    const int handle = pc::dos_open(path, pc::open_read);
    if (handle >= 0) {
        // One byte more than the layout: a longer file is seen as longer.
        const int32_t n = pc::dos_read(handle, bytes, sizeof bytes);
        pc::dos_close(handle);
        if (n > 0) length = uint32_t(n);
    }
    return stars_from_bytes(bytes, length, magic, levels, counts);
}

bool write_stars(const char* path, const char* magic, int16_t levels, const uint16_t* counts) {
    if (!levels_fit(levels)) return false;
    uint8_t bytes[stars_file_bytes];
    stars_to_bytes(bytes, magic, levels, counts);
    char whole[96];
    path = whole_path(path, whole, sizeof whole);
    return save_file(path, bytes, stars_file_bytes) == save_done;
}

bool keep_stars(stars_keeping& keeping, const char* path, const char* magic, int16_t levels,
                const uint16_t* counts) {
    keeping.failed = !write_stars(path, magic, levels, counts);
    // `told` is not reset by a later good write, so fail, succeed, fail returns true, false,
    // false.
    if (!keeping.failed || keeping.told) return false;
    keeping.told = true;
    return true;
}

}  // namespace lib
