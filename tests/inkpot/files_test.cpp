// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: a picture saved and read back on each display kind, read on
// another with its colours mapped to the nearest paints, opened by another
// ILBM reader, and files that are not pictures refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "inkpot/paints.h"
#include "inkpot/picture_file.h"
#include "inkpot/state.h"
#include "lib/ilbm.h"
#include "lib/state.h"
#include "tests/support/run_playdisk.h"

namespace {

using namespace inkpot;

// Installs the library state for one display mode while it lives. The destructor sets lib::state
// to null and does not put back an earlier one, so two of these must not overlap.
struct display_kind {
    lib::library_state state;
    explicit display_kind(int16_t mode) {
        state.video_mode = mode;
        lib::use_library_state(state);
    }
    ~display_kind() { lib::state = nullptr; }
};

// A picture with every paint in bands, and a few odd pixels.
std::vector<uint8_t> banded_picture() {
    std::vector<uint8_t> p(size_t(picture_bytes), 0);
    // Bands are 18 pixels wide. The last column, 279 / 18, gives 15, so a row holds all sixteen
    // paints once and the last band is only 10 wide.
    for (int y = 0; y < picture_height; ++y)
        for (int x = 0; x < picture_width; ++x) p[size_t(y * picture_width + x)] = uint8_t(x / 18 % 16);
    // The first and last bytes differ from the bands around them, so a picture shifted by a pixel
    // or cut short cannot compare equal.
    p[0] = 15;
    p[size_t(picture_bytes - 1)] = 7;
    return p;
}

// Needs a live display_kind, because the colours written to the file follow the display mode: the
// same paint numbers give another colour map on another display.
std::vector<uint8_t> encode(const std::vector<uint8_t>& picture) {
    uint8_t colours[paint_count][3];
    nominal_colours(colours);
    std::vector<uint8_t> file(lib::ilbm_picture_capacity(picture_width, picture_height, 4, paint_count));
    const uint32_t n = lib::write_ilbm_picture(file.data(), uint32_t(file.size()), picture.data(),
                                          picture_width, picture_height, 4, colours, paint_count,
                                          320, 200);
    // The writer returns the length used, or 0 when the picture does not fit. The result would
    // then be empty, which the callers' checks catch.
    file.resize(n);
    return file;
}

const int16_t modes[] = {lib::mode_cga, lib::mode_ega, lib::mode_hgc};

TEST(picture_files, a_picture_comes_back_as_it_was_on_every_display_kind) {
    for (int16_t mode : modes) {
        SCOPED_TRACE(mode);
        display_kind kind(mode);
        const std::vector<uint8_t> picture = banded_picture();
        const std::vector<uint8_t> file = encode(picture);
        // The BODY data starts at 104: 12 bytes of FORM and ILBM, 28 of BMHD, 8 + 16 * 3 of CMAP,
        // then 8 of BODY header. The offsets checked below follow from the same sum.
        ASSERT_GT(file.size(), 104u);
        EXPECT_EQ(std::memcmp(file.data(), "FORM", 4), 0);
        EXPECT_EQ(std::memcmp(file.data() + 8, "ILBMBMHD", 8), 0);
        EXPECT_EQ(std::memcmp(file.data() + 40, "CMAP", 4), 0);
        EXPECT_EQ(std::memcmp(file.data() + 96, "BODY", 4), 0);
        EXPECT_EQ(file.size() % 2, 0u);
        // The length is big-endian and leaves out the 8 bytes of FORM and the length itself. The
        // top byte is widened to unsigned before its shift, as a shift by 24 could overflow a
        // signed int.
        const uint32_t form = uint32_t(file[4]) << 24 | file[5] << 16 | file[6] << 8 | file[7];
        EXPECT_EQ(form, file.size() - 8);
        // 99 is no paint number, so a pixel the decoder leaves unwritten shows up in the
        // comparison.
        std::vector<uint8_t> back(size_t(picture_bytes), 99);
        ASSERT_TRUE(decode_picture(file.data(), uint32_t(file.size()), back.data()));
        EXPECT_EQ(back, picture);
    }
}

TEST(picture_files, a_picture_that_does_not_fit_its_room_is_not_written) {
    display_kind ega(lib::mode_ega);
    const std::vector<uint8_t> picture = banded_picture();
    const std::vector<uint8_t> file = encode(picture);
    uint8_t colours[paint_count][3];
    nominal_colours(colours);
    // One byte less than the finished file needs, the tightest case that must fail.
    std::vector<uint8_t> room(file.size() - 1);
    EXPECT_EQ(lib::write_ilbm_picture(room.data(), uint32_t(room.size()), picture.data(),
                                      picture_width, picture_height, 4, colours, paint_count, 320,
                                      200),
              0u);
    // Noise packs worst of all and still fits the room the capacity gives.
    std::vector<uint8_t> noise(size_t(picture_bytes), 0);
    // Takes bits 13 to 16 of a multiplied index, so values stay within 0 to 15 and neighbours
    // seldom repeat: index 1 gives 11, index 2 gives 7. The noise is the same on every run.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t((i * 2654435761u) >> 13 & 15);
    std::vector<uint8_t> most(lib::ilbm_picture_capacity(picture_width, picture_height, 4, 16));
    EXPECT_GT(lib::write_ilbm_picture(most.data(), uint32_t(most.size()), noise.data(),
                                      picture_width, picture_height, 4, colours, paint_count, 320,
                                      200),
              0u);
}

TEST(picture_files, colours_from_another_display_kind_become_the_nearest_paints) {
    std::vector<uint8_t> ega_file;
    {
        // The inner block ends the EGA state before the CGA one is made; otherwise its destructor
        // would clear the pointer under the CGA test.
        display_kind ega(lib::mode_ega);
        ega_file = encode(banded_picture());
    }
    display_kind cga(lib::mode_cga);
    std::vector<uint8_t> back(size_t(picture_bytes), 0);
    ASSERT_TRUE(decode_picture(ega_file.data(), uint32_t(ega_file.size()), back.data()));
    // EGA white, black, light magenta and light cyan are CGA's own four colours.
    const struct {
        // A column inside the band of the EGA paint being tried: 15 * 18 + 1 is 271, in band 15.
        int x;
        uint8_t paint;
    } cases[] = {{0 * 18 + 1, 0}, {1 * 18, 1}, {15 * 18 + 1, 4}, {11 * 18, 8}};
    for (const auto& c : cases) EXPECT_EQ(back[size_t(100 * picture_width + c.x)], c.paint) << c.x;
    for (uint8_t v : back) EXPECT_LT(v, paint_count);
}

// Any ILBM: here a CGA-sized 2-plane picture with four colours and no compression.
std::vector<uint8_t> small_foreign_file(int width, int height, bool cut_body) {
    // With cut_body the last byte is dropped while the lengths in the headers still promise it.
    std::vector<uint8_t> f;
    auto put = [&](std::initializer_list<int> bytes) {
        for (int b : bytes) f.push_back(uint8_t(b));
    };
    auto put32 = [&](uint32_t v) { put({int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}); };
    // ILBM rows are padded to whole 16-bit words: a width of 20 takes 4 bytes for each plane, 320
    // takes 40.
    const int row_bytes = (width + 15) / 16 * 2;
    const uint32_t body = uint32_t(row_bytes * 2 * height);
    put({'F', 'O', 'R', 'M'});
    // The form type, the BMHD chunk, the CMAP chunk with its 12 bytes, the BODY header, and the
    // body. Row sizes are even, so the body needs no pad byte.
    put32(4 + 28 + 20 + 8 + body);
    put({'I', 'L', 'B', 'M', 'B', 'M', 'H', 'D'});
    put32(20);
    // After the size come the position, 2 planes, no mask, no compression, a pad byte, the
    // transparent colour, the aspect and a 320 by 200 page (1, 64 is 320).
    put({width >> 8, width & 255, height >> 8, height & 255, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 1,
         64, 0, 200});
    put({'C', 'M', 'A', 'P'});
    put32(12);
    put({0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255});
    put({'B', 'O', 'D', 'Y'});
    put32(body);
    for (int y = 0; y < height; ++y) {
        // Plane 0 is the low bit of the colour number, so the top half is colour 1 (red) and the
        // lower half, with plane 1 set too, is colour 3 (white). The padding bits past the width
        // are set as well.
        for (int i = 0; i < row_bytes; ++i) f.push_back(0xFF);  // plane 0: all set
        for (int i = 0; i < row_bytes; ++i) f.push_back(y < height / 2 ? 0x00 : 0xFF);
    }
    if (cut_body) f.resize(f.size() - 1);
    return f;
}

TEST(picture_files, a_foreign_picture_is_cut_or_lies_on_white_paper) {
    display_kind ega(lib::mode_ega);
    std::vector<uint8_t> back(size_t(picture_bytes), 0);
    std::vector<uint8_t> big = small_foreign_file(320, 200, false);
    ASSERT_TRUE(decode_picture(big.data(), uint32_t(big.size()), back.data()));
    EXPECT_EQ(back[0], 4) << "colour 1, pure red, is EGA red";
    EXPECT_EQ(back[size_t(183 * picture_width + 279)], 0) << "colour 3, white";
    std::vector<uint8_t> small = small_foreign_file(20, 10, false);
    // Decodes over the big picture's pixels on purpose: (20, 2) and (0, 10) were red, so they are
    // paper only if the decoder clears what the small picture does not cover. Column 20 also
    // catches padding bits drawn as pixels.
    ASSERT_TRUE(decode_picture(small.data(), uint32_t(small.size()), back.data()));
    EXPECT_EQ(back[size_t(9 * picture_width + 19)], 0);
    EXPECT_EQ(back[size_t(2 * picture_width + 19)], 4);
    EXPECT_EQ(back[size_t(2 * picture_width + 20)], paper);
    EXPECT_EQ(back[size_t(10 * picture_width)], paper);
}

TEST(picture_files, files_that_are_not_whole_pictures_are_refused) {
    display_kind ega(lib::mode_ega);
    const std::vector<uint8_t> good = encode(banded_picture());
    std::vector<uint8_t> back(size_t(picture_bytes), 0);
    // Cut anywhere: in the header, the colour map, the body's first and last row.
    for (size_t cut : {size_t(0), size_t(11), size_t(30), size_t(60), size_t(110), good.size() - 2}) {
        // The last cut takes two bytes, since a single one might be only the pad that keeps the
        // chunk even.
        EXPECT_FALSE(decode_picture(good.data(), uint32_t(cut), back.data())) << cut;
    }
    std::vector<uint8_t> cut_body = small_foreign_file(320, 200, true);
    EXPECT_FALSE(decode_picture(cut_body.data(), uint32_t(cut_body.size()), back.data()));
    // This file is complete, with all its lengths right, so only its width of 800 can get it
    // refused.
    std::vector<uint8_t> wide = small_foreign_file(800, 2, false);
    EXPECT_FALSE(decode_picture(wide.data(), uint32_t(wide.size()), back.data()));
    std::vector<uint8_t> no_planes = good;
    // The plane count is the ninth byte of the BMHD data, which starts at 20.
    no_planes[28] = 0;
    EXPECT_FALSE(decode_picture(no_planes.data(), uint32_t(no_planes.size()), back.data()));
    // A ByteRun1 run that passes the end of its 36-byte plane row, a repeat or
    // a copy: the rows after it would slide, so the file is refused.
    ASSERT_EQ(std::string(good.begin() + 96, good.begin() + 100), "BODY");
    for (uint8_t control : {uint8_t(0xDB), uint8_t(0x40)}) {
        // A fresh copy each time, so only one control byte is wrong. Offset 104 holds the first
        // control byte of the body.
        std::vector<uint8_t> overrun = good;
        overrun[104] = control;  // -37: 38 repeats; 64: 65 bytes copied
        EXPECT_FALSE(decode_picture(overrun.data(), uint32_t(overrun.size()), back.data()))
            << int(control);
    }
}

TEST(picture_files, a_name_without_an_extension_gets_the_pictures_one) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"HOUSE", "HOUSE.IFF"}, {"cat.pic", "cat.pic"}, {"A:\\ART\\SUN", "A:\\ART\\SUN.IFF"},
                 {"..\\ME.X", "..\\ME.X"}, {"", ""}, {"ABCDEFGH", "ABCDEFGH.IFF"}};
    for (const auto& c : cases) {
        char name[20] = {};
        std::strcpy(name, c.typed);
        add_picture_extension(name, 20);
        EXPECT_STREQ(name, c.kept);
    }
    // Eight letters and the terminator fill all 9 bytes; with .IFF the name would need 13.
    char tight[9] = "ABCDEFGH";
    add_picture_extension(tight, 9);
    EXPECT_STREQ(tight, "ABCDEFGH") << "no room: left as typed";
}

// What netpbm's reader makes of a saved picture: every pixel the nominal
// colour of its paint.
TEST(picture_files, another_ilbm_reader_sees_the_paints_colours) {
    if (std::system("command -v ilbmtoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ilbmtoppm";
    const std::filesystem::path dir = test_support::fresh_test_dir("inkpot_ilbmtoppm");
    for (int16_t mode : modes) {
        SCOPED_TRACE(mode);
        display_kind kind(mode);
        const std::vector<uint8_t> picture = banded_picture();
        const std::vector<uint8_t> file = encode(picture);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the reader runs.
        std::ofstream(dir / "p.iff", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        const test_support::run_result r = test_support::run_in(dir, "ilbmtoppm p.iff");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string& ppm = r.out;
        const std::string header = "P6\n280 184\n255\n";
        ASSERT_EQ(ppm.compare(0, header.size(), header), 0) << ppm.substr(0, 20);
        // Must hold before the loop below, which indexes the output by pixel without checking its
        // length.
        ASSERT_EQ(ppm.size(), header.size() + size_t(picture_bytes) * 3);
        uint8_t colours[paint_count][3];
        nominal_colours(colours);
        // Counts the wrong colour bytes, so a bad file gives one failure and not up to 154560.
        int wrong = 0;
        for (int i = 0; i < picture_bytes; ++i)
            for (int k = 0; k < 3; ++k)
                if (uint8_t(ppm[header.size() + size_t(3 * i + k)]) != colours[picture[size_t(i)]][k])
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
    // Reached only when the assertions pass; a failed ASSERT returns earlier and leaves the folder
    // for a look.
    std::filesystem::remove_all(dir);
}

}  // namespace
