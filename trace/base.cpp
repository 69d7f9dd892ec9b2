// SPDX-License-Identifier: GPL-3.0-or-later
// The program's base: the running instance, blocks held until the end, data
// files read at start-up, fatal errors and the refusal beep.
#include "trace/base.h"

#include "pc/pc.h"

namespace trace {

trace_state* trace = nullptr;

uint8_t* take_block(uint32_t bytes) {
    void* block = pc::dos_alloc(bytes);
    if (block == nullptr || trace->held_count >= held_block_limit) {
        if (block != nullptr) pc::dos_free(block);
        fatal_error(1);
    }
    trace->held_blocks[trace->held_count++] = block;
    return static_cast<uint8_t*>(block);
}

void release_blocks() {
    while (trace->held_count > 0) {
        --trace->held_count;
        pc::dos_free(trace->held_blocks[trace->held_count]);
        trace->held_blocks[trace->held_count] = nullptr;
    }
}

uint32_t read_data_file(const char* name, uint8_t* buffer, uint32_t limit) {
    int handle = pc::dos_open(name, pc::open_read);
    if (handle < 0) return 0;
    int32_t n = pc::dos_read(handle, buffer, limit);
    pc::dos_close(handle);
    return n < 0 ? 0 : static_cast<uint32_t>(n);
}

void fatal_error(int16_t code) { throw trace_fatal{code}; }

void refusal_beep() {
    pc::sound(70);
    pc::delay(100);
    pc::sound(170);
    pc::delay(100);
    pc::nosound();
}

}  // namespace trace
