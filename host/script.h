// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts: one command a line that feed the machine keys and the mouse, let
// time pass, and take snapshots. The player holds each input line until the
// program has taken the input, and runs the next line at the program's next wait
// once the program has had a moment to answer the input.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "pc/machine.h"

namespace host {

enum class command { key, type, mouse, down, up, click, wait, snap, text, disk, close };

struct script_line {
    int number = 0;  // line number in the file, from 1
    command what = command::wait;
    std::vector<uint16_t> keys;  // key and type
    std::vector<uint8_t> shifts;  // the shift keys each of `keys` holds
    int x = 0, y = 0;            // mouse and click
    int button = 1;              // down and up: 1 left, 2 right
    uint64_t ms = 0;             // wait
    std::string file;            // snap and text
    int disk = 0;                // disk: from 1
    int drive = 0;               // disk: 0 drive A, 1 drive B
};

// Parses a whole script. On a bad line returns false with `error` naming the
// line ("line 3: unknown key 'Foo'"). `floppies` is the size of the --floppy set.
bool parse_script(const std::string& text, int floppies, std::vector<script_line>& lines,
                  std::string& error);
// The largest script read: far more lines than any run takes.
constexpr size_t script_size_limit = size_t(16) << 20;
bool read_script_file(const std::string& path, int floppies, std::vector<script_line>& lines,
                      std::string& error);

// Plays a script against a machine from its waits; also writes the speaker log.
class script_player : public pc::host_hooks {
  public:
    script_player(pc::machine& machine, std::vector<script_line> lines,
                  std::vector<std::string> floppies);
    ~script_player() override;

    bool open_speaker_log(const std::string& path, std::string& error);
    // Closes the speaker log; false with `error` set when any write to it failed.
    bool close_speaker_log(std::string& error);
    // In the window without a script the user gives the input: the player only
    // writes the speaker log and never stops the machine for want of lines.
    void set_log_only(bool on) { log_only_ = on; }

    void on_wait(pc::wait_kind kind) override;
    void on_speaker(uint64_t machine_us, unsigned hz) override;
    // The voice log: a line "START END CLIP" (milliseconds of machine time)
    // for each clip the voice device played, written at its end.
    bool open_voice_log(const std::string& path, std::string& error);
    bool close_voice_log(std::string& error);
    void on_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate,
                  const char* label) override;
    void on_voice_end(uint64_t machine_us) override;
    // The machine time of the next wait where the script has something to do:
    // the end of a `wait` line or of the settling after an input; 0 while it
    // works at every wait (input held for the program).
    uint64_t next_action_us() const override;

    // The script ran out while the program still ran, and the player stopped it.
    bool stopped_machine() const { return stopped_; }
    // Command lines not yet done.
    size_t lines_left() const;

    // Ends the whole process with status 124 and a line on standard error when
    // the program has not asked for input (a key or mouse poll or read) for
    // `seconds` of host time while the script still has lines: a hung program
    // never holds a run of scripts for ever.
    void watch_for_hangs(int seconds);

  private:
    void start_line();
    // Key `i` of line `l` into the buffer, its shift keys held until the next key.
    void press(const script_line& l, size_t i);
    bool line_done();

    pc::machine& machine_;
    std::vector<script_line> lines_;
    std::vector<std::string> floppies_;
    size_t index_ = 0;     // the line being played
    bool active_ = false;  // started and not yet done
    size_t key_index_ = 0;
    int phase_ = 0;
    uint64_t reads_mark_ = 0;
    uint64_t started_us_ = 0;
    uint64_t target_us_ = 0;
    int buttons_ = 0;
    bool tail_started_ = false;
    uint64_t tail_end_us_ = 0;
    bool stopped_ = false;
    std::FILE* speaker_log_ = nullptr;
    std::FILE* voice_log_ = nullptr;
    std::string voice_log_path_;
    int voice_log_errno_ = 0;
    uint64_t voice_start_us_ = 0;
    std::string voice_label_;
    std::string speaker_log_path_;
    int speaker_log_errno_ = 0;  // the first failed write's error
    bool in_wait_ = false;
    bool log_only_ = false;
    uint64_t settle_until_us_ = 0;         // the next line starts no earlier
    bool answer_pending_ = false;          // the program is still answering an input
    uint64_t waiting_since_us_ = 0;        // a mouse line waiting for the driver's reset (+1)
    std::atomic<uint64_t> input_asks_{0};  // the program's input waits so far
    std::atomic<bool> lines_done_{false};  // the last line has been played
    std::atomic<bool> watch_stop_{false};
    std::thread watchdog_;
};

}  // namespace host
