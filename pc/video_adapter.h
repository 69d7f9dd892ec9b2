// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine asks of its display adapter: memory in the adapter's
// windows, its ports, the BIOS modes, retrace timing and the picture as shown.
// The cards behind it are in pc/video_card.h; the machine makes one through
// make_video_adapter (pc/video.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/adapter.h"

namespace pc {

class video_adapter {
  public:
    virtual ~video_adapter() = default;

    virtual adapter_kind kind() const = 0;

    // Memory in the adapter's windows (physical addresses). Returns false when
    // the address is not the adapter's (the machine then reads 0xFF).
    virtual bool mem_read(uint32_t address, uint8_t& value) = 0;
    virtual bool mem_write(uint32_t address, uint8_t value) = 0;
    // The same for `count` bytes from `address` in order (the latches see every
    // byte), without a call per byte; bytes the adapter does not hold read 0xFF
    // and their writes are lost. The range lies inside 0xA0000..0xBFFFF.
    virtual void mem_read_block(uint32_t address, uint8_t* out, size_t count) = 0;
    virtual void mem_write_block(uint32_t address, const uint8_t* in, size_t count) = 0;
    // Rows of `count` bytes at the given addresses, one after another in
    // `out` (`in`): the same as mem_read_block (mem_write_block) of each row
    // in turn, in one call. Every row lies inside 0xA0000..0xBFFFF.
    virtual void mem_read_rows(const uint32_t* addresses, size_t rows, uint8_t* out, size_t count) {
        for (size_t r = 0; r < rows; ++r) mem_read_block(addresses[r], out + r * count, count);
    }
    virtual void mem_write_rows(const uint32_t* addresses, size_t rows, const uint8_t* in,
                                size_t count) {
        for (size_t r = 0; r < rows; ++r) mem_write_block(addresses[r], in + r * count, count);
    }
    // Rows of `count` (at most 256) bytes copied, each row a mem_read_block
    // then a mem_write_block, the rows `source_step` and `destination_step`
    // apart. Both blocks lie inside 0xA0000..0xBFFFF.
    virtual void mem_copy_rows(uint32_t source, uint32_t source_step, uint32_t destination,
                               uint32_t destination_step, size_t count, size_t rows) {
        uint8_t row[256];
        for (size_t r = 0; r < rows; ++r) {
            mem_read_block(source + uint32_t(r * source_step), row, count);
            mem_write_block(destination + uint32_t(r * destination_step), row, count);
        }
    }
    // Ports; false when the port is not the adapter's.
    virtual bool port_read(uint16_t port, uint8_t& value, uint64_t time_us) = 0;
    virtual bool port_write(uint16_t port, uint8_t value) = 0;

    // The video BIOS's set mode (function 00h): registers, palette and memory as
    // the BIOS leaves them (the screen cleared). Returns false for a mode the
    // adapter cannot show (the mode then stays as it was).
    virtual bool set_mode(int mode) = 0;
    virtual int mode() const = 0;
    virtual void select_page(int page) = 0;

    // Text modes: the character/attribute cells of the shown page.
    virtual uint8_t* text_cells() = 0;  // 80 * 25 * 2 bytes, or null in graphics

    // Retrace from the machine clock at the adapter's refresh rate.
    virtual bool in_vertical_retrace(uint64_t time_us) const = 0;
    // Machine time of the start of the next vertical retrace after `time_us`.
    virtual uint64_t next_retrace_start(uint64_t time_us) const = 0;
    // Machine time the retrace in progress at `time_us` ends (`time_us` when
    // none is in progress).
    virtual uint64_t retrace_end(uint64_t time_us) const = 0;

    // The shown picture: colour numbers and the palette in force. A display
    // switched off (mode control video bit, blanked attribute controller) shows
    // as all index 0 in black.
    virtual void render(screen_image& image) const = 0;
    // Bumped on every change of memory, mode, palette or display switch.
    virtual uint64_t generation() const = 0;
};

}  // namespace pc
