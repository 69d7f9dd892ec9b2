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
    uint32_t memory_kb = 640;
    bool headless = false;
    std::string script;
    std::string speaker_log;
    bool fullscreen = false;
    int scale = 0;
    bool mute = false;
    bool stats = false;  // one line at exit: machine seconds and host CPU seconds
    bool help = false;
};

// A whole decimal number from `low` to `high`, for options and script lines.
// False (and `value` untouched) for anything else.
bool parse_number(const std::string& text, long low, long high, long& value);

// Parses argv. False with `error` set for a bad option.
bool parse_options(int argc, char** argv, options& out, std::string& error);
const char* usage_text();

// The disk to use without --disk: the one beside the executable in the build
// tree, else the user's copy (made from the installed one on first run).
// "" when there is none.
std::string default_disk(std::string& note);

}  // namespace host
