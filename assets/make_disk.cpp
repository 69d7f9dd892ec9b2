// SPDX-License-Identifier: GPL-3.0-or-later
// make_disk: reads every picture of the suite and lays out the disks.
//
//   make_disk <build directory> <assets folder> [<voice lines file>]
//
// The pictures are the PNGs in <assets folder>/pictures, each held to the
// layout its program reads (assets/layouts.cpp): one that breaks it stops the
// build with the file's name and what is wrong.
// writes <build>/disk (the whole suite, one directory), <build>/disk360/disk1
// to disk5 (the 360 KB set: the programs on 1 and 2, voices on 3 to 5),
// <build>/disk720/disk1 to disk3 (the 720 KB set), and <build>/contact
// (review sheets, sizes, and each diskette's room).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/art.h"
#include "assets/contact.h"
#include "assets/disk.h"
#include "assets/diskette_room.h"
#include "assets/picture_files.h"
#include "assets/voices.h"
#include "pc/shipped_files.h"

namespace fs = std::filesystem;
using namespace art;

static bool write_if_changed(const fs::path& path, const bytes& data) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == data) return true;
        }
    }
    fs::path tmp = path;
    tmp += ".new";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    out.close();
    if (!out) return false;
    fs::rename(tmp, path, ec);
    return !ec;
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: make_disk <build directory> <assets folder> [<voice lines file>]\n");
        return 2;
    }
    const fs::path root = argv[1];
    // Read once: the disk's files and the review sheets show the same pictures.
    std::vector<picture> pics;
    problems found;
    if (!read_all_pictures(argv[2], pics, found)) {
        for (const std::string& s : found) std::fprintf(stderr, "make_disk: %s\n", s.c_str());
        std::fprintf(stderr, "make_disk: the pictures do not fit their programs; no disk made\n");
        return 1;
    }
    std::vector<disk_file> files = build_disk_files(pics);
    // The 360 KB set's smaller copies of the clips, by file name.
    std::map<std::string, bytes> small_360k;
    // The voices: without espeak-ng the disk has none, and the programs are silent.
    if (argc == 4) {
        std::string why;
        const std::vector<voice_clip_file> clips =
            suite_voice_files(argv[3], phrase_words_text(), (root / "voice-cache").string(), why);
        if (clips.empty() && why.find(" share the file name ") != std::string::npos) {
            std::fprintf(stderr, "make_disk: %s\n", why.c_str());
            return 1;
        }
        if (clips.empty())
            std::fprintf(stderr, "make_disk: no voices on the disk (%s): the programs stay silent\n",
                         why.c_str());
        for (const voice_clip_file& c : clips) {
            files.push_back({c.name, c.data, 0, c.speakers});
            if (!c.small.empty()) small_360k[c.name] = c.small;
        }
        if (!clips.empty())
            for (disk_file& m : voice_disk_markers()) files.push_back(std::move(m));
    }

    bool ok = true;
    std::string report;
    // Each disk's list of what it was made with, for the machine (no save
    // writes these files) and for the upgrade of a child's copy.
    std::vector<pc::shipped_file> shipped_720k;
    // The diskette sets, <build>/disk360/diskN and <build>/disk720/diskN.
    const diskette_set sets[] = {diskette_set::k360, diskette_set::k720};
    auto set_folder = [&](diskette_set set, int d) {
        return root / (set == diskette_set::k360 ? "disk360" : "disk720") / ("disk" + std::to_string(d));
    };
    // Disks are numbered from 1; a set has as many as its layout gives it.
    std::vector<std::vector<pc::shipped_file>> shipped_sets[2];
    for (int s = 0; s < 2; ++s) shipped_sets[s].resize(size_t(disks_in_set(sets[s])) + 1);
    for (const disk_file& f : files) {
        if (f.limit && f.data.size() > f.limit) {
            std::fprintf(stderr,
                         "make_disk: %s is %zu bytes, more than the %zu the program reads\n",
                         f.name.c_str(), f.data.size(), f.limit);
            ok = false;
        }
        char line[160];
        std::snprintf(line, sizeof line, "%-22s %6zu bytes", f.name.c_str(), f.data.size());
        report += line;
        if (f.limit) {
            std::snprintf(line, sizeof line, "  (limit %zu)", f.limit);
            report += line;
        }
        report += "\n";
        const pc::shipped_file listed{shipped_kind_of(f.name),
                                      pc::shipped_checksum(f.data.data(), f.data.size()),
                                      f.data.size(), f.name};
        if (in_720k_set(f.name)) {
            ok &= write_if_changed(root / "disk" / f.name, f.data);
            shipped_720k.push_back(listed);
        }
        for (int s = 0; s < 2; ++s) {
            const auto small = sets[s] == diskette_set::k360 ? small_360k.find(f.name) : small_360k.end();
            const bytes& data = small != small_360k.end() ? small->second : f.data;
            const pc::shipped_file listed_here{listed.kind, pc::shipped_checksum(data.data(), data.size()),
                                               data.size(), f.name};
            for (int d : disks_of(sets[s], f)) {
                shipped_sets[s].at(size_t(d)).push_back(listed_here);
                ok &= write_if_changed(set_folder(sets[s], d) / f.name, data);
            }
        }
    }

    // A clip whose line went away (or was renamed) goes from the disk too:
    // only the clips of this build are the suite's.
    // So do the files of a diskette that moved to another disk of its set.
    auto remove_stale = [&](const fs::path& disk_root, const fs::path& folder,
                            auto belongs) {
        std::error_code stale_ec;
        std::vector<fs::path> stale;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, stale_ec)) {
            if (!e.is_regular_file(stale_ec) || e.path().filename() == pc::shipped_list_name) continue;
            bool made = false;
            for (const disk_file& f : files)
                made = made || (disk_root / f.name == e.path() && belongs(f));
            if (!made) stale.push_back(e.path());
        }
        for (const fs::path& p : stale) fs::remove(p, stale_ec);
    };
    remove_stale(root / "disk", root / "disk" / "voice", [](const disk_file&) { return true; });
    for (int s = 0; s < 2; ++s)
        for (int d = 1; d <= disks_in_set(sets[s]); ++d) {
            const fs::path disk_root = set_folder(sets[s], d);
            auto belongs = [&](const disk_file& f) {
                const std::vector<int> on = disks_of(sets[s], f);
                return std::find(on.begin(), on.end(), d) != on.end();
            };
            remove_stale(disk_root, disk_root, belongs);
            std::error_code dir_ec;
            for (const fs::directory_entry& e : fs::directory_iterator(disk_root, dir_ec))
                if (e.is_directory(dir_ec)) {
                    remove_stale(disk_root, e.path(), belongs);
                    if (fs::is_empty(e.path(), dir_ec)) fs::remove(e.path(), dir_ec);
                }
        }

    auto list_bytes = [](const std::vector<pc::shipped_file>& list) {
        const std::string text = pc::shipped_list_text(list);
        return bytes(text.begin(), text.end());
    };
    ok &= write_if_changed(root / "disk" / pc::shipped_list_name, list_bytes(shipped_720k));
    for (int s = 0; s < 2; ++s)
        for (int d = 1; d <= disks_in_set(sets[s]); ++d)
            ok &= write_if_changed(set_folder(sets[s], d) / pc::shipped_list_name,
                                   list_bytes(shipped_sets[s][d]));

    // Each diskette's room: what its files take in 1 KB clusters, directories
    // included, against what the diskette holds beside its root directory
    // (354 clusters on a 360 KB one, 713 on a 720 KB one).
    std::string room = "diskettes (KB used of the diskette's):";
    for (int s = 0; s < 2; ++s)
        for (int d = 1; d <= disks_in_set(sets[s]); ++d) {
            const uint64_t used = diskette_bytes_used(set_folder(sets[s], d)) / 1024;
            const uint64_t limit =
                sets[s] == diskette_set::k360 ? diskette_360_clusters : diskette_720_clusters;
            char line[80];
            std::snprintf(line, sizeof line, " %s/%d %llu/%llu", s == 0 ? "360" : "720", d,
                          static_cast<unsigned long long>(used), static_cast<unsigned long long>(limit));
            room += line;
            if (used > limit) {
                std::fprintf(stderr, "make_disk: %s KB disk %d holds %llu KB, more than its %llu\n",
                             s == 0 ? "360" : "720", d, static_cast<unsigned long long>(used),
                             static_cast<unsigned long long>(limit));
                // The build goes on; the diskette test fails on it.
            }
        }
    std::printf("make_disk: %s\n", room.c_str());
    report += room + "\n";

    // Review sheets, one per adapter, plain and outlined.
    std::error_code ec;
    fs::remove(root / "disk" / ".made", ec);  // the build stamp older builds kept here
    fs::create_directories(root / "contact", ec);
    for (adapter a : {cga, ega, hgc}) {
        std::vector<const picture*> set;
        for (const picture& p : pics)
            if (picture_adapter(p) == a) set.push_back(&p);
        const char* name = a == cga ? "cga" : a == ega ? "ega" : "hgc";
        ok &= write_contact_sheet((root / "contact" / (std::string(name) + ".png")).string(), set,
                                  false);
        ok &= write_contact_sheet(
            (root / "contact" / (std::string(name) + "-outlined.png")).string(), set, true);
    }
    // Each program's pieces, named, on a sheet of its own and one by one.
    ok &= write_piece_sheets((root / "contact").string(), pics);
    bytes rep(report.begin(), report.end());
    ok &= write_if_changed(root / "contact" / "sizes.txt", rep);
    if (!ok) std::fprintf(stderr, "make_disk: the disk is not complete\n");
    return ok ? 0 : 1;
}
