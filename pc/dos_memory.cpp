// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS memory arena: --memory KB, less each running program's image, in
// blocks of up to 64 KB counted in paragraphs with a one-paragraph header.
#include <cstdlib>

#include "pc/machine_impl.h"

namespace pc {

namespace {
constexpr uint32_t largest_block = 64 * 1024;
uint32_t arena_cost(uint32_t bytes) { return (bytes + 15) / 16 * 16 + 16; }
}  // namespace

void* dos_alloc(uint32_t bytes) {
    machine_impl& m = at_safe_point();
    if (bytes == 0 || bytes > largest_block) {
        m.last_error = dos_error_no_memory;
        return nullptr;
    }
    uint32_t cost = arena_cost(bytes);
    if (m.arena_used + cost > m.arena_total) {
        m.last_error = dos_error_no_memory;
        return nullptr;
    }
    void* block = std::calloc(1, (bytes + 15) / 16 * 16);
    if (!block) {
        m.last_error = dos_error_no_memory;
        return nullptr;
    }
    m.blocks[block] = memory_block{cost, static_cast<int>(m.processes.size())};
    m.arena_used += cost;
    return block;
}

void dos_free(void* block) {
    machine_impl& m = at_safe_point();
    auto it = m.blocks.find(block);
    if (it == m.blocks.end()) return;  // not ours: ignored, as a bad segment would be
    m.arena_used -= it->second.bytes;
    std::free(block);
    m.blocks.erase(it);
}

uint32_t dos_free_memory() {
    machine_impl& m = at_safe_point();
    return m.arena_total > m.arena_used ? m.arena_total - m.arena_used : 0;
}

void machine_impl::free_blocks_of(int depth) {
    for (auto it = blocks.begin(); it != blocks.end();) {
        if (it->second.owner >= depth) {
            arena_used -= it->second.bytes;
            std::free(it->first);
            it = blocks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pc
