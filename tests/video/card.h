// SPDX-License-Identifier: GPL-3.0-or-later
// A display adapter on the bench, with the port and memory traffic a program
// would make.
#pragma once

#include <cstdint>
#include <memory>

#include "pc/video.h"

struct card {
    std::unique_ptr<pc::video_adapter> adapter;
    uint64_t now_us = 0;

    explicit card(pc::adapter_kind kind) : adapter(pc::make_video_adapter(kind)) {}

    void out(uint16_t port, uint8_t value) { adapter->port_write(port, value); }
    uint8_t in(uint16_t port) {
        uint8_t value = 0xFF;
        adapter->port_read(port, value, now_us);
        return value;
    }
    void poke(uint32_t address, uint8_t value) { adapter->mem_write(address, value); }
    uint8_t peek(uint32_t address) {
        uint8_t value = 0xFF;
        adapter->mem_read(address, value);
        return value;
    }

    void seq(uint8_t index, uint8_t value) {
        out(0x3C4, index);
        out(0x3C5, value);
    }
    void gc(uint8_t index, uint8_t value) {
        out(0x3CE, index);
        out(0x3CF, value);
    }
    // The palette load of the library: status read, index, value, status read,
    // palette address source back on.
    void palette(uint8_t index, uint8_t value) {
        in(0x3DA);
        out(0x3C0, index);
        out(0x3C0, value);
        in(0x3DA);
        out(0x3C0, 0x20);
    }
    // One plane's byte at an EGA offset, as read map select gives it.
    uint8_t plane(int p, uint32_t offset) {
        gc(4, uint8_t(p));
        return peek(0xA0000 + offset);
    }
    // Writes four plane bytes at once, the registers left as the BIOS sets them.
    void set_planes(uint32_t offset, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        const uint8_t values[4] = {p0, p1, p2, p3};
        for (int p = 0; p < 4; ++p) {
            seq(2, uint8_t(1 << p));
            poke(0xA0000 + offset, values[p]);
        }
        seq(2, 0x0F);
    }
    pc::screen_image shown() const {
        pc::screen_image image;
        adapter->render(image);
        return image;
    }
};

inline int pixel(const pc::screen_image& image, int x, int y) {
    return image.pixels[size_t(y) * image.width + x];
}
