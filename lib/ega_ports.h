// SPDX-License-Identifier: GPL-3.0-or-later
// Index/value writes to the EGA's sequencer and graphics controller, the
// register indices the library uses and the latched writes to EGA memory.
// Private to lib/.
#pragma once

#include <cstdint>

#include "pc/pc.h"
#include "pc/video_registers.h"

namespace lib {

// The register indices the library uses, as the card defines them; the data
// rotate register is programmed here only for its function select bits.
using pc::gc_bit_mask;
using pc::gc_colour_compare;
using pc::gc_colour_dont_care;
using pc::gc_enable_set_reset;
using pc::gc_mode;
using pc::gc_read_map_select;
using pc::gc_set_reset;
using pc::seq_map_mask;
constexpr uint8_t gc_function_select = pc::gc_data_rotate;

inline void sequencer(uint8_t index, uint8_t value) {
    pc::port_out16(pc::sequencer_port, uint16_t(value << 8 | index));
}
inline void graphics_controller(uint8_t index, uint8_t value) {
    pc::port_out16(pc::graphics_port, uint16_t(value << 8 | index));
}

// A byte of EGA page 0 memory: offsets wrap inside the 64 KB window as the
// card's segment does, so no offset reaches outside video memory.
inline uint32_t ega_address(int32_t offset) { return pc::ega_window + uint32_t(offset & 0xFFFF); }

// A read of the byte loads the latches the raster operation combines with;
// the write that follows stores `value` through them.
inline void latched_write(int32_t offset, uint8_t value) {
    const uint32_t address = ega_address(offset);
    pc::peek(address);
    pc::poke(address, value);
}
// The same under the bit mask `mask`, which stays set afterwards.
inline void masked_write(int32_t offset, uint8_t mask, uint8_t value) {
    graphics_controller(gc_bit_mask, mask);
    latched_write(offset, value);
}

}  // namespace lib
