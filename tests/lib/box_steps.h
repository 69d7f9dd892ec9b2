// SPDX-License-Identifier: GPL-3.0-or-later
// For the tests of the boxes: a host that takes one step (a key, a click)
// each time a box waits for the child, the display kinds they run on, and a
// fixture with the display started on one of them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>

#include "lib/display.h"
#include "lib/mouse.h"
#include "lib/state.h"
#include "lib/text.h"
#include "pc/fonts/fonts.h"
#include "pc/machine.h"
#include "tests/lib/lib_fixture.h"

namespace {

// One step each time the box waits for the keys or the mouse; out of steps,
// the machine goes off.
struct box_host : pc::host_hooks {
    pc::machine* m = nullptr;
    std::deque<std::function<void()>> steps;
    void on_wait(pc::wait_kind kind) override {
        if (kind != pc::wait_kind::key_read && kind != pc::wait_kind::mouse_poll) return;
        if (m->keys_waiting() > 0) return;
        if (steps.empty()) {
            m->power_off();
            return;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
};

struct display_kind {
    const char* name;
    pc::adapter_kind adapter;
    int16_t mode;
};
// The test's line in a listing names its display.
void PrintTo(const display_kind& k, std::ostream* os) { *os << k.name; }

constexpr display_kind display_kinds[] = {{"cga", pc::adapter_kind::cga, lib::mode_cga},
                                                 {"ega", pc::adapter_kind::ega, lib::mode_ega},
                                                 {"hgc", pc::adapter_kind::hgc, lib::mode_hgc}};

// The machine with the box host, the display started, the wide glyphs
// Hercules needs, the mouse reset.
class box_test : public lib_test, public ::testing::WithParamInterface<display_kind> {
  protected:
    box_host host;
    uint8_t hgc_font[8192] = {};

    void start_display(bool mouse) {
        make_machine(GetParam().adapter, mouse);
        host.m = machine.get();
        machine->attach_host(&host);
        lib::display_start(lib::default_display_settings, 0, "");
        ASSERT_EQ(state.video_mode, GetParam().mode);
        lib::double_font_width(hgc_font, rom_font_8x16);
        state.hgc_font = hgc_font;
        lib::reset_mouse();
    }
    void key(const char* name) {
        host.steps.push_back([this, name] { machine->press_key(pc::key_code_for_name(name)); });
    }
};

}  // namespace
