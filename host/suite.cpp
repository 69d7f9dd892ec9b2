// The mouse question's answer and the kiosk's endless menu.
#include "host/suite.h"

#include <cstdio>

namespace host {

namespace {
constexpr const char* mouse_question = "use a mouse?";
}

suite_hooks::suite_hooks(pc::machine& machine, pc::host_hooks* inner, char mouse_answer)
    : machine_(machine), inner_(inner), answer_(mouse_answer) {}

void suite_hooks::on_wait(pc::wait_kind kind) {
    if (inner_) inner_->on_wait(kind);
}

void suite_hooks::on_frame() {
    if (inner_) inner_->on_frame();
}

void suite_hooks::on_speaker(uint64_t machine_us, unsigned hz) {
    if (inner_) inner_->on_speaker(machine_us, hz);
}

uint64_t suite_hooks::next_action_us() const {
    return inner_ ? inner_->next_action_us() : UINT64_MAX;
}

void suite_hooks::on_output(int stream, const std::string& text) {
    if (inner_) inner_->on_output(stream, text);
    if (text.find(mouse_question) != std::string::npos) {
        asking_ = true;
        if (answer_) machine_.press_key(pc::key_code_for_char(answer_));
    } else if (asking_ && text.find('\n') != std::string::npos) {
        // The answer is in: with "n" the menu has put its own handler in
        // front of the mouse driver.
        asking_ = false;
        if (!answer_) answer_ = machine_.mouse_driver_active() ? 'y' : 'n';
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
