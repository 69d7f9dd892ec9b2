// Index/value writes to the EGA's sequencer and graphics controller, the
// register indices the library uses and the latched writes to EGA memory.
// Private to lib/.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace lib {

enum : uint8_t {
    seq_map_mask = 2,
    gc_set_reset = 0,
    gc_enable_set_reset = 1,
    gc_colour_compare = 2,
    gc_function_select = 3,
    gc_read_map_select = 4,
    gc_mode = 5,
    gc_colour_dont_care = 7,
    gc_bit_mask = 8,
};

inline void sequencer(uint8_t index, uint8_t value) {
    pc::port_out16(0x3C4, uint16_t(value << 8 | index));
}
inline void graphics_controller(uint8_t index, uint8_t value) {
    pc::port_out16(0x3CE, uint16_t(value << 8 | index));
}

// A byte of EGA page 0 memory: offsets wrap inside the 64 KB window as the
// card's segment does, so no offset reaches outside video memory.
inline uint32_t ega_address(int32_t offset) { return 0xA0000u + uint32_t(offset & 0xFFFF); }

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
