// SPDX-License-Identifier: GPL-3.0-or-later
// The macro table and the step store, kept as the bytes a macro file holds:
// every read and write of a field goes through here, 16-bit little-endian.
#include "trace/macro_table.h"

#include <cstring>

namespace trace {

namespace {

// Slot and step numbers from a file may be anything: keep them in the table.
int wrap(int n, int limit) { return ((n % limit) + limit) % limit; }

uint8_t* slot(int16_t m) {
    return trace->macro_table.data() + wrap(m, macro_count) * macro_record_bytes;
}

uint8_t* step(int16_t m, int16_t n) {
    return trace->step_store.data() +
           (wrap(m, macro_count) * macro_steps + wrap(n, macro_steps)) * macro_step_bytes;
}

int16_t get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void put16(uint8_t* p, int16_t value) {
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

int16_t macro_field(int16_t m, int offset) { return get16(slot(m) + offset); }

void set_macro_field(int16_t m, int offset, int16_t value) { put16(slot(m) + offset, value); }

void macro_name(int16_t m, char* name) {
    std::memcpy(name, slot(m) + macro_name_offset, 8);
    name[8] = 0;  // a name read from a file may lack its terminator
}

void set_macro_name(int16_t m, const char* name) {
    std::memcpy(slot(m) + macro_name_offset, name, 9);
}

void macro_step(int16_t m, int16_t n, int16_t& type, int16_t& value) {
    const uint8_t* p = step(m, n);
    type = get16(p);
    value = get16(p + 2);
}

void set_macro_step(int16_t m, int16_t n, int16_t type, int16_t value) {
    uint8_t* p = step(m, n);
    put16(p, type);
    put16(p + 2, value);
}

}  // namespace trace
