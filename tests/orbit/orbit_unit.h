// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for the game's routines called in the test's own process: a
// machine made current (the generator at its fixed start), and the library's
// and the game's globals pointed at state of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "lib/state.h"
#include "orbit/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

class orbit_unit : public ::testing::Test {
  protected:
    std::unique_ptr<pc::machine> machine;
    lib::library_state library;
    std::unique_ptr<orbit::orbit_state> state = std::make_unique<orbit::orbit_state>();

    void make_machine(pc::adapter_kind adapter, const std::string& drive_c = "") {
        pc::machine_config config;
        config.adapter = adapter;
        config.echo_output = false;
        if (!drive_c.empty()) config.drives[2] = drive_c;
        machine = std::make_unique<pc::machine>(config);
        pc::set_current(machine.get());
        library = lib::library_state{};
        lib::state = &library;
        state = std::make_unique<orbit::orbit_state>();
        orbit::orbit = state.get();
    }
    void SetUp() override { make_machine(pc::adapter_kind::ega); }
    void TearDown() override {
        orbit::orbit = nullptr;
        lib::state = nullptr;
        pc::set_current(nullptr);
    }
};
