// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks and rows of memory read and written in one call: cut where memory
// changes hands, and the adapter's windows given to the adapter whole.
#include <algorithm>
#include <cstring>

#include "pc/machine_impl.h"

namespace pc {

namespace {

// A block move cut where memory changes hands: conventional memory is copied
// whole, the adapter's windows go to the adapter in one call, and the rest
// (and past the top, where addresses wrap) is nothing.
template <class ram_move, class video_move, class empty_move>
void move_block(machine_impl& m, uint32_t address, size_t count, ram_move on_ram,
                video_move on_video, empty_move on_empty) {
    // Most moves lie inside the adapter's windows.
    if (address >= m.ram.size() && address < 0xC0000 && count <= 0xC0000 - address) {
        on_video(0, address, count);
        return;
    }
    size_t done = 0;
    while (done < count) {
        uint32_t at = (address + static_cast<uint32_t>(done)) & 0xFFFFF;
        size_t left = count - done;
        size_t run;
        if (at < m.ram.size()) {
            run = std::min<size_t>(left, m.ram.size() - at);
            on_ram(done, at, run);
        } else if (at < 0xC0000) {
            run = std::min<size_t>(left, 0xC0000 - at);
            on_video(done, at, run);
        } else {
            run = std::min<size_t>(left, 0x100000 - at);
            on_empty(done, run);
        }
        done += run;
    }
}

// True for a block inside the adapter's windows, where most moves lie.
inline bool in_video_windows(const machine_impl& m, uint32_t address, size_t count) {
    return address >= m.ram.size() && address < 0xC0000 && count <= 0xC0000 - address;
}

// The moves of read_block and write_block, past the safe point.
inline void read_block_at(machine_impl& m, uint32_t address, uint8_t* out, size_t count) {
    if (in_video_windows(m, address, count)) {
        m.video->mem_read_block(address, out, count);
        return;
    }
    move_block(
        m, address, count,
        [&](size_t i, uint32_t at, size_t n) {
            if (at < bios_clock_address + 4 && at + n > bios_clock_address) m.clock_read = true;
            std::memcpy(out + i, &m.ram[at], n);
        },
        [&](size_t i, uint32_t at, size_t n) { m.video->mem_read_block(at, out + i, n); },
        [&](size_t i, size_t n) { std::memset(out + i, 0xFF, n); });
}

inline void write_block_at(machine_impl& m, uint32_t address, const uint8_t* in, size_t count) {
    if (in_video_windows(m, address, count)) {
        m.video->mem_write_block(address, in, count);
        return;
    }
    move_block(
        m, address, count,
        [&](size_t i, uint32_t at, size_t n) { std::memcpy(&m.ram[at], in + i, n); },
        [&](size_t i, uint32_t at, size_t n) { m.video->mem_write_block(at, in + i, n); },
        [](size_t, size_t) {});
}

}  // namespace

void read_block(uint32_t address, void* destination, size_t count) {
    machine_impl& m = at_safe_point();
    if (!destination) return;
    read_block_at(m, address, static_cast<uint8_t*>(destination), count);
}

void write_block(uint32_t address, const void* source, size_t count) {
    machine_impl& m = at_safe_point();
    if (!source) return;
    write_block_at(m, address, static_cast<const uint8_t*>(source), count);
}

namespace {

// Every row inside the adapter's windows, where most block moves lie.
bool rows_in_video(const machine_impl& m, const uint32_t* addresses, size_t rows, size_t count) {
    for (size_t r = 0; r < rows; ++r)
        if (!in_video_windows(m, addresses[r], count)) return false;
    return true;
}

}  // namespace

void read_rows(const uint32_t* addresses, size_t rows, void* destination, size_t count) {
    machine_impl& m = at_safe_point();
    if (!addresses || !destination) return;
    auto* out = static_cast<uint8_t*>(destination);
    if (rows_in_video(m, addresses, rows, count)) {
        m.video->mem_read_rows(addresses, rows, out, count);
        return;
    }
    for (size_t r = 0; r < rows; ++r, out += count) read_block_at(m, addresses[r], out, count);
}

void write_rows(const uint32_t* addresses, size_t rows, const void* source, size_t count) {
    machine_impl& m = at_safe_point();
    if (!addresses || !source) return;
    const auto* in = static_cast<const uint8_t*>(source);
    if (rows_in_video(m, addresses, rows, count)) {
        m.video->mem_write_rows(addresses, rows, in, count);
        return;
    }
    for (size_t r = 0; r < rows; ++r, in += count) write_block_at(m, addresses[r], in, count);
}

void copy_rows(uint32_t source, uint32_t source_step, uint32_t destination,
               uint32_t destination_step, size_t count, size_t rows) {
    machine_impl& m = at_safe_point();
    if (rows == 0 || count == 0) return;
    const auto in_video = [&](uint32_t start, uint32_t step) {
        const uint64_t last = uint64_t{start} + uint64_t{step} * (rows - 1) + count;
        return start >= m.ram.size() && last <= 0xC0000;
    };
    if (count <= 256 && in_video(source, source_step) &&
        in_video(destination, destination_step)) {
        // Both blocks lie in the adapter's windows: straight to the card.
        m.video->mem_copy_rows(source, source_step, destination, destination_step, count, rows);
        return;
    }
    std::vector<uint8_t> buffer(count);
    for (size_t r = 0; r < rows; ++r) {
        read_block_at(m, source + uint32_t(r * source_step), buffer.data(), count);
        write_block_at(m, destination + uint32_t(r * destination_step), buffer.data(), count);
    }
}

void bios_user_tick(regs&) {}
}  // namespace pc
