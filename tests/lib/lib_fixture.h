// SPDX-License-Identifier: GPL-3.0-or-later
// A machine made for one test, with a fresh library state pointed at by `lib::state`
// and a host that types queued keys when the library waits for one.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "lib/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

struct key_feeder : pc::host_hooks {
    pc::machine* m = nullptr;
    std::deque<uint16_t> keys;
    std::string output;  // what the program wrote to standard output
    void on_output(int stream, const std::string& text) override {
        if (stream == 1) output += text;
    }
    void on_wait(pc::wait_kind kind) override {
        if (kind != pc::wait_kind::key_read && kind != pc::wait_kind::key_poll) return;
        if (m->keys_waiting() > 0) return;
        if (!keys.empty()) {
            m->press_key(keys.front());
            keys.pop_front();
        } else if (kind == pc::wait_kind::key_read) {
            m->power_off();  // a test that waits for more keys than it typed ends here
        }
    }
};

class lib_test : public ::testing::Test {
  protected:
    std::unique_ptr<pc::machine> machine;
    key_feeder feeder;
    lib::library_state state;

    void make_machine(pc::adapter_kind adapter, bool mouse = true, int fixed_disks = 1) {
        pc::machine_config config;
        config.adapter = adapter;
        config.mouse = mouse;
        config.fixed_disks = fixed_disks;
        machine = std::make_unique<pc::machine>(config);
        feeder.m = machine.get();
        feeder.output.clear();
        machine->attach_host(&feeder);
        pc::set_current(machine.get());
        state = lib::library_state{};
        lib::state = &state;
    }
    // The display kind set straight through the BIOS (or the Hercules ports).
    void start_mode(int16_t mode) {
        if (mode == lib::mode_hgc) {
            pc::port_out(0x3BF, 0x03);  // allow graphics and page 1
            pc::port_out(0x3B8, 0x0A);  // graphics, video on, page 0
        } else {
            pc::bios_set_mode(mode);
        }
        lib::state->video_mode = mode;
        lib::state->cell_width = mode == lib::mode_hgc ? 16 : 8;
        lib::state->cell_height = mode == lib::mode_hgc ? 14 : 8;
    }
    void TearDown() override {
        pc::set_current(nullptr);
        lib::state = nullptr;
    }

    pc::screen_image screen() const {
        pc::screen_image image;
        machine->render(image);
        return image;
    }
    int pixel(const pc::screen_image& image, int x, int y) const {
        return image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
    }
    void type(std::initializer_list<uint16_t> codes) {
        for (uint16_t c : codes) feeder.keys.push_back(c);
    }
    void type_text(const char* text) {
        for (const char* p = text; *p; ++p) feeder.keys.push_back(pc::key_code_for_char(*p));
    }
};

// EGA memory as bytes of one plane (read map select), for checks that must not
// lean on the library's own pixel reader.
inline uint8_t ega_plane_byte(int plane, uint32_t offset) {
    pc::port_out16(0x3CE, uint16_t(plane << 8 | 4));
    return pc::peek(0xA0000 + offset);
}
