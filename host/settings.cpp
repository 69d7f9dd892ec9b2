// The settings file: read line by line, written back line by line.
#include "host/settings.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/options.h"
#include "host/user_dirs.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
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

// The key of a "name = value" line ("" for blanks, comments and the rest).
std::string key_of(const std::string& line) {
    std::string t = trim(line);
    size_t eq = t.find('=');
    if (t.empty() || t[0] == '#' || eq == std::string::npos) return "";
    return trim(t.substr(0, eq));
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
        s.mouse = value == "ask" ? 0 : value[0] == 'y' ? 'y' : 'n';
    } else {
        why = "no such setting";
        return false;
    }
    return true;
}

}  // namespace

std::string settings_path() {
    const std::string dir = user_directory("XDG_CONFIG_HOME", ".config");
    if (dir.empty()) return "";
    return (fs::path(dir) / "playdisk" / "playdisk.conf").string();
}

void read_settings(const std::string& path, settings& s, std::vector<std::string>& warnings) {
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string key = key_of(line);
        if (key.empty()) {
            const std::string t = trim(line);
            if (!t.empty() && t[0] != '#')
                warnings.push_back(path + " line " + std::to_string(number) +
                                   ": not \"name = value\", skipped");
            continue;
        }
        const std::string value = trim(line.substr(line.find('=') + 1));
        std::string why;
        if (!take_setting(key, value, s, why))
            warnings.push_back(path + " line " + std::to_string(number) + ": " + key + " = '" +
                               value + "' skipped (" + why + ")");
    }
}

bool write_settings(const std::string& path, const settings& s, std::string& error) {
    const std::vector<std::pair<std::string, std::string>> ours = {
        {"colour_look", look_name(s.colour_look)}, {"mono_look", look_name(s.mono_look)},
        {"scale", std::to_string(s.scale)},        {"volume", std::to_string(s.volume)},
        {"mute", s.mute ? "yes" : "no"},           {"fullscreen", s.fullscreen ? "yes" : "no"}};
    std::vector<std::string> lines;
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
    }
    if (lines.empty()) lines.push_back("# Playdisk's settings (see man playdisk)");
    for (const auto& [key, value] : ours) {
        bool found = false;
        for (std::string& line : lines)
            if (key_of(line) == key) {
                line = key + " = " + value;
                found = true;
            }
        if (!found) lines.push_back(key + " = " + value);
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        out.close();
        if (!out) {
            error = "cannot write " + path;
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path;
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace host
