// SPDX-License-Identifier: GPL-3.0-or-later
// COMPASS driven through `playdisk --headless --script` on a copy of the built
// disk, on each adapter, as a child plays it: the keys and clicks of each
// level are made from the game's own trail to the first treasure, so the
// scripts follow the maps as they are drawn.
#include "tests/support/program_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/art.h"
#include "compass/island.h"
#include "compass/sheet_layout.h"
#include "compass/trail.h"
#include "lib/stars.h"

#ifdef COMPASS_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::adapters;
using test_support::area;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;
using namespace compass;

// Logical rectangles of the screen.
const area whole_map{0, 0, 255, 159};
const area card{0, 162, 191, 199};
const area stars_count{280, 118, 311, 133};
const area corner_ne{298, 2, 317, 21};
// Column 3, row 2 gives 48, 32 to 63, 47.
area cell_area(cell c) { return {16 * c.column, 16 * c.row, 16 * c.column + 15, 16 * c.row + 15}; }

// Directions run clockwise from north. The even ones are the four arrow keys, the odd ones the
// diagonals on the keypad.
const char* key_for(int d) {
    static const char* keys[8] = {"Up", "KP9", "Right", "KP3", "Down", "KP1", "Left", "KP7"};
    return keys[d];
}
// The middle of the rose's button of direction d, in driver coordinates.
std::string click_for(int d) {
    // The rose is a grid of 20 pixel buttons, and the 10 goes to the middle of one. East is one
    // column right of the centre: x is 258 + 40 + 10 = 308 and y is 2 + 20 + 10 = 32. Driver x
    // counts double, so the line reads "click 616 32".
    const int x = 258 + 20 * (1 + direction_dx[d]) + 10, y = 2 + 20 * (1 + direction_dy[d]) + 10;
    return "click " + std::to_string(2 * x) + " " + std::to_string(y) + "\n";
}

// The first treasure of the first map and the trail to it from the start.
std::vector<clue> first_trail(bool eight_points) {
    const island_map& m = island_maps[0];
    clue trail[trail_most];
    // The planner returns 0 when already there and -1 when there is no way. Both become an empty
    // list, as a negative count must not reach the vector's constructor.
    const int16_t n = plan_trail(m, m.start, m.treasures[0], eight_points, trail);
    return std::vector<clue>(trail, trail + (n > 0 ? n : 0));
}
// One key line for each step, not for each clue: three steps east become "key Right" three times.
std::string keys_along(const std::vector<clue>& trail) {
    std::string s;
    for (const clue& c : trail)
        for (int i = 0; i < c.steps; ++i) s += std::string("key ") + key_for(c.direction) + "\n";
    return s;
}

class compass_scenario : public test_support::program_scenario<> {
  protected:
    compass_scenario()
        : program_scenario("compass_scenario", COMPASS_TEST_PLAYDISK, COMPASS_TEST_DISK, "compass") {}

    void SetUp() override {
        program_scenario::SetUp();
        own_disk();
    }

    // On Hercules the map's rows are 7/4 device rows and the card's 17/10.
    int dx(int x) const { return a().hgc ? x * 9 / 4 : x; }
    int dy(int y) const {
        if (!a().hgc) return y;
        return y <= 160 ? y * 7 / 4 : 280 + (y - 160) * 17 / 10;
    }
    // The device pixels of a logical area are alike in two snapshots.
    bool same(const snapshot& s, const snapshot& t, area r) const {
        if (s.width != t.width || s.height != t.height || s.pixels.empty()) return false;
        for (int y = dy(r.y1); y < dy(r.y2 + 1); ++y)
            for (int x = dx(r.x1); x < dx(r.x2 + 1); ++x)
                if (s.at(x, y) != t.at(x, y)) return false;
        return true;
    }
    std::vector<uint16_t> kept_stars() const {
        const std::string bytes = read_file(disk() / "compass" / "stars.dat");
        std::vector<uint16_t> counts(4);
        if (!lib::stars_from_bytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                              uint32_t(bytes.size()), "CMPS", 4, counts.data()))
            counts.clear();
        return counts;
    }
    // The cells a and b of two snapshots look alike.
    bool same_cell(const snapshot& s, cell a, const snapshot& t, cell b) const {
        if (s.width != t.width || s.height != t.height || s.pixels.empty()) return false;
        const int ax = dx(16 * a.column), ay = dy(16 * a.row);
        const int bx = dx(16 * b.column), by = dy(16 * b.row);
        for (int y = 0; y < dy(16); ++y)
            for (int x = 0; x < dx(16); ++x)
                if (s.at(ax + x, ay + y) != t.at(bx + x, by + y)) return false;
        return true;
    }
    art::adapter art_adapter() const {
        return a().hgc ? art::hgc : std::string(a().name) == "cga" ? art::cga : art::ega;
    }
    // The snapshot shows piece k of the sheet at logical (x, y), pixel for pixel.
    bool shows_piece(const snapshot& s, const art::picture& sheet, int16_t k, int x, int y) const {
        const piece_place at = place_of(k);
        for (int j = 0; j < dy(at.y + at.h) - dy(at.y); ++j)
            for (int i = 0; i < dx(at.x + at.w) - dx(at.x); ++i)
                if (s.at(dx(x) + i, dy(y) + j) !=
                    art::get_pixel(sheet.image, dx(at.x) + i, dy(at.y) + j))
                    return false;
        return true;
    }
    // The snapshot shows the screen picture in the logical area r, except
    // where the pieces listed stand.
    bool shows_screen(const snapshot& s, const art::picture& screen, area r,
                      const std::vector<area>& pieces) const {
        for (int y = dy(r.y1); y < dy(r.y2 + 1); ++y)
            for (int x = dx(r.x1); x < dx(r.x2 + 1); ++x) {
                bool covered = false;
                for (const area& p : pieces)
                    covered |= dx(p.x1) <= x && x < dx(p.x2 + 1) && dy(p.y1) <= y && y < dy(p.y2 + 1);
                if (!covered && s.at(x, y) != art::get_pixel(screen.image, x, y)) return false;
            }
        return true;
    }
    bool heard(const std::string& hz) const {
        return !test_support::tone_times(dir / "speaker.log", hz).empty();
    }
};

TEST_P(compass_scenario, following_the_arrow_digs_up_the_chest_and_keeps_a_star) {
    const std::vector<clue> trail = first_trail(false);
    ASSERT_FALSE(trail.empty());
    // A direction the first clue does not take: no step, a soft sound.
    const int wrong = (trail[0].direction + 4) % 8;
    run_result r = run(std::string("wait 300\nsnap start.png\nkey ") + key_for(wrong) +
                       "\nsnap wrong.png\nkey " + key_for(trail[0].direction) +
                       "\nsnap one_step.png\n" +
                       keys_along(trail).substr(keys_along({trail[0]}).size() / trail[0].steps) +
                       "wait 200\nsnap chest.png\nwait 3000\nsnap next.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    snapshot start = snap("start.png");
    ASSERT_EQ(start.width, a().hgc ? 720 : 320);
    EXPECT_EQ(snap("wrong.png"), start);
    EXPECT_TRUE(heard("392")) << "the soft sound";
    snapshot one = snap("one_step.png");
    EXPECT_FALSE(same(one, start, whole_map)) << "the explorer moved";
    EXPECT_FALSE(same(one, start, card)) << "a footprint filled";
    EXPECT_TRUE(heard("150")) << "the footstep";
    snapshot chest = snap("chest.png"), next = snap("next.png");
    const cell treasure = island_maps[0].treasures[0];
    EXPECT_FALSE(same(chest, start, cell_area(treasure)));
    // The chest shows on its own: the explorer has stepped back beside it
    // (the last step of the trail came down onto it from the grass above).
    const cell start_cell = island_maps[0].start, beside{treasure.column, int8_t(treasure.row - 1)};
    ASSERT_EQ(trail.back().direction, south);
    EXPECT_FALSE(same_cell(chest, treasure, start, start_cell)) << "not the explorer on grass";
    EXPECT_TRUE(same_cell(chest, beside, start, start_cell)) << "the explorer beside the chest";
    for (const char* hz : {"523", "659", "784"}) EXPECT_TRUE(heard(hz)) << hz;
    // The star counted, the next treasure's X and clue.
    EXPECT_FALSE(same(next, start, stars_count));
    EXPECT_FALSE(same(next, start, cell_area(island_maps[0].treasures[1])));
    EXPECT_FALSE(same(next, chest, card));
    EXPECT_EQ(kept_stars(), (std::vector<uint16_t>{1, 0, 0, 0}));
}

TEST_P(compass_scenario, the_rose_buttons_walk_as_the_arrow_keys_do) {
    const std::vector<clue> trail = first_trail(false);
    std::string keys = "wait 300\n", clicks = "wait 300\n";
    for (const clue& c : trail)
        for (int i = 0; i < c.steps; ++i) {
            keys += std::string("key ") + key_for(c.direction) + "\n";
            clicks += click_for(c.direction);
        }
    // The pointer ends where it starts, as the Hercules one is in the picture.
    run_result by_keys = run(keys + "wait 3000\nsnap keys.png\nkey Esc\n");
    // The first run kept a star. Left in place, it would make the second run start at 1, and both
    // the picture and the count at the end would differ.
    fs::remove(disk() / "compass" / "stars.dat");
    run_result by_mouse = run(clicks + "mouse 320 100\nwait 3000\nsnap mouse.png\nkey Esc\n");
    ASSERT_EQ(by_keys.status, 0) << by_keys.err;
    ASSERT_EQ(by_mouse.status, 0) << by_mouse.err;
    EXPECT_EQ(snap("mouse.png"), snap("keys.png"));
    EXPECT_EQ(kept_stars(), (std::vector<uint16_t>{1, 0, 0, 0}));
}

TEST_P(compass_scenario, the_trail_card_hides_the_x_until_the_chest) {
    const std::vector<clue> trail = first_trail(false);
    // The same cell is looked at three times: at level 1 with its X, at level 2 before the walk,
    // and after the last step. The keys of the trail are pressed after the change of level, so the
    // star belongs to level 2, at index 1.
    run_result r = run("wait 300\nsnap one.png\nkey 2\nsnap two.png\n" + keys_along(trail) +
                       "wait 200\nsnap chest.png\nwait 3000\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    snapshot one = snap("one.png"), two = snap("two.png");
    const cell treasure = island_maps[0].treasures[0];
    EXPECT_FALSE(same(one, two, cell_area(treasure))) << "the X is gone";
    EXPECT_FALSE(same(one, two, card));
    EXPECT_FALSE(same(snap("chest.png"), two, cell_area(treasure))) << "the chest";
    EXPECT_EQ(kept_stars(), (std::vector<uint16_t>{0, 1, 0, 0}));
}

TEST_P(compass_scenario, a_route_that_bumps_is_mended_and_then_finds_the_chest) {
    const std::vector<clue> trail = first_trail(false);
    // North of the start is the hut: the route bumps at once.
    const cell start = island_maps[0].start;
    // The script relies on this cell being blocked. If the map is redrawn, the test stops here
    // rather than at a puzzling picture later.
    ASSERT_FALSE(walkable_at(island_maps[0], start.column, int16_t(start.row - 1)));
    // The route is spoiled and mended twice before the real one is typed: a step north that bumps,
    // taken off with Backspace, then a step east, taken off by a click at logical 12, 180 on the
    // card. The pointer is then moved back to the map so that it does not lie over the move list
    // in the next picture.
    run_result r = run("wait 300\nkey 3\nsnap empty.png\nkey Up\nsnap planned.png\nkey Enter\n"
                       "wait 1500\nsnap bumped.png\nkey Backspace\nsnap mended.png\n"
                       "key Right\nclick 24 180\nmouse 320 100\nsnap removed.png\n" +
                       keys_along(trail) + "snap route.png\nkey Enter\nwait 200\nsnap walking.png\n"
                       "wait 4000\nsnap found.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    snapshot empty = snap("empty.png"), planned = snap("planned.png"), bumped = snap("bumped.png");
    EXPECT_FALSE(same(empty, planned, card));
    EXPECT_TRUE(heard("98")) << "the bump";
    EXPECT_TRUE(same(bumped, empty, whole_map)) << "back at the start";
    EXPECT_FALSE(same(bumped, planned, card)) << "the move that bumped is framed";
    // This compares the full screen with the empty list, so the frame around the move that bumped
    // must be gone as well as the move itself.
    EXPECT_EQ(snap("mended.png"), empty) << "Backspace took the step off";
    EXPECT_EQ(snap("removed.png"), empty) << "a click on the move took it off";
    snapshot route = snap("route.png");
    // Taken shortly after Enter. The explorer must already have left the start, where the route
    // picture still shows him.
    EXPECT_FALSE(same(snap("walking.png"), route, whole_map)) << "the walk goes step by step";
    EXPECT_EQ(kept_stars(), (std::vector<uint16_t>{0, 0, 1, 0}));
}

TEST_P(compass_scenario, the_eight_points_take_the_keypad_diagonals) {
    const std::vector<clue> trail = first_trail(true);
    bool diagonal = false;
    for (const clue& c : trail) diagonal |= c.direction % 2 == 1;
    // Without an odd direction in the trail no keypad key would be pressed, and the test would
    // pass without trying what it is named for.
    ASSERT_TRUE(diagonal) << "the first treasure should need a diagonal";
    run_result r = run("wait 300\nsnap one.png\nkey 4\nsnap four.png\n" + keys_along(trail) +
                       "wait 3000\nkey 1\nsnap back_to_one.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(same(snap("one.png"), snap("four.png"), corner_ne)) << "NE joins the rose";
    // Only the corner is compared. By now a star has been won and the map has moved on, so the
    // full screens would differ anyway.
    EXPECT_TRUE(same(snap("one.png"), snap("back_to_one.png"), corner_ne));
    EXPECT_EQ(kept_stars(), (std::vector<uint16_t>{0, 0, 0, 1}));
}

TEST_P(compass_scenario, the_level_buttons_and_the_door_work_with_the_mouse) {
    // Both scripts leave the pointer at the same place before the snapshot, so it cannot be the
    // cause of a difference between key and click.
    run_result by_key = run("wait 300\nkey 2\nmouse 320 100\nsnap key.png\nkey Esc\n");
    // There is no Esc in this script: the last click, at logical 288, 150, has to end the game by
    // itself.
    run_result r = run("wait 300\nclick 484 180\nmouse 320 100\nsnap click.png\nclick 576 150\n");
    EXPECT_EQ(by_key.status, 0) << by_key.err;
    EXPECT_EQ(r.status, 0) << "the door leaves with status 0: " << r.err;
    EXPECT_EQ(snap("click.png"), snap("key.png"));
}

TEST_P(compass_scenario, stars_come_from_the_file_and_a_damaged_one_starts_afresh) {
    const fs::path file = disk() / "compass" / "stars.dat";
    const uint16_t twelve[4] = {12, 0, 0, 0};
    uint8_t bytes[lib::stars_file_bytes];
    lib::stars_to_bytes(bytes, "CMPS", 4, twelve);
    // This run comes before the file is written, so its picture shows the count of a player
    // without stars and serves as the measure for the other two.
    run_result fresh = run("wait 300\nsnap fresh.png\nkey Esc\n");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
    run_result kept = run("wait 300\nsnap kept.png\nkey Esc\n");
    // A single flipped bit is enough: the game must turn the whole file down and not show a count
    // from it.
    bytes[20] ^= 1;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
    run_result damaged = run("wait 300\nsnap damaged.png\n" + keys_along(first_trail(false)) +
                             "wait 3000\nkey Esc\n");
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_FALSE(same(snap("kept.png"), snap("fresh.png"), stars_count)) << "12 shown";
    EXPECT_EQ(snap("damaged.png"), snap("fresh.png"));
    // The count is 1 and not 13: the twelve are dropped with the damaged file, and the star won in
    // that run is written to a valid one.
    EXPECT_EQ(kept_stars(), (std::vector<uint16_t>{1, 0, 0, 0})) << "a good file again";
}

TEST_P(compass_scenario, every_star_count_to_9999_is_shown_whole) {
    const fs::path file = disk() / "compass" / "stars.dat";
    const area whole_box{261, 117, 314, 134};
    const uint16_t counts[] = {99, 100, 150, 1000, 9999, 9998};
    for (uint16_t n : counts) {
        const uint16_t kept[4] = {n, 0, 0, 0};
        uint8_t bytes[lib::stars_file_bytes];
        lib::stars_to_bytes(bytes, "CMPS", 4, kept);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
        const run_result r = run("wait 300\nsnap " + std::to_string(n) + ".png\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    for (size_t i = 1; i < std::size(counts); ++i)
        EXPECT_FALSE(same(snap(std::to_string(counts[i - 1]) + ".png"), snap(std::to_string(counts[i]) + ".png"),
                          whole_box))
            << counts[i - 1] << " and " << counts[i];
}

TEST_P(compass_scenario, a_star_that_cannot_be_kept_says_so_and_the_game_goes_on) {
    fs::create_directories(disk() / "compass" / "stars.dat");  // nothing can be written there
    const std::string steps = keys_along(first_trail(false));
    run_result r = run("wait 300\n" + steps + "wait 1000\nsnap praised.png\nwait 2000\nsnap refused.png\n"
                       "wait 4000\nsnap on.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(heard("300")) << "the refusal lib::beep";
    fs::remove(disk() / "compass" / "stars.dat");
    run_result good = run("wait 300\n" + steps + "wait 1000\nsnap kept.png\nkey Esc\n");
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_TRUE(same(snap("praised.png"), snap("kept.png"), card)) << "the reward stays whole";
    EXPECT_FALSE(same(snap("refused.png"), snap("kept.png"), card)) << "NOT SAVED after it";
    EXPECT_FALSE(same(snap("on.png"), snap("refused.png"), card)) << "the next clue";
}

// A picture file lost or spoilt on the disk: the reason stands on the
// screen and the run ends with status 1, rather than a dark game.
TEST_P(compass_scenario, a_missing_or_damaged_picture_is_said_on_the_screen) {
    const std::string own = a().name, other = a().hgc ? "ega" : "hgc";
    std::string noise(40000, '\0');
    uint32_t seed = 1;
    for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 24);
    const struct {
        const char* file;
        std::string content;  // empty: the file is gone
    } cases[] = {
        {"sheet", ""},
        {"screen", noise},
        {"screen", read_file(disk() / "compass" / ("sheet." + other))},
    };
    for (const auto& c : cases) {
        const fs::path path = disk() / "compass" / (std::string(c.file) + "." + own);
        const std::string kept = read_file(path);
        if (c.content.empty())
            fs::remove(path);
        else
            std::ofstream(path, std::ios::binary) << c.content;
        run_result r = run("wait 500\nsnap said.png\nkey Esc\n");
        std::ofstream(path, std::ios::binary) << kept;
        SCOPED_TRACE(path.filename().string() + (c.content.empty() ? " gone" : " spoilt"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("COMPASS cannot start: its picture " + path.filename().string() +
                             " is missing or damaged."),
                  std::string::npos)
            << r.err;
        const snapshot said = snap("said.png");
        ASSERT_FALSE(said.pixels.empty());
        EXPECT_NE(std::count(said.pixels.begin(), said.pixels.end(), said.pixels[0]),
                  std::ptrdiff_t(said.pixels.size()))
            << "words on the screen";
    }
}

TEST_P(compass_scenario, go_and_the_back_step_stand_only_where_they_work) {
    run_result r = run("wait 300\nsnap one.png\nkey 2\nsnap two.png\nkey 3\nsnap three.png\n"
                       "key 4\nsnap four.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const area buttons{260, 64, 315, 111};
    snapshot one = snap("one.png"), three = snap("three.png");
    EXPECT_FALSE(same(one, three, buttons)) << "raised at the planning level only";
    EXPECT_TRUE(same(one, snap("two.png"), buttons));
    EXPECT_TRUE(same(one, snap("four.png"), buttons));
}

TEST_P(compass_scenario, keys_pressed_during_a_walk_are_not_the_next_route) {
    // One step west ends short of the X: the walk, a pause, back to the start.
    run_result r = run("wait 300\nkey 3\nkey Left\nsnap planned.png\nkey Enter\nwait 100\n"
                       "key Up\nwait 2000\nsnap after.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(same(snap("after.png"), snap("planned.png"), card)) << "Up was dropped";
    // Esc in the middle of a walk to the treasure ends it there.
    fs::remove(dir / "speaker.log");
    const std::string steps = keys_along(first_trail(false));
    run_result esc = run("wait 300\nkey 3\n" + steps + "key Enter\nwait 100\nkey Esc\n");
    ASSERT_EQ(esc.status, 0) << esc.err;
    EXPECT_FALSE(heard("523")) << "no chest";
    EXPECT_TRUE(kept_stars().empty());
}

TEST_P(compass_scenario, the_sea_at_the_left_edge_is_clean_beside_the_rose) {
    // The rose's right-hand corners are put at the end of the screen's rows:
    // nothing of them may come out at the start of the next rows.
    run_result r = run("wait 300\nsnap one.png\nkey 4\nsnap four.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"one.png", "four.png"}) {
        snapshot s = snap(name);
        // Rows 0 and 1 of the corner hold the speaking mouth.
        for (int8_t row = 2; row < map_rows; ++row)
            EXPECT_TRUE(same_cell(s, {0, row}, s, {0, 9})) << name << " row " << int(row);
    }
}

TEST_P(compass_scenario, on_hercules_each_kind_of_cell_is_told_apart_from_its_neighbours) {
    if (!a().hgc) GTEST_SKIP() << "the colour cards tell them apart by colour";
    run_result r = run("wait 300\nsnap map.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot s = snap("map.png");
    // How much of a cell is lit, and how often a pixel is like the one to its
    // right and the one below: tone and grain, what the eye goes by.
    struct look {
        double lit, along_rows, along_columns;
    };
    auto look_of = [&](cell c) {
        const int x0 = dx(16 * c.column), y0 = dy(16 * c.row), w = dx(16), h = dy(16);
        int lit = 0, rows = 0, columns = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                lit += s.at(x0 + x, y0 + y) != 0;
                if (x + 1 < w) rows += s.at(x0 + x, y0 + y) == s.at(x0 + x + 1, y0 + y);
                if (y + 1 < h) columns += s.at(x0 + x, y0 + y) == s.at(x0 + x, y0 + y + 1);
            }
        return look{double(lit) / (w * h), double(rows) / ((w - 1) * h),
                    double(columns) / (w * (h - 1))};
    };
    // Map 0's cells of each kind, and the kinds that lie side by side.
    // (The sea at the left edge below the speaking mouth, which covers the corner.)
    const cell sea{0, 5}, sand{2, 1}, grass{6, 1}, trees{5, 2}, rocks{12, 3}, river{10, 1},
        bridge{10, 2}, hut{8, 3}, hill{5, 5};
    const island_map& m = island_maps[0];
    ASSERT_EQ(cell_kind(m, hill.column, hill.row), cell_hill);
    ASSERT_EQ(cell_kind(m, bridge.column, bridge.row), cell_bridge_east_west);
    const struct {
        cell a, b;
        const char* what;
    } pairs[] = {{sea, grass, "sea, grass"},   {sea, sand, "sea, sand"},
                 {sand, grass, "sand, grass"}, {sea, river, "sea, river"},
                 {river, grass, "river, grass"}, {hill, grass, "hill, grass"},
                 {bridge, river, "bridge, river"}, {rocks, sand, "rocks, sand"},
                 {trees, grass, "trees, grass"}, {hut, grass, "hut, grass"}};
    for (const auto& p : pairs) {
        const look u = look_of(p.a), v = look_of(p.b);
        const double apart = std::max({std::abs(u.lit - v.lit), std::abs(u.along_rows - v.along_rows),
                                       std::abs(u.along_columns - v.along_columns)});
        EXPECT_GE(apart, 0.15) << p.what << ": lit " << u.lit << " and " << v.lit;
    }
    // The island's three wide areas stand in three tones far apart, the sea
    // lightest, so the shore shows at a glance and the sea never runs into the grass.
    const double sea_lit = look_of(sea).lit, sand_lit = look_of(sand).lit, grass_lit = look_of(grass).lit;
    EXPECT_GT(sea_lit - sand_lit, 0.25) << "sea " << sea_lit << ", sand " << sand_lit;
    EXPECT_GT(sand_lit - grass_lit, 0.25) << "sand " << sand_lit << ", grass " << grass_lit;
}

TEST_P(compass_scenario, the_card_and_the_rose_show_each_piece_clean_and_apart) {
    const std::vector<clue> eight = first_trail(true);
    ASSERT_GE(eight.size(), 2u);
    run_result r = run("wait 300\nsnap one.png\nkey 4\nsnap four.png\n" + keys_along({eight[0]}) +
                       "snap four_next.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const art::picture sheet = art::compass_sheet(art_adapter());
    const art::picture screen = art::compass_screen(art_adapter());
    // The first clue at each level: its arrow, its letters side by side, a
    // gap of card, its digit.
    static const int8_t first_letter[8] = {0, 0, 1, 2, 2, 2, 3, 0};
    static const int8_t second_letter[8] = {-1, 1, -1, 1, -1, 3, -1, 3};
    bool two_letters = false;
    for (const auto& [file, c] : {std::pair{"one.png", first_trail(false)[0]},
                                  std::pair{"four.png", eight[0]}, std::pair{"four_next.png", eight[1]}}) {
        const snapshot s = snap(file);
        SCOPED_TRACE(file);
        two_letters |= c.direction % 2 == 1;
        EXPECT_TRUE(shows_piece(s, sheet, int16_t(piece_big_arrow + c.direction), 4, 164));
        EXPECT_TRUE(shows_piece(s, sheet, int16_t(piece_big_letter + first_letter[c.direction]), 40, 164));
        int x = 64;
        if (second_letter[c.direction] >= 0) {
            EXPECT_TRUE(shows_piece(s, sheet, int16_t(piece_big_letter + second_letter[c.direction]), 64, 164));
            x = 88;
        }
        // Two letters keep a wider gap before the digit than between themselves.
        const int digit_x = std::max(92, x + 8);
        EXPECT_TRUE(shows_piece(s, sheet, int16_t(piece_big_digit + c.steps), digit_x, 164));
        EXPECT_TRUE(shows_screen(s, screen, {x, 164, digit_x - 1, 195}, {})) << "card between";
    }
    EXPECT_TRUE(two_letters) << "a corner point's two letters were shown";
    // The rose at level 4: its raised corners, and the screen round them as
    // it was (nothing of a corner on the buttons or the panel beside it).
    const snapshot four = snap("four.png");
    std::vector<area> corners;
    for (int c = 0; c < 4; ++c) {
        const int d = 1 + 2 * c;
        const int x = 258 + 20 * (1 + direction_dx[d]), y = 2 + 20 * (1 + direction_dy[d]);
        EXPECT_TRUE(shows_piece(four, sheet, int16_t(piece_corner_raised + c), x, y)) << d;
        corners.push_back({x, y, x + 19, y + 19});
    }
    EXPECT_TRUE(shows_screen(four, screen, {256, 0, 319, 63}, corners));
}

TEST_P(compass_scenario, each_level_button_shows_its_picture_big) {
    // At level 3 none of the other buttons is framed; level 3's own frame lies
    // in the edge left out below.
    run_result r = run("wait 300\nkey 3\nmouse 320 20\nsnap levels.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot s = snap("levels.png");
    for (int l = 0; l < 4; ++l) {
        // The button's face below the row of its number, inside its edges:
        // what is not the face's colour is the picture.
        const int x1 = dx(196 + 32 * l + 3), x2 = dx(196 + 32 * l + 25), y1 = dy(174), y2 = dy(195);
        std::vector<int> count(256);
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) ++count[size_t(s.at(x, y))];
        const int face = int(std::max_element(count.begin(), count.end()) - count.begin());
        int left = x2, right = x1, top = y2, bottom = y1;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                if (s.at(x, y) == face) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        // At least 18 by 18 of the 22 by 21 there.
        EXPECT_GE(right - left + 1, dx(18)) << "level " << l + 1;
        EXPECT_GE(bottom - top + 1, dy(174 + 18) - dy(174)) << "level " << l + 1;
    }
}

// The clue as it is said: "west four steps".
std::string clue_said(const clue& c, int steps_left) {
    static const char* const points[8] = {"north", "n_east", "east", "s_east", "south", "s_west", "west", "n_west"};
    static const char* const numbers[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return std::string(points[c.direction]) + " " + numbers[steps_left] + (steps_left == 1 ? " step" : " steps");
}

// Read from the voice log: the instruction and the first clue at the start,
// the next clue the moment the first is walked (with the clue-done tone, not
// after any speech), the speaking mouth (F10 and its button) saying the
// instruction and the clue in force, a new level's instruction. With the
// voices off nothing is said and the walk is the same.
TEST_P(compass_scenario, each_clue_is_said_when_it_shows) {
    const std::vector<clue> trail = first_trail(false);
    ASSERT_GE(trail.size(), 2u);
    std::string walk;
    for (int i = 0; i < trail[0].steps; ++i) walk += std::string("key ") + key_for(trail[0].direction) + "\nwait 500\n";
    const std::string script = "wait 3500\n" + walk + "wait 3000\nkey F10\nwait 5000\nkey 2\nwait 6000\n" +
                               "click 30 12\nwait 6000\nkey Esc\n";
    run_result r = run(script, "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string first = clue_said(trail[0], trail[0].steps), second = clue_said(trail[1], trail[1].steps);
    const std::vector<test_support::spoken> said = test_support::voice_log(dir / "voice.log");
    EXPECT_EQ(test_support::clips_said(said), "c_follow " + first + " " + second + " c_follow " + second +
                                                  " c_trail " + second + " c_trail " + second);
    const std::vector<int> done_at = test_support::tone_times(dir / "speaker.log", "784");
    ASSERT_FALSE(done_at.empty());
    ASSERT_GE(said.size(), 5u);
    EXPECT_NEAR(said[4].start_ms, done_at[0], 100) << "the next clue is said as it shows";

    r = run(script, "--voice-log voice.log --voices no");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::read_file(dir / "voice.log"), "");
    EXPECT_EQ(test_support::tone_times(dir / "speaker.log", "784").size(), 1u);
}

// Every test above runs once for each of the three adapters.
INSTANTIATE_TEST_SUITE_P(adapters, compass_scenario, ::testing::ValuesIn(adapters), adapter_name);

}  // namespace

#endif
