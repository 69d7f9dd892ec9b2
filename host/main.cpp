// SPDX-License-Identifier: GPL-3.0-or-later
// playdisk: runs a program of the suite on the emulated PC, in a window or
// headless, optionally driven by a script.
#include <sys/resource.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/children.h"
#include "host/make_voice.h"
#include "host/options.h"
#include "host/picture_copies.h"
#include "host/picture_export.h"
#include "host/report.h"
#include "host/programs.h"
#include "host/script.h"
#include "host/settings.h"
#include "host/suite.h"
#include "host/suite_programs.h"
#include "host/terminal_text.h"
#include "host/user_disk.h"
#include "host/window/window.h"
#include "pc/pc.h"


namespace {

// A bad start: one line, status 2.
struct start_error {
    std::string message;
};

bool is_directory(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

double cpu_seconds_used() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// --stats: the machine time run and the host CPU time (all threads) it took,
// told on standard error as the process ends, whichever way it ends.
struct stats_line {
    const pc::machine& machine;
    bool wanted;
    ~stats_line() {
        if (!wanted) return;
        double machine_s = static_cast<double>(machine.time_us()) / 1e6;
        double cpu_s = cpu_seconds_used();
        std::fprintf(stderr,
                     "playdisk: stats: %.3f machine seconds, %.6f CPU seconds, %.0f machine "
                     "seconds per CPU second\n",
                     machine_s, cpu_s, cpu_s > 0 ? machine_s / cpu_s : 0.0);
    }
};

// The settings of this run: the file's, under the options given. `kept` is
// the file's own, which the window's keys change and which is written back.
struct run_settings {
    std::string path;  // "" for none
    host::settings kept;
    host::settings now;
};

run_settings read_run_settings(const host::options& opt) {
    run_settings r;
    // Headless runs are tests and demos that must come out the same anywhere,
    // so they read a file only when it is named.
    r.path = !opt.config.empty() ? opt.config : opt.headless ? "" : host::settings_path();
    if (!r.path.empty()) {
        std::vector<std::string> warnings;
        host::read_settings(r.path, r.kept, warnings);
        for (const std::string& w : warnings) std::fprintf(stderr, "playdisk: %s\n", w.c_str());
    }
    host::settings& s = r.now = r.kept;
    if (opt.fullscreen >= 0) s.fullscreen = opt.fullscreen;
    if (opt.scale >= 0) s.scale = opt.scale;
    if (opt.mute >= 0) s.mute = opt.mute;
    if (opt.volume >= 0) s.volume = opt.volume;
    if (opt.kiosk >= 0) s.kiosk = opt.kiosk;
    if (opt.voices) s.voices = opt.voices == 'y';
    if (opt.mouse_answer)
        s.mouse = opt.mouse_answer;
    else if (!s.mouse_given)
        s.mouse = opt.mouse_default;
    host::look chosen;
    if (host::look_from_name(opt.look, chosen))
        (host::mono_look(chosen) ? s.mono_look : s.colour_look) = chosen;
    return r;
}

// The machine's drives from the options: the floppy set in A, the suite's
// disk in C (the given one or the default), and every --drive.
pc::machine_config machine_setup(const host::options& opt, const std::string& start_disk,
                                 bool voices) {
    pc::machine_config config;
    config.adapter = opt.adapter;
    config.mouse = opt.mouse;
    config.voice = voices;
    config.diskette_drives = opt.diskette_drives;
    config.memory_kb = opt.memory_kb;
    config.clock = opt.headless ? pc::clock_kind::headless : pc::clock_kind::real_time;
    config.media = opt.media;
    // A window shows the program's console on its screen only; headless, the
    // console goes to the standard streams too, as scripts expect.
    config.echo_output = opt.headless;
    for (const std::string& f : opt.floppies)
        if (!is_directory(f)) throw start_error{"no such floppy directory: " + f};
    if (!opt.floppies.empty()) {
        config.drives[0] = opt.floppies[0];
        config.start_drive = 0;
    }
    if (!opt.disk.empty()) {
        if (!is_directory(opt.disk)) throw start_error{"no such disk directory: " + opt.disk};
        config.drives[2] = opt.disk;
    } else if (!start_disk.empty()) {
        config.drives[2] = start_disk;
    } else if (opt.floppies.empty() && opt.drives[2].empty()) {
        std::string note;
        config.drives[2] = host::default_disk(note);
        if (config.drives[2].empty())
            throw start_error{"no disk found: build the suite or give --disk DIR"};
        if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    }
    for (size_t d = 0; d < 4; ++d) {
        if (opt.drives[d].empty()) continue;
        if (!is_directory(opt.drives[d]))
            throw start_error{std::string("no such directory for drive ") + char('A' + d) + ": " +
                              opt.drives[d]};
        config.drives[d] = opt.drives[d];
    }
    if (config.drives[static_cast<size_t>(config.start_drive)].empty()) config.start_drive = 0;
    while (config.start_drive < 3 && config.drives[static_cast<size_t>(config.start_drive)].empty())
        ++config.start_drive;
    return config;
}

std::unique_ptr<host::script_player> script_setup(pc::machine& machine, const host::options& opt) {
    std::vector<host::script_line> lines;
    std::string error;
    if (!opt.script.empty() &&
        !host::read_script_file(opt.script, static_cast<int>(opt.floppies.size()), lines, error))
        throw start_error{error};
    auto player = std::make_unique<host::script_player>(machine, std::move(lines), opt.floppies);
    if (!opt.speaker_log.empty() && !player->open_speaker_log(opt.speaker_log, error))
        throw start_error{error};
    if (!opt.voice_log.empty() && !player->open_voice_log(opt.voice_log, error))
        throw start_error{error};
    if (opt.script.empty() && !opt.headless) player->set_log_only(true);
    // For soaks and test runs: a program that stops asking for input while the
    // script has lines ends the run (status 124) after this many seconds.
    if (const char* limit = std::getenv("PLAYDISK_HANG_SECONDS"); limit && !opt.script.empty())
        player->watch_for_hangs(std::atoi(limit));
    return player;
}

// The window's run. What the window's keys change is kept in the settings
// file; what the options gave is for this run only.
int run_in_window(pc::machine& machine, const std::string& program, run_settings& prefs,
                  const host::options& opt, host::suite_hooks& suite) {
    const bool mono = host::mono_adapter(machine.config().adapter);
    host::window_options window;
    window.fullscreen = prefs.now.fullscreen;
    window.scale = prefs.now.scale;
    window.mute = prefs.now.mute;
    window.volume = prefs.now.volume;
    window.shown_look = mono ? prefs.now.mono_look : prefs.now.colour_look;
    window.kiosk = prefs.now.kiosk;
    window.floppies = opt.floppies;
    // A script's run ends when the program does, as headless runs do.
    window.hold_on_error = opt.script.empty();
    host::window_choices shown{window.shown_look, window.mute, window.fullscreen, window.scale,
                               window.volume};
    window.changed = [&](const host::window_choices& c) {
        host::settings& k = prefs.kept;
        if (c.shown_look != shown.shown_look) (mono ? k.mono_look : k.colour_look) = c.shown_look;
        if (c.mute != shown.mute) k.mute = c.mute;
        if (c.fullscreen != shown.fullscreen) k.fullscreen = c.fullscreen;
        if (c.scale != shown.scale) k.scale = c.scale;
        if (c.volume != shown.volume) k.volume = c.volume;
        shown = c;
        std::string why;
        if (!prefs.path.empty() && !host::write_settings(prefs.path, k, why))
            std::fprintf(stderr, "playdisk: settings not kept: %s\n", why.c_str());
    };
    return host::run_window(machine, program, window, &suite);
}

// How the run ended, as the exit status says it.
int finish(pc::machine& machine, host::script_player& player, const host::suite_hooks& suite,
           const host::options& opt, const std::string& program, bool kiosk, int status) {
    std::string error;
    if (!player.close_speaker_log(error)) throw start_error{error};
    if (!player.close_voice_log(error)) throw start_error{error};
    const bool scripted = opt.headless || !opt.script.empty();
    if (scripted && player.stopped_machine()) {
        std::fprintf(stderr, "playdisk: the script ended while the program was still running\n");
        return 125;
    }
    if (machine.powered_off()) return opt.headless ? 125 : 0;
    if (status < 0) throw start_error{"cannot start " + program + ": " + machine.start_failure()};
    if (status > 0 && (kiosk || !opt.headless)) {
        // A window that closed at once, or a kiosk that ends: say why.
        const std::string words = opt.headless ? "" : suite.last_line();
        std::string name = program.substr(program.find_last_of("\\:") + 1);
        name = name.substr(0, name.find('.'));
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::fprintf(stderr, "playdisk: %s%s ended with status %d%s%s%s\n",
                     kiosk ? "kiosk: " : "", name.c_str(), status, words.empty() ? "" : ": ",
                     host::shown(words, 200).c_str(), kiosk ? "; the kiosk ends" : "");
    }
    if (scripted && player.lines_left() > 0)
        std::fprintf(stderr, "playdisk: the program ended with %zu script line%s left\n",
                     player.lines_left(), player.lines_left() == 1 ? "" : "s");
    return status;
}

// --reset-stars and --reset-everything: a child of the settings file's list
// starts afresh; nobody else's folder is touched.
int reset(const host::options& opt) {
    host::settings s;
    std::vector<std::string> warnings;
    const std::string path = !opt.config.empty() ? opt.config : host::settings_path();
    if (!path.empty()) host::read_settings(path, s, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "playdisk: %s\n", w.c_str());
    std::string error;
    int removed = 0;
    if (!host::reset_child(s.children, opt.reset_child, opt.reset_everything, error, removed)) {
        std::fprintf(stderr, "playdisk: cannot start %s afresh: %s\n",
                     host::shown(opt.reset_child).c_str(), host::shown(error, 300).c_str());
        return 1;
    }
    std::fprintf(stderr, "playdisk: %s starts afresh (%s: %d file%s removed)\n",
                 host::shown(opt.reset_child).c_str(),
                 opt.reset_everything ? "everything" : "the stars", removed,
                 removed == 1 ? "" : "s");
    return 0;
}

// "3 new words and 1 new sentence" for a newer file beside a teacher's.
std::string what_is_new(const host::waiting_upgrade& w) {
    auto count = [](int n, const char* what) {
        return std::to_string(n) + " new " + what + (n == 1 ? "" : "s");
    };
    if (w.new_words == 0 && w.new_sentences == 0) return "no new words or sentences";
    if (w.new_sentences == 0) return count(w.new_words, "word");
    if (w.new_words == 0) return count(w.new_sentences, "sentence");
    return count(w.new_words, "word") + " and " + count(w.new_sentences, "sentence");
}

std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// What an upgrade put beside a teacher's files, said where the teacher sees
// it at each start until the teacher deals with it (takes what is wanted,
// then removes the newer file): on standard error and, in a window, on the
// screen before the program starts.
void tell_waiting_upgrades(pc::machine& machine, bool window) {
    const std::vector<host::waiting_upgrade> waiting = host::waiting_upgrades(machine.config().drives[2]);
    if (waiting.empty()) return;
    std::string screen =
        "\r\nThe suite was brought up to date. The files a teacher changed were\r\n"
        "kept, and the newer ones from the update are beside them:\r\n";
    for (const host::waiting_upgrade& w : waiting) {
        const std::string newer = host::shown(w.newer, 300), theirs = host::shown(file_name(w.theirs), 40),
                          name = host::shown(file_name(w.newer), 40), news = what_is_new(w);
        std::fprintf(stderr,
                     "playdisk: the update kept the teacher's %s; the newer one is %s (%s "
                     "that %s lacks): copy what is wanted into %s, then remove %s\n",
                     theirs.c_str(), newer.c_str(), news.c_str(), theirs.c_str(), theirs.c_str(),
                     name.c_str());
        screen += "\r\n  " + host::shown(w.newer, 76) + "\r\n    " + news + " that " + theirs +
                  " does not have\r\n";
    }
    screen +=
        "\r\nA teacher copies what is wanted into the file beside it, then\r\n"
        "removes the newer file; until then this note shows at each start.\r\n"
        "\r\nPress a key to go on.";
    if (window) machine.set_start_notice(screen);
}

// Each picture the child saves is also kept as a PNG where a parent looks:
// in a window run the pictures folder, headless only where --pictures says.
// With children listed, drive C holds the chosen child's copy by then, and
// their pictures go into a folder of their own name.
void keep_picture_copies(host::suite_hooks& suite, const pc::machine& machine,
                         const host::options& opt) {
    if (opt.pictures.empty() && opt.headless) return;
    const std::string given = opt.pictures;
    const std::array<std::string, 4> start_roots = machine.config().drives;
    suite.saved = [start_roots, given](const std::string& host_path) {
        std::array<std::string, 4> roots = start_roots;
        const std::string& child = host::chosen_child();
        if (!child.empty()) roots[2] = host::child_folder(child);
        const std::string folder =
            given.empty()    ? host::picture_copies_folder(child)
            : child.empty() ? given
                            : (std::filesystem::path(given) / child).string();
        if (folder.empty()) return;
        std::string why;
        if (!host::keep_picture_copy(roots, host_path, folder, why))
            std::fprintf(stderr, "playdisk: no copy of the picture in %s: %s\n",
                         host::shown(folder, 300).c_str(), host::shown(why, 300).c_str());
    };
}

int run(const host::options& opt) {
    if (!opt.reset_child.empty()) return reset(opt);
    run_settings prefs = read_run_settings(opt);
    host::register_suite_programs();
    // The children's screens are the suite's own, never started by name.
    if (!pc::find_program(opt.program) || pc::find_program(opt.program) == pc::find_program("who") ||
        pc::find_program(opt.program) == pc::find_program("names"))
        throw start_error{"no program named '" + host::shown(opt.program) + "' (there are " +
                          host::program_names() + ")"};
    // Children listed: "Who is playing?" first, then the chosen child's copy,
    // unless the command line names the disk itself.
    const bool own_disk = !opt.disk.empty() || !opt.floppies.empty() || !opt.drives[2].empty();
    if (!own_disk) {
        std::string error;
        // The grown-up's screen writes the same line a parent does.
        auto keep_names = [&prefs](const std::vector<std::string>& names) {
            prefs.kept.children = prefs.now.children = names;
            prefs.kept.children_given = true;
            std::string why;
            if (!prefs.path.empty() && !host::write_settings(prefs.path, prefs.kept, why, false))
                std::fprintf(stderr, "playdisk: the names are not kept: %s\n", why.c_str());
        };
        if (!host::start_with_children(prefs.now.children, host::shipped_disk(), opt.program,
                                       keep_names, error))
            throw start_error{error};
    }
    pc::machine machine(machine_setup(opt, host::children_start_disk(), prefs.now.voices));
    stats_line stats{machine, opt.stats};
    std::unique_ptr<host::script_player> player = script_setup(machine, opt);
    const std::string program = host::start_program(machine, opt.program);
    const art::program_place* place = host::suite_program(opt.program);
    const bool asks = place && place->asks_mouse_question;

    if (opt.disk.empty() && opt.floppies.empty()) tell_waiting_upgrades(machine, !opt.headless);
    int status;
    if (opt.headless) {
        host::suite_hooks suite(machine, player.get(), prefs.now.mouse, asks);
        keep_picture_copies(suite, machine, opt);
        machine.attach_host(&suite);
        status = host::run_suite(machine, program, prefs.now.kiosk);
        return finish(machine, *player, suite, opt, program, prefs.now.kiosk, status);
    }
    const bool with_script =
        !opt.script.empty() || !opt.speaker_log.empty() || !opt.voice_log.empty();
    host::suite_hooks suite(machine, with_script ? player.get() : nullptr, prefs.now.mouse, asks);
    keep_picture_copies(suite, machine, opt);
    status = run_in_window(machine, program, prefs, opt, suite);
    return finish(machine, *player, suite, opt, program, prefs.now.kiosk, status);
}

}  // namespace

int main(int argc, char** argv) {
    host::options opt;
    std::string error;
    if (!host::parse_options(argc, argv, opt, error)) {
        std::fprintf(stderr, "playdisk: %s (see playdisk --help)\n", host::shown(error, 1000).c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(host::usage_text(), stdout);
        return 0;
    }
    if (opt.version) {
        std::fputs(host::version_text(), stdout);
        return 0;
    }
    if (!opt.export_from.empty()) {
        std::string why;
        if (host::export_picture(opt.export_from, opt.program, why)) return 0;
        std::fprintf(stderr, "playdisk: %s\n", host::shown(why, 400).c_str());
        return 1;
    }
    if (!opt.make_voice.empty()) return host::make_voice_command(opt.make_voice, opt.disk);
    if (opt.report) return host::report_command(opt.report_file, opt.program_given ? opt.program : "");
    try {
        return run(opt);
    } catch (const start_error& e) {
        // The words of the command line in it, control bytes escaped.
        std::fprintf(stderr, "playdisk: %s\n", host::shown(e.message, 1000).c_str());
        return 2;
    }
}
