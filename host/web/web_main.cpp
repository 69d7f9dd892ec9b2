// SPDX-License-Identifier: GPL-3.0-or-later
// playdisk in a web page: the page hands over the command's options (from its
// address), the child's files are in the browser's storage at /child, the
// suite's disk at /suite. The run's end is told to the page, which keeps the
// child's files and shows how it ended.
#include <emscripten.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>

#include "host/options.h"
#include "host/programs.h"
#include "host/report.h"
#include "host/script.h"
#include "host/suite.h"
#include "host/suite_programs.h"
#include "host/terminal_text.h"
#include "host/user_disk.h"
#include "host/web/web_host.h"
#include "pc/pc.h"


namespace {

// clang-format off
EM_JS(void, page_ended, (int status, const char* message), {
    Module.playdiskEnded(status, UTF8ToString(message));
});
// clang-format on

// The suite's files as shipped, and the child's copy the machine plays on.
constexpr const char* shipped_disk = "/suite";
constexpr const char* childs_disk = "/child/playdisk";

// The shipped files carry the time the page was built, not the time it was
// loaded, so the child's copy takes in only what a new version changed and
// the browser's storage is not written again at every load.
void date_shipped_files() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(shipped_disk, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        utimbuf when{PLAYDISK_SITE_TIME, PLAYDISK_SITE_TIME};
        utime(it->path().c_str(), &when);
    }
}

int end_run(int status, const std::string& message) {
    if (!message.empty()) std::fprintf(stderr, "playdisk: %s\n", message.c_str());
    page_ended(status, message.c_str());
    return status;
}

// MENU at the root, the others in their own directory, as the command starts them.
}  // namespace

int main(int argc, char** argv) {
    // The browser's file system starts with every permission masked; files
    // the child saves must be readable again.
    umask(022);
    host::options opt;
    std::string error;
    if (!host::parse_options(argc, argv, opt, error)) return end_run(2, error);
    if (!opt.disk.empty() || !opt.floppies.empty() || !opt.config.empty())
        return end_run(2, "the page plays on its own disk: disk, drive, floppy and config are "
                          "not for the page");
    for (const std::string& d : opt.drives)
        if (!d.empty()) return end_run(2, "the page plays on its own disk: no drive option");
    host::register_suite_programs();
    if (!pc::find_program(opt.program))
        return end_run(2, "no program named '" + host::shown(opt.program) + "' (there are " +
                              host::program_names() + ")");

    date_shipped_files();
    host::disk_sync_result sync = host::sync_user_disk(shipped_disk, childs_disk);
    if (!sync.error.empty()) return end_run(2, "the child's copy of the disk: " + sync.error);
    if (sync.copied > 0)
        std::fprintf(stderr, "playdisk: %d file%s of the suite brought into the child's copy\n",
                     sync.copied, sync.copied == 1 ? "" : "s");

    // The progress page of the child's files in this browser, for the page to show.
    if (opt.report) {
        const std::string html =
            host::report_html({{"", childs_disk}}, std::time(nullptr), shipped_disk);
        const std::string path = opt.report_file.empty() ? "playdisk-report.html" : opt.report_file;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << html;
        out.close();
        return out ? end_run(0, "") : end_run(1, "the report could not be written");
    }

    pc::machine_config config;
    config.adapter = opt.adapter;
    config.mouse = opt.mouse;
    config.voice = opt.voices != 'n';
    config.memory_kb = opt.memory_kb;
    config.clock = opt.headless ? pc::clock_kind::headless : pc::clock_kind::real_time;
    config.drives[2] = childs_disk;
    config.start_drive = 2;

    std::vector<host::script_line> lines;
    if (!opt.script.empty() && !host::read_script_file(opt.script, 0, lines, error))
        return end_run(2, error);
    pc::machine machine(config);
    const bool scripted = !opt.script.empty();
    auto player = std::make_unique<host::script_player>(machine, std::move(lines),
                                                        std::vector<std::string>{});
    if (!opt.speaker_log.empty() && !player->open_speaker_log(opt.speaker_log, error))
        return end_run(2, error);
    if (!opt.voice_log.empty() && !player->open_voice_log(opt.voice_log, error))
        return end_run(2, error);
    if (!scripted) player->set_log_only(true);

    host::web_options web;
    web.headless = opt.headless;
    web.kiosk = opt.kiosk > 0;
    host::look chosen = host::mono_adapter(config.adapter) ? host::look::white : host::look::colour;
    if (!opt.look.empty()) {
        host::look asked;
        if (host::look_from_name(opt.look, asked) &&
            host::mono_look(asked) == host::mono_adapter(config.adapter))
            chosen = asked;
    }
    web.shown_look = chosen;

    std::string program = host::start_program(machine, opt.program);
    const art::program_place* place = host::suite_program(opt.program);
    // A page has a pointer: the menu's mouse question is answered yes, as the
    // desktop entry answers it, unless the address answers it (or there is no
    // driver). A headless run is a test, and answers as the command does.
    char mouse_answer = opt.mouse_answer ? opt.mouse_answer : opt.mouse_default;
    if (!mouse_answer && !opt.headless) mouse_answer = opt.mouse ? 'y' : 'n';
    host::suite_hooks suite(machine, player.get(), mouse_answer,
                            place && place->asks_mouse_question);
    int status = host::run_web(machine, program, web, &suite);
    if (!player->close_speaker_log(error)) return end_run(2, error);
    if (!player->close_voice_log(error)) return end_run(2, error);
    if (scripted && player->stopped_machine())
        return end_run(125, "the script ended while the program was still running");
    if (machine.powered_off()) return end_run(0, "");
    if (status < 0) return end_run(2, "cannot start " + program + ": " + machine.start_failure());
    return end_run(status, "");
}
