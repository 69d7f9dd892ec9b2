// SPDX-License-Identifier: GPL-3.0-or-later
// The picture writers against the test's own decoders (and the programs'
// readers where they are built).
#include "assets/formats.h"

#include <gtest/gtest.h>

#include <random>

#include "assets/disk.h"
#include "tests/assets/decoders.h"

#ifdef HAVE_LIB_READERS
#include "lib/ilbm.h"
#include "menu/lzgk.h"
#endif

using namespace art;

// Encodes rows, byte strings and whole pictures with the writers, then decodes the results and
// compares them with what went in. The pictures come from all_pictures(), and their lzgk flag
// splits them: flagged ones are an LZSS stream behind a six-byte header, the others are ILBM
// files. The check:: decoders do the reading in most tests. With HAVE_LIB_READERS defined, the
// last test gives the same encoded pictures to the programs' readers, picked by flag, width and
// plane count.
TEST(ByteRun1, RowsComeBackAndNoRunCrossesTheRow) {
    std::mt19937 rng(7);
    std::vector<std::vector<uint8_t>> rows = {
        std::vector<uint8_t>(40, 0x00),  // one repeat
        std::vector<uint8_t>(90, 0xFF),
        {1, 2},              // short literal
        {5, 5},              // a pair at the end
        {1, 1, 2, 2, 2, 3},  // pairs inside a literal
    };
    std::vector<uint8_t> noise(200);
    for (auto& b : noise) b = uint8_t(rng());
    rows.push_back(noise);  // literal longer than 128
    std::vector<uint8_t> mixed(90);
    for (int i = 0; i < 90; ++i)
        mixed[i] = i < 30 ? 0xAA : i < 33 ? uint8_t(i) : i < 88 ? 0x0F : 0x01;
    rows.push_back(mixed);
    for (const auto& row : rows) {
        bytes packed;
        byterun1_row(packed, row.data(), int(row.size()));
        std::vector<uint8_t> back(row.size(), 0x77);
        size_t at = 0;
        ASSERT_TRUE(check::unpack_row(packed, at, packed.size(), back.data(), int(row.size())));
        // The decoder must use up the whole packed row, so a stray byte after the last run fails
        // even when the pixels are right.
        EXPECT_EQ(at, packed.size());
        EXPECT_EQ(back, row);
        // The worst case is all literals, with one count byte for each 128 bytes or part of them:
        // the 200 noise bytes may take at most 200 + 2 = 202.
        EXPECT_LE(packed.size(), row.size() + (row.size() + 127) / 128);
    }
}

TEST(Ilbm, EveryPictureOfTheDiskComesBack) {
    for (const picture& p : all_pictures()) {
        if (p.lzgk) continue;
        SCOPED_TRACE(p.file);
        bytes file = encode_picture(p);
        auto img = check::read_ilbm(file, p.image.width, p.image.height, p.planes);
        ASSERT_TRUE(img.has_value());
        EXPECT_TRUE(img->pixels == p.image.pixels);
        // The colour map is stored as three bytes per entry, so its byte count is three times the
        // palette length.
        EXPECT_EQ(img->cmap.size(), 3 * p.cmap.size());
    }
}

// A picture the programs do not list (a name changed on one side only) would
// be written without its limit and never read.
TEST(Ilbm, EveryPictureOfTheDiskIsOneAProgramReads) {
    for (const picture& p : all_pictures()) EXPECT_GT(read_limit(p.file), 0u) << p.file;
    // An unlisted name gives 0. Without this check a read_limit that accepted every name would
    // pass the loop above.
    EXPECT_EQ(read_limit("orbit/qzhigh.dat"), 0u);
}

TEST(Ilbm, OddBodyIsPaddedAndChunksWalk) {
    // A picture whose body packs to an odd number of bytes.
    canvas c = make_canvas(320, 200, 0);
    // One pixel per row on a wrapping diagonal, in colours 1 to 3 so that both planes carry data:
    // row 50 gets x = 350 % 320 = 30 and colour 1 + 50 % 3 = 3.
    for (int y = 0; y < 200; ++y) put_pixel(c, (y * 7) % 320, y, 1 + y % 3);
    put_pixel(c, 3, 0, 2);
    bytes f = write_ilbm(c, 2, cga_palette_1());
    // IFF follows a chunk of odd length with a pad byte that the chunk's length does not count, so
    // the file as a whole stays even.
    EXPECT_EQ(f.size() % 2, 0u);
    auto img = check::read_ilbm(f, 320, 200, 2);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->pixels, c.pixels);
}

TEST(Lzss, StreamsComeBackWhateverTheWindowHeldBefore) {
    std::mt19937 rng(3);
    std::vector<bytes> cases = {
        {},
        {'A'},
        bytes(6, 'A'),     // a copy that overtakes its own writing
        bytes(5000, ' '),  // the blanks the window starts with
        bytes(5000, 0),
    };
    bytes noise(3000);
    // Only four byte values, so short matches turn up often among the literals.
    for (auto& b : noise) b = uint8_t(rng() % 4);
    cases.push_back(noise);
    bytes pattern;
    // Repeats every 5 bytes, but the letters move up by one after each 700, so old matches go
    // stale. At 9000 bytes the data also wraps the 4096-byte window.
    for (int i = 0; i < 9000; ++i) pattern.push_back(uint8_t("ROBOT"[i % 5] + (i / 700)));
    cases.push_back(pattern);
    for (const picture& p : all_pictures())
        if (p.lzgk)
            cases.push_back(p.planes == 4 ? ega_screen_image(p.image) : cga_screen_image(p.image));

    for (const bytes& data : cases) {
        SCOPED_TRACE(data.size());
        bytes stream = lzss_encode(data);
        // The last 18 window positions carry over from an earlier decode.
        for (uint8_t junk : {uint8_t(0x00), uint8_t(0xAB)}) {
            uint8_t window[4096];
            std::memset(window, junk, sizeof window);
            EXPECT_EQ(check::lzss_decode(stream.data(), stream.size(), window), data);
        }
        // One flag bit per literal is the most that may be added: 5000 bytes may grow by 625, and
        // empty data must give an empty stream.
        EXPECT_LE(stream.size(), data.size() + (data.size() + 7) / 8);
    }
}

TEST(Lzgk, HeaderHoldsTheImageSize) {
    for (const picture& p : all_pictures()) {
        if (!p.lzgk) continue;
        bytes f = encode_picture(p);
        // Stops here on a short file, since the lines below read bytes 0 to 5 and subtract 6 from
        // an unsigned size.
        ASSERT_GE(f.size(), 6u);
        EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "LZGK");
        // Low byte first: 32000 is 0x7D00, stored as 00 7D.
        const unsigned unpacked = f[4] | f[5] << 8;
        EXPECT_EQ(unpacked, p.planes == 4 ? 32000u : 16000u);
        // The programs' decoder takes the stream length as 16 bits, so a longer stream would be
        // cut by the cast.
        EXPECT_LE(f.size() - 6, 65535u);
    }
}

#ifdef HAVE_LIB_READERS
// The programs' own readers give the same images.
TEST(ProgramReaders, DecodeTheWrittenPictures) {
    for (const picture& p : all_pictures()) {
        SCOPED_TRACE(p.file);
        bytes f = encode_picture(p);
        if (p.lzgk) {
            std::vector<uint8_t> out(32768, 0);
            menu::lzss_reset_window();
            bytes want = p.planes == 4 ? ega_screen_image(p.image) : cga_screen_image(p.image);
            uint16_t n = menu::lzss_decode(out.data(), out.size(), f.data() + 6, uint16_t(f.size() - 6));
            EXPECT_EQ(n, want.size());
            EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
            // a second decode, with the window as the first left it
            n = menu::lzss_decode(out.data(), out.size(), f.data() + 6, uint16_t(f.size() - 6));
            EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
            continue;
        }
        std::vector<uint8_t> file(f.begin(), f.end());
        if (p.image.width != 320 && p.image.width != 720) {
            // A sheet of its own size (INKPOT's stamps): the general reader.
            std::vector<uint8_t> pixels(p.image.pixels.size(), 0);
            static lib::ilbm_picture_info info;
            ASSERT_EQ(lib::read_ilbm_picture(file.data(), uint32_t(file.size()), pixels.data(),
                                             int16_t(p.image.width), int16_t(p.image.height), &info),
                      1);
            EXPECT_EQ(pixels, p.image.pixels);
            continue;
        }
        if (p.image.width == 720) {
            std::vector<uint8_t> page(32768, 0);
            ASSERT_EQ(lib::load_hgc_picture(page.data(), file.data(), uint32_t(file.size())), 1);
            // Steps of 7 rows and 3 columns share no factor with the 4 banks and the 8 bits of a
            // byte, so every bank and bit position is sampled without testing each pixel.
            for (int y = 0; y < 348; y += 7)
                for (int x = 0; x < 720; x += 3) {
                    // Rows are spread over four banks of 8192 bytes, 90 bytes to a row. Pixel (10,
                    // 7) is in bank 3 at 24576 + 90 + 1 = 24667, under mask 0x20.
                    bool lit = page[(y & 3) * 8192 + (y >> 2) * 90 + x / 8] & (0x80 >> (x & 7));
                    ASSERT_EQ(lit, p.image.pixels[size_t(y) * 720 + x] != 0) << x << "," << y;
                }
        } else if (p.planes == 4) {
            std::vector<uint8_t> img(32000, 0);
            ASSERT_EQ(lib::load_ega_picture(img.data(), file.data(), uint32_t(file.size())), 1);
            EXPECT_EQ(bytes(img.begin(), img.end()), ega_screen_image(p.image));
        } else {
            // The CGA reader leaves its image in the buffer that held the file, so the buffer must
            // have room for it. The call still passes the unpadded length.
            file.resize(std::max<size_t>(file.size(), 16384));
            std::vector<uint8_t> scratch(16384, 0);
            ASSERT_EQ(lib::load_cga_picture(file.data(), uint32_t(f.size()), scratch.data()), 1);
            bytes want = cga_screen_image(p.image);
            EXPECT_TRUE(std::equal(want.begin(), want.end(), file.begin()));
        }
    }
}
#endif
