// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a settings file: every value taken lies in its range, every
// warning is one printable line naming its line, and the window's settings
// written into the text read back as written, the parent's lines kept.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/settings.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void check_ranges(const host::settings& s) {
    check(s.scale >= 0 && s.scale <= 16);
    check(s.volume >= 0 && s.volume <= 100);
    check(!host::mono_look(s.colour_look) && host::mono_look(s.mono_look));
    check(s.mouse == 0 || s.mouse == 'y' || s.mouse == 'n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > host::settings_file_limit) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::settings s;
    std::vector<std::string> warnings;
    host::parse_settings(text, "fuzz.conf", s, warnings);
    check_ranges(s);
    for (const std::string& w : warnings) {
        check(w.rfind("fuzz.conf line ", 0) == 0);
        check(w.size() < 400);
        for (char c : w) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }

    // The window's own settings, changed, written in and read back.
    host::settings mine = s;
    mine.volume = (s.volume + 37) % 101;
    mine.scale = (s.scale + 5) % 17;
    mine.mute = !s.mute;
    mine.fullscreen = !s.fullscreen;
    mine.colour_look = s.colour_look == host::look::colour ? host::look::crt : host::look::colour;
    mine.mono_look = s.mono_look == host::look::amber ? host::look::green : host::look::amber;
    const std::string written = host::settings_text_with(text, mine);
    host::settings back;
    std::vector<std::string> ignored;
    host::parse_settings(written, "fuzz.conf", back, ignored);
    check(back.volume == mine.volume && back.scale == mine.scale && back.mute == mine.mute &&
          back.fullscreen == mine.fullscreen && back.colour_look == mine.colour_look &&
          back.mono_look == mine.mono_look);
    // What the parent set that the window does not own stays.
    check(back.kiosk == s.kiosk && back.mouse == s.mouse);
    return 0;
}
