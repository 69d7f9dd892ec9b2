// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse question's answer and the kiosk's endless menu.
#include "host/suite.h"

#include <cctype>
#include <cstdio>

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

int run_suite(pc::machine& machine, const std::string& program, bool kiosk) {
    for (;;) {
        int status = machine.run(program);
        if (!kiosk || status != 0 || machine.powered_off()) return status;
        std::fprintf(stderr, "playdisk: kiosk: the program ended; starting it again\n");
    }
}

}  // namespace host
