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

// Works the adapter out from the picture itself. Inkpot names are tested first and go by their
// last three letters; the prefix alone is seven characters, so the substr cannot start before the
// name. For the rest a width of 720 means Hercules, then four planes mean EGA, and what is left is
// CGA.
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
    // The LZGK branch stores neither palette nor dimensions, only 32000 bytes of EGA planes or
    // 16000 of CGA pixels before packing. Both converters read a full 320x200, so the canvas must
    // be at least that large.
    return write_lzgk(p.planes == 4 ? ega_screen_image(p.image) : cga_screen_image(p.image));
}

// Tries exact names first and returns at the first match, then falls back to the .lz ending and
// the inkpot/ prefix. A name that matches nothing gets 0, which means no limit.
size_t read_limit(const std::string& name) {
    // The programs' own tables say how much of each file they read.
    for (const trace::start_pictures& t :
         {trace::cga_start_pictures, trace::ega_start_pictures, trace::hgc_start_pictures}) {
        if (name == std::string("trace/") + t.first) return t.first_limit;
        if (name == std::string("trace/") + t.second) return t.second_limit;
    }
    if (name == std::string("trace/") + trace::hgc_font_name) return trace::hgc_font_bytes;
    // An entry here may be null, and adding a null pointer to a std::string is undefined, hence
    // the test before the comparison.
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
    // The program stub shares the prefix but is not art, so it is left out and falls through to 0.
    if (name.rfind("inkpot/", 0) == 0 && name != "inkpot/inkpot.exe") return inkpot::art_file_limit;
    return 0;
}

bytes hgc_font_file() { return bytes(rom_font_8x16, rom_font_8x16 + trace::hgc_font_bytes); }

bytes empty_high_scores() {
    bytes b(144, 0);
    // Eight entries of 14 bytes follow 32 zero bytes: the last starts at 130 and ends at 144,
    // exactly the table's size. The text has 13 characters, so the copy includes its terminating
    // zero.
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

namespace {

// The 360 KB set's voice disk (from 1) that a marker names, or 0: "voices.3".
int voice_disk_of_marker(const std::string& name) {
    const std::string marker = menu::voice_disk_marker;
    if (name.size() != marker.size() + 1 || name.compare(0, marker.size(), marker) != 0) return 0;
    const char d = name.back();
    return d >= '3' && d <= '5' ? d - '0' : 0;
}

}  // namespace

bool in_720k_set(const std::string& name) {
    return name != menu::set_360k_marker && voice_disk_of_marker(name) == 0;
}

int disks_in_set(diskette_set set) { return set == diskette_set::k360 ? 5 : 3; }

std::vector<disk_file> voice_disk_markers() {
    std::vector<disk_file> files;
    for (int d = 3; d <= 5; ++d) {
        const std::string name = menu::voice_disk_marker + std::to_string(d);
        files.push_back({name, text_file("Voices: disk " + std::to_string(d) + " of the 360 KB set\n"), 0, {}});
    }
    return files;
}

namespace {

// The disk of `set` a file of a program's folder (or of the root) is on:
// the menu and PHRASE on the first 360 KB disk (room for PHRASE's own
// drawings for CGA and Hercules), TRACE, ORBIT, INKPOT, COMPASS and LEDGER
// on the second; the menu and PHRASE on the first 720 KB disk
// (room left for PHRASE's pictures), INKPOT and COMPASS on the second, TRACE,
// ORBIT and LEDGER on the third.
int disk_of_place(diskette_set set, const std::string& name) {
    auto in = [&](const char* folder) { return name.rfind(std::string(folder) + "/", 0) == 0; };
    if (set == diskette_set::k360) {
        if (in("trace") || in("orbit") || in("inkpot") || in("compass") || in("ledger")) return 2;
        return 1;
    }
    if (in("inkpot") || in("compass")) return 2;
    if (in("trace") || in("orbit") || in("ledger")) return 3;
    return 1;
}

// On the 360 KB set a program's clips fill more than its disk has room for
// (PHRASE's alone more than a whole disk), so they are on voice disks for
// drive B: PHRASE's on the third, COMPASS's and LEDGER's on the fourth,
// INKPOT's on the fifth. The letters' names and sounds stay on PHRASE's
// disk, where there is room for them and none for them on the third.
int voice_disk_360k(const std::string& program, const std::string& clip_file) {
    if (program == "phrase") {
        for (const char* on_own_disk : {"voice/letter_", "voice/sound_"})
            if (clip_file.rfind(on_own_disk, 0) == 0) return 1;
        return 3;
    }
    if (program == "compass" || program == "ledger") return 4;
    return 5;
}

}  // namespace

std::vector<int> disks_of(diskette_set set, const disk_file& f) {
    // The word game's EGA sheet is its files on the diskettes; the suite's
    // disk keeps it for the animals of "Who is playing?". CGA's and
    // Hercules's own drawings go with PHRASE on every set.
    if (f.name == std::string("phrase/") + phrase::ega_sheet) return {};
    if (f.name == menu::set_720k_marker) return set == diskette_set::k720 ? std::vector<int>{1}
                                                                        : std::vector<int>{};
    if (f.name == menu::set_360k_marker) return set == diskette_set::k360 ? std::vector<int>{1}
                                                                        : std::vector<int>{};
    if (const int d = voice_disk_of_marker(f.name))
        return set == diskette_set::k360 ? std::vector<int>{d} : std::vector<int>{};
    if (f.name.rfind("voice/", 0) != 0) return {disk_of_place(set, f.name)};
    std::vector<int> disks;
    for (const std::string& program : f.speakers) {
        const int d = set == diskette_set::k360 ? voice_disk_360k(program, f.name)
                                                : disk_of_place(set, program + "/");
        if (std::find(disks.begin(), disks.end(), d) == disks.end()) disks.push_back(d);
    }
    std::sort(disks.begin(), disks.end());
    return disks;
}

}  // namespace art
