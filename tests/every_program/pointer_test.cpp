// SPDX-License-Identifier: GPL-3.0-or-later
// Every program that draws its own pointer (all of them on Hercules, INKPOT
// without a mouse everywhere) shows it whole wherever it stands, over
// stripes, hatches and stamps alike; on Hercules its dark shape has a lit edge
// all round, so it is told apart from every cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lib/drawn_pointer.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "tests/support/scenario.h"

#ifdef EVERY_PROGRAM_TEST_PLAYDISK

namespace {

using test_support::snapshot;

// Which device pixels of the arrow's window are its inside and its outline,
// learnt by drawing it with the library on a machine of the test's own.
struct arrow_shape {
    int width = 0, height = 0;
    std::vector<int8_t> kind;  // 1 inside, -1 outline, 0 the screen shows through
};

arrow_shape learn_arrow(pc::adapter_kind adapter, int16_t mode, int lit) {
    pc::machine_config config;
    config.adapter = adapter;
    pc::machine machine(config);
    pc::set_current(&machine);
    lib::library_state library;
    lib::state = &library;
    if (mode == lib::mode_hgc) {
        pc::port_out(0x3BF, 0x03);
        pc::port_out(0x3B8, 0x0A);
    } else {
        pc::bios_set_mode(mode);
    }
    library.video_mode = mode;
    // A dark screen first: the text screen was in Hercules memory.
    if (mode == lib::mode_hgc)
        for (uint32_t i = 0; i < 32768; ++i) pc::poke(0xB0000 + i, 0);
    arrow_shape a;
    a.width = mode == lib::mode_hgc ? lib::hgc_arrow_width : lib::arrow_width;
    a.height = mode == lib::mode_hgc ? lib::hgc_arrow_height : lib::arrow_height;
    a.kind.assign(size_t(a.width * a.height), 0);
    lib::arrow_under under;
    lib::draw_arrow(under, 0, 0);
    pc::screen_image image;
    machine.render(image);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (image.pixels[size_t(y * image.width + x)] == lit) a.kind[size_t(y * a.width + x)] = 1;
    // The outline: the arrow's pixels that are not lit, found over a lit screen.
    lib::erase_arrow(under);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // Every pixel of the window lit, then the arrow drawn over it.
            if (mode == lib::mode_hgc)
                pc::poke(0xB0000 + uint32_t((y & 3) * 8192 + (y / 4) * 90 + x / 8), 0xFF);
            else if (mode == lib::mode_cga)
                pc::poke(0xB8000 + uint32_t((y & 1) * 8192 + (y / 2) * 80 + x / 4), 0xFF);
        }
    if (mode == lib::mode_ega)
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) lib::ega_put_pixel(int16_t(x), int16_t(y), 15, 0);
    lib::draw_arrow(under, 0, 0);
    machine.render(image);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (image.pixels[size_t(y * image.width + x)] == 0) a.kind[size_t(y * a.width + x)] = -1;
    lib::state = nullptr;
    pc::set_current(nullptr);
    return a;
}

// True when every pixel beside the arrow's dark ones (and not one of them) is
// lit on the screen: its edge is unbroken against whatever lies around it.
bool edge_told_apart(const snapshot& s, const arrow_shape& a, int lit, int tx, int ty) {
    const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.kind[size_t(y * a.width + x)] >= 0) continue;
            for (const auto& d : step) {
                const int nx = x + d[0], ny = y + d[1];
                const bool in_window = nx >= 0 && nx < a.width && ny >= 0 && ny < a.height;
                if (in_window && a.kind[size_t(ny * a.width + nx)] < 0) continue;
                if (tx + nx < 0 || tx + nx >= s.width || ty + ny < 0 || ty + ny >= s.height) continue;
                if (s.at(tx + nx, ty + ny) != lit) return false;
            }
        }
    return true;
}

// True when the whole arrow stands somewhere in the snapshot (at most its
// last rows cut where the screen ends); with `edge`, also with its edge told
// apart from what is around it.
bool arrow_shown(const snapshot& s, const arrow_shape& a, int lit, bool edge) {
    for (int ty = 0; ty + a.height * 3 / 4 <= s.height; ++ty)
        for (int tx = 0; tx + a.width <= s.width; ++tx) {
            bool whole = true;
            for (int y = 0; y < a.height && whole && ty + y < s.height; ++y)
                for (int x = 0; x < a.width && whole && tx + x < s.width; ++x) {
                    const int8_t k = a.kind[size_t(y * a.width + x)];
                    if (k != 0 && s.at(tx + x, ty + y) != (k > 0 ? lit : 0)) whole = false;
                }
            if (whole && (!edge || edge_told_apart(s, a, lit, tx, ty))) return true;
        }
    return false;
}

struct pointer_case {
    const char* name;
    const char* program;
    const char* adapter;
    const char* options;
    std::vector<std::string> places;  // driver coordinates, "X Y"
};
void PrintTo(const pointer_case& c, std::ostream* os) { *os << c.name; }

class own_pointer : public test_support::scenario<::testing::TestWithParam<pointer_case>> {
  protected:
    own_pointer() : scenario("own_pointer") {}
};

TEST_P(own_pointer, the_arrow_stands_whole_over_every_place) {
    const pointer_case& c = GetParam();
    const std::string adapter = c.adapter;
    const int16_t mode = adapter == "hgc" ? lib::mode_hgc : adapter == "cga" ? lib::mode_cga : lib::mode_ega;
    const int lit = adapter == "hgc" ? 1 : adapter == "cga" ? 3 : 15;
    const arrow_shape arrow =
        learn_arrow(adapter == "hgc" ? pc::adapter_kind::hgc
                    : adapter == "cga" ? pc::adapter_kind::cga
                                       : pc::adapter_kind::ega,
                    mode, lit);
    test_support::copy_disk(EVERY_PROGRAM_TEST_DISK, dir);
    std::string script = "wait 1500\n";
    for (size_t i = 0; i < c.places.size(); ++i)
        script += "mouse " + c.places[i] + "\nwait 200\nsnap at" + std::to_string(i) + ".png\n";
    if (c.places.empty()) script += "snap at0.png\n";
    const auto path = dir / "point.script";
    std::ofstream(path) << script;
    const auto r = test_support::run_in(
        dir, test_support::headless_run(EVERY_PROGRAM_TEST_PLAYDISK, c.adapter, dir / "disk",
                                        c.options, path, c.program));
    ASSERT_EQ(r.status, 125) << r.err;
    int inside = 0, outline = 0;
    for (int8_t k : arrow.kind) {
        inside += k > 0;
        outline += k < 0;
    }
    ASSERT_GT(inside, 40);
    ASSERT_GT(outline, 30);
    for (size_t i = 0; i < (c.places.empty() ? 1 : c.places.size()); ++i) {
        const snapshot s = snap("at" + std::to_string(i) + ".png");
        ASSERT_GT(s.width, 0);
        // On Hercules, with one colour, the arrow's edge must stand apart from
        // stripes and hatches; on CGA and EGA its colours do that.
        EXPECT_TRUE(arrow_shown(s, arrow, lit, adapter == "hgc")) << c.name << " at " << (c.places.empty() ? "start" : c.places[i]);
    }
}

const pointer_case cases[] = {
    // Over every kind of cell: sea, sand, grass, river, bridge, hill, hut,
    // the compass rose, the card.
    {"compass_hgc",
     "compass",
     "hgc",
     "",
     {"16 8", "40 72", "208 56", "328 72", "328 100", "168 84", "264 52", "580 30", "200 180", "336 40"}},
    // Over the shelf, a hatched coin and the keypad.
    {"ledger_hgc", "ledger", "hgc", "", {"100 40", "40 140", "500 160"}},
    {"phrase_hgc", "phrase", "hgc", "", {"320 100", "100 30", "600 180"}},
    // Over the hatched paints of the palette row, the tool column, the canvas.
    {"inkpot_hgc", "inkpot", "hgc", "", {"300 185", "500 185", "20 100", "360 90"}},
    {"trace_hgc", "trace", "hgc", "", {"508 20", "200 100", "560 150"}},
    // Without a mouse the keys move INKPOT's own arrow, over white paper here.
    {"inkpot_cga_keys", "inkpot", "cga", "--no-mouse", {}},
    {"inkpot_ega_keys", "inkpot", "ega", "--no-mouse", {}},
};

INSTANTIATE_TEST_SUITE_P(programs, own_pointer, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<pointer_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

#endif
