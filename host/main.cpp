// playdisk: runs a program of the suite on the emulated PC, in a window or
// headless, optionally driven by a script.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/options.h"
#include "host/script.h"
#include "host/settings.h"
#include "host/suite.h"
#include "host/user_disk.h"
#include "host/window/window.h"
#include "pc/pc.h"

#ifdef PLAYDISK_HAVE_MENU
#include "menu/menu.h"
#endif
#ifdef PLAYDISK_HAVE_TRACE
#include "trace/trace.h"
#endif
#ifdef PLAYDISK_HAVE_ORBIT
#include "orbit/orbit.h"
#endif
#ifdef PLAYDISK_HAVE_INKPOT
#include "inkpot/inkpot.h"
#endif

namespace {

int bad(const std::string& message) {
    std::fprintf(stderr, "playdisk: %s\n", message.c_str());
    return 2;
}

void register_suite() {
#ifdef PLAYDISK_HAVE_MENU
    pc::register_program("menu", menu::menu_main);
#endif
#ifdef PLAYDISK_HAVE_TRACE
    pc::register_program("trace", trace::trace_main);
#endif
#ifdef PLAYDISK_HAVE_ORBIT
    pc::register_program("orbit", orbit::orbit_main);
#endif
#ifdef PLAYDISK_HAVE_INKPOT
    pc::register_program("inkpot", inkpot::inkpot_main);
#endif
}

bool is_directory(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// What to run: the program's stub on the start drive (MENU at the root, the
// others in their own directory) when the disk has it, else its bare name.
std::string start_program(pc::machine& machine, const std::string& program) {
    pc::machine* previous = pc::current();
    pc::set_current(&machine);
    char drive = static_cast<char>('A' + pc::dos_get_drive());
    std::string upper;
    for (char c : program) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string dir = std::string(1, drive) + ":\\" + (program == "menu" ? "" : upper);
    std::string run = program;
    if (pc::dos_change_directory(dir.c_str()) == 0) {
        std::string stub = dir + (program == "menu" ? "" : "\\") + upper + ".EXE";
        int handle = pc::dos_open(stub.c_str(), pc::open_read);
        if (handle >= 0) {
            pc::dos_close(handle);
            run = stub;
        }
    }
    pc::set_current(previous);
    return run;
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

}  // namespace

int main(int argc, char** argv) {
    host::options opt;
    std::string error;
    if (!host::parse_options(argc, argv, opt, error)) {
        std::fprintf(stderr, "playdisk: %s (see playdisk --help)\n", error.c_str());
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
    // The settings file, under the options given; headless runs are tests and
    // demos that must come out the same anywhere, so they read it only when
    // it is named.
    host::settings prefs;
    std::string prefs_path = !opt.config.empty() ? opt.config
                             : opt.headless      ? std::string()
                                                 : host::settings_path();
    if (!prefs_path.empty()) {
        std::vector<std::string> warnings;
        host::read_settings(prefs_path, prefs, warnings);
        for (const std::string& w : warnings) std::fprintf(stderr, "playdisk: %s\n", w.c_str());
    }
    const bool window_options_given = opt.fullscreen >= 0 || opt.scale >= 0 || opt.mute >= 0 ||
                                      opt.volume >= 0 || !opt.look.empty();
    if (opt.fullscreen >= 0) prefs.fullscreen = opt.fullscreen;
    if (opt.scale >= 0) prefs.scale = opt.scale;
    if (opt.mute >= 0) prefs.mute = opt.mute;
    if (opt.volume >= 0) prefs.volume = opt.volume;
    if (opt.kiosk >= 0) prefs.kiosk = opt.kiosk;
    if (opt.mouse_answer) prefs.mouse = opt.mouse_answer;
    host::look chosen;
    if (host::look_from_name(opt.look, chosen))
        (host::mono_look(chosen) ? prefs.mono_look : prefs.colour_look) = chosen;
    register_suite();
    if (!pc::find_program(opt.program)) return bad("no program named '" + opt.program + "'");

    pc::machine_config config;
    config.adapter = opt.adapter;
    config.mouse = opt.mouse;
    config.memory_kb = opt.memory_kb;
    config.clock = opt.headless ? pc::clock_kind::headless : pc::clock_kind::real_time;
    config.media = opt.media;
    for (const std::string& f : opt.floppies)
        if (!is_directory(f)) return bad("no such floppy directory: " + f);
    if (!opt.floppies.empty()) {
        config.drives[0] = opt.floppies[0];
        config.start_drive = 0;
    }
    if (!opt.disk.empty()) {
        if (!is_directory(opt.disk)) return bad("no such disk directory: " + opt.disk);
        config.drives[2] = opt.disk;
    } else if (opt.floppies.empty() && opt.drives[2].empty()) {
        std::string note;
        config.drives[2] = host::default_disk(note);
        if (config.drives[2].empty())
            return bad("no disk found: build the suite or give --disk DIR");
        if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    }
    for (size_t d = 0; d < 4; ++d) {
        if (opt.drives[d].empty()) continue;
        if (!is_directory(opt.drives[d]))
            return bad(std::string("no such directory for drive ") + char('A' + d) + ": " +
                       opt.drives[d]);
        config.drives[d] = opt.drives[d];
    }
    if (config.drives[static_cast<size_t>(config.start_drive)].empty()) config.start_drive = 0;
    while (config.start_drive < 3 && config.drives[static_cast<size_t>(config.start_drive)].empty())
        ++config.start_drive;

    std::vector<host::script_line> lines;
    if (!opt.script.empty() &&
        !host::read_script_file(opt.script, static_cast<int>(opt.floppies.size()), lines, error))
        return bad(error);

    pc::machine machine(config);
    stats_line stats{machine, opt.stats};
    bool scripted = !opt.script.empty() || opt.headless;
    auto player = std::make_unique<host::script_player>(machine, std::move(lines), opt.floppies);
    if (!opt.speaker_log.empty() && !player->open_speaker_log(opt.speaker_log, error))
        return bad(error);
    if (!scripted) player->set_log_only(true);
    // For soaks and test runs: a program that stops asking for input while the
    // script has lines ends the run (status 124) after this many seconds.
    if (const char* limit = std::getenv("PLAYDISK_HANG_SECONDS"); limit && !opt.script.empty())
        player->watch_for_hangs(std::atoi(limit));
    std::string program = start_program(machine, opt.program);

    int status;
    if (opt.headless) {
        host::suite_hooks suite(machine, player.get(), prefs.mouse);
        machine.attach_host(&suite);
        status = host::run_suite(machine, program, prefs.kiosk);
    } else {
        const bool mono = host::mono_adapter(config.adapter);
        host::window_options window;
        window.fullscreen = prefs.fullscreen;
        window.scale = prefs.scale;
        window.mute = prefs.mute;
        window.volume = prefs.volume;
        window.shown_look = mono ? prefs.mono_look : prefs.colour_look;
        window.kiosk = prefs.kiosk;
        window.floppies = opt.floppies;
        // What the window's keys change, and the options given, are kept for
        // the next run.
        auto keep = [&] {
            if (prefs_path.empty()) return;
            std::string why;
            if (!host::write_settings(prefs_path, prefs, why))
                std::fprintf(stderr, "playdisk: settings not kept: %s\n", why.c_str());
        };
        window.changed = [&](const host::window_choices& c) {
            (mono ? prefs.mono_look : prefs.colour_look) = c.shown_look;
            prefs.mute = c.mute;
            prefs.fullscreen = c.fullscreen;
            prefs.scale = c.scale;
            keep();
        };
        if (window_options_given) keep();
        bool with_script = !opt.script.empty() || !opt.speaker_log.empty();
        host::suite_hooks suite(machine, with_script ? player.get() : nullptr, prefs.mouse);
        status = host::run_window(machine, program, window, &suite);
        if (!with_script) scripted = false;
    }
    if (!player->close_speaker_log(error)) return bad(error);
    if (scripted && player->stopped_machine()) {
        std::fprintf(stderr, "playdisk: the script ended while the program was still running\n");
        return 125;
    }
    if (machine.powered_off()) return opt.headless ? 125 : 0;
    if (status < 0) return bad("cannot start " + program + ": " + machine.start_failure());
    if (scripted && player->lines_left() > 0)
        std::fprintf(stderr, "playdisk: the program ended with %zu script line%s left\n",
                     player->lines_left(), player->lines_left() == 1 ? "" : "s");
    return status;
}
