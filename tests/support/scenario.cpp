// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario fixture's helpers: the disk copied, the command line of a
// headless run, the speaker and voice logs read back.
#include "tests/support/scenario.h"

#include <sstream>

namespace fs = std::filesystem;

namespace test_support {

fs::path copy_disk(const fs::path& from, const fs::path& dir) {
    fs::path disk = dir / "disk";
    // Without an overwrite option, copying onto files already there throws, so a directory takes
    // one copy; program_scenario::own_disk checks for the disk first.
    fs::copy(from, disk, fs::copy_options::recursive);
    return disk;
}

std::string headless_run(const std::string& playdisk, const std::string& adapter,
                         const fs::path& disk, const std::string& options, const fs::path& script,
                         const std::string& program) {
    // The log name is relative, so it lands in the directory run_in works in, where tones() looks
    // for it. `options` goes in unquoted so that it can hold several arguments.
    return "'" + playdisk + "' --headless --adapter " + adapter + " --disk '" + disk.string() +
           "' --speaker-log speaker.log " + options + " --script '" + script.string() + "' " +
           program;
}

std::vector<int> tone_times(const fs::path& log, const std::string& hz) {
    std::istringstream lines(read_file(log));
    std::string ms, tone;
    std::vector<int> times;
    // Tones compare as text: "440" does not match "440.0". An unreadable log reads as empty and
    // gives no times.
    while (lines >> ms >> tone)
        if (tone == hz) times.push_back(std::stoi(ms));
    return times;
}

std::vector<spoken> voice_log(const fs::path& log) {
    std::istringstream lines(read_file(log));
    std::vector<spoken> said;
    spoken s;
    while (lines >> s.start_ms >> s.end_ms >> s.clip) said.push_back(s);
    return said;
}

std::string clips_said(const std::vector<spoken>& said) {
    std::string names;
    // The blank goes before each name but the first, so none trails.
    for (const spoken& s : said) names += (names.empty() ? "" : " ") + s.clip;
    return names;
}

}  // namespace test_support
