// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped pictures read back from this checkout's assets/pictures, for
// the tests that hold what a program shows to the picture it was given.
#include <cstdio>

#include "assets/art.h"
#include "assets/picture_files.h"
#include "compass/picture_files.h"
#include "ledger/picture_files.h"
#include "orbit/sheet_files.h"
#include "phrase/files.h"
#include "trace/start_files.h"

namespace art {

// Loads pictures by their name on the disk, with a function for each program's screens and sheets.
// Those functions turn an adapter into a file name, in part through the programs' own tables, and
// shipped_picture finds the layout and reads the PNG. Nothing is kept between calls: each one
// reads the file again. Faults go to stderr and not to the caller, who receives a picture in any
// case.
picture shipped_picture(const std::string& file) {
    picture p;
    p.file = file;
    const picture_layout* l = layout_of(file);
    // An unknown name has no layout to take a size from, so the picture returned holds only its
    // name.
    if (!l) {
        std::fprintf(stderr, "no picture of the disk is called %s\n", file.c_str());
        return p;
    }
    problems found;
    // A picture that fails its checks is replaced by a canvas of the layout's size with its
    // palette, so a caller can still address pixels by position.
    if (!read_picture(PLAYDISK_ASSETS_DIR, *l, p, found)) {
        for (const std::string& s : found) std::fprintf(stderr, "%s\n", s.c_str());
        p.file = file;
        p.image = make_canvas(l->width, l->height, 0);
        p.cmap = l->cmap;
        p.planes = l->planes;
    }
    return p;
}

std::vector<picture> all_pictures() {
    std::vector<picture> v;
    for (const picture_layout& l : picture_layouts()) v.push_back(shipped_picture(l.file));
    return v;
}

namespace {

// Picks one of three tables; an adapter that is neither cga nor ega gets the third. The result
// refers to an argument, which must outlive it.
template <class files>
const files& of(adapter a, const files& c, const files& e, const files& h) {
    return a == cga ? c : a == ega ? e : h;
}

const trace::start_pictures& trace_of(adapter a) {
    return of(a, trace::cga_start_pictures, trace::ega_start_pictures, trace::hgc_start_pictures);
}
const orbit::sheet_files& orbit_of(adapter a) {
    return of(a, orbit::cga_sheet_files, orbit::ega_sheet_files, orbit::hgc_sheet_files);
}
const compass::picture_files& compass_of(adapter a) {
    return of(a, compass::cga_picture_files, compass::ega_picture_files, compass::hgc_picture_files);
}
const ledger::picture_files& ledger_of(adapter a) {
    return of(a, ledger::cga_picture_files, ledger::ega_picture_files, ledger::hgc_picture_files);
}
std::string in(const char* folder, const char* file) { return std::string(folder) + "/" + file; }

}  // namespace

// assets/trace_art.cpp defines trace_first and trace_second with the same signatures, so the two
// files cannot both go into one program.
picture trace_first(adapter a) { return shipped_picture(in("trace", trace_of(a).first)); }
picture trace_second(adapter a) { return shipped_picture(in("trace", trace_of(a).second)); }
// Hercules shares the EGA menu picture.
picture menu_picture(adapter a) { return shipped_picture(a == cga ? "menucga.lz" : "menuega.lz"); }
picture orbit_sheet16(adapter a) { return shipped_picture(in("orbit", orbit_of(a).small)); }
picture orbit_sheet32(adapter a) { return shipped_picture(in("orbit", orbit_of(a).big)); }
// The masks come from the CGA table alone, so there is no adapter to pass.
picture orbit_mask16() { return shipped_picture(in("orbit", orbit::cga_sheet_files.small_mask)); }
picture orbit_mask32() { return shipped_picture(in("orbit", orbit::cga_sheet_files.big_mask)); }
picture orbit_layout(adapter a) { return shipped_picture(in("orbit", orbit_of(a).layout)); }
picture inkpot_screen(adapter a) { return shipped_picture(std::string("inkpot/screen.") + adapter_name(a)); }
picture inkpot_stamps(adapter a) { return shipped_picture(std::string("inkpot/stamps.") + adapter_name(a)); }
picture compass_screen(adapter a) { return shipped_picture(in("compass", compass_of(a).screen)); }
picture compass_sheet(adapter a) { return shipped_picture(in("compass", compass_of(a).sheet)); }
picture ledger_screen(adapter a) { return shipped_picture(in("ledger", ledger_of(a).screen)); }
picture ledger_sheet(adapter a) { return shipped_picture(in("ledger", ledger_of(a).sheet)); }
picture phrase_sheet(adapter a) {
    return shipped_picture(in("phrase", a == cga ? phrase::cga_sheet : a == ega ? phrase::ega_sheet
                                                                    : phrase::hgc_sheet));
}

}  // namespace art
