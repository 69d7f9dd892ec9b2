// SPDX-License-Identifier: GPL-3.0-or-later
// The video BIOS on each adapter and programs polling the display ports.
#include "tests/pc/test_machine.h"

namespace {

pc::screen_image shown(pc::machine& m) {
    pc::screen_image image;
    m.render(image, false);
    return image;
}

void colour_select(uint8_t which, uint8_t value) {
    pc::regs r;
    r.ax = 0x0B00;
    r.bx = static_cast<uint16_t>(which << 8 | value);
    pc::int86(0x10, r);
}

}  // namespace

using video_bios = test_machine;

TEST_F(video_bios, cga_mode_and_its_colour_select_on_every_colour_adapter) {
    for (auto adapter : {pc::adapter_kind::cga, pc::adapter_kind::mcga, pc::adapter_kind::ega,
                         pc::adapter_kind::vga}) {
        make_machine(adapter, 640);
        pc::bios_set_mode(4);
        ASSERT_EQ(pc::bios_get_mode(), 4) << int(adapter);
        pc::poke(0xB8000, 0x1B);
        auto image = shown(*machine);
        EXPECT_EQ(image.palette[1], 0x55FFFFu) << int(adapter);
        EXPECT_EQ(image.palette[3], 0xFFFFFFu) << int(adapter);
        // Blue background, then palette 0: light green, light red, yellow.
        colour_select(0, 0x11);
        colour_select(1, 0);
        image = shown(*machine);
        const uint32_t expected[4] = {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(image.pixels[size_t(i)], i) << int(adapter);
            EXPECT_EQ(image.palette[size_t(i)], expected[i]) << int(adapter) << " colour " << i;
        }
    }
}

TEST_F(video_bios, teletype_on_the_hercules_text_screen_scrolls) {
    make_machine(pc::adapter_kind::hgc, 640);
    ASSERT_EQ(pc::bios_get_mode(), 7);
    for (const char* s = "first\r\nsecond"; *s; ++s) pc::bios_write_char(*s);
    EXPECT_EQ(machine->text_dump().substr(0, 13), "first\nsecond\n");
    EXPECT_EQ(pc::peek(0xB0000), 'f');
    EXPECT_EQ(pc::peek(0xB0000 + 160), 's');
    // Glyph pixels in the top left cell of the 640x400 picture.
    auto image = shown(*machine);
    ASSERT_EQ(image.width, 640);
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) lit += image.pixels[size_t(y) * 640 + x] != 0;
    EXPECT_GT(lit, 0);
    // 24 more line ends push "first" off the top.
    for (int i = 0; i < 24; ++i) pc::bios_write_char('\n');
    EXPECT_EQ(machine->text_dump().substr(0, 7), "second\n");
}

namespace {

uint16_t polled_port;
uint8_t polled_bit;

// A program stuck on a port that never changes: it ends only when the host
// switches the machine off.
int poller_main() {
    while (pc::port_in(polled_port) & polled_bit) {
    }
    return 0;
}

struct stopper : pc::host_hooks {
    pc::machine* m = nullptr;
    uint64_t limit_us = 0;
    void on_wait(pc::wait_kind) override {
        if (m->time_us() >= limit_us) m->power_off();
    }
};

}  // namespace

TEST_F(video_bios, polling_a_port_nothing_answers_lets_the_host_stop_the_machine) {
    // Retrace waits written for another adapter, and one on no adapter at all.
    struct {
        pc::adapter_kind adapter;
        uint16_t port;
        uint8_t bit;
    } cases[] = {
        {pc::adapter_kind::none, 0x3DA, 0x08},
        {pc::adapter_kind::hgc, 0x3DA, 0x08},
        {pc::adapter_kind::cga, 0x3BA, 0x80},
        {pc::adapter_kind::ega, 0x2F8, 0x01},
    };
    pc::register_program("poller", poller_main);
    for (const auto& c : cases) {
        make_machine(c.adapter, 640);
        polled_port = c.port;
        polled_bit = c.bit;
        stopper host;
        host.m = machine.get();
        host.limit_us = machine->time_us() + 200'000;
        machine->attach_host(&host);
        EXPECT_EQ(machine->run("poller"), -1) << c.port;
        EXPECT_TRUE(machine->powered_off());
        EXPECT_GE(machine->time_us(), host.limit_us);
        machine->attach_host(nullptr);
    }
}

// A block of rows copied in one call lands as a read and a write of each row
// would: through the EGA map mask, across the interleave-free Hercules pages,
// from conventional memory and past the end of a card's window.
TEST_F(video_bios, a_block_of_rows_copies_as_its_rows_one_by_one) {
    struct block_case {
        pc::adapter_kind adapter;
        int mode;
        uint32_t source, source_step, destination, destination_step;
        size_t count, rows;
    };
    const block_case cases[] = {
        {pc::adapter_kind::ega, 0x0D, 0xA2000, 40, 0xA0000, 40, 40, 200},  // work page to screen
        {pc::adapter_kind::ega, 0x0D, 0xA0010, 40, 0xA0000, 40, 50, 20},   // overlapping rows
        {pc::adapter_kind::hgc, 7, 0xB8000, 90, 0xB0000, 90, 90, 40},
        {pc::adapter_kind::cga, 4, 0x01000, 80, 0xB8000, 80, 80, 10},      // from conventional memory
        {pc::adapter_kind::cga, 4, 0xBFF00, 80, 0xB8000, 80, 80, 10},      // past the window's end
    };
    for (const block_case& c : cases) {
        pc::screen_image images[2];
        for (int way = 0; way < 2; ++way) {
            make_machine(c.adapter, 640);
            pc::bios_set_mode(c.mode);
            for (uint32_t i = 0; i < 0x800; ++i) pc::poke(0x1000 + i, uint8_t(i * 7 + 1));
            std::vector<uint8_t> fill(0x8000);
            for (size_t i = 0; i < fill.size(); ++i) fill[i] = uint8_t(i * 13 + 5);
            const uint32_t base = c.adapter == pc::adapter_kind::ega   ? 0xA0000
                                  : c.adapter == pc::adapter_kind::hgc ? 0xB0000
                                                                       : 0xB8000;
            pc::write_block(base, fill.data(), fill.size());
            if (c.adapter == pc::adapter_kind::ega) pc::port_out16(0x3C4, 0x0502);  // planes 0, 2
            if (way == 0) {
                pc::copy_rows(c.source, c.source_step, c.destination, c.destination_step, c.count,
                              c.rows);
            } else {
                std::vector<uint8_t> row(c.count);
                for (size_t r = 0; r < c.rows; ++r) {
                    pc::read_block(c.source + uint32_t(r * c.source_step), row.data(), c.count);
                    pc::write_block(c.destination + uint32_t(r * c.destination_step), row.data(),
                                    c.count);
                }
            }
            pc::port_out16(0x3C4, 0x0F02);
            images[way] = shown(*machine);
        }
        EXPECT_EQ(images[0].pixels, images[1].pixels)
            << int(c.adapter) << " from " << std::hex << c.source;
    }
}

// Rows read and written in one call land as a read_block or write_block of
// each row would: on the plain cards (a row across the end of a page's
// memory too), the planar one, conventional memory and past the top.
TEST_F(video_bios, rows_read_and_written_in_one_call_as_row_by_row) {
    struct rows_case {
        pc::adapter_kind adapter;
        int mode;
        std::vector<uint32_t> rows;
    };
    const rows_case cases[] = {
        {pc::adapter_kind::hgc, 7, {0xB0005, 0xB2005, 0xB4005, 0xB6005, 0xB005F, 0xB7FF0}},
        {pc::adapter_kind::cga, 4, {0xB8000, 0xBA000, 0xBBFF8, 0xBFFF0, 0x01000}},
        {pc::adapter_kind::ega, 0x0D, {0xA0000, 0xA1F40, 0xA3E80, 0xA0028, 0xAFFF8}},
    };
    const size_t count = 24;
    for (const rows_case& c : cases) {
        std::vector<uint8_t> read[2];
        pc::screen_image images[2];
        for (int way = 0; way < 2; ++way) {
            make_machine(c.adapter, 640);
            pc::bios_set_mode(c.mode);
            std::vector<uint8_t> fill(0x8000);
            for (size_t i = 0; i < fill.size(); ++i) fill[i] = uint8_t(i * 13 + 5);
            pc::write_block(c.adapter == pc::adapter_kind::ega ? 0xA0000 : 0xB0000, fill.data(),
                            fill.size());
            std::vector<uint8_t> in(c.rows.size() * count);
            for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t(i * 3 + 1);
            read[way].assign(in.size(), 0);
            if (way == 0) {
                pc::read_rows(c.rows.data(), c.rows.size(), read[way].data(), count);
                pc::write_rows(c.rows.data(), c.rows.size(), in.data(), count);
            } else {
                for (size_t r = 0; r < c.rows.size(); ++r)
                    pc::read_block(c.rows[r], read[way].data() + r * count, count);
                for (size_t r = 0; r < c.rows.size(); ++r)
                    pc::write_block(c.rows[r], in.data() + r * count, count);
            }
            images[way] = shown(*machine);
        }
        EXPECT_EQ(read[0], read[1]) << int(c.adapter);
        EXPECT_EQ(images[0].pixels, images[1].pixels) << int(c.adapter);
    }
}
