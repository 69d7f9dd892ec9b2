// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs in the program's own process: the entry field fed with keys
// (what each key does to the buffer, which keys end the entry, the letter
// answers the Files boxes use) and the save block taken under a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/state.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/trace/trace_unit.h"
#include "trace/dialogs.h"
#include "trace/state.h"

namespace {

// Raised once the field waits with no key left, so that a key the field
// should have answered fails the test instead of hanging it.
struct field_idle {};
struct stop_when_idle : pc::host_hooks {
    pc::machine* machine = nullptr;
    void on_wait(pc::wait_kind) override {
        if (machine->keys_waiting() == 0) throw field_idle{};
    }
};

pc::machine_config without_mouse() {
    pc::machine_config config;
    config.mouse = false;
    return config;
}

class dialog : public trace_unit {
  protected:
    dialog() : trace_unit(without_mouse()) {}

    stop_when_idle host;

    void SetUp() override {
        trace_unit::SetUp();
        host.machine = &machine;
        machine.attach_host(&host);
        state.field_background = 14;
    }

    // Keys by script name ("Enter", "Backspace") or single characters.
    void press(std::initializer_list<const char*> keys) {
        for (const char* k : keys) machine.press_key(pc::key_code_for_name(k));
    }
    // The field's answer, or -1 when it was still waiting after the last key.
    int16_t edit(char* buffer, const char* allowed, int16_t max_length) {
        try {
            return trace::edit_text(buffer, allowed, max_length);
        } catch (const field_idle&) {
            return -1;
        }
    }
};

TEST_F(dialog, keys_fill_the_buffer_from_its_start) {
    struct entry_case {
        const char* label;
        const char* start;  // the blank buffer the caller passes
        const char* allowed;
        std::initializer_list<const char*> keys;
        int16_t result;
        const char* buffer;
    };
    const entry_case cases[] = {
        {"digits only", "   ", "0123456789", {"1", "-", ";", "a", "2", "Enter"}, 1, "12 "},
        {"no fourth digit", "   ", "0123456789", {"9", "9", "9", "9", "Enter"}, 1, "999"},
        {"backspace takes the last back",
         "   ",
         "0123456789",
         {"4", "5", "Backspace", "6", "Enter"},
         1,
         "46 "},
        {"backspace on empty",
         "  ",
         "0123456789",
         {"Backspace", "Backspace", "7", "Enter"},
         1,
         "7 "},
        {"any printable in a name",
         "        ",
         "",
         {"a", "-", "B", ";", "Space", "Esc"},
         2,
         "a-B;    "},
        {"arrows are not characters", "        ", "", {"Left", "x", "Up", "Enter"}, 1, "x       "},
        {"no field at all", "", "", {"x", "Enter"}, 1, ""},
    };
    for (const entry_case& c : cases) {
        std::string buffer = c.start;
        press(c.keys);
        int16_t r = edit(buffer.data(), c.allowed, static_cast<int16_t>(buffer.size()));
        EXPECT_EQ(r, c.result) << c.label;
        EXPECT_EQ(buffer, c.buffer) << c.label;
        EXPECT_EQ(machine.keys_waiting(), 0u) << c.label;
    }
}

// With letters as the dialog keys, both cases of the letter answer; the
// usual Enter and Escape then mean nothing.
TEST_F(dialog, letter_keys_answer_in_either_case) {
    state.accept_key = 'L';
    state.cancel_key = 'S';
    struct letter_case {
        std::initializer_list<const char*> keys;
        int16_t result;
    };
    const letter_case cases[] = {
        {{"l"}, 1}, {{"L"}, 1}, {{"s"}, 2}, {{"S"}, 2}, {{"Enter", "Esc", "x", "s"}, 2},
    };
    for (const letter_case& c : cases) {
        char none[1] = {0};
        press(c.keys);
        EXPECT_EQ(edit(none, "", 0), c.result) << *c.keys.begin();
        EXPECT_EQ(machine.keys_waiting(), 0u);
    }
}

// The screen under a box must fit one block of at most 16000 bytes, and the
// block must be had: otherwise the dialog ends the program with code 2 or 1
// before it draws anything.
TEST_F(dialog, a_box_that_cannot_be_saved_is_a_fatal_error) {
    const trace::screen_image whole_screen{0, 0, 319, 199};  // 32000 bytes on EGA
    const trace::screen_image dialog_box{0, 0, 172, 74};
    struct save_case {
        const char* label;
        const trace::screen_image& box;
        bool memory_taken;
        int16_t code;
    };
    const save_case cases[] = {
        {"larger than a save block", whole_screen, false, 2},
        {"no memory left", dialog_box, true, 1},
    };
    for (const save_case& c : cases) {
        std::vector<void*> taken;
        if (c.memory_taken)
            while (void* block = pc::dos_alloc(1024)) taken.push_back(block);
        char none[1] = {0};
        int16_t code = 0;
        try {
            trace::ask_dialog(32, 64, trace::quit_prompt, c.box, none, 0, 0, 0);
        } catch (const trace::trace_fatal& fatal) {
            code = fatal.code;
        } catch (const field_idle&) {
            code = -1;
        }
        EXPECT_EQ(code, c.code) << c.label;
        for (void* block : taken) pc::dos_free(block);
    }
}

}  // namespace
