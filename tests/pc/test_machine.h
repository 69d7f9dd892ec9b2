// SPDX-License-Identifier: GPL-3.0-or-later
// A machine made for a test, current while the test runs, with drive C
// mounted on a fresh temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/run_playdisk.h"

// Gives each test a machine whose drive C is the disk directory under a fresh root. SetUp creates
// that directory before make_machine mounts it. A test may call make_machine again for other
// hardware; the files under root stay, so the new machine sees the same drive.
struct test_machine : ::testing::Test {
    std::filesystem::path root;
    std::unique_ptr<pc::machine> machine;

    void SetUp() override {
        root = test_support::fresh_test_dir("pc_test");
        std::filesystem::create_directories(root / "disk");
        make_machine(pc::adapter_kind::ega, 640);
    }

    void make_machine(pc::adapter_kind adapter, uint32_t memory_kb, bool mouse = true) {
        pc::machine_config c;
        c.adapter = adapter;
        c.mouse = mouse;
        c.memory_kb = memory_kb;
        c.drives[2] = (root / "disk").string();
        c.echo_output = false;
        // The new machine is built before the assignment destroys the old one, so the current
        // pointer has to be moved right afterwards.
        machine = std::make_unique<pc::machine>(c);
        pc::set_current(machine.get());
    }

    void TearDown() override {
        // Cleared first, so that the current pointer does not outlive the machine.
        pc::set_current(nullptr);
        machine.reset();
        std::filesystem::remove_all(root);
    }

    void write_host(const std::string& relative, const std::string& content) {
        std::filesystem::path p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    std::string read_host(const std::string& relative) {
        return test_support::read_file(root / relative);
    }

    // The whole content of a DOS file, or "<error N>".
    static std::string read_dos(const char* path) {
        int h = pc::dos_open(path, pc::open_read);
        if (h < 0) return "<error " + std::to_string(pc::dos_last_error()) + ">";
        std::string out;
        char buffer[256];
        int32_t n;
        // Both 0 and a negative result end the loop, so a read that fails midway returns the bytes
        // gathered until then.
        while ((n = pc::dos_read(h, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        pc::dos_close(h);
        return out;
    }
};
