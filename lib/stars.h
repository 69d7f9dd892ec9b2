// SPDX-License-Identifier: GPL-3.0-or-later
// A child's stars per level, kept in a small file of the program's own.
//
// The file is 40 bytes:
//   0-3    the program's magic (four characters, e.g. "CMPS")
//   4      layout, 1
//   5      level count n, 1..16
//   6-37   16 counts, uint16 least significant byte first; those past n are 0
//   38-39  check: the sum over bytes 0-37 of byte i times (i + 1), mod 65536,
//          least significant byte first
// A file of any other length, magic, layout or count, with a wrong check or a
// count past n that is not 0, is damaged. Damaged or missing, the program
// starts with no stars: read_stars never fails in a way the program must
// handle, and the next write_stars puts a good file in its place.
//
// Who calls this: COMPASS (compass/play.cpp), LEDGER (ledger/progress.cpp) and
// PHRASE (phrase/progress.cpp); meant for every program that keeps stars per level.
#pragma once

#include <cstdint>

namespace lib {

constexpr int16_t stars_max_levels = 16;
constexpr uint32_t stars_file_bytes = 40;
constexpr uint16_t stars_most = 9999;  // a count stops here

// A count with `stars` more, stopping at stars_most.
inline void add_stars(uint16_t& count, int16_t stars) {
    count = uint16_t(count + stars > stars_most ? stars_most : count + stars);
}

// The file's bytes for `counts` (levels entries, 1..16).
void stars_to_bytes(uint8_t* bytes, const char* magic, int16_t levels, const uint16_t* counts);
// True and `counts` filled when `bytes` (length `length`) is a good file of
// this magic and level count; otherwise false and every count 0.
bool stars_from_bytes(const uint8_t* bytes, uint32_t length, const char* magic, int16_t levels,
                      uint16_t* counts);

// Reads `path` on the current drive and directory; false (all counts 0) when
// it is missing or damaged.
bool read_stars(const char* path, const char* magic, int16_t levels, uint16_t* counts);
// Writes `path` whole or not at all (lib/file_save); false when it could not
// be written, and then the old file is left as it was.
bool write_stars(const char* path, const char* magic, int16_t levels, const uint16_t* counts);

// A disk that will not keep the stars is told once a run: the first failed
// write is said plainly (after the praise, which stays whole), later ones are
// kept quiet, so a right answer never turns into an error round after round.
struct stars_keeping {
    bool failed = false;  // the last write failed
    bool told = false;    // a failure has been told this run
};
// write_stars; true when this write failed and nothing was told yet this run:
// the program tells it now.
bool keep_stars(stars_keeping& keeping, const char* path, const char* magic, int16_t levels,
                const uint16_t* counts);

}  // namespace lib
