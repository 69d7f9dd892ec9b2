// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: read with inih, bounded to a regular file of a known
// size, and written back line by line.
#include "host/settings.h"

#include <fcntl.h>
#include <ini.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>

#include "host/children.h"
#include "host/options.h"
#include "host/terminal_text.h"
#include "host/user_dirs.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// inih reads into a buffer of this many bytes; a longer line is refused whole
// here rather than split by it.
constexpr size_t longest_line = 190;

enum class file_read { missing, read, refused };

// The file's text when it is a regular file of at most the limit; `why` says
// what it is otherwise. Opened without waiting, so a FIFO never blocks.
file_read read_bounded(const std::string& path, std::string& text, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return file_read::missing;
        why = std::strerror(errno);
        return file_read::refused;
    }
    struct stat st {};
    file_read result = file_read::read;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = file_read::refused;
    } else if (static_cast<uint64_t>(st.st_size) > settings_file_limit) {
        why = "larger than 64 KB";
        result = file_read::refused;
    } else {
        // Read to the limit and one byte more: a file that grew is still refused.
        text.assign(settings_file_limit + 1, '\0');
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, &text[got], text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = file_read::refused;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (result == file_read::read && got > settings_file_limit) {
            why = "larger than 64 KB";
            result = file_read::refused;
        }
    }
    ::close(fd);
    return result;
}

bool yes_no(const std::string& v, bool& out) {
    if (v == "yes" || v == "true" || v == "on" || v == "1") {
        out = true;
        return true;
    }
    if (v == "no" || v == "false" || v == "off" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

// Takes one setting; false (and `s` untouched) when the value does not fit.
bool take_setting(const std::string& key, const std::string& value, settings& s, std::string& why) {
    long n = 0;
    look l;
    bool b = false;
    if (key == "colour_look" || key == "mono_look") {
        const bool mono = key == "mono_look";
        if (!look_from_name(value, l) || mono_look(l) != mono) {
            why = mono ? "white, amber or green" : "colour or crt";
            return false;
        }
        (mono ? s.mono_look : s.colour_look) = l;
    } else if (key == "scale") {
        if (!parse_number(value, 0, 16, n)) {
            why = "0 (smooth) or a whole number up to 16";
            return false;
        }
        s.scale = static_cast<int>(n);
    } else if (key == "volume") {
        if (!parse_number(value, 0, 100, n)) {
            why = "a whole number from 0 to 100";
            return false;
        }
        s.volume = static_cast<int>(n);
    } else if (key == "voices") {
        if (!yes_no(value, b)) {
            why = "yes or no";
            return false;
        }
        s.voices = b;
    } else if (key == "mute" || key == "fullscreen" || key == "kiosk") {
        if (!yes_no(value, b)) {
            why = "yes or no";
            return false;
        }
        (key == "mute" ? s.mute : key == "fullscreen" ? s.fullscreen : s.kiosk) = b;
    } else if (key == "mouse") {
        if (value != "yes" && value != "no" && value != "ask") {
            why = "yes, no or ask";
            return false;
        }
        s.mouse = value == "ask" ? 0 : value[0];
        s.mouse_given = true;
    } else if (key == "children") {
        std::vector<std::string> names;
        if (!child_names_from(value, names, why)) return false;
        s.children = names;
        s.children_given = true;
    } else {
        why = "no such setting";
        return false;
    }
    return true;
}

// A byte-order mark before the first line (an editor's, any number of them)
// is taken off before inih sees the text, so the reader and the writer read
// the same lines.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

size_t byte_order_marks_end(const std::string& text) {
    size_t at = 0;
    while (text.compare(at, byte_order_mark.size(), byte_order_mark) == 0) at += byte_order_mark.size();
    return at;
}

// One line of the file as inih saw it.
struct line_seen {
    std::string text;  // as in the file, without its line end
    std::string key;   // the setting it gave ("" for none)
    bool setting = false;  // inih found "name = value" on it (the name may be empty)
    bool in_section = false;  // below a "[name]" heading, where no setting counts
    std::string comment;      // a comment after the setting, with the blanks before it
    bool heading = false;     // a "[name]" heading as inih read it
    bool nothing = false;     // blank or only a comment
    bool too_long = false;
    const char* refused = nullptr;  // why the line is not read, when it is not
};

// inih walks the lines handed to it one at a time, and calls back for each
// setting of the line it was handed last (its number: lines.size()).
struct walk {
    const std::string& text;
    size_t at = 0;
    std::vector<line_seen> lines;
    std::function<void(size_t number, const std::string& section, const std::string& key,
                       const std::string& value)>
        setting;
};

// inih's reader: the next line, with the blanks before it taken off (so inih
// never takes an indented line for the rest of the one above).
char* next_line(char* into, int room, void* stream) {
    walk& w = *static_cast<walk*>(stream);
    if (w.at >= w.text.size()) return nullptr;
    size_t end = w.text.find('\n', w.at);
    if (end == std::string::npos) end = w.text.size();
    line_seen line;
    line.text = w.text.substr(w.at, end - w.at);
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    w.at = end + 1;
    const size_t start = line.text.find_first_not_of(" \t\v\f\r");
    std::string handed = start == std::string::npos ? "" : line.text.substr(start);
    // A comment of any length is a comment, on its own line or after a blank.
    if (!handed.empty() && (handed[0] == '#' || handed[0] == ';')) handed.clear();
    for (size_t i = 1; i < handed.size(); ++i) {
        if ((handed[i] == '#' || handed[i] == ';') && std::isspace(static_cast<unsigned char>(handed[i - 1]))) {
            size_t cut = i;
            while (cut > 0 && std::isspace(static_cast<unsigned char>(handed[cut - 1]))) --cut;
            line.comment = handed.substr(cut);
            handed.erase(cut);
            break;
        }
    }
    // A NUL would end the line early for inih, and a byte-order mark inside
    // the file is one inih drops on the first line only: such lines are
    // refused too, wherever they stand.
    if (handed.size() > longest_line || static_cast<int>(handed.size()) + 2 > room) {
        line.too_long = true;
        handed.clear();
    } else if (handed.find('\0') != std::string::npos) {
        line.refused = "a NUL byte in the line";
        handed.clear();
    } else if (handed.compare(0, byte_order_mark.size(), byte_order_mark) == 0) {
        line.refused = "a byte-order mark inside the file";
        handed.clear();
    }
    // What inih takes for a heading: the line as handed to it, opening with
    // '[' and closing somewhere after. The writer goes by this too.
    line.nothing = handed.empty();
    line.heading = !handed.empty() && handed[0] == '[' && handed.find(']') != std::string::npos;
    std::memcpy(into, handed.c_str(), handed.size() + 1);
    w.lines.push_back(std::move(line));
    return into;
}

int on_setting(void* user, const char* section, const char* name, const char* value) {
    walk& w = *static_cast<walk*>(user);
    if (w.lines.empty()) return 1;
    w.lines.back().key = name;
    w.lines.back().setting = true;
    w.lines.back().in_section = section && *section;
    if (w.setting) w.setting(w.lines.size(), section, name, value);
    return 1;
}

// Every line of `text`, with the settings inih found on them given to `setting`.
std::vector<line_seen> walk_lines(const std::string& text, const decltype(walk::setting)& setting) {
    walk w{text, byte_order_marks_end(text), {}, setting};
    ini_parse_stream(next_line, &w, on_setting, &w);
    return std::move(w.lines);
}


}  // namespace


std::string settings_path() {
    const std::string dir = user_directory("XDG_CONFIG_HOME", ".config");
    if (dir.empty()) return "";
    return (fs::path(dir) / "playdisk" / "playdisk.conf").string();
}

void parse_settings(const std::string& text, const std::string& name, settings& s,
                    std::vector<std::string>& warnings) {
    std::vector<std::pair<size_t, std::string>> said;  // line number, what is wrong
    const std::vector<line_seen> lines = walk_lines(
        text, [&](size_t number, const std::string& section, const std::string& key,
                  const std::string& value) {
            std::string why;
            if (!section.empty())
                why = "the file has no sections";
            else if (key.empty())
                why = "no name before the =";
            else if (take_setting(key, value, s, why))
                return;
            said.emplace_back(number,
                              shown(key) + " = '" + shown(value) + "' skipped (" + why + ")");
        });
    for (size_t i = 0; i < lines.size(); ++i) {
        const line_seen& line = lines[i];
        if (line.too_long)
            said.emplace_back(i + 1, "longer than " + std::to_string(longest_line) +
                                         " characters, skipped");
        else if (line.refused)
            said.emplace_back(i + 1, std::string(line.refused) + ", skipped");
        // Blank, a comment, or a section's heading: nothing a setting is missing from.
        else if (!line.setting && !line.nothing && !line.heading)
            said.emplace_back(i + 1, "not \"name = value\", skipped: '" + shown(line.text) + "'");
    }
    std::stable_sort(said.begin(), said.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, what] : said)
        warnings.push_back(shown(name, 300) + " line " + std::to_string(number) + ": " + what);
}

void read_settings(const std::string& path, settings& s, std::vector<std::string>& warnings) {
    std::string text, why;
    switch (read_bounded(path, text, why)) {
        case file_read::missing: return;
        case file_read::refused:
            warnings.push_back(shown(path, 300) + " is not read (" + why +
                               "): the settings are the defaults");
            return;
        case file_read::read: parse_settings(text, path, s, warnings); return;
    }
}

std::string settings_text_with(const std::string& text, const settings& s, bool with_window) {
    std::vector<std::pair<std::string, std::string>> ours;
    if (with_window)
        ours = {{"colour_look", look_name(s.colour_look)}, {"mono_look", look_name(s.mono_look)},
                {"scale", std::to_string(s.scale)},        {"volume", std::to_string(s.volume)},
                {"mute", s.mute ? "yes" : "no"},           {"fullscreen", s.fullscreen ? "yes" : "no"}};
    if (s.children_given) {
        std::string names;
        for (const std::string& n : s.children) names += (names.empty() ? "" : ", ") + n;
        ours.emplace_back("children", names);
    }
    std::vector<line_seen> lines = walk_lines(text, nullptr);
    if (lines.empty()) {
        line_seen heading;
        heading.text = "# Playdisk's settings (see man playdisk)";
        lines.push_back(heading);
    }
    // Settings the file lacks go before its first section's heading, where
    // they still count.
    size_t first_heading = 0;
    while (first_heading < lines.size() && !lines[first_heading].heading) ++first_heading;
    // Below the first heading nothing counts: every setting of ours there is
    // has been met before it.
    std::vector<bool> written(ours.size(), false);
    // The mark stays where an editor put it, before the first line.
    std::string out = byte_order_marks_end(text) > 0 ? std::string(byte_order_mark) : "";
    auto add_missing = [&] {
        for (size_t k = 0; k < ours.size(); ++k)
            if (!written[k]) out += ours[k].first + " = " + ours[k].second + "\n";
        written.assign(ours.size(), true);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const line_seen& line = lines[i];
        if (i == first_heading) add_missing();
        size_t k = 0;
        while (k < ours.size() && ours[k].first != line.key) ++k;
        if (line.key.empty() || line.in_section || k == ours.size()) {
            out += line.text + "\n";
        } else if (!written[k]) {
            // The first line of a setting takes its value; repeats of it go.
            out += ours[k].first + " = " + ours[k].second + line.comment + "\n";
            written[k] = true;
        }
    }
    add_missing();
    return out;
}

bool write_settings(const std::string& path, const settings& s, std::string& error,
                    bool with_window) {
    std::string text, why;
    if (read_bounded(path, text, why) == file_read::refused) {
        error = shown(path, 300) + " is not read (" + why + "), so it is not replaced";
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
        out << settings_text_with(text, s, with_window);
        out.close();
        if (!out) {
            error = "cannot write " + shown(path, 300);
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + shown(path, 300);
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace host
