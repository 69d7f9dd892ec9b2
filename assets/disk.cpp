// SPDX-License-Identifier: GPL-3.0-or-later
// The disk's files: every picture encoded, the Hercules font, the empty
// high-score table, the program stubs and markers, and which disk of each
// set a file goes on.
#include "assets/disk.h"

#include <algorithm>
#include <cstring>

#include "assets/disk_layout.h"
#include "assets/phrase_pictures.h"
#include "compass/picture_files.h"
#include "inkpot/state.h"
#include "ledger/picture_files.h"
#include "menu/lzgk.h"
#include "menu/menu_files.h"
#include "orbit/sheet_files.h"
#include "pc/fonts/fonts.h"
#include "phrase/files.h"
#include "phrase/words.h"
#include "trace/start_files.h"

namespace art {

std::vector<picture> all_pictures() {
    std::vector<picture> v;
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(trace_first(a));
        v.push_back(trace_second(a));
    }
    v.push_back(menu_picture(cga));
    v.push_back(menu_picture(ega));
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(orbit_sheet16(a));
        v.push_back(orbit_sheet32(a));
        v.push_back(orbit_layout(a));
    }
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(inkpot_screen(a));
        v.push_back(inkpot_stamps(a));
    }
    v.push_back(orbit_mask16());
    v.push_back(orbit_mask32());
    for (adapter a : {cga, ega, hgc}) {
        v.push_back(compass_screen(a));
        v.push_back(compass_sheet(a));
        v.push_back(ledger_screen(a));
        v.push_back(ledger_sheet(a));
    }
    for (adapter a : {cga, ega, hgc}) v.push_back(phrase_sheet(a));
    return v;
}

adapter picture_adapter(const picture& p) {
    if (p.file.rfind("inkpot/", 0) == 0) {
        const std::string ext = p.file.substr(p.file.size() - 3);
        return ext == "cga" ? cga : ext == "ega" ? ega : hgc;
    }
    if (p.image.width == 720) return hgc;
    return p.planes == 4 ? ega : cga;
}

bytes encode_picture(const picture& p) {
    if (!p.lzgk) return write_ilbm(p.image, p.planes, p.cmap);
    return write_lzgk(p.planes == 4 ? ega_screen_image(p.image) : cga_screen_image(p.image));
}

size_t read_limit(const std::string& name) {
    // The programs' own tables say how much of each file they read.
    for (const trace::start_pictures& t :
         {trace::cga_start_pictures, trace::ega_start_pictures, trace::hgc_start_pictures}) {
        if (name == std::string("trace/") + t.first) return t.first_limit;
        if (name == std::string("trace/") + t.second) return t.second_limit;
    }
    if (name == std::string("trace/") + trace::hgc_font_name) return trace::hgc_font_bytes;
    for (const orbit::sheet_files& o :
         {orbit::cga_sheet_files, orbit::ega_sheet_files, orbit::hgc_sheet_files})
        for (const char* file : {o.small, o.small_mask, o.big, o.big_mask, o.layout})
            if (file && name == std::string("orbit/") + file) return o.limit;
    for (const compass::picture_files& c :
         {compass::cga_picture_files, compass::ega_picture_files, compass::hgc_picture_files})
        for (const char* file : {c.sheet, c.screen})
            if (name == std::string("compass/") + file) return c.limit;
    for (const ledger::picture_files& l :
         {ledger::cga_picture_files, ledger::ega_picture_files, ledger::hgc_picture_files})
        for (const char* file : {l.screen, l.sheet})
            if (name == std::string("ledger/") + file) return ledger::picture_file_limit;
    for (const char* file : {phrase::cga_sheet, phrase::ega_sheet, phrase::hgc_sheet})
        if (name == std::string("phrase/") + file) return phrase::sheet_file_limit;
    if (name == std::string("phrase/") + phrase::words_file) return phrase::words_file_limit;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".lz") == 0)
        return menu::lzgk_file_limit;
    if (name.rfind("inkpot/", 0) == 0 && name != "inkpot/inkpot.exe") return inkpot::art_file_limit;
    return 0;
}

bytes hgc_font_file() { return bytes(rom_font_8x16, rom_font_8x16 + trace::hgc_font_bytes); }

bytes empty_high_scores() {
    bytes b(144, 0);
    for (int i = 0; i < 8; ++i) std::memcpy(&b[32 + 14 * i], "TWIDLE ROBOT ", 14);
    return b;
}

static bytes text_file(const std::string& s) { return bytes(s.begin(), s.end()); }

std::vector<disk_file> build_disk_files(const std::vector<picture>& pictures) {
    std::vector<disk_file> files;
    for (const picture& p : pictures) {
        files.push_back({p.file, encode_picture(p), read_limit(p.file), {}});
        if (p.file == std::string("phrase/") + phrase::ega_sheet)
            for (disk_file& f : phrase_picture_files(p)) files.push_back(std::move(f));
    }
    files.push_back({std::string("trace/") + trace::hgc_font_name, hgc_font_file(),
                     read_limit(std::string("trace/") + trace::hgc_font_name), {}});
    files.push_back({"orbit/qzhigh.dat", empty_high_scores(), 0, {}});
    const std::string words_name = std::string("phrase/") + phrase::words_file;
    files.push_back({words_name, text_file(phrase_words_text()), read_limit(words_name), {}});
    for (const program_place& p : suite_programs)
        files.push_back({p.stub, text_file(std::string("PLAYDISK PROGRAM ") + p.name + "\n"), 0, {}});
    files.push_back({menu::set_720k_marker, text_file("720 KB set\n"), 0, {}});
    files.push_back({menu::set_360k_marker, text_file("360 KB set\n"), 0, {}});
    return files;
}

pc::shipped_kind shipped_kind_of(const std::string& name) {
    if (name == std::string("phrase/") + phrase::words_file) return pc::shipped_kind::teacher;
    if (name == "orbit/qzhigh.dat") return pc::shipped_kind::data;
    return pc::shipped_kind::suite;
}

bool in_720k_set(const std::string& name) { return name != menu::set_360k_marker; }

int disks_in_set(diskette_set set) { return set == diskette_set::k360 ? 2 : 3; }

namespace {

// The disk of `set` a file of a program's folder (or of the root) is on:
// the menu, ORBIT, LEDGER and PHRASE on the first 360 KB disk, TRACE, INKPOT and
// COMPASS on the second; the menu, ORBIT and PHRASE on the first 720 KB disk
// (room left for PHRASE's pictures), INKPOT and COMPASS on the second, TRACE
// and LEDGER on the third.
int disk_of_place(diskette_set set, const std::string& name) {
    auto in = [&](const char* folder) { return name.rfind(std::string(folder) + "/", 0) == 0; };
    if (set == diskette_set::k360) {
        if (in("trace") || in("inkpot") || in("compass")) return 2;
        return 1;
    }
    if (in("inkpot") || in("compass")) return 2;
    if (in("trace") || in("ledger")) return 3;
    return 1;
}

}  // namespace

std::vector<int> disks_of(diskette_set set, const disk_file& f) {
    // The word game's EGA sheet is its files on the diskettes; the suite's
    // disk keeps it for the animals of "Who is playing?".
    if (f.name == std::string("phrase/") + phrase::ega_sheet) return {};
    if (f.name == menu::set_720k_marker) return set == diskette_set::k720 ? std::vector<int>{1}
                                                                        : std::vector<int>{};
    if (f.name == menu::set_360k_marker) return set == diskette_set::k360 ? std::vector<int>{1}
                                                                        : std::vector<int>{};
    if (f.name.rfind("voice/", 0) != 0) return {disk_of_place(set, f.name)};
    // The clips do not fit the 360 KB disks (PHRASE's alone fill more than
    // one): that set is silent.
    if (set == diskette_set::k360) return {};
    std::vector<int> disks;
    for (const std::string& program : f.speakers) {
        const int d = disk_of_place(set, program + "/");
        if (std::find(disks.begin(), disks.end(), d) == disks.end()) disks.push_back(d);
    }
    std::sort(disks.begin(), disks.end());
    return disks;
}

}  // namespace art
