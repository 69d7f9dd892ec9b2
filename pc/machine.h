// SPDX-License-Identifier: GPL-3.0-or-later
// The machine as its owner sees it: configuration, start, input, the shown
// screen, and the clocks.
//
// Who calls this: host/ (the playdisk command, its headless runner and window)
// and tests that make their own machine. Programs never include this header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "pc/key_names.h"
#include "pc/key_table.h"

namespace pc {

enum class clock_kind { headless, real_time };

// Every running program's image takes this much of the memory arena, so no
// program starts with less memory.
constexpr uint32_t program_image_kb = 64;

// What the disk in a drive allows beyond its host directory: a write-protect
// tab, and a disk that holds only so many more bytes (a full disk for tests
// and the soak, the same on every host).
struct drive_media {
    bool write_protected = false;
    int64_t bytes_free = -1;  // -1: as much as the host directory takes
};

struct machine_config {
    adapter_kind adapter = adapter_kind::ega;
    bool mouse = true;
    bool voice = true;  // the digitised-sound device
    int diskette_drives = 2;
    int fixed_disks = 1;
    std::array<std::string, 4> drives;  // host directory mounted as A..D ("" = none)
    std::array<drive_media, 4> media;   // the drive's disks, whichever is in it
    int start_drive = 2;                // 0 = A
    std::string start_directory;        // DOS path below the drive's root, "" = root
    uint32_t memory_kb = 640;
    clock_kind clock = clock_kind::headless;
    bool echo_output = true;  // copy standard output/error to the host's streams
};

// A program of the machine: its entry returns the exit status (or calls dos_exit).
using program_entry = int (*)();
// Registers a built-in program under `name` (lower case: "menu", "trace",
// "orbit"); a stub file "PLAYDISK PROGRAM <name>" starts it.
void register_program(const char* name, program_entry entry);
// The registered program of that name (any case), or null.
program_entry find_program(const std::string& name);

// What a waiting program is doing, for the host that feeds input.
enum class wait_kind { key_poll, key_read, mouse_poll, delay, retrace, status_poll };

// The host's side: called by the machine at safe points.
struct host_hooks {
    virtual ~host_hooks() = default;
    // The program waits; the host may feed input, take snapshots, sleep (real
    // time) or stop the machine (machine::power_off).
    virtual void on_wait(wait_kind kind) = 0;
    // A safe point where a frame may be shown (called at most every few ms of
    // machine time).
    virtual void on_frame() {}
    // The speaker changed: hz = 0 for off.
    virtual void on_speaker(uint64_t machine_us, unsigned hz) {
        (void)machine_us;
        (void)hz;
    }
    // The voice device started a block: `count` unsigned 8-bit samples at
    // `rate` a second from `machine_us` on, named by the program's `label`
    // ("" when it gave none). on_voice_end follows at its end, or earlier
    // when the program stops it.
    virtual void on_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate,
                          const char* label) {
        (void)machine_us;
        (void)samples;
        (void)count;
        (void)rate;
        (void)label;
    }
    virtual void on_voice_end(uint64_t machine_us) { (void)machine_us; }
    // Text written to the standard streams (already on the text screen).
    virtual void on_output(int stream, const std::string& text) {
        (void)stream;
        (void)text;
    }
    // A console read (DOS getch) gave the program this character.
    virtual void on_console_read(int character) { (void)character; }
    // The host's own key (machine::set_host_key) was pressed.
    virtual void on_host_key() {}
    // A file the program wrote is whole in its place on the host, at `host_path`.
    virtual void on_file_saved(const std::string& host_path) { (void)host_path; }
    // For a host that another forwards its waits to (the window to a script):
    // the machine time of the next wait it has something to do at, UINT64_MAX
    // for none; 0 (the default) for every wait.
    virtual uint64_t next_action_us() const { return 0; }
};

class machine_impl;

class machine {
  public:
    explicit machine(const machine_config& config);
    ~machine();
    machine(const machine&) = delete;
    machine& operator=(const machine&) = delete;

    const machine_config& config() const;
    void attach_host(host_hooks* host);

    // Runs the program file at `dos_path` (or the built-in program `name` when
    // the path is a bare name) to its end, with this machine current. Returns
    // the exit status, or -1 when it cannot be started. When power_off is called
    // during the run, the run unwinds and `powered_off()` is true.
    int run(const std::string& program);
    // Why the last run could not start, in words.
    std::string start_failure() const;
    void power_off();
    bool powered_off() const;
    // Ends the running program (and the programs that started it) at its
    // next safe point, as a power cut would, but the machine stays on: run
    // returns stopped_status, and the next run starts afresh.
    void stop_program();
    static constexpr int stopped_status = -2;
    // Text the machine shows on its text screen before the next run's
    // program starts, once, until a key is pressed or start_notice_ms pass
    // (a line for the parent or teacher, such as what an upgrade kept).
    static constexpr unsigned start_notice_ms = 20000;
    void set_start_notice(const std::string& text);
    // The window's close (or a script's): the running program is asked to
    // leave as its own door (Esc) leaves, asking first when it holds unsaved
    // work; when it ends on that request (not having answered "stay",
    // pc::note_leave_refused), its parent is asked the same.
    // A second close within `close_again_ms` of machine time returns true:
    // the caller ends the suite at once.
    static constexpr uint64_t close_again_ms = 3000;
    bool ask_to_leave();
    // What the running program says it holds that is not saved yet
    // (pc::note_unsaved_work): for the web page's "Leave site?".
    bool unsaved_work() const;
    bool running() const;
    // The name of the program running now, the innermost of an exec ("menu",
    // "trace"); "" when none runs.
    std::string program_name() const;

    // Input from the host.
    void press_key(uint16_t code);  // a BIOS code into the keyboard buffer
    // The shift keys a script's key holds (`pc::shift` bits) until its next key.
    void hold_shifts(uint8_t shifts);
    // A PC key went down or up: its code, if it gives one, goes into the buffer.
    void key_input(const key_event& event);
    // The host lost track of the keys (its window lost the focus): an Alt
    // number being typed is dropped.
    void forget_held_keys();
    size_t keys_waiting() const;
    // A key the first console read (DOS getch) of every run gets, as if typed
    // ahead for it, before anything in the keyboard buffer; 0 for none.
    void set_console_type_ahead(uint16_t code);
    // A key (its BIOS code, pressed with at least these shift keys) that never
    // reaches the program: the host is told instead, as a PC's BIOS keeps
    // Ctrl+Alt+Del to itself. 0 for none.
    void set_host_key(uint16_t code, uint8_t shifts);
    void mouse_move(int x, int y);    // driver coordinates
    void mouse_buttons(int buttons);  // bit 0 left, bit 1 right
    // Counts of mouse-service reads (function 3) since start, and the buttons
    // they returned last: lets a script hold a click until it was seen.
    uint64_t mouse_reads() const;
    int mouse_buttons_read() const;
    // True while the machine's own mouse driver answers vector 0x33 with a mouse
    // present: a script's mouse lines then wait for the program to read the
    // mouse (also when it has not reset the driver yet, as during its start-up).
    bool mouse_driver_active() const;
    // True once a program has reset the machine's mouse driver.
    bool mouse_reset_seen() const;
    // Puts another host directory into a drive (a disk change).
    void change_disk(int drive, const std::string& host_directory);

    // The clock.
    uint64_t time_us() const;
    // The host's clock as machine time: in real time the machine's own time may
    // run up to a retrace ahead of it (a wait for the retrace's end is passed at
    // once), and a host sleeping until something due counts from here.
    // Headless, the same as time_us().
    uint64_t clock_us() const;
    void advance_time(uint64_t microseconds);
    // Machine time of the next thing the machine itself will do (timer tick,
    // retrace): a real-time host may sleep in on_wait until then.
    uint64_t next_due_us() const;
    // True while the wait in progress is a poll of the keyboard or the mouse
    // and nothing the program does depends on time until input comes: no
    // handler of its own on the timer (vector 0x1C) and no look at the BIOS
    // clock since its last wait. A real-time host may then sleep until input
    // arrives or it has a frame to show, whatever next_due_us says.
    bool waiting_for_input_only() const;

    // The shown screen. `with_pointer` adds the mouse driver's overlay arrow.
    void render(screen_image& image, bool with_pointer = false) const;
    // A monotonic count that changes whenever video memory, the mode or the
    // palette changed since the last render.
    uint64_t video_generation() const;
    // The 80x25 text screen as UTF-8 lines ("" while a graphics mode is shown).
    std::string text_dump() const;

    machine_impl& impl();

  private:
    std::unique_ptr<machine_impl> impl_;
};

// The machine whose program is running (set by machine::run and by tests).
machine* current();
void set_current(machine* m);

// Thrown through program code when the machine is switched off or a program
// exits; program code must not catch (...) without rethrowing these.
struct machine_stop {};
struct program_exit {
    int status;
};

}  // namespace pc
