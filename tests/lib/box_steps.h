// SPDX-License-Identifier: GPL-3.0-or-later
// For the tests of the boxes: a host that takes one step (a key, a click)
// each time a box waits for the child, and the display kinds they run on.
#pragma once

#include <deque>
#include <functional>
#include <ostream>

#include "lib/state.h"
#include "pc/machine.h"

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

}  // namespace
