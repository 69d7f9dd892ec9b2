// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures kept as PNGs: the build refuses one that does not fit the
// layout its program reads, saying which file and what is wrong; and the
// review shows each piece alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "assets/picture_files.h"
#include "assets/png_file.h"

namespace fs = std::filesystem;

namespace {

const std::string assets = PLAYDISK_ASSETS_DIR;

// A copy of the shipped PNGs in a folder of the test's own, to break one of.
struct broken_assets {
    fs::path dir = fs::temp_directory_path() /
                   ("playdisk-art-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    broken_assets() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(assets) / "pictures", dir / "pictures", fs::copy_options::recursive);
    }
    ~broken_assets() { fs::remove_all(dir); }
    std::string png(const std::string& file) const {
        return (dir / art::png_path(*art::layout_of(file))).string();
    }
    art::indexed_png read(const std::string& file) const {
        art::indexed_png img;
        std::string why;
        EXPECT_TRUE(art::read_indexed_png(png(file), img, why)) << why;
        return img;
    }
    void write(const std::string& file, const art::indexed_png& img) const {
        ASSERT_TRUE(art::write_indexed_png(png(file), img));
    }
    // Everything the build says about the pictures.
    std::string refusal() const {
        std::vector<art::picture> pics;
        art::problems found;
        const bool ok = art::read_all_pictures(dir.string(), pics, found);
        std::string all;
        for (const std::string& s : found) all += s + "\n";
        EXPECT_EQ(ok, found.empty()) << all;
        return all;
    }
};

void set(art::indexed_png& img, int x, int y, uint8_t v) {
    img.pixels[size_t(y) * img.width + x] = v;
}

TEST(PictureFiles, TheShippedPngsFitTheirPrograms) {
    std::vector<art::picture> pics;
    art::problems found;
    EXPECT_TRUE(art::read_all_pictures(assets, pics, found));
    for (const std::string& s : found) ADD_FAILURE() << s;
    EXPECT_EQ(pics.size(), art::picture_layouts().size());
}

// Each way a painter can break a picture, and what the build says.
TEST(PictureFiles, ABrokenPictureIsRefusedWithItsNameAndWhatIsWrong) {
    struct breakage {
        const char* what;
        const char* file;
        std::function<void(art::indexed_png&)> edit;
        const char* says;
    };
    const breakage cases[] = {
        {"a column cut off", "phrase/pictures.ega",
         [](art::indexed_png& img) {
             art::indexed_png narrow = img;
             narrow.width = 319;
             narrow.pixels.clear();
             for (int y = 0; y < img.height; ++y)
                 for (int x = 0; x < 319; ++x) narrow.pixels.push_back(img.pixels[size_t(y) * 320 + x]);
             img = narrow;
         },
         "assets/pictures/phrase/pictures.ega.png: is 319x200; PHRASE on EGA reads 320x200"},
        {"a palette colour changed", "ledger/screen.cga",
         [](art::indexed_png& img) { img.palette[3 * 2 + 1] = 0; },
         "assets/pictures/ledger/screen.cga.png: palette entry 2 is #FF00FF; LEDGER on CGA shows "
         "#FF55FF there"},
        {"a palette grown to 16 and its 5th colour used on CGA", "compass/screen.cga",
         [](art::indexed_png& img) {
             while (img.palette.size() < 48) img.palette.push_back(0x80);
             set(img, 10, 20, 4);
         },
         "assets/pictures/compass/screen.cga.png: the pixel at (10, 20) has colour 4; only colours "
         "0 to 3 are COMPASS on CGA's"},
        {"a word picture running out of its place", "phrase/pictures.ega",
         [](art::indexed_png& img) { set(img, 45, 195, 0); },
         "assets/pictures/phrase/pictures.ega.png: 1 pixel outside every place PHRASE on EGA cuts, "
         "the first at (45, 195), beside "},
        {"a tool button painted over", "inkpot/screen.hgc",
         [](art::indexed_png& img) {
             for (int y = 0; y < 40; ++y)
                 for (int x = 0; x < 45; ++x) set(img, x, y, 1);
         },
         "assets/pictures/inkpot/screen.hgc.png: brush-small (0, 0)-(44, 39) is plain colour 1: its "
         "picture is missing"},
        {"the rose's corner changed on the screen alone", "compass/screen.ega",
         [](art::indexed_png& img) {
             // the two columns right of the rose's north-east corner
             for (int y = 2; y < 22; ++y)
                 for (int x = 318; x < 320; ++x) set(img, x, y, 14);
         },
         "assets/pictures/compass/sheet.ega.png: corner-raised-ne-beside"},
        {"a sprite painted without its mask", "orbit/qzspr16.cga",
         [](art::indexed_png& img) { set(img, 5, 5, 3); },  // in the blank space glyph
         "assets/pictures/orbit/mqzspr16.iff.png: the pixel at (5, 5) is 0 where "
         "orbit/qzspr16.cga has ink"},
    };
    for (const breakage& b : cases) {
        SCOPED_TRACE(b.what);
        broken_assets copy;
        art::indexed_png img = copy.read(b.file);
        b.edit(img);
        copy.write(b.file, img);
        EXPECT_NE(copy.refusal().find(b.says), std::string::npos) << copy.refusal();
    }
}

// A paint program that saves RGB, a file that is not a PNG, and a missing one.
TEST(PictureFiles, APngTheBuildCannotReadIsNamed) {
    broken_assets copy;
    const std::vector<uint8_t> rgb(320 * 200 * 3, 0x55);
    ASSERT_TRUE(art::write_png_file(copy.png("trace/tracea.cga"), 320, 200, false, rgb.data()));
    fs::resize_file(copy.png("inkpot/stamps.ega"), 100);
    fs::remove(copy.png("menucga.lz"));
    const std::string said = copy.refusal();
    EXPECT_NE(said.find("assets/pictures/trace/tracea.cga.png: is not an indexed picture (it is RGB)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("assets/pictures/inkpot/stamps.ega.png: is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("assets/pictures/menu/menucga.lz.png: cannot be opened"), std::string::npos)
        << said;
}

// A palette rounded up by a paint program is fine while its extra colours
// stay unused, and the picture reads back as it was written.
TEST(PictureFiles, ExtraPaletteEntriesUnusedAreAccepted) {
    broken_assets copy;
    art::indexed_png img = copy.read("trace/traceb.hgc");
    const art::indexed_png before = img;
    while (img.palette.size() < 256 * 3) img.palette.push_back(0x12);
    copy.write("trace/traceb.hgc", img);
    EXPECT_EQ(copy.refusal(), "");
    art::picture p;
    art::problems found;
    ASSERT_TRUE(art::read_picture(copy.dir.string(), *art::layout_of("trace/traceb.hgc"), p, found));
    EXPECT_EQ(p.image.pixels, before.pixels);
    EXPECT_EQ(p.cmap.size(), 2u);
}

// The review's pieces: every word picture alone, named for its word, at the
// size the child sees it (each pixel of the 320x200 screens 2 wide and 2.4
// high, Hercules' 1 wide and 540/348 high; nearest rows, so a row more or
// less by where the picture lies).
TEST(ReviewSheets, EachWordPictureAloneAtTheChildsSize) {
    const fs::path pieces = fs::path(PLAYDISK_DISK_DIR).parent_path() / "contact" / "pieces" / "phrase";
    for (const char* file : {"phrase/pictures.cga", "phrase/pictures.ega", "phrase/pictures.hgc"}) {
        SCOPED_TRACE(file);
        const art::picture_layout& l = *art::layout_of(file);
        const bool hgc = l.a == art::hgc;
        ASSERT_EQ(l.places.size(), 48u);
        EXPECT_EQ(l.places[0].name, "cat");
        for (const art::place& pl : l.places) {
            const fs::path png = pieces / art::adapter_name(l.a) / (pl.name + ".png");
            std::ifstream in(png, std::ios::binary);
            uint8_t head[24] = {};
            in.read(reinterpret_cast<char*>(head), 24);
            ASSERT_TRUE(in) << png;
            const uint32_t w = uint32_t(head[16]) << 24 | head[17] << 16 | head[18] << 8 | head[19];
            const uint32_t h = uint32_t(head[20]) << 24 | head[21] << 16 | head[22] << 8 | head[23];
            EXPECT_EQ(w, uint32_t(pl.at.x2 - pl.at.x1 + 1) * (hgc ? 1 : 2)) << png;
            const double rows = (pl.at.y2 - pl.at.y1 + 1) * (hgc ? 540.0 / 348 : 2.4);
            EXPECT_LT(std::abs(h - rows), 1.0) << png;
        }
    }
}

}  // namespace
