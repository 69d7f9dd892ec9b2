// SPDX-License-Identifier: GPL-3.0-or-later
// A machine made for the test with the graphics library started on it, and
// the screen read back straight from video memory by the cards' own layouts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "pc/bgi/graphics_library.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace bgi_test {

// The kind, driver and mode are what a test boots and asks for; the sizes and bits tell the
// readers below how to take video memory apart. One bit per pixel means the Hercules layout, and
// other values the CGA one.
struct card {
    pc::adapter_kind kind;
    int driver, mode;
    int width, height, bits;
    const char* name;
};

inline const card cga_card{pc::adapter_kind::cga, bgi::cga, bgi::cga_c1, 320, 200, 2, "cga"};
inline const card herc_card{
    pc::adapter_kind::hgc, bgi::herc_mono, bgi::herc_mono_hi, 720, 348, 1, "hgc"};

inline void PrintTo(const card& c, std::ostream* out) { *out << c.name; }
inline std::string card_name(const ::testing::TestParamInfo<card>& info) { return info.param.name; }

// A whole screen of colour numbers, row by row.
struct picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    int at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool operator==(const picture&) const = default;
};

// It does not derive from a gtest class, so a test class can join it to either Test or
// TestWithParam. The readers follow c, which start sets and boot leaves alone: after a bare boot
// they still use the layout of the card before.
class screen_fixture {
  protected:
    std::unique_ptr<pc::machine> machine;
    card c = cga_card;

    void boot(pc::adapter_kind kind, uint32_t memory_kb = 640) {
        pc::machine_config config;
        config.adapter = kind;
        config.memory_kb = memory_kb;
        machine = std::make_unique<pc::machine>(config);
        pc::set_current(machine.get());
    }

    // initgraph takes pointers, so it gets copies and c keeps the card's own values. A failed
    // ASSERT here returns from start only, not from the test that called it.
    void start(const card& which) {
        c = which;
        boot(c.kind);
        int driver = c.driver, mode = c.mode;
        bgi::initgraph(&driver, &mode, "");
        ASSERT_EQ(bgi::graphresult(), bgi::gr_ok);
    }

    // The order matters: closegraph needs the machine still current, and the current pointer must
    // be cleared before the machine it points to is freed. With no machine it does nothing, so a
    // test that never booted may call it too.
    void stop() {
        if (!machine) return;
        bgi::closegraph();
        pc::set_current(nullptr);
        machine.reset();
    }

    uint32_t page_base() const { return c.bits == 1 ? 0xB0000 : 0xB8000; }

    // Rows are spread over 8 KB banks, four on Hercules and two on CGA. For x 10, y 5 Hercules
    // gives bank 1, row 1, byte 1: 0xB205B. CGA gives bank 1, row 2, byte 2: 0xBA0A2.
    uint32_t byte_address(int x, int y) const {
        if (c.bits == 1) return 0xB0000u + (y & 3) * 0x2000u + (y >> 2) * 90u + x / 8u;
        return 0xB8000u + (y & 1) * 0x2000u + (y >> 1) * 80u + x / 4u;
    }
    // The leftmost pixel sits in the highest bits of its byte. For x 10 the shift is 5 on Hercules
    // and 2 on CGA.
    int shift(int x) const { return c.bits == 1 ? 7 - (x & 7) : 6 - 2 * (x & 3); }

    int pixel(int x, int y) const {
        return (pc::peek(byte_address(x, y)) >> shift(x)) & ((1 << c.bits) - 1);
    }

    picture screen() const {
        picture p{c.width, c.height, std::vector<uint8_t>(static_cast<size_t>(c.width * c.height))};
        // 32 KB holds either layout: the last Hercules pixel lies at offset 32405, and CGA uses
        // only the first 16 KB.
        std::vector<uint8_t> memory(0x8000);
        const uint32_t base = page_base();
        pc::read_block(base, memory.data(), memory.size());
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                p.pixels[static_cast<size_t>(y * c.width + x)] = static_cast<uint8_t>(
                    (memory[byte_address(x, y) - base] >> shift(x)) & ((1 << c.bits) - 1));
        return p;
    }

    // Random bytes over the whole page, so that drawing meets every colour.
    void scribble(unsigned seed) {
        std::mt19937 random(seed);
        std::vector<uint8_t> bytes(c.bits == 1 ? 0x8000 : 0x4000);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        pc::write_block(page_base(), bytes.data(), bytes.size());
    }
};

// For parameterised tests over the two cards the library draws on.
class card_test : public screen_fixture, public ::testing::TestWithParam<card> {
  protected:
    void SetUp() override { start(GetParam()); }
    void TearDown() override { stop(); }
};

}  // namespace bgi_test
