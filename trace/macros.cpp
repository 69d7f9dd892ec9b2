// Macros. Recording, playing and the step editor are not in this program yet:
// their commands answer with the refusal beep and nothing is recorded.
#include "trace/macros.h"

#include <cstring>

#include "trace/main_loop.h"

namespace {

// Slot and step numbers from a file may be anything: keep them in the table.
int wrap(int n, int limit) { return ((n % limit) + limit) % limit; }

uint8_t* slot(int16_t m) {
    return trace->macro_table.data() + wrap(m, macro_count) * macro_record_bytes;
}

}  // namespace

int16_t macro_field(int16_t m, int offset) {
    const uint8_t* p = slot(m) + offset;
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

void set_macro_field(int16_t m, int offset, int16_t value) {
    uint8_t* p = slot(m) + offset;
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void macro_name(int16_t m, char* name) {
    std::memcpy(name, slot(m) + macro_name_offset, 8);
    name[8] = 0;  // a name read from a file may lack its terminator
}

void macro_step(int16_t m, int16_t n, int16_t& type, int16_t& value) {
    const uint8_t* p =
        trace->step_store.data() +
        (wrap(m, macro_count) * macro_steps + wrap(n, macro_steps)) * macro_step_bytes;
    type = static_cast<int16_t>(p[0] | (p[1] << 8));
    value = static_cast<int16_t>(p[2] | (p[3] << 8));
}

void record_step(int16_t, int16_t) {}

void play_macro(int16_t) {}

void edit_macro_command() { refusal_beep(); }
void record_command() { refusal_beep(); }
void play_macro_command() { refusal_beep(); }
void previous_macro_command() { refusal_beep(); }
void next_macro_command() { refusal_beep(); }
