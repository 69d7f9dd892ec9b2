// Command-line options.
#include "host/options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "host/looks.h"

namespace host {

const char* usage_text() {
    return "usage: playdisk [options] [menu|trace|orbit]\n"
           "  --adapter cga|ega|vga|mcga|hgc|none   the display adapter (default ega)\n"
           "  --no-mouse                            no mouse driver\n"
           "  --mouse yes|no                        answer the menu's mouse question at once\n"
           "  --look colour|crt|white|amber|green   the monitor: colour or a softer crt for\n"
           "                                        CGA and EGA; white, amber or green for\n"
           "                                        Hercules\n"
           "  --kiosk                               Esc in the menu and closing the window\n"
           "                                        do not end the suite; Ctrl+Alt+Q does\n"
           "  --fullscreen, --scale N, --mute       window and sound\n"
           "  --volume N                            the speaker's volume, 0..100 per cent\n"
           "  --disk DIR                            the suite's directory, mounted as C:\n"
           "  --drive L=DIR                         mount host DIR as drive L (A-D)\n"
           "  --floppy DIR[,DIR...]                 a set of disks for drive A\n"
           "  --write-protect L                     the disks in drive L are write-protected\n"
           "  --disk-space L=BYTES                  the disks in drive L take only BYTES more\n"
           "                                        (a full disk: 0)\n"
           "  --memory KB                           conventional memory (64..1024)\n"
           "  --headless                            no window, no sound, headless clock\n"
           "  --script FILE                         take input from FILE\n"
           "  --speaker-log FILE                    write every speaker change\n"
           "  --stats                               at exit: machine and CPU seconds\n"
           "  --config FILE                         the settings file to read and keep\n"
           "                                        (default $XDG_CONFIG_HOME/playdisk/\n"
           "                                        playdisk.conf; headless runs read none)\n"
           "  --version, --help\n"
           "\n"
           "Keys in the window:\n"
           "  F11, Alt+Enter   full screen on and off\n"
           "  Ctrl+F11         whole multiples on and off\n"
           "  Ctrl+F10         the next look of the monitor\n"
           "  F12              screenshot into the pictures directory\n"
           "  Ctrl+F12         sound off and on\n"
           "  Ctrl+F4          the next disk of a --floppy set into drive A\n"
           "  Ctrl+Alt+Q       end the suite (also in the kiosk)\n"
           "In the kiosk only full screen and Ctrl+Alt+Q work.\n"
           "\n"
           "Script commands (one a line, # for comments):\n"
           "  key K...         keys by name (Enter Esc Space Backspace Tab Up Down Left\n"
           "                   Right Home End PgUp PgDn Ins Del F1-F10 KP0-KP9), one\n"
           "                   character, or a BIOS code 0xHHHH\n"
           "  type TEXT        each character of TEXT as a key\n"
           "  mouse X Y        move the pointer (X 0..639, Y 0..199)\n"
           "  down [right]     press the left (or right) button; up [right] lets go\n"
           "  click X Y        move there, press and let go\n"
           "  wait MS          let MS milliseconds of machine time pass\n"
           "  snap FILE        the screen as a PNG\n"
           "  text FILE        the 80x25 text screen as UTF-8 lines\n"
           "  disk N           put disk N of the --floppy set into drive A\n";
}

const char* version_text() { return "playdisk " PLAYDISK_VERSION "\n"; }

bool parse_number(const std::string& text, long low, long high, long& value) {
    // Digits only: no blank, sign or other leading matter strtol would allow.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < low || v > high) return false;
    value = v;
    return true;
}

bool parse_options(int argc, char** argv, options& out, std::string& error) {
    bool have_program = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inline_value = false;
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg.erase(eq);
                inline_value = true;
            }
        }
        auto take = [&](std::string& into) {
            if (inline_value) {
                into = value;
            } else if (i + 1 < argc) {
                into = argv[++i];
            } else {
                error = arg + " needs a value";
                return false;
            }
            if (into.empty()) {
                error = arg + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&] {
            if (inline_value) {
                error = arg + " takes no value";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--adapter") {
            if (!take(v)) return false;
            if (v == "cga")
                out.adapter = pc::adapter_kind::cga;
            else if (v == "ega")
                out.adapter = pc::adapter_kind::ega;
            else if (v == "vga")
                out.adapter = pc::adapter_kind::vga;
            else if (v == "mcga")
                out.adapter = pc::adapter_kind::mcga;
            else if (v == "hgc")
                out.adapter = pc::adapter_kind::hgc;
            else if (v == "none")
                out.adapter = pc::adapter_kind::none;
            else {
                error = "unknown adapter '" + v + "' (cga, ega, vga, mcga, hgc or none)";
                return false;
            }
        } else if (arg == "--no-mouse") {
            if (!flag()) return false;
            out.mouse = false;
        } else if (arg == "--disk") {
            if (!take(out.disk)) return false;
        } else if (arg == "--drive") {
            if (!take(v)) return false;
            int letter =
                v.size() >= 3 && v[1] == '=' ? std::toupper(static_cast<unsigned char>(v[0])) : 0;
            if (letter < 'A' || letter > 'D') {
                error = "--drive takes L=DIR with L one of A, B, C, D";
                return false;
            }
            out.drives[static_cast<size_t>(letter - 'A')] = v.substr(2);
        } else if (arg == "--write-protect") {
            if (!take(v)) return false;
            int letter = v.size() == 1 ? std::toupper(static_cast<unsigned char>(v[0])) : 0;
            if (letter < 'A' || letter > 'D') {
                error = "--write-protect takes a drive letter A, B, C or D, not '" + v + "'";
                return false;
            }
            out.media[static_cast<size_t>(letter - 'A')].write_protected = true;
        } else if (arg == "--disk-space") {
            if (!take(v)) return false;
            int letter =
                v.size() >= 3 && v[1] == '=' ? std::toupper(static_cast<unsigned char>(v[0])) : 0;
            long bytes = 0;
            if (letter < 'A' || letter > 'D' || !parse_number(v.substr(2), 0, 1L << 40, bytes)) {
                error = "--disk-space takes L=BYTES with L one of A, B, C, D, not '" + v + "'";
                return false;
            }
            out.media[static_cast<size_t>(letter - 'A')].bytes_free = bytes;
        } else if (arg == "--floppy") {
            if (!take(v)) return false;
            out.floppies.clear();
            size_t start = 0;
            while (start <= v.size()) {
                size_t comma = v.find(',', start);
                if (comma == std::string::npos) comma = v.size();
                std::string dir = v.substr(start, comma - start);
                if (dir.empty()) {
                    error = "--floppy has an empty directory in '" + v + "'";
                    return false;
                }
                out.floppies.push_back(dir);
                start = comma + 1;
            }
        } else if (arg == "--memory") {
            long kb;
            if (!take(v)) return false;
            if (!parse_number(v, pc::program_image_kb, 1024, kb)) {
                error = "--memory takes kilobytes from " + std::to_string(pc::program_image_kb) +
                        " (the least a program starts in) to 1024, not '" + v + "'";
                return false;
            }
            out.memory_kb = static_cast<uint32_t>(kb);
        } else if (arg == "--headless") {
            if (!flag()) return false;
            out.headless = true;
        } else if (arg == "--script") {
            if (!take(out.script)) return false;
        } else if (arg == "--speaker-log") {
            if (!take(out.speaker_log)) return false;
        } else if (arg == "--fullscreen") {
            if (!flag()) return false;
            out.fullscreen = 1;
        } else if (arg == "--scale") {
            long n;
            if (!take(v)) return false;
            if (!parse_number(v, 1, 16, n)) {
                error = "--scale takes a whole number from 1 to 16, not '" + v + "'";
                return false;
            }
            out.scale = static_cast<int>(n);
        } else if (arg == "--mute") {
            if (!flag()) return false;
            out.mute = 1;
        } else if (arg == "--volume") {
            long n;
            if (!take(v)) return false;
            if (!parse_number(v, 0, 100, n)) {
                error = "--volume takes a whole number from 0 to 100, not '" + v + "'";
                return false;
            }
            out.volume = static_cast<int>(n);
        } else if (arg == "--look") {
            look l;
            if (!take(out.look)) return false;
            if (!look_from_name(out.look, l)) {
                error = "unknown look '" + out.look + "' (colour, crt, white, amber or green)";
                return false;
            }
        } else if (arg == "--kiosk") {
            if (!flag()) return false;
            out.kiosk = 1;
        } else if (arg == "--mouse") {
            if (!take(v)) return false;
            if (v != "yes" && v != "no") {
                error = "--mouse takes yes or no, not '" + v + "'";
                return false;
            }
            out.mouse_answer = v[0];
        } else if (arg == "--config") {
            if (!take(out.config)) return false;
        } else if (arg == "--stats") {
            if (!flag()) return false;
            out.stats = true;
        } else if (arg == "--version") {
            if (!flag()) return false;
            out.version = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            if (have_program) {
                error = "one program only, not '" + out.program + "' and '" + arg + "'";
                return false;
            }
            out.program = arg;
            have_program = true;
        }
    }
    return true;
}

}  // namespace host
