// SPDX-License-Identifier: GPL-3.0-or-later
// A close of the window as the machine takes it: the running program is asked
// to leave by its door's key, its parent next when it does; a second close
// soon after says to end at once; and what a program says of its unsaved
// work lasts as long as the program.
#include "tests/pc/test_machine.h"

namespace {

using leave_requests = test_machine;

bool unsaved_seen = false;
pc::machine* running = nullptr;

int child_that_leaves() {
    pc::note_unsaved_work(true);
    unsaved_seen = running->unsaved_work();
    return pc::bios_read_key() == 0x011B ? 0 : 9;
}

int parent_that_waits() {
    const int child = pc::dos_exec("childleaves");
    const uint16_t key = pc::bios_read_key();
    return child == 0 && key == 0x011B && !running->unsaved_work() ? 5 : 6;
}

struct closer : pc::host_hooks {
    pc::machine* machine = nullptr;
    int reads = 0;
    void on_wait(pc::wait_kind kind) override {
        if (kind != pc::wait_kind::key_read || machine->keys_waiting() != 0) return;
        if (reads++ == 0) {
            EXPECT_FALSE(machine->ask_to_leave());
        } else {
            machine->power_off();  // nothing else would end the run
        }
    }
};

TEST_F(leave_requests, a_close_reaches_the_child_then_its_parent_and_unsaved_work_ends_with_it) {
    running = machine.get();
    closer host;
    host.machine = machine.get();
    machine->attach_host(&host);
    pc::register_program("childleaves", child_that_leaves);
    pc::register_program("parentwaits", parent_that_waits);
    EXPECT_EQ(machine->run("parentwaits"), 5);
    EXPECT_TRUE(unsaved_seen);
    EXPECT_FALSE(machine->unsaved_work());
    // A second close straight after the first: end at once.
    EXPECT_TRUE(machine->ask_to_leave());
    machine->attach_host(nullptr);
}

}  // namespace
