// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options: one table says each option's name, whether it takes a
// value and what it sets; the parser walks argv through it.
#include "host/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>

#include "host/looks.h"

namespace host {

namespace {

// Turns the command line into an options value, or stops at the first mistake with one error
// message. parse_options goes through the arguments from left to right, splits each into name and
// value, finds its row in option_table and calls that row's setter, which checks the value and
// stores it. Several setters spot a repeated option by what is already stored, so a parse has to
// start from a fresh options object. Rules that involve two options wait for check_together, after
// the last argument, so the order on the command line does not matter to them. The help text is
// written by hand beside the table, and only its list of adapters is built from the code's own
// names.
struct adapter_name {
    const char* name;
    pc::adapter_kind kind;
};

// The adapters by the names the command line uses, in the order --help lists them.
constexpr adapter_name adapter_names[] = {
    {"cga", pc::adapter_kind::cga},   {"ega", pc::adapter_kind::ega},
    {"vga", pc::adapter_kind::vga},   {"mcga", pc::adapter_kind::mcga},
    {"hgc", pc::adapter_kind::hgc},   {"none", pc::adapter_kind::none},
};

// "cga|ega|..." with `between` between the names.
std::string adapter_list(const char* between, const char* last) {
    // `last` goes before the final name only: with ", " and " or " the result is "cga, ega, vga,
    // mcga, hgc or none", while "|" for both gives the form the help text shows.
    std::string out;
    constexpr size_t count = std::size(adapter_names);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += i + 1 == count ? last : between;
        out += adapter_names[i].name;
    }
    return out;
}

using setter = std::function<bool(const std::string& value, options& out, std::string& error)>;

// One row of the table. `takes_value` decides whether the parser may use up the next argument.
// `set` returns false only after filling `error`, because the parser passes that message on as it
// is.
struct option_spec {
    const char* name;
    bool takes_value;
    setter set;
};

// `said` is the front half of the message, and the refused text is added to it: "--scale takes a
// whole number from 1 to 16, not '17'". `into` keeps its old value on failure.
bool whole_number(const std::string& value, long low, long high, int& into, std::string& error,
                  const std::string& said) {
    long n;
    if (!parse_number(value, low, high, n)) {
        error = said + ", not '" + value + "'";
        return false;
    }
    // The narrowing loses nothing, since the ranges the callers pass end at 1024 or below.
    into = static_cast<int>(n);
    return true;
}

bool set_adapter(const std::string& v, options& out, std::string& error) {
    // The match is exact, so "EGA" is refused. The message draws on the same array as the search,
    // so a new adapter needs only its row there to be both accepted and listed.
    for (const adapter_name& a : adapter_names)
        if (v == a.name) {
            out.adapter = a.kind;
            return true;
        }
    error = "unknown adapter '" + v + "' (" + adapter_list(", ", " or ") + ")";
    return false;
}

bool set_drive(const std::string& v, options& out, std::string& error) {
    // Anything not shaped like L=... becomes letter 0, which fails the range test below, so one
    // check covers a bad shape and a bad letter. The cast is needed because toupper is undefined
    // for a negative char. "c=games" gives 'C', which is index 2 of the drives.
    const int letter = v.size() >= 2 && v[1] == '=' ? std::toupper(static_cast<unsigned char>(v[0]))
                                                    : 0;
    if (letter < 'A' || letter > 'D') {
        error = "--drive takes L=DIR with L one of A, B, C, D";
        return false;
    }
    // Only "L=" with nothing after it has length 2 here. It has to be refused, because an empty
    // string in `drives` means that the drive was not given.
    if (v.size() == 2) {
        error = std::string("--drive ") + char(letter) + "= needs a directory";
        return false;
    }
    std::string& drive = out.drives[static_cast<size_t>(letter - 'A')];
    if (!drive.empty()) {
        error = std::string("drive ") + char(letter) + " is given twice";
        return false;
    }
    drive = v.substr(2);
    return true;
}

bool set_write_protect(const std::string& v, options& out, std::string& error) {
    // Exactly one letter is taken, so "A=" and "AB" both become 0 and are refused. Naming the same
    // drive twice does no harm: the flag is simply set again.
    const int letter = v.size() == 1 ? std::toupper(static_cast<unsigned char>(v[0])) : 0;
    if (letter < 'A' || letter > 'D') {
        error = "--write-protect takes a drive letter A, B, C or D, not '" + v + "'";
        return false;
    }
    out.media[static_cast<size_t>(letter - 'A')].write_protected = true;
    return true;
}

// A terabyte, or the most a long holds where it is narrower (the web build).
constexpr long largest_disk_space =
    static_cast<long>(std::min<long long>(1LL << 40, std::numeric_limits<long>::max()));

bool set_disk_space(const std::string& v, options& out, std::string& error) {
    // A length of at least 3 means there is text after the '='. It also protects substr(2) in the
    // next test: a shorter value leaves the letter at 0, and the || stops before substr could
    // throw on a string of fewer than two characters.
    const int letter = v.size() >= 3 && v[1] == '=' ? std::toupper(static_cast<unsigned char>(v[0]))
                                                    : 0;
    long bytes = 0;
    if (letter < 'A' || letter > 'D' || !parse_number(v.substr(2), 0, largest_disk_space, bytes)) {
        error = "--disk-space takes L=BYTES with L one of A, B, C, D, not '" + v + "'";
        return false;
    }
    int64_t& free_bytes = out.media[static_cast<size_t>(letter - 'A')].bytes_free;
    // 0 is a real answer, a full disk, so it cannot stand for "not given"; a negative count does.
    // After "A=0" a second value for A is therefore still noticed.
    if (free_bytes >= 0) {
        error = std::string("--disk-space for drive ") + char(letter) + " is given twice";
        return false;
    }
    free_bytes = bytes;
    return true;
}

bool set_floppies(const std::string& v, options& out, std::string& error) {
    // The set is a list in disk order, and a second --floppy would otherwise be appended to the
    // first.
    if (!out.floppies.empty()) {
        error = "--floppy is given twice: give the whole set in one";
        return false;
    }
    size_t start = 0;
    // The <= lets the loop run once more when the value ends in a comma. For "a,b," the last turn
    // has start = 4 = size, finds an empty piece and refuses it; for "a,b" start goes 0, 2, 4 and
    // passes the size of 3. A directory with a comma in its name cannot be given, as there is no
    // escape for it.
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
    return true;
}

// The lower limit and the one named in the message both come from program_image_kb, so they cannot
// drift apart. The number is read into an int first because whole_number writes one, and it is
// stored only once it has passed.
bool set_memory(const std::string& v, options& out, std::string& error) {
    int kb = 0;
    if (!whole_number(v, pc::program_image_kb, 1024, kb, error,
                      "--memory takes kilobytes from " + std::to_string(pc::program_image_kb) +
                          " (the least a program starts in) to 1024"))
        return false;
    out.memory_kb = static_cast<uint32_t>(kb);
    return true;
}

// The look is worked out only to check the name. What gets stored is the name itself, and `l` is
// dropped.
bool set_look(const std::string& v, options& out, std::string& error) {
    look l;
    if (!look_from_name(v, l)) {
        error = "unknown look '" + v + "' (colour, crt, white, amber or green)";
        return false;
    }
    out.look = v;
    return true;
}

// --mouse and --mouse-default: 'y' or 'n'.
bool yes_or_no(const char* option, const std::string& v, char& into, std::string& error) {
    // `option` is there for the message alone, since several options share this check; --voices
    // uses it too.
    if (v != "yes" && v != "no") {
        error = std::string(option) + " takes yes or no, not '" + v + "'";
        return false;
    }
    // The value is exactly "yes" or "no" by now, so its first character is 'y' or 'n'.
    into = v[0];
    return true;
}

// A flag's setter: sets the member and takes no value.
template <typename T, typename V>
setter flag(T options::*member, V value) {
    // The member pointer and value are captured by copy because the setter lives on in the table
    // long after flag() has returned. V is deduced apart from T, so a plain `false` or `1` need
    // not have the member's exact type.
    return [member, value](const std::string&, options& out, std::string&) {
        out.*member = value;
        return true;
    };
}

// Unlike text_once, this lets a later value replace an earlier one: with two --config options the
// second counts.
setter text(std::string options::*member) {
    return [member](const std::string& v, options& out, std::string&) {
        out.*member = v;
        return true;
    };
}

// An option that says one thing once: given twice it is refused, as a drive
// given twice is, since the second would silently win.
setter text_once(const char* name, std::string options::*member) {
    // A non-empty member is the sign that the option came before. That works because parse_options
    // refuses an empty value before any setter runs. `name` is kept as a bare pointer, so it must
    // be a string that lasts as long as the table, as the literals there do.
    return [name, member](const std::string& v, options& out, std::string& error) {
        if (!(out.*member).empty()) {
            error = std::string(name) + " is given twice";
            return false;
        }
        out.*member = v;
        return true;
    };
}

// Names are compared whole, so the order of the rows does not matter as long as each name is there
// once. --report has no row because its value is optional, which `takes_value` cannot express;
// parse_options handles it before the lookup. A new option needs a row here and its own lines in
// usage_text.
const option_spec option_table[] = {
    {"--adapter", true, set_adapter},
    {"--no-mouse", false, flag(&options::mouse, false)},
    {"--mouse", true,
     [](const std::string& v, options& out, std::string& error) {
         return yes_or_no("--mouse", v, out.mouse_answer, error);
     }},
    {"--mouse-default", true,
     [](const std::string& v, options& out, std::string& error) {
         return yes_or_no("--mouse-default", v, out.mouse_default, error);
     }},
    {"--look", true, set_look},
    {"--kiosk", false, flag(&options::kiosk, 1)},
    {"--fullscreen", false, flag(&options::fullscreen, 1)},
    {"--scale", true,
     [](const std::string& v, options& out, std::string& error) {
         return whole_number(v, 1, 16, out.scale, error,
                             "--scale takes a whole number from 1 to 16");
     }},
    {"--mute", false, flag(&options::mute, 1)},
    {"--volume", true,
     [](const std::string& v, options& out, std::string& error) {
         return whole_number(v, 0, 100, out.volume, error,
                             "--volume takes a whole number from 0 to 100");
     }},
    {"--diskette-drives", true,
     [](const std::string& v, options& out, std::string& error) {
         return whole_number(v, 1, 2, out.diskette_drives, error,
                             "--diskette-drives takes 1 or 2");
     }},
    {"--disk", true, text_once("--disk", &options::disk)},
    {"--drive", true, set_drive},
    {"--floppy", true, set_floppies},
    {"--write-protect", true, set_write_protect},
    {"--disk-space", true, set_disk_space},
    {"--memory", true, set_memory},
    {"--headless", false, flag(&options::headless, true)},
    {"--script", true, text_once("--script", &options::script)},
    {"--speaker-log", true, text(&options::speaker_log)},
    {"--voice-log", true, text(&options::voice_log)},
    {"--make-voice", true, text(&options::make_voice)},
    {"--voices", true,
     [](const std::string& v, options& out, std::string& error) {
         return yes_or_no("--voices", v, out.voices, error);
     }},
    {"--stats", false, flag(&options::stats, true)},
    {"--config", true, text(&options::config)},
    {"--reset-stars", true, text(&options::reset_child)},
    {"--reset-everything", true,
     [](const std::string& v, options& out, std::string&) {
         // The name goes into the same member that --reset-stars uses, and the extra flag is what
         // tells the wider reset from the one for stars.
         out.reset_child = v;
         out.reset_everything = true;
         return true;
     }},
    {"--pictures", true, text(&options::pictures)},
    {"--export", true, text(&options::export_from)},
    {"--version", false, flag(&options::version, true)},
    {"--help", false, flag(&options::help, true)},
    {"-h", false, flag(&options::help, true)},
};

// What the options given together cannot mean.
bool check_together(const options& out, std::string& error) {
    // Index 2 is drive C, by the same letter - 'A' reckoning that set_drive uses.
    if (!out.disk.empty() && !out.drives[2].empty()) {
        error = "--drive C= and --disk both say what drive C holds: give one";
        return false;
    }
    // --export takes only FILE as its value. OUT.png has no dash, so the parser stores it as the
    // program, and `program_given` shows whether it came.
    if (!out.export_from.empty() && !out.program_given) {
        error = "--export FILE needs the PNG to write: playdisk --export FILE OUT.png";
        return false;
    }
    if (!out.export_from.empty() && out.report) {
        error = "--export and --report are two different things: give one";
        return false;
    }
    // Checked only now because --drive B= may stand before --diskette-drives 1 on the command
    // line.
    if (out.diskette_drives < 2 && !out.drives[1].empty()) {
        error = "--drive B= needs a second diskette drive: leave out --diskette-drives 1";
        return false;
    }
    if (!out.floppies.empty() && !out.drives[0].empty()) {
        error = "--drive A= and --floppy both say what drive A holds: give one";
        return false;
    }
    return true;
}

}  // namespace

const char* usage_text() {
    // Built on the first call, since adapter_list has to run, and kept for the rest of the run;
    // the returned pointer would dangle if this were an ordinary local.
    static const std::string text =
        "usage: playdisk [options] [PROGRAM]\n"
        "Programs for young children on a little PC of long ago. PROGRAM is one of:\n"
        "  menu     the launcher (the default): the activities on one picture\n"
        "  trace    steer a robot that draws, with macros and saved pictures\n"
        "  orbit    a maths game: sums fly at a wall while the child types answers\n"
        "  inkpot   painting: brushes, spray, shapes, a fill, stamps and Undo\n"
        "  compass  the compass points and counting steps on treasure islands\n"
        "  ledger   a shop, coins and an account book: paying, adding, change\n"
        "  phrase   letters, words and sentences: first letters, spelling, a page\n"
        "\n"
        "Options:\n"
        "  --adapter " + adapter_list("|", "|") +
        "   the display adapter (default ega)\n"
        "  --no-mouse                            no mouse driver\n"
        "  --mouse yes|no                        answer the menu's mouse question at once\n"
        "  --mouse-default yes|no                the same unless the settings file\n"
        "                                        gives an answer (the desktop entry's)\n"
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
        "  --diskette-drives N                   the machine's diskette drives, 1 or 2 (2)\n"
        "  --write-protect L                     the disks in drive L are write-protected\n"
        "  --disk-space L=BYTES                  the disks in drive L take only BYTES more\n"
        "                                        (a full disk: 0)\n"
        "  --memory KB                           conventional memory (64..1024)\n"
        "  --headless                            no window, no sound, headless clock\n"
        "  --script FILE                         take input from FILE\n"
        "  --speaker-log FILE                    write every speaker change\n"
        "  --voices yes|no                       the sound device for the programs' voices\n"
        "  --voice-log FILE                      write every clip played: start, end, name\n"
        "  --make-voice WORD                     give a new word of PHRASE its spoken clip\n"
        "  --stats                               at exit: machine and CPU seconds\n"
        "  --config FILE                         the settings file to read and keep\n"
        "                                        (default $XDG_CONFIG_HOME/playdisk/\n"
        "                                        playdisk.conf; headless runs read none)\n"
        "  --reset-stars NAME                    start the listed child NAME afresh: their\n"
        "                                        stars only\n"
        "  --reset-everything NAME               ... all of their copy: stars, scores,\n"
        "                                        pictures, macros and pages\n"
        "  --pictures DIR                        where the PNG copies of the pictures a\n"
        "                                        child saves go (default: Playdisk in\n"
        "                                        the pictures folder; headless: none)\n"
        "  --export FILE OUT.png                 a .pic or .iff picture as a PNG with\n"
        "                                        square pixels\n"
        "  --report [FILE.html] [FOLDER]         the children's progress as one page\n"
        "                                        (default playdisk-report.html); FOLDER:\n"
        "                                        a class's folder of children's folders\n"
        "  --version, --help\n"
        "Options are for this run only; what the window's keys change is kept in\n"
        "the settings file for the next.\n"
        "\n"
        "Keys in the window:\n"
        "  F11, Alt+Enter   full screen on and off\n"
        "  Ctrl+F11         whole multiples on and off\n"
        "  Ctrl+F10         the next look of the monitor\n"
        "  F12              screenshot into the pictures directory\n"
        "  Ctrl+F12         sound off and on\n"
        "  Ctrl+F8, Ctrl+F9 the speaker's volume down and up\n"
        "  Ctrl+F4          the next disk of a --floppy set into drive A\n"
        "  Ctrl+Shift+F4    the next disk of the set into drive B (the voice disks), then none\n"
        "  Ctrl+Alt+Q       end the suite (also in the kiosk)\n"
        "  Ctrl+Alt+G       with children listed: the grown-up's screen for the names\n"
        "In the kiosk only Ctrl+Alt+Q and Ctrl+Alt+G work.\n"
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
        "  disk N [B]       put disk N of the --floppy set into drive A (or B)\n"
        "  close            the window's close: the program is asked to leave (a second\n"
        "                   close within 3 s ends the suite)\n";
    return text.c_str();
}

// The three pieces are joined at compile time, so PLAYDISK_VERSION has to be defined as a quoted
// string.
const char* version_text() { return "playdisk " PLAYDISK_VERSION "\n"; }

// Accepts a decimal number from low to high, both included, and writes `value` only on success. No
// sign is allowed, so a negative number never passes, whatever `low` is. Leading zeros do: "007"
// is 7, as the base is fixed at 10.
bool parse_number(const std::string& text, long low, long high, long& value) {
    // Digits only: no blank, sign or other leading matter strtol would allow.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number look bad. The limit of 18 digits keeps the value within a 64-bit long, but where
    // long has 32 bits "3000000000" still overflows and is caught through errno.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < low || v > high) return false;
    value = v;
    return true;
}

// On failure `error` holds the message and `out` may be partly filled, so it is fit for use only
// when this returns true. The walk starts at 1 because argv[0] is the command's own name.
bool parse_options(int argc, char** argv, options& out, std::string& error) {
    bool have_program = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Whatever does not begin with a dash is the one plain argument: a program's name, the PNG
        // for --export or the folder for --report. An empty argument counts as one too, and
        // testing for it first keeps arg[0] meaningful.
        if (arg.empty() || arg[0] != '-') {
            if (have_program) {
                error = "one program only, not '" + out.program + "' and '" + arg + "'";
                return false;
            }
            out.program = arg;
            have_program = out.program_given = true;
            continue;
        }
        // --report takes a page's name when one follows (an .html file, or -
        // for standard output), so the folder of a class may follow it too.
        if (arg == "--report" || arg.rfind("--report=", 0) == 0) {
            out.report = true;
            // "--report" has 8 characters, so a longer argument is the "--report=" form, and the
            // file name starts at index 9, after the '='.
            if (arg.size() > 8) {
                out.report_file = arg.substr(9);
            } else if (i + 1 < argc) {
                const std::string next = argv[i + 1];
                const auto ends = [&](const char* tail) {
                    const std::string t = tail;
                    // The > rather than >= asks for something before the ending, so a bare ".html"
                    // is not taken as a page's name.
                    return next.size() > t.size() && next.compare(next.size() - t.size(), t.size(), t) == 0;
                };
                // The next argument is used up only if it looks like a page. "--report page.html
                // class" stores page.html and leaves "class" for the next turn as the plain
                // argument; in "--report class" nothing is used up, and report_file stays as it
                // was.
                if (next == "-" || ends(".html") || ends(".htm")) out.report_file = argv[++i];
            }
            if (arg.size() > 8 && out.report_file.empty()) {
                error = "--report= needs a file name";
                return false;
            }
            continue;
        }
        // --name=value or --name value
        std::string value;
        // Only the first '=' divides, so "--drive=A=games" gives the name --drive and the value
        // "A=games". An argument with a single dash is never split, so "-h=x" is looked up whole
        // and found unknown.
        const size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const bool inline_value = eq != std::string::npos;
        if (inline_value) {
            // The value has to be copied out before the erase cuts it off `arg`. From then on
            // `arg` is the bare name, for the lookup and for the messages.
            value = arg.substr(eq + 1);
            arg.erase(eq);
        }
        const option_spec* spec = nullptr;
        for (const option_spec& s : option_table)
            if (arg == s.name) spec = &s;
        if (!spec) {
            error = "unknown option " + arg;
            return false;
        }
        // Tests for the '=' rather than for an empty value, so "--kiosk=" is refused as well.
        if (!spec->takes_value && inline_value) {
            error = arg + " takes no value";
            return false;
        }
        if (spec->takes_value && !inline_value) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even when it starts with a dash; ++i keeps
            // the loop from reading it again as an option.
            value = argv[++i];
        }
        // Catches both "--disk=" and an empty argument after --disk. Setters that read an empty
        // member as "not given yet" depend on this.
        if (spec->takes_value && value.empty()) {
            error = arg + " needs a value";
            return false;
        }
        if (!spec->set(value, out, error)) return false;
    }
    // argc counts the command's own name, so more than 2 means that something came with --version,
    // before or after it.
    if (out.version && argc > 2) {
        error = "--version takes nothing else";
        return false;
    }
    return check_together(out, error);
}

}  // namespace host
