// SPDX-License-Identifier: GPL-3.0-or-later
// Programs as processes: fresh state per run, exec and exit, the memory
// arena, vectors that carry over into a child.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/pc/test_machine.h"

namespace {

std::vector<int> seen;

int child_main() {
    seen.push_back(pc::rtl_rand());
    pc::regs r;  // the mouse service as the parent left it
    pc::int86(0x33, r);
    seen.push_back(r.ax);
    pc::dos_exit(42);
}

void no_mouse(pc::regs&) {}

int parent_main() {
    seen.push_back(pc::rtl_rand());
    seen.push_back(pc::rtl_rand());
    pc::set_vector(0x33, no_mouse);
    seen.push_back(pc::dos_exec("CHILD.EXE"));
    seen.push_back(pc::rtl_rand());  // the parent's generator goes on
    seen.push_back(pc::dos_exec("NOTAPROG.EXE"));
    seen.push_back(pc::dos_last_error());
    seen.push_back(pc::dos_exec("MISSING.EXE"));
    seen.push_back(pc::dos_last_error());
    return 7;
}

}  // namespace

using processes = test_machine;

TEST_F(processes, exec_runs_the_child_with_fresh_state_and_resumes_the_parent) {
    write_host("disk/child.exe", "PLAYDISK PROGRAM childprog\r\n");
    write_host("disk/notaprog.exe", "MZ\x90");
    write_host("disk/parent.exe", "PLAYDISK PROGRAM parentprog\n");
    pc::register_program("childprog", child_main);
    pc::register_program("parentprog", parent_main);
    seen.clear();
    EXPECT_EQ(machine->run("C:\\PARENT.EXE"), 7);
    // The generator from state 1: 346, 130, 10982; a child starts at 346 again.
    std::vector<int> expected = {346, 130,
                                 346, 0,
                                 42,  10982,
                                 -1,  pc::dos_error_bad_format,
                                 -1,  pc::dos_error_file_not_found};
    EXPECT_EQ(seen, expected);
    // A second run starts afresh as well.
    seen.clear();
    EXPECT_EQ(machine->run("parentprog"), 7);
    EXPECT_EQ(seen.front(), 346);
    EXPECT_EQ(machine->run("nosuchprogram"), -1);
}

TEST_F(processes, the_arena_gives_null_when_exhausted_and_frees_at_exit) {
    make_machine(pc::adapter_kind::ega, 128);
    uint32_t free_at_start = pc::dos_free_memory();
    EXPECT_EQ(free_at_start, 128u * 1024);
    EXPECT_EQ(pc::dos_alloc(65537), nullptr);
    EXPECT_EQ(pc::dos_alloc(0), nullptr);
    void* a = pc::dos_alloc(65536);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(a)[65535], 0);
    void* b = pc::dos_alloc(65536);
    EXPECT_EQ(b, nullptr);  // 64 KB and a header do not fit twice in 128 KB
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_no_memory);
    void* c = pc::dos_alloc(1000);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pc::dos_free_memory(), free_at_start - (65536 + 16) - (1008 + 16));
    pc::dos_free(a);
    pc::dos_free(a);  // twice: ignored
    int stack_variable;
    pc::dos_free(&stack_variable);  // not a block: ignored
    pc::dos_free(c);
    EXPECT_EQ(pc::dos_free_memory(), free_at_start);

    // A running program's image is taken from the arena; blocks it leaves are
    // freed when it ends; a program that does not fit is not started.
    static uint32_t inside = 0;
    pc::register_program("hog", [] {
        inside = pc::dos_free_memory();
        pc::dos_alloc(30000);
        return 0;
    });
    EXPECT_EQ(machine->run("hog"), 0);
    EXPECT_EQ(inside, free_at_start - 64 * 1024);
    EXPECT_EQ(pc::dos_free_memory(), free_at_start);
    make_machine(pc::adapter_kind::ega, 64);
    EXPECT_EQ(machine->run("hog"), 0);  // exactly fits
    pc::register_program("nest", [] { return pc::dos_exec("hog"); });
    EXPECT_EQ(machine->run("nest"), -1 & 0xFF);
}

namespace {
int ticks = 0;
void count_tick(pc::regs&) { ++ticks; }
}  // namespace

TEST_F(processes, timer_ticks_arrive_at_safe_points_and_wait_while_interrupts_are_off) {
    ticks = 0;
    pc::set_vector(0x1C, count_tick);
    pc::delay(1000);
    EXPECT_EQ(ticks, 18);  // 18.2 a second
    pc::disable_interrupts();
    pc::delay(550);
    EXPECT_EQ(ticks, 18);
    pc::enable_interrupts();
    EXPECT_EQ(ticks, 28);
    EXPECT_EQ(machine->time_us(), 1'550'000u);
}

namespace {
struct recorder : pc::host_hooks {
    std::vector<std::pair<uint64_t, unsigned>> speaker;
    std::vector<pc::wait_kind> waits;
    void on_wait(pc::wait_kind kind) override { waits.push_back(kind); }
    void on_speaker(uint64_t us, unsigned hz) override { speaker.emplace_back(us, hz); }
};
}  // namespace

TEST_F(processes, the_speaker_reports_each_change_once) {
    recorder r;
    machine->attach_host(&r);
    pc::sound(300);
    pc::sound(300);  // same divisor: no change
    pc::delay(100);
    pc::sound(1000);
    pc::sound(10);  // too low for the divisor: ignored
    pc::nosound();
    pc::nosound();
    std::vector<std::pair<uint64_t, unsigned>> expected = {{0, 300}, {100000, 1000}, {100000, 0}};
    EXPECT_EQ(r.speaker, expected);
    machine->attach_host(nullptr);
}

TEST_F(processes, a_status_read_outside_the_retrace_waits_for_it) {
    recorder r;
    machine->attach_host(&r);
    machine->advance_time(5000);
    // Wait for the retrace twice, as a frame loop does.
    for (int frame = 0; frame < 2; ++frame) {
        while (pc::port_in(0x3DA) & 8) {
        }
        while (!(pc::port_in(0x3DA) & 8)) {
        }
    }
    uint64_t t = machine->time_us();
    // Two retraces after 5 ms end the loops: the second one ends 33.3 ms in.
    EXPECT_GT(t, 30'000u);
    EXPECT_LT(t, 33'400u);
    EXPECT_NE(std::find(r.waits.begin(), r.waits.end(), pc::wait_kind::retrace), r.waits.end());
    machine->attach_host(nullptr);
}

TEST_F(processes, status_reads_among_other_port_work_cost_no_frame) {
    // A palette load: the status read resets the flip-flop before each register
    // and before turning the picture back on, with attribute writes between.
    recorder r;
    machine->attach_host(&r);
    machine->advance_time(5000);
    for (int i = 0; i < 16; ++i) {
        pc::port_in(0x3DA);
        pc::port_out(0x3C0, uint8_t(i));
        pc::port_out(0x3C0, uint8_t(i));
        pc::port_in(0x3DA);
        pc::port_out(0x3C0, 0x20);
    }
    EXPECT_EQ(machine->time_us(), 5000u);
    EXPECT_EQ(std::count(r.waits.begin(), r.waits.end(), pc::wait_kind::retrace), 0);
    machine->attach_host(nullptr);
}

TEST_F(processes, a_press_and_release_between_two_reads_is_seen_once) {
    auto read_buttons = [] {
        pc::regs r;
        r.ax = 3;
        pc::int86(0x33, r);
        return r.bx;
    };
    pc::regs r;
    pc::int86(0x33, r);  // reset
    // A tap: down and up again before the program's next read.
    machine->mouse_buttons(1);
    machine->mouse_buttons(0);
    EXPECT_EQ(read_buttons(), 1);
    EXPECT_EQ(read_buttons(), 0);
    // A held button, then a right tap while the left stays down.
    machine->mouse_buttons(1);
    EXPECT_EQ(read_buttons(), 1);
    machine->mouse_buttons(3);
    machine->mouse_buttons(1);
    EXPECT_EQ(read_buttons(), 3);
    EXPECT_EQ(read_buttons(), 1);
    // A reset forgets a tap nobody read.
    machine->mouse_buttons(0);
    machine->mouse_buttons(2);
    machine->mouse_buttons(0);
    r = {};
    pc::int86(0x33, r);
    EXPECT_EQ(read_buttons(), 0);
}

TEST(no_machine, calls_without_a_machine_fail_safely) {
    pc::set_current(nullptr);
    EXPECT_EQ(pc::dos_open("C:\\X", pc::open_read), -1);
    EXPECT_EQ(pc::peek(0xA0000), 0xFF);
}

namespace {

// A machine on the host's clock, the current one while it lives, with the
// test's host (if any) attached.
struct real_time_machine {
    pc::machine m{[] {
        pc::machine_config c;
        c.clock = pc::clock_kind::real_time;
        c.echo_output = false;
        return c;
    }()};
    explicit real_time_machine(pc::host_hooks* host = nullptr) {
        m.attach_host(host);
        pc::set_current(&m);
    }
    ~real_time_machine() {
        m.attach_host(nullptr);
        pc::set_current(nullptr);
    }
};

}  // namespace

TEST(real_time, machine_time_follows_the_host_clock_in_waits) {
    real_time_machine run;
    pc::machine& m = run.m;
    auto start = std::chrono::steady_clock::now();
    uint64_t before = m.time_us();
    pc::delay(30);
    auto host_us = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    EXPECT_GE(host_us, 29'000);  // the machine's clock started a moment earlier
    EXPECT_GE(m.time_us() - before, 30'000u);
    EXPECT_GT(m.next_due_us(), m.time_us());
}

// In a window a retrace wait may sleep past the short retrace: the read that
// waited still sees it. And the one or two polls of a game's frame between
// its retrace waits do not sleep; a loop of polls alone does.
TEST(real_time, a_retrace_wait_that_oversleeps_sees_the_retrace_and_frame_polls_do_not_sleep) {
    struct sleepy_host : pc::host_hooks {
        std::vector<pc::wait_kind> waits;
        void on_wait(pc::wait_kind kind) override {
            waits.push_back(kind);
            std::this_thread::sleep_for(
                std::chrono::milliseconds(kind == pc::wait_kind::retrace ? 25 : 1));
        }
    } host;
    real_time_machine run(&host);
    for (int frame = 0; frame < 5; ++frame) {
        while (pc::port_in(0x3DA) & 0x08) {
        }
        uint8_t status = pc::port_in(0x3DA);
        while ((status & 0x08) == 0) status = pc::port_in(0x3DA);  // waits once, oversleeping
        EXPECT_FALSE(pc::bios_key_ready());
        EXPECT_FALSE(pc::bios_key_ready());
        pc::port_in(0x3C4);  // the frame's drawing
    }
    int retrace_waits = 0, poll_waits = 0;
    for (pc::wait_kind k : host.waits) {
        retrace_waits += k == pc::wait_kind::retrace;
        poll_waits += k == pc::wait_kind::key_poll;
    }
    // One wait a frame; a busy host may make a frame miss its retrace once or
    // twice (before the mend it took dozens).
    EXPECT_GE(retrace_waits, 5);
    EXPECT_LE(retrace_waits, 7);
    EXPECT_EQ(poll_waits, 0);
    host.waits.clear();
    for (int k = 0; k < 10; ++k) pc::bios_key_ready();
    EXPECT_GE(host.waits.size(), 6u) << "a poll loop sleeps";
}

// A host that sleeps long on a poll while the program waits for nothing but
// input, as the window does: a pause made of 10 ms delays with a look at the
// keys and the mouse between still takes its own time, and an idle poll
// loop still sleeps.
TEST(real_time, a_pause_of_short_delays_and_polls_takes_its_own_time_under_a_sleepy_host) {
    struct idle_sleeping_host : pc::host_hooks {
        pc::machine* machine = nullptr;
        int idle_sleeps = 0;
        void on_wait(pc::wait_kind) override {
            if (!machine->waiting_for_input_only()) return;
            ++idle_sleeps;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    } host;
    real_time_machine run(&host);
    pc::machine& m = run.m;
    host.machine = &m;
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < 30; ++step) {
        EXPECT_FALSE(pc::bios_key_ready());
        pc::regs r;
        r.ax = 3;
        pc::int86(0x33, r);
        pc::delay(10);
    }
    const auto host_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    EXPECT_LE(host.idle_sleeps, 2) << "only the first look, before any delay";
    EXPECT_LT(host_ms, 1000) << "30 steps of 10 ms";
    const int before = host.idle_sleeps;
    for (int k = 0; k < 10; ++k) pc::bios_key_ready();
    EXPECT_GE(host.idle_sleeps - before, 5) << "an idle poll loop sleeps";
}

// A waiting loop's empty turn: headless the clock goes on as in a delay (so a
// script plays the same), in real time the loop's polls let the host sleep
// until input comes instead of waking for a delay's end every turn.
TEST(real_time, an_idle_turn_passes_a_delay_headless_and_lets_the_window_sleep) {
    {
        pc::machine_config c;
        c.echo_output = false;
        pc::machine m(c);
        pc::set_current(&m);
        const uint64_t before = m.time_us();
        pc::idle_between_polls(10);
        EXPECT_EQ(m.time_us() - before, 10'000u);
        pc::set_current(nullptr);
    }
    struct counting_host : pc::host_hooks {
        pc::machine* machine = nullptr;
        int idle_sleeps = 0, delay_waits = 0;
        void on_wait(pc::wait_kind kind) override {
            idle_sleeps += machine->waiting_for_input_only();
            delay_waits += kind == pc::wait_kind::delay;
        }
    } host;
    real_time_machine run(&host);
    pc::machine& m = run.m;
    host.machine = &m;
    for (int turn = 0; turn < 20; ++turn) {
        EXPECT_FALSE(pc::bios_key_ready());
        pc::regs r;
        r.ax = 3;
        pc::int86(0x33, r);
        pc::idle_between_polls(10);
    }
    EXPECT_EQ(host.delay_waits, 0);
    EXPECT_GE(host.idle_sleeps, 30) << "the polls of an idle loop may sleep";
}

// A game's frame waits for the retrace to end, then for the next one to
// begin. In a window the end is passed at once (the clock runs that little
// ahead of the host's), so the host sleeps once a frame, until the next start
// by its own clock.
TEST(real_time, a_frame_of_retrace_waits_sleeps_once) {
    struct window_like_host : pc::host_hooks {
        pc::machine* m = nullptr;
        int retrace_waits = 0, short_waits = 0;
        void on_wait(pc::wait_kind kind) override {
            if (kind != pc::wait_kind::retrace) return;
            ++retrace_waits;
            const uint64_t due = m->next_due_us(), now = m->clock_us();
            // A retrace lasts 1.2 ms: a sleep that short is one for its end.
            if (due - now < 1500) ++short_waits;
            if (due > now) std::this_thread::sleep_for(std::chrono::microseconds(due - now));
        }
    } host;
    real_time_machine run(&host);
    pc::machine& m = run.m;
    host.m = &m;
    while ((pc::port_in(0x3DA) & 0x08) == 0) {  // into a retrace first
    }
    for (int frame = 0; frame < 6; ++frame) {
        while (pc::port_in(0x3DA) & 0x08) {  // the end of the retrace
        }
        EXPECT_LE(m.clock_us(), m.time_us());
        while ((pc::port_in(0x3DA) & 0x08) == 0) {  // the start of the next
        }
    }
    // One sleep a frame, for the next start (the timer's ticks wake it too);
    // before, each frame also slept for the end.
    EXPECT_GE(host.retrace_waits, 6);
    EXPECT_LE(host.short_waits, 1);
}

namespace {
int tune_ticks = 0;
// A tune on the timer: a tone on every other tick.
void tune_on_the_timer(pc::regs&) {
    if (++tune_ticks % 2)
        pc::sound(440);
    else
        pc::nosound();
}
}  // namespace

// A program waiting out a delay sees nothing of the timer's ticks until it
// ends, so the host sleeps once, to the delay's end; the ticks it slept past
// still sound the speaker each at its own time.
TEST(real_time, a_delay_sleeps_to_its_end_and_the_ticks_it_passed_sound_on_time) {
    struct sleeping_host : pc::host_hooks {
        pc::machine* m = nullptr;
        int sleeps = 0;
        std::vector<uint64_t> told;
        void on_wait(pc::wait_kind) override {
            const uint64_t due = m->next_due_us(), now = m->clock_us();
            if (due <= now) return;
            ++sleeps;
            std::this_thread::sleep_for(std::chrono::microseconds(due - now));
        }
        void on_speaker(uint64_t machine_us, unsigned) override { told.push_back(machine_us); }
    } host;
    real_time_machine run(&host);
    pc::machine& m = run.m;
    host.m = &m;
    tune_ticks = 0;
    pc::set_vector(0x1C, tune_on_the_timer);
    pc::delay(200);
    pc::set_vector(0x1C, nullptr);
    EXPECT_LE(host.sleeps, 2);  // before: one at each tick and retrace
    EXPECT_GE(tune_ticks, 3);
    ASSERT_GE(host.told.size(), 3u);
    for (uint64_t at : host.told) {
        // The time of a tick of the 1193182 Hz timer, 65536 counts long.
        const uint64_t k = at * 1193182ull / (65536ull * 1000000ull) + 1;
        const uint64_t tick = (k * 65536ull * 1000000ull + 1193182 - 1) / 1193182;
        const uint64_t before = ((k - 1) * 65536ull * 1000000ull + 1193182 - 1) / 1193182;
        EXPECT_TRUE(at == tick || at == before) << at;
    }
    EXPECT_TRUE(std::is_sorted(host.told.begin(), host.told.end()));
}
