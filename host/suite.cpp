// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse question's answer and the kiosk's endless menu.
#include "host/suite.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "host/children.h"
#include "host/programs.h"
#include "host/user_disk.h"

namespace host {

suite_hooks::suite_hooks(pc::machine& machine, pc::host_hooks* inner, char mouse_answer,
                         bool asks_mouse_question)
    : machine_(machine), inner_(inner), answer_(mouse_answer), asks_(asks_mouse_question) {
    type_answer_ahead();
}

void suite_hooks::type_answer_ahead() {
    if (asks_ && answer_) machine_.set_console_type_ahead(pc::key_code_for_char(answer_));
}

void suite_hooks::on_wait(pc::wait_kind kind) {
    if (inner_) inner_->on_wait(kind);
}

void suite_hooks::on_frame() {
    if (inner_) inner_->on_frame();
}

void suite_hooks::on_speaker(uint64_t machine_us, unsigned hz) {
    if (inner_) inner_->on_speaker(machine_us, hz);
}

void suite_hooks::on_voice(uint64_t machine_us, const uint8_t* samples, size_t count,
                           unsigned rate, const char* label) {
    if (inner_) inner_->on_voice(machine_us, samples, count, rate, label);
}

void suite_hooks::on_voice_end(uint64_t machine_us) {
    if (inner_) inner_->on_voice_end(machine_us);
}

void suite_hooks::on_output(int stream, const std::string& text) {
    if (inner_) inner_->on_output(stream, text);
    // The last line written, for a run that fails with the words on a screen
    // nobody sees any more.
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line_.empty()) last_line_ = line_;
            line_.clear();
        } else if (line_.size() < 200) {
            line_ += c;
        }
    }
}

std::string suite_hooks::last_line() const { return line_.empty() ? last_line_ : line_; }

uint64_t suite_hooks::next_action_us() const {
    return inner_ ? inner_->next_action_us() : UINT64_MAX;
}

void suite_hooks::on_file_saved(const std::string& host_path) {
    if (inner_) inner_->on_file_saved(host_path);
    if (saved) saved(host_path);
}

void suite_hooks::on_console_read(int character) {
    if (inner_) inner_->on_console_read(character);
    // The question takes y or n only: the first of them is the child's answer.
    const int c = std::tolower(character);
    if (asks_ && !answer_ && (c == 'y' || c == 'n')) {
        answer_ = static_cast<char>(c);
        type_answer_ahead();
    }
}

namespace {

// The children of this run, when the settings list them.
struct children_plan {
    std::vector<std::string> names;
    std::string shipped;
    std::string who_disk;
    std::string program;  // as the command line named it
    std::function<void(const std::vector<std::string>&)> keep_names;  // the grown-up's changes
    bool grown_up_asked = false;
};
children_plan plan;
bool ending = false;  // end_suite_after_this_program was called in this run

// The grown-up's key: Ctrl+Alt+G (its BIOS code is Alt+G's).
constexpr uint16_t grown_up_key = 0x2200;
constexpr uint8_t grown_up_shifts = 0x0C;  // Ctrl and Alt

// The names the grown-up's screen left in WHO.TXT, checked as the settings
// file's line is; false (and `names` as it was) when they do not fit.
bool names_on_who_disk(std::vector<std::string>& names) {
    std::ifstream in(std::filesystem::path(plan.who_disk) / "WHO.TXT", std::ios::binary);
    std::string line, all;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        all += (all.empty() ? "" : ",") + line.substr(blank + 1);
    }
    std::vector<std::string> read;
    std::string why;
    if (!child_names_from(all, read, why)) {
        std::fprintf(stderr, "playdisk: the names are not changed: %s\n", why.c_str());
        return false;
    }
    names = read;
    return true;
}

// The grown-up's screen: the list changed there is laid out again for "Who
// is playing?" and kept in the settings file. No child is chosen after it.
void grown_ups_screen(pc::machine& machine) {
    plan.grown_up_asked = false;
    choose_child("");
    machine.change_disk(2, plan.who_disk);
    const int status = machine.run("names");
    std::string error;
    if (status == 2) std::fprintf(stderr, "playdisk: the names could not be written\n");
    if (status == 1 && names_on_who_disk(plan.names)) {
        if (!plan.names.empty() && who_disk(plan.names, plan.shipped, error).empty())
            std::fprintf(stderr, "playdisk: %s\n", error.c_str());
        if (plan.keep_names) plan.keep_names(plan.names);
    }
}

// "Who is playing?" until a child is chosen; then that child's copy goes into
// drive C. 0 when the screen is left unchosen (outside the kiosk), else the
// status that ends the run: 1 when the copy cannot be made, or the screen's
// own failure.
int choose_the_child(pc::machine& machine, bool kiosk, bool& chosen) {
    chosen = false;
    for (;;) {
        if (plan.names.empty()) return 0;
        machine.change_disk(2, plan.who_disk);
        const int status = machine.run("who");
        if (status == pc::machine::stopped_status && plan.grown_up_asked && !machine.powered_off()) {
            grown_ups_screen(machine);
            continue;
        }
        if (machine.powered_off() || status < 0) return status;
        if (status == 0 && kiosk && !ending) continue;
        if (status == 0) return 0;
        if (static_cast<size_t>(status) > plan.names.size()) return status;
        const std::string& name = plan.names[static_cast<size_t>(status) - 1];
        std::string note;
        const std::string copy = child_copy_ready(name, plan.shipped, note);
        if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
        if (copy.empty()) {
            std::fprintf(stderr, "playdisk: no copy of the suite for %s\n", name.c_str());
            return 1;
        }
        machine.change_disk(2, copy);
        // The folder's spelling, so a name retyped in other capitals keeps
        // the pictures' folder too.
        choose_child(std::filesystem::path(copy).filename().string());
        chosen = true;
        return 0;
    }
}

}  // namespace

bool start_with_children(const std::vector<std::string>& names, const std::string& shipped,
                         const std::string& program,
                         std::function<void(const std::vector<std::string>&)> keep_names,
                         std::string& error) {
    plan = {};
    if (names.empty()) return true;
    if (shipped.empty()) {
        error = "the children's copies need the suite's disk as shipped, and it is not found";
        return false;
    }
    const std::string disk = who_disk(names, shipped, error);
    if (disk.empty()) return false;
    plan = {names, shipped, disk, program, std::move(keep_names), false};
    return true;
}

const std::string& children_start_disk() { return plan.who_disk; }

void suite_hooks::on_host_key() {
    if (inner_) inner_->on_host_key();
    if (plan.who_disk.empty()) return;
    plan.grown_up_asked = true;
    machine_.stop_program();
}

void end_suite_after_this_program() { ending = true; }

namespace {

int run_suite_on(pc::machine& machine, const std::string& program, bool kiosk) {
    if (!plan.who_disk.empty()) {
        machine.set_host_key(grown_up_key, grown_up_shifts);
        const std::string named = plan.program;
        for (;;) {
            bool chosen = false;
            const int status = choose_the_child(machine, kiosk, chosen);
            if (!chosen && !plan.names.empty()) return status;
            if (!chosen) {
                // The grown-up took every name away: the one copy of the suite.
                std::string note;
                const std::string disk = default_disk(note);
                if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
                if (disk.empty()) return 1;
                machine.change_disk(2, disk);
                plan = {};
                machine.set_host_key(0, 0);
                break;
            }
            // Found on the child's copy, which has the suite's layout.
            const std::string on_copy = start_program(machine, plan.program);
            int s = 0;
            for (;;) {
                s = machine.run(on_copy);
                if (s == pc::machine::stopped_status && plan.grown_up_asked && !machine.powered_off())
                    break;
                if (!kiosk || ending || s != 0 || machine.powered_off()) return s;
                std::fprintf(stderr, "playdisk: kiosk: the program ended; starting it again\n");
            }
            grown_ups_screen(machine);
        }
        return run_suite_on(machine, start_program(machine, named), kiosk);
    }
    for (;;) {
        int status = machine.run(program);
        if (!kiosk || ending || status != 0 || machine.powered_off()) return status;
        std::fprintf(stderr, "playdisk: kiosk: the program ended; starting it again\n");
    }
}

}  // namespace

int run_suite(pc::machine& machine, const std::string& program, bool kiosk) {
    ending = false;
    return run_suite_on(machine, program, kiosk);
}

}  // namespace host
