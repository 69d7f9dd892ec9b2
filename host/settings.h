// The settings file, XDG_CONFIG_HOME/playdisk/playdisk.conf: one
// "name = value" a line, "#" for comments. It holds the looks, scale, volume,
// mute and full screen, which the window keeps there when they change, and a
// parent's kiosk and mouse answer, which it only reads.
//
// Who calls this: host/main.cpp, and tests/desktop.
#pragma once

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
    char mouse = 0;  // the answer to the menu's mouse question: 'y', 'n' or 0 to ask
};

// The file's usual place ("" when neither XDG_CONFIG_HOME nor HOME is set).
std::string settings_path();

// Reads the file into `s`. A missing file changes nothing. A line that cannot
// be read is skipped with a warning naming it; the rest still counts.
void read_settings(const std::string& path, settings& s, std::vector<std::string>& warnings);

// Writes the window's settings (looks, scale, volume, mute, full screen) into
// the file, keeping every other line as it stands; made with its directory
// when missing, replaced whole. False with `error` set when it cannot be.
bool write_settings(const std::string& path, const settings& s, std::string& error);

}  // namespace host
