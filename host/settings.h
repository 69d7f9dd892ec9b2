// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, XDG_CONFIG_HOME/playdisk/playdisk.conf: one
// "name = value" a line, "#" or ";" for comments. It holds the looks, scale,
// volume, mute and full screen, which the window keeps there when they change
// with its keys, and a parent's kiosk and mouse answer, which it only reads.
// Only a regular file of at most 64 KB is read.
//
// Who calls this: host/main.cpp, the settings fuzz target and tests/desktop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/looks.h"

namespace host {

struct settings {
    look colour_look = look::colour;  // CGA and EGA screens
    look mono_look = look::white;     // the Hercules screen
    int scale = 0;                    // 0: smooth scaling; N: whole multiples of N
    int volume = 100;                 // per cent of the speaker's comfortable level
    bool mute = false;
    bool fullscreen = false;
    bool kiosk = false;
    bool voices = true;  // the programs' voices (the machine's sound device)
    char mouse = 0;            // the answer to the menu's mouse question: 'y', 'n' or 0 to ask
    bool mouse_given = false;  // the file says it (yes, no or ask)
    // The children who play ("children = Anna, Ben, Cara"): none, the suite
    // starts as for one child; otherwise with "Who is playing?".
    std::vector<std::string> children;
    bool children_given = false;  // the file has the line (written back only then)
};


// The most of a settings file that is read.
constexpr size_t settings_file_limit = 64 * 1024;

// The file's usual place ("" when neither XDG_CONFIG_HOME nor HOME is usable).
std::string settings_path();

// Reads the file into `s`. A missing file changes nothing. A line that cannot
// be read is skipped with a warning naming it; the rest still counts. A file
// that is not a regular file, or larger than the limit, is not read at all:
// one warning, and `s` stays as it was.
void read_settings(const std::string& path, settings& s, std::vector<std::string>& warnings);

// The same for the file's text; `name` names it in the warnings.
void parse_settings(const std::string& text, const std::string& name, settings& s,
                    std::vector<std::string>& warnings);

// `text` (a settings file) with the window's settings (looks, scale, volume,
// mute, full screen) of `s` in place of its own, and the children's names
// when `s` has them given, every other line as it stands. Without
// `with_window` only the children's line is written (the grown-up's screen
// changes nothing else, and defaults the file never held stay defaults).
std::string settings_text_with(const std::string& text, const settings& s,
                               bool with_window = true);

// Writes the window's settings into the file, keeping every other line as it
// stands; made with its directory when missing, replaced whole. False with
// `error` set when it cannot be (also when the file there is not one the
// reader would read).
bool write_settings(const std::string& path, const settings& s, std::string& error,
                    bool with_window = true);

}  // namespace host
