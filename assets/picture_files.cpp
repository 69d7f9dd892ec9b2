// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the suite's PNG pictures and holding each to its program's layout.
#include "assets/picture_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "assets/png_file.h"

namespace art {

namespace {

// Reads each layout's PNG, brings its palette into the program's order and compares the result
// with the layout. read_all_pictures calls read_picture for each layout, and that goes through
// read_indexed_png, map_palette and check_picture, in this order, because check_picture compares
// palettes entry by entry. check_links then compares pictures with each other, and runs only when
// each one passed alone. Faults are appended to the caller's problems list, and a check that
// returns nothing is judged by whether the list grew.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string adapter_title(adapter a) { return a == cga ? "CGA" : a == ega ? "EGA" : "Hercules"; }

std::string hex(const rgb& k) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", k.r, k.g, k.b);
    return s;
}

std::string corners(const picture::rect& r) {
    return "(" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")-(" + std::to_string(r.x2) +
           ", " + std::to_string(r.y2) + ")";
}

bool same(const rgb& a, const rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// City-block distance from a point to a rectangle with inclusive corners, 0 inside it. For (10,
// 10)-(20, 20) and the point (25, 7), dx is 5 and dy is 3, so the result is 8.
int distance(const picture::rect& r, int x, int y) {
    const int dx = x < r.x1 ? r.x1 - x : x > r.x2 ? x - r.x2 : 0;
    const int dy = y < r.y1 ? r.y1 - y : y > r.y2 ? y - r.y2 : 0;
    return dx + dy;
}

}  // namespace

namespace {

// One flag a pixel, row by row as in the canvas. Places are clipped to the canvas, so one that
// reaches past an edge never indexes outside the vector.
std::vector<bool> inside_places(const picture_layout& l, const canvas& c) {
    std::vector<bool> inside(size_t(c.width) * c.height, false);
    for (const place& pl : l.places)
        for (int y = std::max(pl.at.y1, 0); y <= pl.at.y2 && y < c.height; ++y)
            for (int x = std::max(pl.at.x1, 0); x <= pl.at.x2 && x < c.width; ++x)
                inside[size_t(y) * c.width + x] = true;
    return inside;
}

}  // namespace

int clear_outside_places(const picture_layout& l, picture& p) {
    if (l.blank < 0) return 0;
    const std::vector<bool> inside = inside_places(l, p.image);
    int changed = 0;
    for (size_t i = 0; i < p.image.pixels.size() && i < inside.size(); ++i)
        if (!inside[i] && p.image.pixels[i] != l.blank) {
            p.image.pixels[i] = uint8_t(l.blank);
            ++changed;
        }
    return changed;
}

void check_picture(const picture_layout& l, const picture& p, const std::string& name,
                   problems& found) {
    const std::string who = upper(l.program) + " on " + adapter_title(l.a);
    const canvas& c = p.image;
    if (c.width != l.width || c.height != l.height) {
        found.push_back(name + ": is " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                        "; " + who + " reads " + std::to_string(l.width) + "x" +
                        std::to_string(l.height));
        return;  // nothing else can be held to the layout
    }
    // The palette: the layout's colours first, entry by entry (a PNG read in
    // comes here in the program's own order, see map_palette); more entries
    // only while no pixel uses them. A wrong palette says nothing of the
    // pixels: nothing after it is checked.
    const size_t before = found.size();
    if (p.cmap.size() < l.cmap.size())
        found.push_back(name + ": has " + std::to_string(p.cmap.size()) + " colours in its palette; " +
                        who + " shows " + std::to_string(l.cmap.size()));
    // Only entries both palettes have are compared, and the first mismatch ends the loop, so a
    // shifted palette gives one message and not one for each entry.
    for (size_t i = 0; i < l.cmap.size() && i < p.cmap.size(); ++i)
        if (!same(p.cmap[i], l.cmap[i])) {
            found.push_back(name + ": palette entry " + std::to_string(i) + " is " + hex(p.cmap[i]) +
                            "; " + who + " shows " + hex(l.cmap[i]) + " there (keep the palette)");
            break;
        }
    if (found.size() != before) return;
    // A pixel's number must fit both the palette and the planes: 16 entries on 2 planes give
    // min(16, 4) = 4, so 0 to 3 pass.
    const int colours = int(std::min<size_t>(l.cmap.size(), size_t(1) << l.planes));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const int v = c.pixels[size_t(y) * c.width + x];
            if (v >= colours) {
                found.push_back(name + ": the pixel at (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") has colour " + std::to_string(v) +
                                "; only colours 0 to " + std::to_string(colours - 1) + " are " +
                                who + "'s");
                // Ends the outer loop as well, so only the first bad pixel is reported; the checks
                // after it still run.
                y = c.height;
                break;
            }
        }
    // A piece or a button of one plain colour has lost its picture.
    for (const place& pl : l.places) {
        if (pl.kind == place_field) continue;
        // Compares the place with its top left pixel; a single different pixel clears plain, which
        // stops both loops.
        const uint8_t first = get_pixel(c, pl.at.x1, pl.at.y1);
        bool plain = true;
        for (int y = pl.at.y1; plain && y <= pl.at.y2; ++y)
            for (int x = pl.at.x1; plain && x <= pl.at.x2; ++x) plain = get_pixel(c, x, y) == first;
        if (plain)
            found.push_back(name + ": " + pl.name + " " + corners(pl.at) + " is plain colour " +
                            std::to_string(first) + ": its picture is missing");
    }
    if (l.blank < 0) return;
    // A sheet: whatever lies outside every place is never cut, so ink there is
    // a piece that has run out of its place.
    const std::vector<bool> inside = inside_places(l, c);
    int stray = 0, first_x = 0, first_y = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (!inside[size_t(y) * c.width + x] && c.pixels[size_t(y) * c.width + x] != l.blank) {
                if (stray++ == 0) {
                    first_x = x;
                    first_y = y;
                }
            }
    if (stray) {
        const place* nearest = nullptr;
        // On equal distance the earlier place stays; with no places nearest stays null and the
        // message leaves it out.
        for (const place& pl : l.places)
            if (!nearest || distance(pl.at, first_x, first_y) < distance(nearest->at, first_x, first_y))
                nearest = &pl;
        std::string s = name + ": " + std::to_string(stray) + " pixel" + (stray == 1 ? "" : "s") +
                        " outside every place " + who + " cuts, the first at (" +
                        std::to_string(first_x) + ", " + std::to_string(first_y) + ")";
        if (nearest) s += ", beside " + nearest->name + " " + corners(nearest->at);
        found.push_back(s + ": keep each piece inside its place, the rest colour " +
                        std::to_string(l.blank));
    }
}

namespace {

// The pointer goes into the caller's vector and holds only while that is unchanged. Null means no
// picture has that name.
const picture* find(const std::vector<picture>& pictures, const std::string& file) {
    for (const picture& p : pictures)
        if (p.file == file) return &p;
    return nullptr;
}

}  // namespace

// A picture without a layout, or whose partner is not in the list, is passed over without a
// message. Pixels are taken at the layout's coordinates, so the pictures are expected to have
// passed check_picture.
void check_links(const std::vector<picture>& pictures, problems& found) {
    for (const picture& p : pictures) {
        const picture_layout* l = layout_of(p.file);
        if (!l) continue;
        for (const place& pl : l->places) {
            if (pl.same_as.empty()) continue;
            const picture* other = find(pictures, pl.same_as);
            if (!other) continue;
            for (int y = pl.at.y1; y <= pl.at.y2; ++y)
                for (int x = pl.at.x1; x <= pl.at.x2; ++x) {
                    // Moves a pixel's offset inside the place to the other picture: with the place
                    // at (10, 5) and from (100, 50), pixel (12, 6) is compared with (102, 51).
                    const int ox = pl.from_x + x - pl.at.x1, oy = pl.from_y + y - pl.at.y1;
                    if (get_pixel(p.image, x, y) != get_pixel(other->image, ox, oy)) {
                        found.push_back("assets/" + png_path(*l) + ": " + pl.name + " " + corners(pl.at) +
                                        " must show what " + pl.same_as + " shows from (" +
                                        std::to_string(pl.from_x) + ", " +
                                        std::to_string(pl.from_y) + "), and differs at (" +
                                        std::to_string(x) + ", " + std::to_string(y) + ")");
                        y = pl.at.y2 + 1;
                        break;
                    }
                }
        }
    }
    // ORBIT's CGA masks: colour 3 wherever the sprite is opaque (the game
    // clears the background there), nothing but 0 and 3, and the last row 3.
    const struct {
        const char* mask;
        const char* sprites;
    } masks[] = {{"orbit/mqzspr16.iff", "orbit/qzspr16.cga"}, {"orbit/mqzspr32.iff", "orbit/qzspr32.cga"}};
    for (const auto& m : masks) {
        const picture* mask = find(pictures, m.mask);
        const picture* sprites = find(pictures, m.sprites);
        // Mask and sprites are compared at the same coordinates, which needs equal sizes; a pair
        // that is incomplete or unequal is skipped.
        if (!mask || !sprites || mask->image.width != sprites->image.width ||
            mask->image.height != sprites->image.height)
            continue;
        const picture_layout* ml = layout_of(m.mask);
        const std::string name = "assets/" + (ml ? png_path(*ml) : std::string(m.mask));
        const canvas& k = mask->image;
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x) {
                const uint8_t v = get_pixel(k, x, y);
                std::string why;
                // The first rule broken gives the reason: a 0 in the last row is reported as such
                // even where the sprite has ink too.
                if (v != 0 && v != 3)
                    why = "has colour " + std::to_string(v) + " (a mask is 0 or 3)";
                else if (y == k.height - 1 && v != 3)
                    why = "is not 3 (the last row keeps the background)";
                else if (v == 0 && get_pixel(sprites->image, x, y) != 0)
                    why = "is 0 where " + std::string(m.sprites) + " has ink (make it 3)";
                if (!why.empty()) {
                    found.push_back(name + ": the pixel at (" + std::to_string(x) + ", " +
                                    std::to_string(y) + ") " + why);
                    y = k.height;
                    break;
                }
            }
    }
}

// Works in three steps: it accepts a palette already in order, else counts the colours the pixels
// use and finds an entry for each, and rewrites the pixels only when all were found. On false the
// picture is unchanged, and each unusable colour has its own message.
bool map_palette(const picture_layout& l, picture& p, const std::string& name, problems& found) {
    bool in_order = p.cmap.size() >= l.cmap.size();
    for (size_t i = 0; in_order && i < l.cmap.size(); ++i) in_order = same(p.cmap[i], l.cmap[i]);
    if (in_order) return true;  // the colours beyond are held to being unused
    // Another order (an image tool may sort or shorten the palette): each
    // colour the pixels use becomes the program's entry of that colour.
    std::vector<int> used(p.cmap.size(), 0), first_at(p.cmap.size(), 0);
    // Counts the pixels of each entry and keeps the index of the first, for the messages. Entries
    // no pixel uses are not looked up, so a foreign colour among them is no fault.
    for (size_t k = 0; k < p.image.pixels.size(); ++k) {
        const uint8_t v = p.image.pixels[k];
        if (v < used.size() && used[v]++ == 0) first_at[v] = int(k);
    }
    const std::string who = upper(l.program) + " on " + adapter_title(l.a);
    // The same limit check_picture puts on pixel values, so no pixel is mapped to a colour the
    // planes cannot hold.
    const size_t shown = std::min<size_t>(l.cmap.size(), size_t(1) << l.planes);
    std::vector<uint8_t> to(p.cmap.size(), 0);
    bool ok = true;
    for (size_t i = 0; i < p.cmap.size(); ++i) {
        if (!used[i]) continue;
        std::vector<size_t> alike;
        for (size_t j = 0; j < shown; ++j)
            if (same(p.cmap[i], l.cmap[j])) alike.push_back(j);
        // An entry that already stands at a matching number keeps it, which settles colours the
        // layout has twice. trace_rgbi has the same colour at 13 and 14: with that palette a
        // file's entry 14 of that colour stays 14, but at entry 3 it could mean either and is
        // refused.
        const bool own = std::find(alike.begin(), alike.end(), i) != alike.end();
        if (own || alike.size() == 1) {
            to[i] = uint8_t(own ? i : alike[0]);
            continue;
        }
        ok = false;
        // Turns the pixel's index back into coordinates: 650 in a picture 320 wide is (10, 2). The
        // minimum of 1 keeps the divisor from being 0.
        const int w = std::max(p.image.width, 1);
        const std::string where = std::to_string(used[i]) + " pixel" + (used[i] == 1 ? "" : "s") +
                                  ", the first at (" + std::to_string(first_at[i] % w) + ", " +
                                  std::to_string(first_at[i] / w) + ")";
        if (alike.empty()) {
            found.push_back(name + ": " + hex(p.cmap[i]) + " (palette entry " + std::to_string(i) +
                            ", " + where + ") is not one of " + who + "'s colours");
        } else {
            std::string entries;
            for (size_t j : alike) entries += (entries.empty() ? "" : ", ") + std::to_string(j);
            found.push_back(name + ": " + hex(p.cmap[i]) + " (palette entry " + std::to_string(i) +
                            ", " + where + ") is " + who + "'s entries " + entries +
                            " alike, which the program tells apart: keep the palette in its order");
        }
    }
    if (!ok) return false;
    // Each pixel is looked up once in a finished table, so entries that trade places, such as 1 to
    // 2 and 2 to 1, do not run into each other.
    for (uint8_t& v : p.image.pixels)
        if (v < to.size()) v = to[v];
    p.cmap = l.cmap;
    return true;
}

// Builds the picture in a local and moves it to out only after the last check, so on false out
// keeps what it had.
bool read_picture(const std::string& assets_dir, const picture_layout& l, picture& out,
                  problems& found) {
    const std::string name = "assets/" + png_path(l);
    indexed_png png;
    std::string why;
    if (!read_indexed_png(assets_dir + "/" + png_path(l), png, why)) {
        found.push_back(name + ": " + why);
        return false;
    }
    picture p;
    p.file = l.file;
    p.planes = l.planes;
    p.lzgk = l.lzgk;
    p.image.width = png.width;
    p.image.height = png.height;
    p.image.pixels = std::move(png.pixels);
    for (size_t i = 0; i + 2 < png.palette.size(); i += 3)
        p.cmap.push_back({png.palette[i], png.palette[i + 1], png.palette[i + 2]});
    for (const place& pl : l.places) p.outlines.push_back(pl.at);
    if (!map_palette(l, p, name, found)) return false;
    const size_t before = found.size();
    check_picture(l, p, name, found);
    if (found.size() != before) return false;
    p.cmap = l.cmap;  // the entries beyond, unused, are not the program's
    out = std::move(p);
    return true;
}

// Goes on after a failure so one run reports each broken picture; out then holds only those that
// passed, and its positions no longer match the layouts'.
bool read_all_pictures(const std::string& assets_dir, std::vector<picture>& out, problems& found) {
    bool ok = true;
    out.clear();
    for (const picture_layout& l : picture_layouts()) {
        picture p;
        if (read_picture(assets_dir, l, p, found))
            out.push_back(std::move(p));
        else
            ok = false;
    }
    const size_t before = found.size();
    if (ok) check_links(out, found);
    return ok && found.size() == before;
}

// The palette comes from the layout and p.cmap is not looked at, so the pixels must already be in
// the program's order.
bool write_picture_png(const std::string& path, const picture_layout& l, const picture& p) {
    indexed_png png;
    png.width = p.image.width;
    png.height = p.image.height;
    for (const rgb& k : l.cmap) {
        png.palette.push_back(k.r);
        png.palette.push_back(k.g);
        png.palette.push_back(k.b);
    }
    png.pixels = p.image.pixels;
    return write_indexed_png(path, png);
}

}  // namespace art
