// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's new word: its clip beside the suite's own clips.
#include "host/make_voice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/diskette_room.h"
#include "assets/voices.h"
#include "host/report.h"
#include "host/terminal_text.h"
#include "host/user_disk.h"
#include "lib/voice_clip.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Written whole or not at all: a new file beside, then renamed over.
bool write_clip(const fs::path& path, const art::bytes& data, std::string& why) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path part = path;
    part += ".new";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        out.close();
        if (!out) {
            fs::remove(part, ec);
            why = "cannot write " + path.string();
            return false;
        }
    }
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        why = "cannot write " + path.string();
        return false;
    }
    return true;
}

// The name inside a clip file already at `path`, if there is one.
bool clip_owner(const fs::path& path, std::string& name) {
    std::ifstream in(path, std::ios::binary);
    uint8_t head[lib::clip_header_bytes + lib::clip_name_limit] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) && in.gcount() < std::streamsize(lib::clip_header_bytes))
        return false;
    const size_t length = head[5];
    if (std::memcmp(head, "PDVC", 4) != 0 || length == 0 || length > lib::clip_name_limit ||
        size_t(in.gcount()) < lib::clip_header_bytes + length)
        return false;
    name.assign(reinterpret_cast<const char*>(head + lib::clip_header_bytes), length);
    return true;
}

// Whether `dir` holds an entry of this name, in any case (DOS names).
bool has_entry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

// A diskette of a set, known by its markers, and what it holds beside its
// root directory; 0 for the suite's disk or a child's copy, which have no
// such limit. The first 720 KB disk has the suite's marker but not all of
// its programs.
uint64_t diskette_room(const fs::path& disk) {
    if (has_entry(disk, "kq7_360")) return art::diskette_360_clusters * 1024;
    for (const char* voice_disk : {"voices.3", "voices.4", "voices.5"})
        if (has_entry(disk, voice_disk)) return art::diskette_360_clusters * 1024;
    if (has_entry(disk, "kq7_720") && !has_entry(disk, "orbit")) return art::diskette_720_clusters * 1024;
    return 0;
}

// Why PHRASE would never find a clip put on this disk ("" when it would): it
// reads clips from its own disk, and on the 360 KB set from its voice disk.
std::string not_phrases_disk(const fs::path& disk) {
    if (has_entry(disk, "phrase") || has_entry(disk, "voices.3")) return "";
    if (has_entry(disk, "voices.4") || has_entry(disk, "voices.5"))
        return "this is another program's voice disk; PHRASE's words go on disk 1 of the set";
    return "PHRASE is not on this disk; name the disk it is on";
}

}  // namespace

int make_voice_command(const std::string& word, const std::string& disk) {
    bool letters = !word.empty() && word.size() <= lib::clip_name_limit;
    for (char c : word) letters = letters && std::isalpha(static_cast<unsigned char>(c)) && c > 0;
    if (!letters) {
        std::fprintf(stderr, "playdisk: --make-voice takes a word of letters, not '%s'\n",
                     shown(word, 200).c_str());
        return 2;
    }
    std::vector<std::string> folders;
    if (!disk.empty()) {
        std::error_code ec;
        if (!fs::is_directory(disk, ec)) {
            std::fprintf(stderr, "playdisk: no such disk directory: %s\n", shown(disk, 300).c_str());
            return 2;
        }
        folders.push_back(disk);
    } else {
        for (const child_copy& c : child_copies_here())
            if (!c.folder.empty()) folders.push_back(c.folder);  // "" : not played yet
        if (folders.empty()) {
            std::string note;
            const std::string own = default_disk(note);
            if (!own.empty()) folders.push_back(own);
        }
    }
    if (folders.empty()) {
        std::fprintf(stderr, "playdisk: no copy of the suite here yet: start it once first\n");
        return 1;
    }
    const std::string clip = art::word_clip_name(word);
    char file_name[13];
    if (!lib::clip_file_name(clip.c_str(), file_name)) {
        std::fprintf(stderr, "playdisk: '%s' is a name DOS keeps for a device: no clip can be read under it\n",
                     word.c_str());
        return 2;
    }
    std::string text;
    for (char c : word) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    art::bytes data;
    std::string why;
    if (!art::make_voice_clip(clip, text, "", data, why)) {
        std::fprintf(stderr, "playdisk: no clip for '%s': %s\n", word.c_str(), why.c_str());
        return 1;
    }
    int status = 0;
    for (const std::string& folder : folders) {
        const fs::path path = fs::path(folder) / "voice" / file_name;
        // A file of this name that holds another word's clip is kept: the
        // two would share one voice.
        std::string other;
        if (clip_owner(path, other) && other != clip) {
            std::fprintf(stderr, "playdisk: %s holds the clip of '%s': '%s' not written there\n",
                         path.string().c_str(), shown(other, 40).c_str(), word.c_str());
            status = 1;
            continue;
        }
        const std::string elsewhere = not_phrases_disk(folder);
        if (!elsewhere.empty()) {
            std::fprintf(stderr, "playdisk: '%s' not written in %s: %s\n", word.c_str(),
                         shown(folder, 300).c_str(), elsewhere.c_str());
            status = 1;
            continue;
        }
        // A diskette has room for so much: the clip (in place of an old one
        // of its name) and, for a new file, its entry in the folder.
        if (const uint64_t room = diskette_room(folder)) {
            std::error_code ec;
            const auto clusters = [](uint64_t b) { return (b + 1023) / 1024 * 1024; };
            const uint64_t used = art::diskette_bytes_used(folder);
            uint64_t need = clusters(data.size()), freed = 0;
            if (fs::exists(path, ec)) {
                freed = clusters(fs::file_size(path, ec));
            } else if (!fs::is_directory(path.parent_path(), ec)) {
                need += 1024;  // the new folder's entries
            } else {
                size_t entries = 2;
                for (auto it = fs::directory_iterator(path.parent_path(), ec);
                     !ec && it != fs::directory_iterator(); it.increment(ec))
                    ++entries;
                need += clusters((entries + 1) * 32) - clusters(entries * 32);
            }
            if (used + need > room + freed) {
                std::fprintf(stderr, "playdisk: '%s' not written in %s: the diskette has %llu KB free, the clip needs %llu\n",
                             word.c_str(), shown(folder, 300).c_str(),
                             static_cast<unsigned long long>((room + freed - std::min(room + freed, used)) / 1024),
                             static_cast<unsigned long long>(need / 1024));
                status = 1;
                continue;
            }
        }
        if (!write_clip(path, data, why)) {
            std::fprintf(stderr, "playdisk: %s\n", shown(why, 400).c_str());
            status = 1;
            continue;
        }
        std::printf("playdisk: '%s' is spoken in %s\n", word.c_str(), path.string().c_str());
    }
    return status;
}

}  // namespace host
