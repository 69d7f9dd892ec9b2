// SPDX-License-Identifier: GPL-3.0-or-later
// The word game's 48 pictures as the program cuts them from the disk's sheets:
// each has enough ink to be seen, a Hercules picture is not a faint hatch, a
// colour picture is not one flat slab, and no two slots hold the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/decoders.h"

namespace {

enum kind { cga, ega, hgc };
const char* const sheet_names[] = {"pictures.cga", "pictures.ega", "pictures.hgc"};
const int paper_of[] = {3, 15, 1};

// One picture: its device pixels, as the program cuts block n.
struct block {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    int at(int x, int y) const { return px[size_t(y) * w + x]; }
};

std::vector<block> cut_sheet(kind k) {
    // PHRASE_PICTURES_DIR lets the same checks look at another set of sheets.
    const char* dir = std::getenv("PHRASE_PICTURES_DIR");
    const std::string path = (dir ? std::string(dir) : std::string(PLAYDISK_DISK_DIR) + "/phrase") +
                             "/" + sheet_names[k];
    const auto img = k == hgc
                         ? check::read_ilbm(check::read_file(path), 720, 348, 1)
                         : check::read_ilbm(check::read_file(path), 320, 200, k == cga ? 2 : 4);
    std::vector<block> out;
    if (!img) {
        ADD_FAILURE() << path << " does not read";
        return out;
    }
    const auto dx = [k](int x) { return k == hgc ? x * 72 / 32 : x; };
    const auto dy = [k](int y) { return k == hgc ? y * 87 / 50 : y; };
    for (int n = 0; n < 48; ++n) {
        const int x = 40 * (n % 8), y = 32 * (n / 8);
        block b;
        b.w = dx(x + 40) - dx(x);
        b.h = dy(y + 32) - dy(y);
        for (int r = dy(y); r < dy(y + 32); ++r)
            for (int c = dx(x); c < dx(x + 40); ++c)
                b.px.push_back(img->pixels[size_t(r) * img->width + c]);
        out.push_back(b);
    }
    return out;
}

// The biggest patch of one ink (4-connected), and how much of the box around it it fills.
struct patch {
    int area = 0;
    double fill = 0;
};
patch biggest_patch(const block& b, int paper) {
    std::vector<bool> seen(b.px.size(), false);
    patch best;
    for (int start = 0; start < int(b.px.size()); ++start) {
        if (seen[size_t(start)] || b.px[size_t(start)] == paper) continue;
        const int ink = b.px[size_t(start)];
        std::vector<int> todo{start};
        seen[size_t(start)] = true;
        int area = 0, x1 = b.w, y1 = b.h, x2 = 0, y2 = 0;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            ++area;
            const int x = p % b.w, y = p / b.w;
            x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& q : next)
                if (q[0] >= 0 && q[1] >= 0 && q[0] < b.w && q[1] < b.h) {
                    const size_t i = size_t(q[1]) * b.w + q[0];
                    if (!seen[i] && b.px[i] == ink) seen[i] = true, todo.push_back(int(i));
                }
        }
        if (area > best.area) best = {area, double(area) / ((x2 - x1 + 1) * (y2 - y1 + 1))};
    }
    return best;
}

class phrase_pictures : public ::testing::TestWithParam<kind> {};

TEST_P(phrase_pictures, each_has_enough_ink_and_is_no_plain_block_or_faint_hatch) {
    const kind k = GetParam();
    const std::vector<block> pictures = cut_sheet(k);
    ASSERT_EQ(pictures.size(), 48u);
    for (int n = 0; n < 48; ++n) {
        const block& b = pictures[size_t(n)];
        const int all = int(b.px.size());
        const int ink = int(
            std::count_if(b.px.begin(), b.px.end(), [&](uint8_t v) { return v != paper_of[k]; }));
        EXPECT_GE(ink * 100, all * 10) << "picture " << n << ": too little ink to be seen";
        EXPECT_LE(ink * 100, all * 85) << "picture " << n << ": no paper round it";
        if (k == hgc) continue;  // one bit: the dark share above says it is not faint
        // A flat slab: one patch of one ink holding most of the picture's ink
        // and filling the box around it (a plain rectangle of one ink scores
        // 1, a disc with its outline 0.7, a body with its details far less).
        const patch p = biggest_patch(b, paper_of[k]);
        EXPECT_LE(p.fill * p.area / ink, 0.7)
            << "picture " << n << " is a plain block (" << p.area << " of " << ink << " pixels, "
            << int(p.fill * 100) << "% of its box)";
        std::set<int> inks;
        for (uint8_t v : b.px)
            if (v != paper_of[k] && std::count(b.px.begin(), b.px.end(), v) * 100 >= all)
                inks.insert(v);
        EXPECT_GE(inks.size(), 2u)
            << "picture " << n << ": one ink only, an outline and a fill at least";
    }
}

TEST_P(phrase_pictures, no_two_slots_hold_the_same_picture) {
    const std::vector<block> pictures = cut_sheet(GetParam());
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i].px, pictures[j].px) << "pictures " << i << " and " << j;
}

INSTANTIATE_TEST_SUITE_P(adapters, phrase_pictures, ::testing::Values(cga, ega, hgc),
                         [](const ::testing::TestParamInfo<kind>& info) {
                             return std::string(info.param == cga   ? "cga"
                                                : info.param == ega ? "ega"
                                                                    : "hgc");
                         });

}  // namespace
