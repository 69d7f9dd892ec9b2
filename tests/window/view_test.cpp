// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's place in the window, the mouse mapped back, and screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/user_dirs.h"
#include "host/window/window_screenshot.h"
#include "host/window/window_view.h"
#include "tests/support/run_playdisk.h"

namespace {

// A window size and a frame size, with the place the picture must get. With whole set, the height
// must be a multiple of source_h where one fits; otherwise the picture just fills the window at
// 4:3.
struct rect_case {
    int out_w, out_h, source_w, source_h;
    bool whole;
    host::view_rect want;
};

TEST(view, picture_is_4_3_centred_and_whole_multiples_on_request) {
    // For 1920x1080 with 200 lines and whole set, five times fits: 1000 high, 1000 * 4 / 3 = 1333
    // wide, and the bars are (1920 - 1333) / 2 = 293 and 40. With 400 lines the width of 1066.67
    // rounds to 1067, and the left bar of 426.5 is cut to 426.
    const rect_case cases[] = {
        {960, 720, 320, 200, false, {0, 0, 960, 720}},
        {1920, 1080, 320, 200, false, {240, 0, 1440, 1080}},  // bars left and right
        {800, 1000, 640, 400, false, {0, 200, 800, 600}},     // bars above and below
        {1920, 1080, 720, 348, false, {240, 0, 1440, 1080}},  // Hercules at 4:3 too
        {1920, 1080, 320, 200, true, {293, 40, 1333, 1000}},  // 5 x 200 lines
        {960, 720, 320, 200, true, {80, 60, 800, 600}},
        {960, 720, 720, 348, true, {16, 12, 928, 696}},       // 2 x 348 lines
        {1920, 1080, 640, 400, true, {426, 140, 1067, 800}},  // 2 x 400 lines
        {250, 180, 320, 200, true, {5, 0, 240, 180}},         // not even 1x fits: fit
        {0, 0, 320, 200, false, {0, 0, 0, 0}},
    };
    for (const rect_case& c : cases) {
        host::view_rect r = host::picture_rect(c.out_w, c.out_h, c.source_w, c.source_h, c.whole);
        // Compared as arrays, so a failure prints all four numbers together.
        EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}),
                  (std::array{c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.out_w << "x" << c.out_h << " " << c.source_w << "x" << c.source_h << " whole "
            << c.whole;
    }
}

// The window made for --scale N shows the picture at N times, filling it.
TEST(view, a_window_of_a_scale_shows_the_picture_at_that_scale) {
    for (int source_h : {200, 348, 400})
        for (int scale = 1; scale <= 5; ++scale) {
            int w = 0, h = 0;
            // The two functions have to round alike. A height of 400 wants a width of 533.33, and
            // a window made a little too small or too large would drop the picture to a lower
            // multiple or leave a bar.
            host::window_size_for(scale, source_h, w, h);
            const host::view_rect r = host::picture_rect(w, h, source_h == 348 ? 720 : 320, source_h, true);
            EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{0, 0, w, h}))
                << "scale " << scale << ", " << source_h << " lines";
        }
}

TEST(view, window_positions_map_to_driver_coordinates) {
    host::view_rect pic{240, 0, 1440, 1080};
    // The driver's range is 640 by 200, so this picture has 1440 / 640 = 2.25 window pixels to an
    // x and 1080 / 200 = 5.4 to a y. Point (243, 6) is 3 and 6 pixels in: 3 / 2.25 = 1.33 and 6 /
    // 5.4 = 1.11, so (1, 1).
    struct {
        int px, py, x, y;
        bool inside;
    } cases[] = {
        {240, 0, 0, 0, true},       {1679, 1079, 639, 199, true},
        {960, 540, 320, 100, true}, {242, 5, 0, 0, true},       // 2.25 window pixels per driver x
        {243, 6, 1, 1, true},       {100, 540, 0, 100, false},  // in the bar: held at the edge
        {1900, -20, 639, 0, false},
    };
    for (const auto& c : cases) {
        // Outside the driver's range, so a result left unwritten fails. A point in the bars
        // returns false but must still give the nearest edge.
        int x = -1, y = -1;
        EXPECT_EQ(host::driver_position(pic, c.px, c.py, x, y), c.inside) << c.px << "," << c.py;
        EXPECT_EQ(x, c.x) << c.px;
        EXPECT_EQ(y, c.y) << c.py;
    }
}

pc::screen_image small_image(int w, int h) {
    pc::screen_image image;
    image.width = w;
    image.height = h;
    image.colours = 4;
    image.palette[0] = 0x000000;
    image.palette[1] = 0x55FFFF;
    image.palette[2] = 0xFF55FF;
    image.palette[3] = 0xFFFFFF;
    image.pixels.resize(static_cast<size_t>(w) * h);
    // Neighbours always differ, across and down: row 0 runs 0 1 2 3 and row 1 runs 2 3 0 1. A
    // sample taken one pixel off therefore shows the wrong colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.pixels[y * w + x] = static_cast<uint8_t>((x + 2 * y) % 4);
    return image;
}

TEST(view, aspect_corrected_screenshot_is_4_3) {
    std::vector<uint32_t> out;
    int w = 0, h = 0;
    // 320x200: every pixel exactly 5 wide and 6 high.
    pc::screen_image cga = small_image(320, 200);
    host::aspect_corrected(cga, out, w, h);
    // Asserted, because the loops below index out with this size.
    ASSERT_EQ(w, 1600);
    ASSERT_EQ(h, 1200);
    // The samples lie on both sides of the first block's edges, 4 and 5 across and 5 and 6 down,
    // and at the far corner, where 1599 / 5 = 319 and 1199 / 6 = 199.
    for (int y : {0, 5, 6, 1199})
        for (int x : {0, 4, 5, 1599})
            EXPECT_EQ(out[y * w + x], cga.palette[cga.pixels[(y / 6) * 320 + x / 5]])
                << x << "," << y;
    // 720x348: rows tripled, columns averaged (1392 from 720).
    pc::screen_image hgc = small_image(720, 348);
    // Leaves black and white stripes one pixel wide, as (x + 2y) % 4 is odd just where x is odd.
    // 1392 columns from 720 is no whole factor, so single pixels cannot be compared and the test
    // takes the average of a row, about 127.5, instead.
    for (auto& p : hgc.pixels) p = p & 1 ? 3 : 0;
    host::aspect_corrected(hgc, out, w, h);
    EXPECT_EQ(w, 1392);
    EXPECT_EQ(h, 1044);
    uint64_t sum = 0, source = 0;
    // The first row is enough, since the rows are all alike, and so is the low byte, since the
    // colours are greys.
    for (int x = 0; x < w; ++x) sum += out[x] & 0xFF;
    for (int x = 0; x < 720; ++x) source += hgc.palette[hgc.pixels[x]] & 0xFF;
    EXPECT_NEAR(double(sum) / w, double(source) / 720, 1.0);  // brightness kept
}

TEST(screenshot, goes_to_the_pictures_directory_made_when_missing) {
    auto home = test_support::fresh_test_dir("playdisk-home");
    setenv("HOME", home.c_str(), 1);
    // Cleared so that the settings of whoever runs the tests do not decide the answer.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(host::pictures_directory(), (home / "Pictures").string());
    EXPECT_TRUE(std::filesystem::is_directory(home / "Pictures")) << "made";
    std::filesystem::create_directories(home / ".config");
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the next call reads it.
    std::ofstream(home / ".config/user-dirs.dirs")
        << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(host::pictures_directory(), (home / "Bilder").string());
    EXPECT_TRUE(std::filesystem::is_directory(home / "Bilder"));
    // A relative XDG_CONFIG_HOME is no config directory: the user-dirs file
    // of ~/.config still counts.
    setenv("XDG_CONFIG_HOME", "elsewhere", 1);
    EXPECT_EQ(host::pictures_directory(), (home / "Bilder").string());
    // A relative path in the variable is passed over and the user-dirs file decides; the absolute
    // one set next wins over the file.
    setenv("XDG_PICTURES_DIR", "relative/shots", 1);
    EXPECT_EQ(host::pictures_directory(), (home / "Bilder").string());
    setenv("XDG_PICTURES_DIR", (home / "Shots").c_str(), 1);
    EXPECT_EQ(host::pictures_directory(), (home / "Shots").string());
    // The environment belongs to the process and outlives this test.
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(screenshot, the_user_dirs_file_is_read_in_its_own_format) {
    // The text is the whole file, and an empty result means that it names no usable directory.
    // When the key is set twice the last line counts, and a backslash in the file keeps the
    // character after it.
    struct user_dirs_case {
        const char* text;
        const char* pictures;
    };
    for (const user_dirs_case& c : {
             user_dirs_case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/anna/Bilder"},
             {"XDG_PICTURES_DIR=\"/srv/class pictures\"\n", "/srv/class pictures"},
             {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\$ones\"\n", "/home/anna/My \"Best\" $ones"},
             {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/anna"},
             {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/anna/B"},
             {"  XDG_PICTURES_DIR=\"$HOME/Indented\"\n", "/home/anna/Indented"},
             {"# XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
             {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},             // relative
             {"XDG_PICTURES_DIR=$HOME/Unquoted\n", ""},           // not the format
             {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},          // not $HOME
             {"XDG_PICTURES_DIR=\"$HOME/Open\n", ""},             // no closing quote
             {"XDG_PICTURES_DIR=\"$HOME/x\" # note\n", ""},       // more after the value
             {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", ""},
         }) {
        EXPECT_EQ(host::pictures_in_user_dirs(c.text, "/home/anna"), c.pictures) << c.text;
    }
}

TEST(screenshot, writes_the_raw_frame_and_the_4_3_picture_without_overwriting) {
    auto dir = test_support::fresh_test_dir("playdisk-shots");
    pc::screen_image image = small_image(320, 200);
    std::string error;
    std::string first = host::save_screenshot(image, dir.string(), "trace", error);
    // Saved again at once under the same label, so a name built from the time alone could repeat
    // and replace the first picture.
    std::string second = host::save_screenshot(image, dir.string(), "trace", error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_NE(first.find("playdisk-trace-"), std::string::npos);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 4);  // two of each, no leftovers

    png_image png{};
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, first.c_str()));
    EXPECT_EQ(png.width, 320u);
    EXPECT_EQ(png.height, 200u);
    EXPECT_TRUE(png.format & PNG_FORMAT_FLAG_COLORMAP);
    // Before this line format tells how the file is stored, so the palette check has to come
    // first. Afterwards it asks for three bytes a pixel, and PNG_IMAGE_SIZE uses it to size the
    // buffer.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
    // Colour 1 is 0x55FFFF, so red 0x55 comes first and blue 0xFF third; swapped channels would
    // fail here.
    EXPECT_EQ(rgb[3 * 1], 0x55);  // pixel 1 is colour 1
    EXPECT_EQ(rgb[3 * 1 + 2], 0xFF);

    png_image wide{};
    wide.version = PNG_IMAGE_VERSION;
    // Drops the four characters of ".png" to build the name of the second picture.
    std::string wide_path = first.substr(0, first.size() - 4) + "-4x3.png";
    ASSERT_TRUE(png_image_begin_read_from_file(&wide, wide_path.c_str()));
    EXPECT_EQ(wide.width, 1600u);
    EXPECT_EQ(wide.height, 1200u);
    // Only the header was read, and without png_image_finish_read the reader's memory has to be
    // freed by hand.
    png_image_free(&wide);

    // A directory that does not exist is not made here: the result is empty and the error names
    // the path.
    EXPECT_TRUE(host::save_screenshot(image, (dir / "missing").string(), "trace", error).empty());
    EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
