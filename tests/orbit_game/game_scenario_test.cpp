// SPDX-License-Identifier: GPL-3.0-or-later
// ORBIT played through `playdisk --headless --script` on a copy of the built
// disk, on each adapter: answers judged and scored, crashes, promotions, Esc,
// the energy running out, and the high-score table with its file. The
// snapshots are read pixel by pixel, the speaker log tone by tone and
// "qzhigh.dat" byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_scenario.h"

#ifdef ORBIT_GAME_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::read_file;
using test_support::read_snapshot;
using test_support::run_result;
using test_support::snapshot;

struct adapter {
    const char* name;
    bool hgc;
    // Logical positions on the screen: Hercules doubles x after a 40-pixel
    // margin and scales y by 87/50.
    int x(int lx) const { return hgc ? 40 + 2 * lx : lx; }
    int y(int ly) const { return hgc ? ly * 87 / 50 : ly; }
};

const adapter adapters[] = {{"cga", false}, {"ega", false}, {"hgc", true}};

void PrintTo(const adapter& a, std::ostream* os) { *os << a.name; }

// A logical rectangle, corners included.
struct area {
    int x1, y1, x2, y2;
};
constexpr area answer_field{112, 136, 191, 153};
constexpr area playfield{64, 24, 319, 119};         // right of the wall
constexpr area above_the_pointer{64, 24, 319, 96};  // the pointer rests at (160, 100)
// Left of the wall at speed 0, where only its explosion reaches.
constexpr area left_of_the_wall{32, 24, 39, 119};
constexpr area addition_button{0, 24, 31, 47};

// The tones the tick routine starts the effects with.
constexpr int right_tone = 640, wrong_tone = 340;

// One table entry as the file holds it.
struct entry {
    int32_t score;
    std::string name;  // 14 bytes
};

std::string name_bytes(const std::string& text) {
    std::string name = text;
    name.resize(14, '\0');
    return name;
}

std::string table_file(const std::vector<entry>& entries) {
    std::string bytes;
    for (const entry& e : entries)
        for (int b = 0; b < 4; ++b) bytes += char(uint32_t(e.score) >> (8 * b));
    for (const entry& e : entries) bytes += e.name;
    return bytes;
}

std::vector<entry> read_table(const std::string& bytes) {
    std::vector<entry> entries;
    if (bytes.size() != 144) return entries;
    for (int k = 0; k < 8; ++k) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= uint32_t(uint8_t(bytes[size_t(4 * k + b)])) << (8 * b);
        entries.push_back({int32_t(v), bytes.substr(size_t(32 + 14 * k), 14)});
    }
    return entries;
}

const std::string robot_name = name_bytes("TWIDLE ROBOT ");

class orbit_game : public test_support::scenario<::testing::TestWithParam<adapter>> {
  protected:
    orbit_game() : scenario("orbit_game") {}

    fs::path disk;

    void SetUp() override {
        scenario::SetUp();
        disk = test_support::copy_disk(ORBIT_GAME_DISK, dir);
    }

    const adapter& a() const { return GetParam(); }
    fs::path table_path() const { return disk / "orbit" / "qzhigh.dat"; }
    void write_table(const std::string& bytes) const {
        std::ofstream(table_path(), std::ios::binary) << bytes;
    }

    // Runs the script in a directory of its own (named for it) below the
    // test's, so that its snapshots and speaker log stay apart.
    run_result play(const std::string& script, const std::string& options = "") const {
        const fs::path where = dir / script;
        fs::create_directories(where);
        return test_support::run_in(
            where,
            test_support::headless_run(ORBIT_GAME_PLAYDISK, a().name, disk, options,
                                       script_file(script), "orbit"),
            test_support::streams::together);
    }
    // The same on a copy of the 360 KB set in drive A: the game's disk (the
    // set's second) first, then the menu's.
    run_result play_on_floppies(const std::string& script, const fs::path& set) const {
        const fs::path where = dir / script;
        fs::create_directories(where);
        return test_support::run_in(
            where,
            std::string("'") + ORBIT_GAME_PLAYDISK + "' --headless --adapter " + a().name +
                 " --floppy '" + (set / "disk2").string() + "','" + (set / "disk1").string() +
                "' --script '" + script_file(script) + "' orbit",
            test_support::streams::together);
    }
    // A script whose keys must come at moments of the game has a copy for
    // each display whose frames take another time ("name.ega.script").
    std::string script_file(const std::string& script) const {
        const fs::path own = fs::path(ORBIT_GAME_SCRIPTS) / (script + "." + a().name + ".script");
        return fs::exists(own) ? own.string() : ORBIT_GAME_SCRIPTS "/" + script + ".script";
    }
    snapshot snap(const std::string& script, const std::string& name) const {
        return read_snapshot(dir / script / name);
    }
    // The tones the speaker was set to, in order.
    std::vector<int> tones(const std::string& script) const {
        std::istringstream log(read_file(dir / script / "speaker.log"));
        std::vector<int> hz;
        std::string ms, value;
        while (log >> ms >> value)
            if (value != "off") hz.push_back(std::stoi(value));
        return hz;
    }
    int count_of(const std::vector<int>& hz, int tone) const {
        int n = 0;
        for (int f : hz) n += f == tone;
        return n;
    }

    // The colour at a logical position.
    int at(const snapshot& s, int lx, int ly) const { return s.at(a().x(lx), a().y(ly)); }
    // Pixels in the area that are not the background.
    int lit(const snapshot& s, area r) const {
        int n = 0;
        const int x2 = a().hgc ? a().x(r.x2) + 1 : r.x2, y2 = a().y(r.y2);
        for (int y = a().y(r.y1); y <= y2; ++y)
            for (int x = a().x(r.x1); x <= x2; ++x) n += s.at(x, y) > 0;
        return a().hgc ? n / 2 : n;
    }
    // The same pixels in the area of both snapshots.
    bool same(const snapshot& s, const snapshot& t, area r) const {
        if (s.width != t.width || s.height != t.height || s.width == 0) return false;
        const int x2 = a().hgc ? a().x(r.x2) + 1 : r.x2, y2 = a().y(r.y2);
        for (int y = a().y(r.y1); y <= y2; ++y)
            for (int x = a().x(r.x1); x <= x2; ++x)
                if (s.at(x, y) != t.at(x, y)) return false;
        return true;
    }
};

// The first question is answered at once: 10 points and the largest bonus,
// the right tone, the missile, the wall blown open. A wrong digit gives the
// wrong tone and empties the field; the next try is right. The two answers'
// 30 points go into the table under the typed name.
TEST_P(orbit_game, a_right_answer_scores_and_sends_the_missile_a_wrong_one_empties_the_field) {
    const std::string script = "answers_right_then_wrong";
    run_result r = play(script);
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot start = snap(script, "start.png"), right = snap(script, "right.png"),
                   missile = snap(script, "missile.png"), exploded = snap(script, "exploded.png"),
                   wrong = snap(script, "wrong.png");

    EXPECT_FALSE(same(start, right, answer_field)) << "the typed 8 shows";
    EXPECT_FALSE(same(right, missile, playfield)) << "the missile flies";
    // Only CGA's stars pass there before the explosion.
    EXPECT_LT(lit(missile, left_of_the_wall), 40) << "the wall stands until the missile passes";
    EXPECT_GT(lit(exploded, left_of_the_wall), 100) << "then it explodes";
    EXPECT_TRUE(same(start, wrong, answer_field)) << "a wrong answer empties the field";

    std::vector<int> hz = tones(script);
    std::vector<int> effects;
    for (int f : hz)
        if (f == right_tone || f == wrong_tone) effects.push_back(f);
    EXPECT_EQ(effects, (std::vector<int>{right_tone, wrong_tone, right_tone}));

    std::vector<entry> table = read_table(read_file(table_path()));
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].score, 30);  // (10 + 5) twice
    EXPECT_EQ(table[0].name, name_bytes("BOB          "));
    EXPECT_EQ(table[1].score, 0);
    EXPECT_EQ(table[1].name, robot_name);
}

// Letters that reach the wall explode with the right answer in the field and
// cost 16 energy at level 1, 32 at level 2: the bar's cleared part starts at
// energy + 32.
TEST_P(orbit_game, a_crash_shows_the_right_answer_and_costs_sixteen_times_the_level) {
    ASSERT_EQ(play("answers_right_then_wrong").status, 0);
    ASSERT_EQ(play("lets_a_question_crash").status, 0);
    ASSERT_EQ(play("raises_the_level_and_lets_it_crash").status, 0);
    const snapshot typed_8 = snap("answers_right_then_wrong", "right.png");
    const snapshot flying = snap("lets_a_question_crash", "flying.png");

    // The snapshots every 90 ms from before the crash on: the field shows 8
    // while 4+4= explodes, and the energy drops when the explosion has ended.
    int last_shown = 0;
    for (int k = 1; k < 40; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "c%02d.png", k);
        if (same(typed_8, snap("lets_a_question_crash", name), answer_field)) last_shown = k;
    }
    ASSERT_GT(last_shown, 0) << "the field shows the right answer";
    char name[24];
    std::snprintf(name, sizeof name, "c%02d.png", last_shown + 1);
    const snapshot after = snap("lets_a_question_crash", name);
    EXPECT_NE(at(flying, 280, 190), 0);
    EXPECT_EQ(at(after, 280, 190), 0) << "energy 239: cleared from 271";
    EXPECT_EQ(at(after, a().hgc ? 291 : 295, 190), 0) << "to the bar's end";
    EXPECT_NE(at(after, 258, 190), 0);

    // EGA's frames take the longest: its letters crash later.
    const snapshot level_2 = snap("raises_the_level_and_lets_it_crash",
                                  a().name == std::string("ega") ? "late.png" : "early.png");
    EXPECT_EQ(at(level_2, 258, 190), 0) << "energy 223: cleared from 255";
    EXPECT_NE(at(level_2, 240, 190), 0);
}

// Five right answers raise addition to level 2 (its button shows what F1
// shows), with 50 points per level; the table gets the score.
TEST_P(orbit_game, five_right_answers_raise_the_level) {
    ASSERT_EQ(play("five_right_answers").status, 0);
    ASSERT_EQ(play("raises_the_level_and_lets_it_crash").status, 0);
    EXPECT_EQ(count_of(tones("five_right_answers"), right_tone), 5);
    EXPECT_TRUE(same(snap("five_right_answers", "level_2.png"),
                     snap("raises_the_level_and_lets_it_crash", "level_2.png"), addition_button));
    EXPECT_FALSE(same(snap("five_right_answers", "well_done.png"),
                      snap("five_right_answers", "level_2.png"), playfield))
        << "the message";
    std::vector<entry> table = read_table(read_file(table_path()));
    ASSERT_EQ(table.size(), 8u);
    // 15 for the first, four answers of 10 plus a bonus of 1..5, and 100.
    EXPECT_GE(table[0].score, 15 + 44 + 100);
    EXPECT_LE(table[0].score, 15 + 60 + 100);
    EXPECT_EQ(table[0].name, name_bytes("FIVE         "));
}

// At level 4 of addition the promotion to level 5 turns the rest of the set
// into money: the field starts with the dollar sign and three digits answer.
TEST_P(orbit_game, at_level_4_of_addition_a_promotion_turns_the_set_into_money) {
    const std::string script = "five_right_at_level_4";
    ASSERT_EQ(play(script).status, 0);
    ASSERT_EQ(play("answers_right_then_wrong").status, 0);
    const snapshot empty = snap("answers_right_then_wrong", "start.png");
    EXPECT_FALSE(same(empty, snap(script, "money.png"), answer_field)) << "the $ is there";
    EXPECT_EQ(count_of(tones(script), right_tone), 6);
    EXPECT_EQ(count_of(tones(script), wrong_tone), 0);
    std::vector<entry> table = read_table(read_file(table_path()));
    ASSERT_EQ(table.size(), 8u);
    // 30 for the first at level 4, four answers of 10 + 4 × 1..5, 250 for
    // the promotion, and the money answer's 10 + 5 × 1..5.
    EXPECT_GE(table[0].score, 30 + 56 + 250 + 15);
    EXPECT_LE(table[0].score, 30 + 120 + 250 + 35);
    EXPECT_EQ(table[0].name, name_bytes("MONEY        "));
}
// At the slowest speed a level-1 sum takes on every display what its frames
// took on the machines of the game's day: it has not reached the wall 5.2 s
// after GO (on EGA, whose frames take the longest, 6.5 s), and it has
// crashed, costing energy, by 9 s.
TEST_P(orbit_game, a_sum_flies_to_the_wall_at_the_pace_of_its_day) {
    const std::string script = "watches_a_sum_reach_the_wall";
    ASSERT_EQ(play(script).status, 0);
    const auto full = [&](const std::string& name) {
        return at(snap(script, name), 280, 190) != 0;
    };
    EXPECT_TRUE(full("at_5200.png"));
    if (a().name == std::string("ega")) {
        EXPECT_TRUE(full("at_6500.png"));
    }
    EXPECT_FALSE(full("at_9000.png"));
}

// The first right answer that beats the table's best announces it, and the
// game goes on after about a second and a half.
TEST_P(orbit_game, the_new_high_score_pause_lasts_a_second_and_a_half) {
    const std::string script = "the_new_high_score_pause";
    ASSERT_EQ(play(script).status, 0);
    const snapshot shown = snap(script, "shown.png");
    const auto message_in = [&](const snapshot& s) {
        // The message's row: (64, 66) to (300, 82), against the snapshot that
        // shows it.
        int differing = 0;
        for (int y = a().y(66); y <= a().y(82); ++y)
            for (int x = a().x(64); x <= a().x(300); ++x) differing += s.at(x, y) != shown.at(x, y);
        return differing < 50;
    };
    EXPECT_GT(lit(shown, area{64, 66, 300, 82}), 1000) << "the message";
    EXPECT_TRUE(message_in(snap(script, "still.png"))) << "0.9 s later";
    EXPECT_FALSE(message_in(snap(script, "gone.png"))) << "1.6 s later";
}

// The question flies with its "=": the columns that changed in the playfield
// since before it came reach past the last digit by the width of "=" (on
// CGA and Hercules the stars change at most four pixels of a column).
TEST_P(orbit_game, a_question_flies_with_its_equals_sign) {
    const std::string script = "watches_a_question_fly";
    ASSERT_EQ(play(script).status, 0);
    const snapshot empty = snap(script, "empty.png"), flying = snap(script, "flying.png");
    int left = -1, right = -1;
    for (int x = a().x(64); x <= a().x(319); ++x) {
        int changed = 0;
        for (int y = a().y(24); y <= a().y(119); ++y) changed += empty.at(x, y) != flying.at(x, y);
        if (changed < 6) continue;
        if (left < 0) left = x;
        right = x;
    }
    ASSERT_GE(left, 0) << "the letters are in the field";
    // "4+4" is 42 pixels to the left edge of "=", which is 10 wide.
    EXPECT_GE(right - left, a().hgc ? 2 * 47 : 47);
}

// The name's cursor lies just under the baseline of its row, under the place
// of the next letter, and clear of the row below.
TEST_P(orbit_game, the_name_cursor_marks_the_next_place_on_its_row) {
    ASSERT_EQ(play("enters_a_name").status, 0);
    const snapshot typing = snap("enters_a_name", "typing.png");
    const int row = a().y(20), next_row = a().y(40);
    const int bar_top = row + (a().hgc ? 27 : 15), bar_bottom = row + (a().hgc ? 29 : 17);
    // "ANN" typed: the cursor is the fourth character, from x 160.
    const auto lit_in = [&](int y) {
        int n = 0;
        for (int x = a().x(162); x <= a().x(170); ++x) n += typing.at(x, y) > 0;
        return n;
    };
    for (int y = bar_top; y <= bar_bottom; ++y) EXPECT_GT(lit_in(y), 0) << "row " << y;
    for (int y = bar_bottom + 2; y < next_row; ++y) EXPECT_EQ(lit_in(y), 0) << "row " << y;
}

// Esc during a set ends it at once: no rating flies, the Another-go prompt
// stands over the planets just as when Esc is pressed on the options screen.
TEST_P(orbit_game, esc_ends_a_set_without_a_rating) {
    ASSERT_EQ(play("answers_right_then_wrong").status, 0);
    ASSERT_EQ(play("esc_on_the_options_screen").status, 0);
    EXPECT_TRUE(same(snap("answers_right_then_wrong", "another_go.png"),
                     snap("esc_on_the_options_screen", "another_go.png"), above_the_pointer));
}

// Four crashes at level 5 use up the energy: the game ends with the table
// (the score 0 takes no place), and Space starts a new game with full energy.
TEST_P(orbit_game, the_energy_running_out_ends_the_game_with_the_table) {
    const std::string before = read_file(table_path());
    const std::string script = "runs_out_of_energy";
    ASSERT_EQ(play(script).status, 0);
    const snapshot table = snap(script, "table.png"), again = snap(script, "table_again.png");
    EXPECT_TRUE(table == again) << "the same table after the energy ran out and after N";
    EXPECT_EQ(at(table, 150, 170), 0) << "the options screen is gone";
    EXPECT_NE(at(snap(script, "new_game.png"), 280, 190), 0) << "a new game, full energy";
    EXPECT_EQ(read_file(table_path()), before);
}

// A score of 15 goes below the two 15s already there; the name typed in
// small letters is kept in capitals, and the last entry drops out.
TEST_P(orbit_game, a_new_score_takes_its_place_in_the_table_and_the_file) {
    std::vector<entry> old = {
        {100, name_bytes("ADA          ")}, {50, name_bytes("BEN          ")},
        {20, name_bytes("CAT          ")},  {15, name_bytes("DAN          ")},
        {15, name_bytes("EVE          ")},  {10, name_bytes("FAY          ")},
        {5, name_bytes("GUS          ")},   {1, name_bytes("HAL          ")},
    };
    write_table(table_file(old));
    ASSERT_EQ(play("enters_a_name").status, 0);
    std::vector<entry> expected = old;
    expected.insert(expected.begin() + 5, entry{15, name_bytes("ANN          ")});
    expected.pop_back();
    const std::string written = read_file(table_path());
    EXPECT_EQ(written, table_file(expected));
}

// Enter without a name gives the robot's; a file that was missing at the
// start of the game stays missing, though the table on the screen has the
// score.
TEST_P(orbit_game, enter_without_a_name_gives_the_robot_and_no_file_keeps_no_score) {
    ASSERT_EQ(play("skips_the_name").status, 0);
    std::vector<entry> table = read_table(read_file(table_path()));
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].score, 15);
    EXPECT_EQ(table[0].name, name_bytes("TWIDLE ROBOT"));
    EXPECT_EQ(table[1].name, robot_name);
    const snapshot with_file = snap("skips_the_name", "table.png");

    fs::remove(table_path());
    const auto files_before = std::distance(fs::directory_iterator(disk / "orbit"), {});
    ASSERT_EQ(play("skips_the_name").status, 0);
    EXPECT_FALSE(fs::exists(table_path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(disk / "orbit"), {}), files_before);
    EXPECT_TRUE(snap("skips_the_name", "table.png") == with_file) << "the score is shown";
}

// A short file replaces the start of the table; a long one full of bytes
// that are no names is read as far as the table goes. Either way every name
// ends within its 14 bytes and the file written back is the table.
TEST_P(orbit_game, short_and_garbage_files_are_read_as_far_as_they_go) {
    std::string short_file = table_file({{900, ""},
                                         {800, ""},
                                         {700, ""},
                                         {600, ""},
                                         {500, ""},
                                         {400, ""},
                                         {300, ""},
                                         {200, ""}})
                                 .substr(0, 32) +
                             "ABCDEFGH";
    write_table(short_file);
    ASSERT_EQ(play("skips_the_name").status, 0);  // 15 takes no place
    std::vector<entry> table = read_table(read_file(table_path()));
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].score, 900);
    EXPECT_EQ(table[7].score, 200);
    EXPECT_EQ(table[0].name, name_bytes("ABCDEFGHOBOT "));
    EXPECT_EQ(table[1].name, robot_name);

    write_table(std::string(200, '\xFF'));  // scores of -1, names with no end
    ASSERT_EQ(play("skips_the_name").status, 0);
    table = read_table(read_file(table_path()));
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].score, 15);
    EXPECT_EQ(table[0].name, name_bytes("TWIDLE ROBOT"));
    for (int k = 1; k < 8; ++k) {
        EXPECT_EQ(table[size_t(k)].score, -1);
        EXPECT_EQ(table[size_t(k)].name, std::string(13, '\xFF') + '\0') << k;
    }
}

// A table that cannot be saved (a full disk, a write-protected one) leaves
// the old file whole; the game goes on without a word on the screen, and
// playdisk names the file on standard error.
TEST_P(orbit_game, a_table_that_cannot_be_saved_keeps_the_old_file) {
    const std::string old = table_file({{100, name_bytes("ADA")},
                                        {50, name_bytes("BEN")},
                                        {20, name_bytes("CAT")},
                                        {15, name_bytes("DAN")},
                                        {10, name_bytes("EVE")},
                                        {5, name_bytes("FAY")},
                                        {2, name_bytes("GUS")},
                                        {1, name_bytes("HAL")}});
    const struct {
        const char* options;
        const char* why;
    } disks[] = {{"--disk-space C=100", "the disk is full"},
                 {"--write-protect C", "the disk is write-protected"}};
    for (const auto& d : disks) {
        SCOPED_TRACE(d.options);
        write_table(old);
        const run_result r = play("enters_a_name", d.options);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(read_file(table_path()), old);
        EXPECT_NE(r.out.find("C:\\ORBIT\\QZHIGH.DAT was not saved: " + std::string(d.why)),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(std::distance(fs::directory_iterator(disk / "orbit"), {}),
                  std::distance(fs::directory_iterator(fs::path(ORBIT_GAME_DISK) / "orbit"), {}));
    }
}

// A disk swapped during the game keeps the drive's directory A:\ORBIT: with
// the other disk in the drive the table goes nowhere (and certainly not to
// that disk's root); with the game's disk back, it is saved there.
TEST_P(orbit_game, a_disk_swap_during_the_game_never_puts_the_table_elsewhere) {
    const fs::path set = dir / "set";
    fs::copy(fs::path(ORBIT_GAME_DISK).parent_path() / "disk360", set, fs::copy_options::recursive);
    const fs::path table = set / "disk2" / "orbit" / "qzhigh.dat";
    const std::string roomy(std::string(32, '\xFF') + std::string(112, '\0'));  // scores of -1
    std::ofstream(table, std::ios::binary) << roomy;
    const auto second_disk = [&] {  // the other disk the script puts in
        std::vector<std::string> names;
        for (auto& e : fs::recursive_directory_iterator(set / "disk1"))
            names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto second_before = second_disk();

    run_result r = play_on_floppies("swaps_the_disk_during_the_game", set);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(read_file(table), roomy);
    EXPECT_EQ(second_disk(), second_before);
    EXPECT_NE(r.out.find("A:\\ORBIT\\QZHIGH.DAT was not saved"), std::string::npos) << r.out;

    r = play_on_floppies("swaps_the_disk_and_back", set);
    EXPECT_EQ(r.status, 0) << r.out;
    const std::vector<entry> saved = read_table(read_file(table));
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[0].name, name_bytes("KIDNAME "));
    EXPECT_EQ(second_disk(), second_before);
}

INSTANTIATE_TEST_SUITE_P(adapters, orbit_game, ::testing::ValuesIn(adapters), adapter_name);

}  // namespace

#endif
