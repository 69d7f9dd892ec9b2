// SPDX-License-Identifier: GPL-3.0-or-later
// The playdisk command line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace host {

struct options {
    std::string program = "menu";
    pc::adapter_kind adapter = pc::adapter_kind::ega;
    bool mouse = true;
    std::string disk;                   // --disk, "" = the default disk
    std::array<std::string, 4> drives;  // --drive L=DIR
    std::vector<std::string> floppies;  // --floppy
    std::array<pc::drive_media, 4> media;  // --write-protect L, --disk-space L=BYTES
    uint32_t memory_kb = 640;
    bool headless = false;
    std::string script;
    std::string speaker_log;
    std::string voice_log;  // --voice-log FILE
    std::string make_voice;  // --make-voice WORD: a teacher's new word gets its clip
    char voices = 0;        // --voices yes|no: 'y' or 'n', 0 as the settings file says
    int diskette_drives = 2;  // --diskette-drives 1|2
    // Window settings: unset (-1, "") here means "as the settings file says".
    int fullscreen = -1;  // 1 with --fullscreen
    int scale = -1;
    int mute = -1;  // 1 with --mute
    int volume = -1;
    std::string look;       // --look: a name of host/looks.h
    int kiosk = -1;         // 1 with --kiosk
    char mouse_answer = 0;   // --mouse yes|no: 'y' or 'n'
    char mouse_default = 0;  // --mouse-default yes|no: the answer when the settings file has none
    std::string config;     // --config FILE
    std::string reset_child;  // --reset-stars NAME, --reset-everything NAME
    bool reset_everything = false;
    bool stats = false;     // one line at exit: machine seconds and host CPU seconds
    std::string pictures;   // --pictures DIR: where the PNG copies of saved pictures go
    std::string export_from;  // --export FILE: the picture to write as PNG (to the PROGRAM word)
    bool report = false;      // --report [FILE.html]: the progress page (of the PROGRAM word's folder)
    std::string report_file;
    bool program_given = false;  // a PROGRAM word was on the command line
    bool help = false;
    bool version = false;
};

// A whole decimal number from `low` to `high`, for options and script lines.
// False (and `value` untouched) for anything else.
bool parse_number(const std::string& text, long low, long high, long& value);

// Parses argv. False with `error` set for a bad option or options that
// contradict each other.
bool parse_options(int argc, char** argv, options& out, std::string& error);
const char* usage_text();
const char* version_text();

}  // namespace host
