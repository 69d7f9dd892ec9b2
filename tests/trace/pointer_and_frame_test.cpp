// What drawing over the panel leaves behind: the program's own pointer on
// Hercules, and the keyboard's highlight frame on every adapter.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifdef TRACE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

struct picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    int at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

picture read_png(const fs::path& path) {
    picture p;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "no snapshot " << path;
        return p;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        ADD_FAILURE() << "bad snapshot " << path;
        return picture{};
    }
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    p.width = int(png_get_image_width(png, info));
    p.height = int(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < p.height; y++) p.pixels.insert(p.pixels.end(), rows[y], rows[y] + p.width);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return p;
}

// Runs a script in a fresh directory; the snapshots land there.
fs::path run_trace(const std::string& adapter, const std::string& script, const std::string& options) {
    fs::path dir = fs::temp_directory_path() /
                   ("trace_panel_" + std::to_string(::getpid()) + "_" + adapter + "_" + script);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = "cd '" + dir.string() + "' && '" TRACE_TEST_PLAYDISK "' --headless --adapter " +
                          adapter + " " + options + " --disk '" TRACE_TEST_DISK "' --script '" TRACE_TEST_SCRIPTS
                          "/" + script + "' trace > output.txt 2>&1";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "status " << raw << " in " << dir;
    return dir;
}

// The pointer saves what lies under it and puts it back when it moves: after
// a trip over the buttons it leaves the screen as it was. At the far right it
// stops at mouse x 620, physical column 697.
TEST(hercules_pointer, moves_without_a_trace_and_stops_at_620) {
    fs::path dir = run_trace("hgc", "pointer_over_the_panel.script", "");
    picture field = read_png(dir / "field.png"), button = read_png(dir / "button.png"),
            corner = read_png(dir / "corner.png"), back = read_png(dir / "back.png");
    ASSERT_EQ(field.width, 720);
    EXPECT_EQ(back.pixels, field.pixels);
    EXPECT_NE(button.pixels, field.pixels);

    // Between the field and the corner only the two pointer areas differ:
    // at mouse (100, 150) from physical (112, 261), at the corner from (697, 346).
    int at_corner = 0;
    for (int y = 0; y < field.height; ++y)
        for (int x = 0; x < field.width; ++x) {
            if (corner.at(x, y) == field.at(x, y)) continue;
            bool old_place = x >= 112 && x <= 130 && y >= 261 && y <= 290;
            bool new_place = x >= 697 && x <= 715 && y >= 346;
            EXPECT_TRUE(old_place || new_place) << x << ", " << y;
            at_corner += new_place;
        }
    EXPECT_GT(at_corner, 0);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The frame is drawn with exclusive-or: moving it, redrawing the button under
// it twice and moving the robot leave no trace of it on the panel.
TEST(highlight_frame, comes_back_to_colour_without_leaving_a_trace) {
    for (const char* adapter : {"cga", "ega", "hgc"}) {
        fs::path dir = run_trace(adapter, "frame_round_trip.script", "--no-mouse");
        picture start = read_png(dir / "start.png"), back = read_png(dir / "back.png");
        ASSERT_GT(start.width, 0) << adapter;
        int panel_left = start.width == 720 ? 432 : 193;
        int differ = 0;
        for (int y = 0; y < start.height; ++y)
            for (int x = panel_left; x < start.width; ++x) differ += start.at(x, y) != back.at(x, y);
        EXPECT_EQ(differ, 0) << adapter;
        // The move was made: the field has changed.
        EXPECT_NE(start.pixels, back.pixels) << adapter;
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
}

}  // namespace

#endif
