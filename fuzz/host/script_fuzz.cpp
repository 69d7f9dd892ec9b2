// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a playdisk script: the parser either takes every line with its
// values in their ranges, or refuses with a message naming the line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/script.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte is the size of the --floppy set.
    const int floppies = data[0] % 5;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<host::script_line> lines;
    std::string error;
    if (!host::parse_script(text, floppies, lines, error)) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    int last = 0;
    for (const host::script_line& l : lines) {
        check(l.number > last);
        last = l.number;
        switch (l.what) {
            case host::command::key:
            case host::command::type:
                check(!l.keys.empty());
                for (uint16_t k : l.keys) check(k != 0);
                break;
            case host::command::mouse:
            case host::command::click:
                check(l.x >= 0 && l.x <= 639 && l.y >= 0 && l.y <= 199);
                break;
            case host::command::down:
            case host::command::up: check(l.button == 1 || l.button == 2); break;
            case host::command::wait: check(l.ms <= 86'400'000); break;
            case host::command::snap:
            case host::command::text: check(!l.file.empty()); break;
            case host::command::disk: check(l.disk >= 1 && l.disk <= floppies); break;
        }
    }
    return 0;
}
