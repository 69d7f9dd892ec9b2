// SPDX-License-Identifier: GPL-3.0-or-later
// Each child's own copy of the suite, the "Who is playing?" screen's disk and
// starting a child afresh.
#include "host/children.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/user_dirs.h"
#include "host/user_disk.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::string chosen;

// Pictures on the picture sheet that are animals, a different one for each
// child, so a child who cannot read finds their own card.
struct animal {
    int picture;
    const char* word;
};
constexpr animal animals[] = {{0, "cat"},  {3, "dog"},  {2, "fish"}, {34, "duck"}, {40, "frog"},
                              {15, "pig"}, {16, "hen"}, {33, "bird"}, {17, "bee"}, {47, "ant"}};

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Written through a file beside it, so the screen never reads half a list.
bool write_whole(const fs::path& to, const std::string& text) {
    fs::path tmp = to;
    tmp += ".playdisk-new" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, to, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

// A child's name is also the name of their folder, so only letters, digits,
// blanks, hyphens and apostrophes, beginning with a letter, and short enough
// for the card it is shown on.
bool child_name_fits(const std::string& name) {
    if (name.empty() || name.size() > max_child_name || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '\'')
            return false;
    return true;
}

}  // namespace

bool child_names_from(const std::string& value, std::vector<std::string>& names, std::string& why) {
    names.clear();
    size_t from = 0;
    while (from <= value.size()) {
        size_t comma = value.find(',', from);
        if (comma == std::string::npos) comma = value.size();
        std::string name = value.substr(from, comma - from);
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        from = comma + 1;
        if (name.empty() && comma == value.size() && names.empty()) break;  // "children ="
        if (!child_name_fits(name)) {
            why = "names of up to " + std::to_string(max_child_name) +
                  " letters, digits, blanks, - or ', each beginning with a letter, between commas";
            return false;
        }
        for (const std::string& n : names) {
            bool same = n.size() == name.size();
            for (size_t i = 0; same && i < n.size(); ++i)
                same = std::tolower(static_cast<unsigned char>(n[i])) ==
                       std::tolower(static_cast<unsigned char>(name[i]));
            if (same) {
                why = "'" + name + "' is named twice";
                return false;
            }
        }
        if (names.size() == max_children) {
            why = "at most " + std::to_string(max_children) + " children";
            return false;
        }
        names.push_back(name);
    }
    return true;
}

std::string children_folder() {
    const std::string data = user_directory("XDG_DATA_HOME", ".local/share");
    return data.empty() ? "" : (fs::path(data) / "playdisk-children").string();
}

std::string child_folder(const std::string& name) {
    const std::string all = children_folder();
    if (all.empty()) return "";
    // A name is one child whatever its capitals: the folder already there
    // keeps its spelling, so retyping "Anna" as "anna" finds her work.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(fs::path(all) / name, ec))) return (fs::path(all) / name).string();
    for (fs::directory_iterator it(all, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string found = it->path().filename().string();
        if (same_name(found, name)) return it->path().string();
    }
    return (fs::path(all) / name).string();
}

std::string shipped_disk() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path root = exe.parent_path().parent_path();
    if (fs::is_directory(root / "disk", ec)) return (root / "disk").string();
    const fs::path installed = root / "share" / "playdisk" / "suite-disk";
    return fs::is_directory(installed, ec) ? installed.string() : "";
}

int child_animal(size_t place) { return animals[place % std::size(animals)].picture; }
const char* child_animal_word(size_t place) { return animals[place % std::size(animals)].word; }

std::vector<size_t> animals_for(const std::vector<std::string>& names) {
    // What each name had before: "place name" lines, the place in the
    // animals' list; names no longer listed are remembered too, so a child
    // put back on the list gets their animal back when it is free.
    const std::string all = children_folder();
    const fs::path record = all.empty() ? fs::path() : fs::path(all) / ".animals";
    std::vector<std::pair<std::string, size_t>> known;
    if (!record.empty()) {
        std::ifstream in(record, std::ios::binary);
        std::string line;
        while (std::getline(in, line) && known.size() < 100) {
            const size_t blank = line.find(' ');
            if (blank == 0 || blank == std::string::npos || blank > 2) continue;
            size_t place = 0;
            for (size_t i = 0; i < blank; ++i)
                if (std::isdigit(static_cast<unsigned char>(line[i]))) place = place * 10 + size_t(line[i] - '0');
            if (place < std::size(animals)) known.emplace_back(line.substr(blank + 1), place);
        }
    }
    std::vector<size_t> out(names.size(), std::size(animals));
    std::vector<bool> taken(std::size(animals), false);
    // The record lists the children of its time first, then names taken off:
    // going through it in its order, an animal a listed child holds never
    // moves to a name that comes back; that name gets its old animal only
    // when it is free.
    for (const auto& [name, place] : known) {
        if (taken[place]) continue;
        for (size_t i = 0; i < names.size(); ++i)
            if (out[i] == std::size(animals) && same_name(name, names[i])) {
                out[i] = place;
                taken[place] = true;
                break;
            }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (out[i] < std::size(animals)) continue;
        size_t place = 0;
        while (place < std::size(animals) && taken[place]) ++place;
        out[i] = place < std::size(animals) ? place : i % std::size(animals);
        if (place < std::size(animals)) taken[place] = true;
    }
    if (!record.empty()) {
        std::string text;
        for (size_t i = 0; i < names.size(); ++i) text += std::to_string(out[i]) + " " + names[i] + "\n";
        for (const auto& [name, place] : known) {
            bool listed = false;
            for (const std::string& n : names) listed = listed || same_name(n, name);
            if (!listed) text += std::to_string(place) + " " + name + "\n";
        }
        std::error_code ec;
        fs::create_directories(all, ec);
        write_whole(record, text);
    }
    return out;
}

std::string who_disk(const std::vector<std::string>& names, const std::string& shipped,
                     std::string& error) {
    const std::string all = children_folder();
    if (all.empty()) {
        error = "no home folder for the children's copies";
        return "";
    }
    // A dot name: never a child's (names begin with a letter), never a copy.
    const fs::path disk = fs::path(all) / ".who";
    std::error_code ec;
    fs::create_directories(disk, ec);
    if (!fs::is_directory(fs::symlink_status(disk, ec))) {
        error = "cannot make " + disk.string();
        return "";
    }
    std::string list;
    const std::vector<size_t> places = animals_for(names);
    for (size_t i = 0; i < names.size(); ++i)
        list += std::to_string(child_animal(places[i])) + " " + names[i] + "\r\n";
    if (!write_whole(disk / "WHO.TXT", list)) {
        error = "cannot write " + (disk / "WHO.TXT").string();
        return "";
    }
    // The animals are the word pictures' sheet; without it the cards show
    // their names and numbers.
    for (const char* kind : {"cga", "ega", "hgc"}) {
        const fs::path from = fs::path(shipped) / "phrase" / (std::string("pictures.") + kind);
        const fs::path to = disk / (std::string("ANIMALS.") + char(std::toupper(kind[0])) +
                                    char(std::toupper(kind[1])) + char(std::toupper(kind[2])));
        std::error_code e1, e2;
        const auto want = fs::last_write_time(from, e1);
        if (e1 || (fs::exists(to, e2) && fs::last_write_time(to, e2) == want && !e2)) continue;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, e1);
        if (!e1) fs::last_write_time(to, want, e1);
    }
    return disk.string();
}

std::string child_copy_ready(const std::string& name, const std::string& shipped,
                             std::string& note) {
    const std::string mine = child_folder(name);
    if (mine.empty()) {
        note = "playdisk: no home folder for " + name + "'s copy of the suite";
        return "";
    }
    std::error_code ec;
    if (fs::is_symlink(mine, ec)) {
        note = "playdisk: " + mine + " is a link, not " + name + "'s own folder";
        return "";
    }
    const disk_sync_result r = sync_user_disk(shipped, mine);
    if (!r.error.empty())
        note = "playdisk: " + name + "'s copy in " + mine + " may be incomplete: " + r.error;
    return fs::is_directory(mine, ec) ? mine : "";
}

const std::string& chosen_child() { return chosen; }
void choose_child(const std::string& name) { chosen = name; }

std::vector<listed_child> listed_children(const std::vector<std::string>& names) {
    std::vector<listed_child> out;
    std::error_code ec;
    for (const std::string& n : names) {
        const std::string folder = child_folder(n);
        if (!folder.empty() && fs::is_directory(fs::symlink_status(folder, ec)))
            out.push_back({n, folder});
    }
    return out;
}

bool reset_child(const std::vector<std::string>& names, const std::string& name, bool everything,
                 std::string& error, int& removed) {
    removed = 0;
    const std::string* listed = nullptr;
    for (const std::string& n : names)
        if (same_name(n, name)) listed = &n;
    if (!listed) {
        error = names.empty() ? "no children are listed in the settings file"
                              : "'" + name + "' is not one of the children listed";
        return false;
    }
    const std::string folder = child_folder(*listed);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(folder, ec);
    if (folder.empty() || !fs::exists(st)) {
        // Said, not taken for done: a parent who asked for a reset should
        // know that nothing was there to take away.
        error = "no folder of " + *listed + "'s was found" +
                (folder.empty() ? std::string() : " (" + folder + ")") + ", so nothing is removed";
        return false;
    }
    if (!fs::is_directory(st)) {
        error = folder + " is not " + *listed + "'s own folder";
        return false;
    }
    if (everything) {
        // remove_all takes links away, never what they point at.
        const auto n = fs::remove_all(folder, ec);
        removed = n == static_cast<std::uintmax_t>(-1) ? 0 : static_cast<int>(n);
        if (ec) {
            error = "cannot remove all of " + folder + ": " + ec.message();
            return false;
        }
        return true;
    }
    std::vector<fs::path> stars;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (n == "stars.dat" && fs::is_regular_file(it->symlink_status(ec))) stars.push_back(it->path());
    }
    if (ec) {
        error = "cannot read " + folder + ": " + ec.message();
        return false;
    }
    for (const fs::path& p : stars) {
        if (!fs::remove(p, ec) || ec) {
            error = "cannot remove " + p.string();
            return false;
        }
        ++removed;
    }
    return true;
}

}  // namespace host
