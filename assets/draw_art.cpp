// SPDX-License-Identifier: GPL-3.0-or-later
// draw_art: draws every picture of the disk with the drawing code and writes
// it as its PNG in the assets folder, which the build then reads.
//
//   draw_art <assets folder>
//
// A PNG whose picture is unchanged is left as it is. Each drawing is held to
// its layout first, as the build holds the PNGs.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/disk.h"
#include "assets/picture_files.h"

namespace fs = std::filesystem;
using namespace art;

static std::vector<char> contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_art <assets folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    std::vector<picture> pics = all_pictures();
    problems found;
    for (picture& p : pics) {
        const picture_layout* l = layout_of(p.file);
        if (!l) {
            found.push_back(p.file + ": drawn, but no program's layout names it (assets/layouts.cpp)");
            continue;
        }
        // Ink a sheet has outside its places is never cut: it goes.
        if (const int n = clear_outside_places(*l, p))
            std::printf("draw_art: %s: %d pixel%s outside its places left out\n", p.file.c_str(), n,
                        n == 1 ? "" : "s");
        check_picture(*l, p, "the drawing of " + p.file, found);
        // The places the drawing outlines (a sheet's pieces; none for the
        // stamps), in the layout's order.
        size_t drawn_places = 0;
        for (const place& pl : l->places) drawn_places += pl.same_as.empty();
        if (!p.outlines.empty() && p.outlines.size() != drawn_places)
            found.push_back("the drawing of " + p.file + ": " + std::to_string(p.outlines.size()) +
                            " places outlined, the layout has " + std::to_string(drawn_places));
        for (size_t i = 0; i < p.outlines.size() && i < l->places.size(); ++i) {
            const picture::rect &a = p.outlines[i], &b = l->places[i].at;
            if (a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2) {
                found.push_back("the drawing of " + p.file + ": outline " + std::to_string(i) +
                                " is not the layout's " + l->places[i].name +
                                " (assets/layouts.cpp)");
                break;
            }
        }
    }
    check_links(pics, found);
    for (const std::string& s : found) std::fprintf(stderr, "draw_art: %s\n", s.c_str());
    if (!found.empty()) return 1;
    int written = 0;
    for (const picture& p : pics) {
        const picture_layout& l = *layout_of(p.file);
        const fs::path path = assets / png_path(l);
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::path tmp = path;
        tmp += ".new";
        if (!write_picture_png(tmp.string(), l, p)) {
            std::fprintf(stderr, "draw_art: cannot write %s\n", path.c_str());
            return 1;
        }
        if (fs::exists(path) && contents(path) == contents(tmp)) {
            fs::remove(tmp, ec);
            continue;
        }
        fs::rename(tmp, path, ec);
        if (ec) {
            std::fprintf(stderr, "draw_art: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("draw_art: %s\n", path.c_str());
        ++written;
    }
    std::printf("draw_art: %d of %zu pictures changed\n", written, pics.size());
    return 0;
}
