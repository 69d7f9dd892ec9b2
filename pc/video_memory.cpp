// SPDX-License-Identifier: GPL-3.0-or-later
// The processor's way into video memory: plain bytes on CGA, Hercules and the
// text screens; on the EGA the latches, read modes and write modes, worked on
// all four planes at once as the bytes of one 32-bit word.
#include <algorithm>
#include <bit>
#include <cstring>

#include "pc/video_card.h"

namespace pc {
namespace {

constexpr uint32_t ega_window_base = ega_window;
constexpr uint32_t ega_window_size = 0x10000;

// How many of `count` bytes from window offset `start` lie inside the window.
size_t inside_ega_window(uint32_t start, size_t count) {
    return start < ega_window_size ? std::min<size_t>(count, ega_window_size - start) : 0;
}

// Each of the low four bits of `bits` as a whole plane byte.
constexpr uint32_t spread_planes(unsigned bits) {
    return ((bits & 1) ? 0x000000FFu : 0) | ((bits & 2) ? 0x0000FF00u : 0) |
           ((bits & 4) ? 0x00FF0000u : 0) | ((bits & 8) ? 0xFF000000u : 0);
}

constexpr std::array<uint32_t, 16> make_plane_spreads() {
    std::array<uint32_t, 16> t{};
    for (unsigned i = 0; i < 16; ++i) t[i] = spread_planes(i);
    return t;
}
constexpr std::array<uint32_t, 16> plane_spreads = make_plane_spreads();

inline uint32_t all_planes(uint8_t byte) { return byte * 0x01010101u; }

// Stores n bytes of plain memory; true when any of them changed. A sprite's
// short row is compared and stored in one pass, a longer one by the library.
inline bool store_plain(uint8_t* at, const uint8_t* in, size_t n) {
    if (n <= 16) {
        uint8_t changed = 0;
        for (size_t j = 0; j < n; ++j) {
            changed |= uint8_t(at[j] ^ in[j]);
            at[j] = in[j];
        }
        return changed != 0;
    }
    if (std::memcmp(at, in, n) == 0) return false;
    std::memcpy(at, in, n);
    return true;
}

}  // namespace

void video_card::update_ega_paths() {
    for (uint8_t r : {gc_set_reset, gc_enable_set_reset, gc_colour_compare, gc_data_rotate,
                      gc_read_map_select, gc_mode, gc_colour_dont_care, gc_bit_mask})
        update_ega_path(r);
    update_map_mask();
}

void video_card::update_map_mask() { ega_.map_mask = plane_spreads[sequencer_.map_mask & 0x0F]; }

// Only what the register feeds is worked out again: a program reading the
// planes one by one changes the read map four times a pixel.
void video_card::update_ega_path(uint8_t graphics_register) {
    switch (graphics_register) {
        case gc_read_map_select: ega_.read_shift = 8 * (graphics_.read_map_select & 0x03); return;
        case gc_colour_compare:
            ega_.colour_compare = plane_spreads[graphics_.colour_compare & 0x0F];
            return;
        case gc_colour_dont_care:
            ega_.colour_dont_care = plane_spreads[graphics_.colour_dont_care & 0x0F];
            return;
        case gc_set_reset: ega_.set_reset = plane_spreads[graphics_.set_reset & 0x0F]; return;
        case gc_enable_set_reset:
            ega_.enable_set_reset = plane_spreads[graphics_.enable_set_reset & 0x0F];
            break;
        case gc_data_rotate:
            ega_.rotate = graphics_.data_rotate & 0x07;
            ega_.function = (graphics_.data_rotate >> 3) & 0x03;
            break;
        case gc_mode:
            ega_.write_mode = graphics_.mode & 0x03;
            ega_.read_mode = (graphics_.mode >> 3) & 1;
            break;
        case gc_bit_mask: ega_.bit_mask = all_planes(graphics_.bit_mask); break;
        default: return;
    }
    ega_.plain_write = ega_.write_mode == 0 && ega_.enable_set_reset == 0 && ega_.function == 0 &&
                       ega_.rotate == 0 && graphics_.bit_mask == 0xFF;
}

uint8_t video_card::ega_read(uint32_t offset) {
    latches_ = planes_[offset];
    if (ega_.read_mode == 0) return uint8_t(latches_ >> ega_.read_shift);
    // Read mode 1: a bit is set where the pixel's colour equals the colour
    // compare register on every plane that colour don't care keeps.
    uint32_t differ = (latches_ ^ ega_.colour_compare) & ega_.colour_dont_care;
    differ |= differ >> 16;
    differ |= differ >> 8;
    return uint8_t(~differ);
}

void video_card::ega_write(uint32_t offset, uint8_t value) {
    uint32_t& cell = planes_[offset];
    uint32_t data;
    if (ega_.plain_write) {
        data = all_planes(value);
    } else {
        uint32_t mask = ega_.bit_mask;
        switch (ega_.write_mode) {
            case 0: {
                const uint32_t rotated = all_planes(std::rotr(value, ega_.rotate));
                data =
                    (rotated & ~ega_.enable_set_reset) | (ega_.set_reset & ega_.enable_set_reset);
                break;
            }
            case 1:
                data = latches_;
                mask = 0xFFFFFFFF;  // the latches go back whole, no function, no mask
                break;
            case 2: data = plane_spreads[value & 0x0F]; break;
            default:  // 3, on the VGA: set/reset under the rotated byte ANDed with the mask
                data = ega_.set_reset;
                mask &= all_planes(std::rotr(value, ega_.rotate));
                break;
        }
        if (ega_.write_mode != 1) {
            switch (ega_.function) {
                case 1: data &= latches_; break;
                case 2: data |= latches_; break;
                case 3: data ^= latches_; break;
                default: break;
            }
        }
        data = (data & mask) | (latches_ & ~mask);
    }
    const uint32_t stored = (data & ega_.map_mask) | (cell & ~ega_.map_mask);
    if (stored != cell) {
        cell = stored;
        ++generation_;
    }
}

bool video_card::mem_read(uint32_t address, uint8_t& value) {
    switch (path_) {
        case memory_path::plain: {
            const uint32_t offset = address - ram_base_;
            if (offset >= ram_window_) return false;
            value = ram_[offset & ram_mask_];
            return true;
        }
        case memory_path::planar: {
            const uint32_t offset = address - ega_window_base;
            if (offset >= ega_window_size) return false;
            value = ega_read(offset);
            return true;
        }
        case memory_path::none: break;
    }
    return false;
}

bool video_card::mem_write(uint32_t address, uint8_t value) {
    switch (path_) {
        case memory_path::plain: {
            const uint32_t offset = address - ram_base_;
            if (offset >= ram_window_) return false;
            uint8_t& byte = ram_[offset & ram_mask_];
            if (byte != value) {
                byte = value;
                ++generation_;
            }
            return true;
        }
        case memory_path::planar: {
            const uint32_t offset = address - ega_window_base;
            if (offset >= ega_window_size) return false;
            ega_write(offset, value);
            return true;
        }
        case memory_path::none: break;
    }
    return false;
}

// Bytes from window offset `offset` (inside the window) that lie one after
// the other in the card's memory: up to the window's end or the mirror's wrap.
size_t video_card::plain_run(uint32_t offset, size_t wanted) const {
    const uint32_t masked = offset & ram_mask_;
    return std::min<size_t>({wanted, ram_window_ - offset, ram_mask_ + 1 - masked});
}

void video_card::mem_read_block(uint32_t address, uint8_t* out, size_t count) {
    switch (path_) {
        case memory_path::plain:
            for (size_t i = 0; i < count;) {
                const uint32_t offset = static_cast<uint32_t>(address + i) - ram_base_;
                if (offset >= ram_window_) {
                    out[i++] = 0xFF;
                    continue;
                }
                const size_t n = plain_run(offset, count - i);
                std::memcpy(out + i, &ram_[offset & ram_mask_], n);
                i += n;
            }
            return;
        case memory_path::planar: {
            // The bytes inside the window, then what lies past its end.
            const uint32_t start = address - ega_window_base;
            const size_t inside = inside_ega_window(start, count);
            if (inside && ega_.read_mode == 0) {
                const uint32_t* cells = planes_.data() + start;
                const int shift = ega_.read_shift;
                for (size_t i = 0; i < inside; ++i) out[i] = uint8_t(cells[i] >> shift);
                latches_ = cells[inside - 1];
            } else {
                for (size_t i = 0; i < inside; ++i) out[i] = ega_read(start + uint32_t(i));
            }
            std::fill(out + inside, out + count, uint8_t{0xFF});
            return;
        }
        case memory_path::none: break;
    }
    std::fill(out, out + count, uint8_t{0xFF});
}

void video_card::mem_write_block(uint32_t address, const uint8_t* in, size_t count) {
    switch (path_) {
        case memory_path::plain:
            for (size_t i = 0; i < count;) {
                const uint32_t offset = static_cast<uint32_t>(address + i) - ram_base_;
                if (offset >= ram_window_) {
                    ++i;
                    continue;
                }
                const size_t n = plain_run(offset, count - i);
                if (store_plain(&ram_[offset & ram_mask_], in + i, n)) ++generation_;
                i += n;
            }
            return;
        case memory_path::planar: {
            const uint32_t start = address - ega_window_base;
            const size_t inside = inside_ega_window(start, count);
            if (!ega_.plain_write) {
                for (size_t i = 0; i < inside; ++i) ega_write(start + uint32_t(i), in[i]);
                return;
            }
            if (!inside) return;
            // The plain path: each byte to the planes the map mask lets through.
            uint32_t* cells = planes_.data() + start;
            const uint32_t mask = ega_.map_mask;
            uint32_t changed = 0;
            for (size_t i = 0; i < inside; ++i) {
                const uint32_t stored = (all_planes(in[i]) & mask) | (cells[i] & ~mask);
                changed |= stored ^ cells[i];
                cells[i] = stored;
            }
            if (changed) ++generation_;
            return;
        }
        case memory_path::none: return;
    }
}

// Rows on a plain card that each lie in one run of its memory go straight
// there; any other row (and every row of the planar card) as a block of its own.
void video_card::mem_read_rows(const uint32_t* addresses, size_t rows, uint8_t* out,
                               size_t count) {
    for (size_t r = 0; r < rows; ++r, out += count) {
        const uint32_t offset = addresses[r] - ram_base_;
        if (path_ != memory_path::plain || offset >= ram_window_ ||
            plain_run(offset, count) < count) {
            mem_read_block(addresses[r], out, count);
            continue;
        }
        std::memcpy(out, &ram_[offset & ram_mask_], count);
    }
}

void video_card::mem_write_rows(const uint32_t* addresses, size_t rows, const uint8_t* in,
                                size_t count) {
    for (size_t r = 0; r < rows; ++r, in += count) {
        const uint32_t offset = addresses[r] - ram_base_;
        if (path_ != memory_path::plain || offset >= ram_window_ ||
            plain_run(offset, count) < count) {
            mem_write_block(addresses[r], in, count);
            continue;
        }
        if (store_plain(&ram_[offset & ram_mask_], in, count)) ++generation_;
    }
}

// On the planar card in read mode 0 with plain writes, a row whose two
// places lie whole in the window and apart goes from plane cells to plane
// cells in one pass: the byte the read would give, stored through the map
// mask, the latches left holding the row's last cell read.
void video_card::mem_copy_rows(uint32_t source, uint32_t source_step, uint32_t destination,
                               uint32_t destination_step, size_t count, size_t rows) {
    uint8_t row[256];
    for (size_t r = 0; r < rows; ++r) {
        const uint32_t from = source + uint32_t(r * source_step);
        const uint32_t to = destination + uint32_t(r * destination_step);
        const uint32_t s = from - ega_window_base, d = to - ega_window_base;
        if (path_ == memory_path::planar && ega_.read_mode == 0 && ega_.plain_write && count &&
            inside_ega_window(s, count) == count && inside_ega_window(d, count) == count &&
            (s + count <= d || d + count <= s)) {
            const uint32_t* in = planes_.data() + s;
            uint32_t* cells = planes_.data() + d;
            const int shift = ega_.read_shift;
            const uint32_t mask = ega_.map_mask;
            uint32_t changed = 0;
            for (size_t i = 0; i < count; ++i) {
                const uint32_t stored = (all_planes(uint8_t(in[i] >> shift)) & mask) | (cells[i] & ~mask);
                changed |= stored ^ cells[i];
                cells[i] = stored;
            }
            latches_ = in[count - 1];
            if (changed) ++generation_;
            continue;
        }
        mem_read_block(from, row, count);
        mem_write_block(to, row, count);
    }
}

}  // namespace pc
