// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's private state and the routines its pieces share. Only pc/*.cpp
// include this; programs see pc.h and the host sees machine.h.
#pragma once

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "pc/dos_names.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "pc/shipped_files.h"
#include "pc/video.h"
#include "pc/video_registers.h"

namespace pc {

// Timer channel 0 runs at 1193182 Hz and overflows every 65536 counts.
constexpr uint64_t pit_hz = 1193182;
constexpr uint64_t frame_interval_us = 16667;
// A program's own image in the arena while it runs.
constexpr uint32_t program_image_bytes = program_image_kb * 1024;
constexpr int first_file_handle = 5;
constexpr int file_handle_limit = 20;
constexpr size_t key_buffer_size = 15;
// A close reaches a program as its door's key, Esc, and stands for this long.
constexpr uint16_t leave_key = 0x011B;
// A key or mouse poll that finds nothing takes this much machine time headless.
constexpr uint64_t poll_step_us = 1000;
// Real time: the safe points between two reads of the host's clock.
constexpr int calls_per_clock_read = 16;
// The BIOS's count of timer ticks since midnight.
constexpr uint32_t bios_clock_address = 0x46C;

// Sets a flag for as long as it lives: while a handler runs, what it must not
// re-enter (ticks, the critical-error handler, safe points) is held back.
struct flag_guard {
    bool& flag;
    explicit flag_guard(bool& f) : flag(f) { flag = true; }
    ~flag_guard() { flag = false; }
};

struct open_file {
    bool used = false;
    bool writing = false;
    bool device = false;  // NUL and the other devices: no host file
    std::FILE* stream = nullptr;
    std::string host_path;  // the file read, or a written one as it will be when closed
    std::string temp_path;  // writing: the new content until the close
    std::string dos_path;   // writing: "A:\\TRACE\\NEW.PIC", for the host's messages
    int drive = 0;
    int64_t bytes_written = 0;
    int64_t replaced_bytes = 0;  // the size of the old file the close replaces
    int write_error = 0;         // the first failure of a write, 0 for none
    int owner = 0;               // process depth that opened it
};

struct memory_block {
    uint32_t bytes = 0;  // counted against the arena (paragraphs and header)
    int owner = 0;
};

struct search_state {
    std::vector<find_record> matches;
    size_t next = 0;
};

// The state a library linked into the program keeps (pc.h, process_library_data).
struct library_data {
    const void* key = nullptr;
    std::unique_ptr<void, void (*)(void*)> data{nullptr, nullptr};
};

struct process {
    std::string name;
    uint32_t rand_state = 1;
    std::vector<library_data> libraries;
};

struct mouse_state {
    int x = 320, y = 100;
    int buttons = 0;
    int pressed = 0;          // buttons pressed since the last read, held or not
    int show_counter = -1;    // shown while 0
    bool reset_done = false;  // a reset reached the driver with a mouse present
    uint64_t reads = 0;
    int buttons_read = 0;
    uint64_t generation = 0;  // bumped when the overlay would change
};

struct speaker_state {
    uint16_t divisor = 0;
    uint16_t latch = 0;
    bool low_byte_next = true;
    uint8_t port61 = 0;
    unsigned hz = 0;  // what on_speaker was last told
    uint64_t told_us = 0;  // and when
};

// The digitised-sound device (pc/voice_device.md): one block of 8-bit samples
// at a time, read from the program's memory, and an interrupt at its end.
struct voice_state {
    uint16_t rate = 8000;      // samples a second
    uint16_t rate_latch = 0;   // the low byte of a rate being written
    bool rate_low_next = true;
    const uint8_t* dma_address = nullptr;  // the block the DMA channel is set to
    uint32_t dma_count = 0;
    bool interrupt_at_end = false;
    bool playing = false;
    bool ended = false;          // a block ended since the status was last read
    bool interrupt_due = false;  // its interrupt waits for interrupts to be on
    bool in_handler = false;     // the end-of-block interrupt runs
    uint64_t start_us = 0, end_us = 0;
    char label[32] = {};         // the name the program gave the next block
    size_t label_length = 0;
    char playing_label[32] = {};
};

// Memory that starts zeroed without being written: the host hands out zero
// pages, so only the parts a program uses cost anything.
class zeroed_memory {
  public:
    explicit zeroed_memory(size_t bytes)
        : bytes_(static_cast<uint8_t*>(std::calloc(bytes, 1))), size_(bytes) {
        if (!bytes_) throw std::bad_alloc();
    }
    ~zeroed_memory() { std::free(bytes_); }
    zeroed_memory(const zeroed_memory&) = delete;
    zeroed_memory& operator=(const zeroed_memory&) = delete;
    uint8_t& operator[](size_t i) { return bytes_[i]; }
    const uint8_t& operator[](size_t i) const { return bytes_[i]; }
    size_t size() const { return size_; }

  private:
    uint8_t* bytes_;
    size_t size_;
};

class machine_impl;

// A device's ports: reads and writes of ports first..last go to it. A port
// without a read routine reads as nothing answering; writes without one are lost.
struct port_device {
    uint16_t first = 0, last = 0;
    uint8_t (*read)(machine_impl& m, uint16_t port) = nullptr;
    void (*write)(machine_impl& m, uint16_t port, uint8_t value) = nullptr;
};

class machine_impl {
  public:
    explicit machine_impl(const machine_config& c);
    ~machine_impl();

    machine_config config;
    host_hooks* host = nullptr;
    std::unique_ptr<video_adapter> video;

    // ---- clock ----
    uint64_t now_us = 0;
    uint64_t offset_us = 0;  // real time: added to the host clock
    std::chrono::steady_clock::time_point clock_base;
    uint64_t ticks_elapsed = 0;         // timer ticks whose time has come
    uint64_t next_tick_at_us = 0;       // when ticks_elapsed next grows
    uint32_t ticks_since_midnight = 0;  // the BIOS count at 0x46C
    uint64_t ticks_delivered = 0;       // ticks handed to vector 0x1C
    // Real time: the time of the tick whose handler runs, 0 outside one. A
    // host may sleep past ticks (next_due_us); the speaker changes a late
    // tick's handler makes are told at the tick's own time.
    uint64_t tick_time_us = 0;
    uint64_t last_frame_us = 0;
    bool interrupts_on = true;
    bool in_interrupt = false;
    bool in_safe_point = false;
    uint64_t wait_deadline_us = 0;         // a delay's end, for next_due_us
    bool status_inside = false;            // the last status read saw the retrace (real time)
    bool status_outside = false;           // the last status read saw no retrace
    bool clock_read = false;               // the BIOS tick count was read since the last wait
    int calls_since_clock = 0;             // real time: safe points since the host clock was read
    bool in_wait = false;                  // host->on_wait runs
    wait_kind waiting = wait_kind::delay;  // what it waits for
    int polls_since_retrace = 1 << 30;     // key and mouse polls since a retrace wait
    int polls_since_delay = 1 << 30;       // key and mouse polls since a delay ended

    // ---- run state ----
    bool powered_off = false;
    bool running = false;
    std::vector<process> processes;
    // How deep the program is that a close asked to leave and that has not
    // answered yet (0: none); when the last close came; whether the running
    // program has unsaved work.
    size_t close_depth = 0;
    uint64_t last_close_us = 0;
    bool closed_once = false;
    bool unsaved_work = false;
    std::string start_notice;  // shown before the next run (machine::set_start_notice)
    process outside;  // for calls made with no program running
    process& running_process() { return processes.empty() ? outside : processes.back(); }

    // ---- memory ----
    zeroed_memory ram{0xA0000};  // 0 .. 0x9FFFF
    interrupt_handler vectors[256] = {};

    // ---- devices ----
    std::vector<port_device> port_map;  // filled at power on by each device
    std::deque<uint16_t> keys;
    keyboard_state keyboard;  // what the BIOS remembers between key presses
    int pending_scan = -1;  // getch: the scan code after a 0
    // A key typed ahead for each run's first console read (0: none), and
    // whether this run has had that read.
    uint16_t console_type_ahead = 0;
    uint16_t host_key = 0;
    uint8_t host_key_shifts = 0;
    bool stop_asked = false;  // stop_program: the run unwinds, the machine stays on
    bool console_read_seen = false;
    mouse_state mouse;
    speaker_state speaker;
    voice_state voice;
    // When the voice device next needs the machine (a block's end, an
    // interrupt held back); the far future while it is idle.
    uint64_t voice_due_us = UINT64_MAX;

    // ---- DOS ----
    int last_error = 0;
    int current_drive = 2;
    std::string current_dir[4];  // "TRACE\\SUB" in capitals, "" = root
    int64_t bytes_free[4] = {-1, -1, -1, -1};  // each drive's space left, -1 unlimited
    open_file files[file_handle_limit];
    std::map<int, search_state> searches;
    int next_search_id = 1;
    std::map<void*, memory_block> blocks;
    // The suite's own files of each mounted directory (by its real path), as
    // "PHRASE\\WORDS.TXT", and whether a program keeps the file up itself:
    // read from the disk's list the first time it is needed.
    std::map<std::string, std::map<std::string, bool>> kept_files;
    // The whole list of each mounted directory, for the copies of its files.
    std::map<std::string, std::vector<shipped_file>> listed_contents;
    uint32_t arena_total = 0;
    uint32_t arena_used = 0;

    // ---- routines shared between the pieces ----
    // A safe point: the clock, due timer ticks, frames. Most come between two
    // ticks and two frames of a headless clock: they only keep the BIOS count
    // in place and go on.
    void safe_point() {
        if ((powered_off || stop_asked) && running) throw machine_stop{};
        if (in_safe_point) return;
        if (config.clock == clock_kind::headless && now_us < next_tick_at_us &&
            ticks_delivered == ticks_elapsed && now_us < voice_due_us &&
            (!host || now_us - last_frame_us < frame_interval_us)) {
            keep_tick_count();
            return;
        }
        full_safe_point();
    }
    void full_safe_point();
    // The BIOS count of ticks since midnight at 0x46C, little-endian.
    void keep_tick_count() {
        const uint32_t count = ticks_since_midnight;
        const uint8_t bytes[4] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                                  static_cast<uint8_t>(count >> 16),
                                  static_cast<uint8_t>(count >> 24)};
        std::memcpy(&ram[0x46C], bytes, 4);
    }
    // A wait: tells the host, then stops the run when it switched us off.
    void host_wait(wait_kind kind);
    // True for one of the few polls of a game's frame in a window, which
    // go on without sleeping (the frame's retrace wait paces it).
    bool poll_in_frame();
    // Headless: lets `us` of machine time pass (ticks delivered on the way).
    void pass_time(uint64_t us);
    void update_clock();
    uint64_t next_tick_us() const;
    void deliver_ticks();
    void check_power();

    uint8_t read_byte(uint32_t address);
    void write_byte(uint32_t address, uint8_t value);
    void map_ports(const port_device& device) { port_map.push_back(device); }
    uint8_t in_port(uint16_t port);
    void out_port(uint16_t port, uint8_t value);
    uint16_t status_port() const;
    uint8_t unanswered_read();

    void bios_boot_video();
    void teletype(uint8_t c);
    void write_console(int stream, const char* text, size_t length);
    // A line for the person at the host (standard error), never on the screen.
    void host_notice(const std::string& text);

    void close_files_of(int depth, bool commit);
    void free_blocks_of(int depth);
    int run_program(const std::string& dos_path_or_name);
    int start_program(const std::string& dos_path_or_name);
};

// Why an exec failed with `error`, in words ("the file is not a program of this disk").
std::string exec_failure_text(int error);

// The current machine's state (a machine with nothing in it when none is
// current): every call of pc.h begins here, so it is kept at hand.
extern machine_impl* current_state;
machine_impl& idle_machine();
inline machine_impl& cur() { return current_state ? *current_state : idle_machine(); }
// The current machine once it has passed a safe point, where most calls of
// pc.h begin: a stop, the clock and due ticks take effect before the call.
inline machine_impl& at_safe_point() {
    machine_impl& m = cur();
    m.safe_point();
    return m;
}

// Each device puts its ports into the machine's port map at power on.
void map_video_ports(machine_impl& m);     // the adapter's 0x3B0..0x3DF (machine.cpp)
void map_speaker_ports(machine_impl& m);   // timer channel 2 and the gate at 0x61
void map_keyboard_ports(machine_impl& m);  // the keyboard controller's data port
void map_voice_ports(machine_impl& m);     // the digitised-sound device, when configured
// The voice device's block ended (now_us has reached voice_due_us): its
// interrupt, when the program asked for one and interrupts are on.
void voice_due(machine_impl& m);
// A program ended: what it was playing stops, and its end-of-block handler goes.
void voice_program_ended(machine_impl& m);

// Services installed in the vector table at power on.
void bios_video_service(regs& r);
void bios_equipment_service(regs& r);
void bios_disk_service(regs& r);
void bios_keyboard_service(regs& r);
void mouse_driver_service(regs& r);
void no_mouse_service(regs& r);
void bios_user_tick(regs& r);

// Mouse overlay, drawn over a rendered image.
void draw_pointer_overlay(const machine_impl& m, screen_image& image);
// The text screen as UTF-8.
std::string text_screen_dump(machine_impl& m);
// Code page 437 to UTF-8 for one character.
const char* cp437_utf8(uint8_t c);

}  // namespace pc
