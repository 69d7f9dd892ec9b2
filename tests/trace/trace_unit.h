// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for the program's routines called in the test's own process: a
// machine made current, and the library's and the program's globals pointed
// at state of the test's own, on EGA. Tests add their host and the fields
// they start from in their own SetUp.
#pragma once

#include <gtest/gtest.h>

#include "lib/state.h"
#include "pc/machine.h"
#include "trace/state.h"

class trace_unit : public ::testing::Test {
  protected:
    explicit trace_unit(const pc::machine_config& config = pc::machine_config{})
        : machine(config) {}

    pc::machine machine;
    lib::library_state library;
    trace::trace_state state;

    void SetUp() override {
        pc::set_current(&machine);
        library.video_mode = lib::mode_ega;
        lib::state = &library;
        trace::trace = &state;
        state.adapter_code = 3;
    }
    void TearDown() override {
        trace::trace = nullptr;
        lib::state = nullptr;
        machine.attach_host(nullptr);  // the host is the derived fixture's and goes first
        pc::set_current(nullptr);
    }
};
