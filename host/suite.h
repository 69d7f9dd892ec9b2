// SPDX-License-Identifier: GPL-3.0-or-later
// The suite as a parent sets it up: the menu's mouse question answered for
// the child, and the kiosk, where the started program comes back whenever it
// ends until a grown-up switches the machine off.
//
// Who calls this: host/main.cpp (around the script player) and host/window
// (which runs the program through run_suite).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace host {

// Stands between the machine and the host's own hooks (the script player, or
// none): everything is passed on. For a program that begins by asking whether
// to use a mouse, the answer ('y' or 'n') is typed ahead for the first console
// read of each run; without an answer of its own it notes the one the child
// gave, so that a menu started again in the kiosk does not ask again.
class suite_hooks final : public pc::host_hooks {
  public:
    suite_hooks(pc::machine& machine, pc::host_hooks* inner, char mouse_answer,
                bool asks_mouse_question);

    void on_wait(pc::wait_kind kind) override;
    void on_frame() override;
    void on_speaker(uint64_t machine_us, unsigned hz) override;
    void on_voice(uint64_t machine_us, const uint8_t* samples, size_t count, unsigned rate,
                  const char* label) override;
    void on_voice_end(uint64_t machine_us) override;
    void on_output(int stream, const std::string& text) override;
    void on_console_read(int character) override;
    // The grown-up's key (Ctrl+Alt+G, with children listed): the program
    // ends and the grown-up's screen comes, then "Who is playing?".
    void on_host_key() override;
    void on_file_saved(const std::string& host_path) override;
    // The script's, when there is one.
    uint64_t next_action_us() const override;

    char mouse_answer() const { return answer_; }
    // Called with each file a program saved (none by default): the host keeps
    // copies of the child's pictures where a parent finds them.
    std::function<void(const std::string& host_path)> saved;
    // The last line a program wrote to its console ("" for none).
    std::string last_line() const;

  private:
    void type_answer_ahead();

    pc::machine& machine_;
    pc::host_hooks* inner_;
    char answer_;
    bool asks_;
    std::string line_, last_line_;
};

// With children listed, every run_suite begins with "Who is playing?" on a
// disk of its own and then plays on the chosen child's copy. False with
// `error` said when that disk cannot be laid out.
// `program` is the one the command line names; it is found on the child's
// copy. `keep_names` is given the list each time the grown-up's screen
// changes it.
bool start_with_children(const std::vector<std::string>& names, const std::string& shipped,
                         const std::string& program,
                         std::function<void(const std::vector<std::string>&)> keep_names,
                         std::string& error);
// The folder the machine's drive C should hold at the start: the "Who is
// playing?" disk ("" with no children listed).
const std::string& children_start_disk();

// Runs `program` to its end; in the kiosk, runs it again each time it ends
// well (status 0) and the machine is still on. A program that fails (another
// status) is not started again.
int run_suite(pc::machine& machine, const std::string& program, bool kiosk);
// The running run_suite (kiosk or not) starts nothing again once the program
// that runs now has ended: the system asked the suite to stop.
void end_suite_after_this_program();

}  // namespace host
