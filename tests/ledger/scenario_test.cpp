// SPDX-License-Identifier: GPL-3.0-or-later
// LEDGER driven through `playdisk --headless --script` on a copy of the built
// disk, as a child shops, on each adapter: each level's round with a wrong
// try and a right one, the tray giving coins back, the keys alone, and
// leaving. The shop is the same every run, so the scripts know its prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/art.h"
#include "lib/stars.h"
#include "tests/support/program_scenario.h"

#ifdef LEDGER_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::adapters;
using test_support::area;
using test_support::click;
using test_support::run_result;
using test_support::snapshot;

std::string item(int i) { return click(24 + 48 * (i % 4), 48 + 50 * (i / 4)); }
enum { cent, nickel, dime, quarter, dollar, five_dollars };
std::string piece(int k) { return click(17 + 32 * k, 143); }
const std::string give_back = click(177, 179);
const std::string door = click(307, 10);

// The right tune starts at 523 Hz, a try that does not fit sounds 330 Hz.
const char* const right = "523";
const char* const soft = "330";

class ledger_scenario : public test_support::program_scenario<> {
  protected:
    ledger_scenario()
        : program_scenario("ledger_scenario", LEDGER_TEST_PLAYDISK, LEDGER_TEST_DISK, "ledger",
                           "wait 300\n") {}

    // The logical box is all of the colour at logical (cx, cy).
    bool plain(const snapshot& s, area r, int cx, int cy) const {
        return other_than(s, r, colour_at(s, cx, cy)) == 0;
    }
};

// The first shelves of a run: level 1 1c 1c 17c 2c 18c 11c 27c 10c; after it
// level 2 72c 96c 31c ..., level 3 $3.50 $4.75 $1.40 $2.20 55c $3.50 $2.80
// 25c, level 4 $2.15 $2.85 85c $1.35 35c ... with $3.25 in the purse.

TEST_P(ledger_scenario, level_1_too_much_gives_the_coins_back_and_the_exact_price_pays) {
    const run_result r = run("snap start.png\n" + item(3) + piece(nickel) + "wait 300\nsnap back.png\n" +
                             piece(cent) + "snap one.png\n" + piece(cent) + "wait 1000\nsnap paid.png\n" +
                             "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(soft), 1);
    EXPECT_EQ(tones(right), 1);
    const snapshot start = snap("start.png"), back = snap("back.png"), one = snap("one.png"),
                   paid = snap("paid.png");
    // The tray is as empty as at the start after too much, and once paid.
    EXPECT_EQ(changes(start, back, {4, 164, 153, 195}), 0);
    EXPECT_GT(changes(start, one, {4, 164, 153, 195}), 0);
    EXPECT_EQ(changes(start, paid, {4, 164, 153, 195}), 0);
    // The purchase and its total are on the page, and the star count went up.
    EXPECT_GT(changes(start, paid, {201, 27, 318, 42}), 0);
    EXPECT_GT(changes(start, paid, {201, 127, 318, 138}), 0);
    EXPECT_GT(changes(start, paid, {30, 7, 45, 14}), 0);
}

TEST_P(ledger_scenario, give_back_empties_the_tray_and_the_price_is_still_due) {
    const run_result r = run("snap start.png\n" + item(3) + piece(cent) + give_back + "snap back.png\n" +
                             piece(cent) + piece(cent) + "wait 1000\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(changes(snap("start.png"), snap("back.png"), {4, 164, 153, 195}), 0);
    EXPECT_EQ(tones(right), 1);
    EXPECT_EQ(tones(soft), 0);
}

TEST_P(ledger_scenario, level_2_the_sum_is_typed_in_any_form_then_paid) {
    const run_result r = run("key F2\n" + item(0) + item(2) + "key 1 3 0 Enter\nwait 300\n" +
                             "key $ 1 . 0 3 Enter\nwait 500\nsnap sum.png\n" + piece(dollar) +
                             piece(cent) + piece(cent) + piece(cent) + "wait 1000\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(soft), 1);   // "130" is $1.30, not $1.03
    EXPECT_EQ(tones(right), 2);  // the sum, then the payment
}

TEST_P(ledger_scenario, level_3_pays_with_a_bigger_piece_and_types_the_change) {
    const run_result r = run("key F3\n" + item(7) + piece(dime) + "wait 300\n" + piece(dollar) +
                             "snap change.png\nkey 7 5 Enter\nwait 1000\nsnap done.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(soft), 1);  // 10c is not bigger than 25c
    EXPECT_EQ(tones(right), 1);
    EXPECT_GT(changes(snap("change.png"), snap("done.png"), {201, 127, 318, 138}), 0);
}

TEST_P(ledger_scenario, level_4_each_purchase_asks_the_new_balance) {
    const run_result r = run("key F4\n" + item(0) + "key 1 1 0 Enter\nwait 1500\n" + item(1) +
                             "wait 300\n" + item(4) + "key 8 0 Enter\nwait 300\nkey 7 5 Enter\n" +
                             "wait 1000\nsnap page.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 2);  // $3.25 - $2.15 = $1.10, then $1.10 - 35c = 75c
    EXPECT_EQ(tones(soft), 2);   // $2.85 is more than $1.10; 80c is wrong
}

TEST_P(ledger_scenario, the_keys_alone_reach_the_shelf_the_purse_and_the_door) {
    // No mouse: the focus starts on the first item; Tab walks the targets.
    std::string tabs;
    for (int i = 0; i < 8; ++i) tabs += "key Tab\n";
    const run_result r = run("snap focus.png\nkey Space\n" + tabs + "key Space\nwait 1000\n" +
                             "key Shift+Tab\nsnap moved.png\nkey F1\n", "--no-mouse");
    EXPECT_EQ(r.status, 125) << r.out;  // still shopping when the script ends
    EXPECT_EQ(tones(right), 1);         // the apple paid with one cent
    const run_result left = run("key Shift+Tab\nkey Space\n", "--no-mouse");
    EXPECT_EQ(left.status, 0) << left.out;  // round to the door
}

TEST_P(ledger_scenario, damaged_pictures_leave_a_blank_screen_and_the_shop_still_works) {
    own_disk();
    for (const char* name : {"screen.", "sheet."}) {
        const fs::path file = disk() / "ledger" / (std::string(name) + a().name);
        fs::resize_file(file, fs::file_size(file) / 2);
    }
    const run_result r = run(item(0) + piece(cent) + "wait 1000\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 1);
}

TEST_P(ledger_scenario, the_door_leaves_with_status_0) {
    const run_result r = run(item(2) + piece(dime) + door);
    EXPECT_EQ(r.status, 0) << r.out;
}

// The stars file: 40 bytes, "LDGR", the counts from byte 6, two bytes each.
std::string stars_of(const fs::path& file) { return test_support::read_file(file); }

TEST_P(ledger_scenario, the_stars_are_kept_in_the_shops_own_file_and_come_back) {
    const std::string pay_teddy = item(3) + piece(cent) + piece(cent) + "wait 1000\n";
    run_result r = run(pay_teddy + "snap paid.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string file = stars_of(disk() / "ledger" / "stars.dat");
    ASSERT_EQ(file.size(), 40u);
    EXPECT_EQ(file.substr(0, 4), "LDGR");
    EXPECT_EQ(file[6], 2) << "one for paying, one for the fewest coins";
    const snapshot paid = snap("paid.png");
    r = run("snap again.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(changes(paid, snap("again.png"), {30, 7, 45, 14}), 0) << "the count read back";
}

TEST_P(ledger_scenario, a_damaged_stars_file_starts_afresh_and_is_written_whole) {
    run_result r = run("snap fresh.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const fs::path file = disk() / "ledger" / "stars.dat";
    for (const std::string& damaged : {std::string("LDGR\x01\x04junk"), std::string(40, '\xff')}) {
        std::ofstream(file, std::ios::binary) << damaged;
        r = run("snap start.png\n" + item(0) + piece(cent) + "wait 1000\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(changes(snap("fresh.png"), snap("start.png"), {30, 7, 45, 14}), 0);
        const std::string now = stars_of(file);
        ASSERT_EQ(now.size(), 40u);
        EXPECT_EQ(now[6], 2);
    }
}

TEST_P(ledger_scenario, a_disk_that_keeps_no_stars_leaves_the_praise_whole_and_is_told_once) {
    // Two rounds (the apple, 1c, stays on the shelf of the page): the praise is
    // seen 100 ms after the paying click, as on a disk that keeps the stars.
    const std::string round = item(0) + piece(cent) + "wait 100\nsnap praise.png\nwait 1000\nsnap after.png\n";
    const std::string second = item(0) + piece(cent) + "wait 100\nsnap praise2.png\nwait 1000\nsnap after2.png\n";
    run_result r = run("snap start.png\n" + item(0) + "snap pay.png\n" + piece(cent) +
                       "wait 100\nsnap praise.png\nwait 1000\nsnap after.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot start = snap("start.png"), pay = snap("pay.png"), good_praise = snap("praise.png"),
                   good_after = snap("after.png");
    const std::string before = stars_of(disk() / "ledger" / "stars.dat");
    EXPECT_GT(changes(start, good_praise, {186, 2, 295, 19}), 0) << "Well done! while the pause lasts";
    EXPECT_GT(changes(pay, good_praise, {186, 2, 295, 19}), 0);
    EXPECT_EQ(changes(start, good_after, {186, 2, 295, 19}), 0) << "then the next pick is asked";

    r = run(round + "wait 3500\n" + second + "key Esc\n", "--write-protect C");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones("300"), 1) << "the refusal beep, once a run";
    EXPECT_EQ(tones(right), 2);
    EXPECT_EQ(stars_of(disk() / "ledger" / "stars.dat"), before);
    EXPECT_EQ(changes(good_praise, snap("praise.png"), {186, 2, 295, 19}), 0) << "the praise stays whole";
    EXPECT_GT(changes(good_after, snap("after.png"), {186, 2, 295, 19}), 0) << "told after it";
    // The refusal's picture is not the praise's star: a child who cannot read
    // the words is not praised twice.
    EXPECT_GT(changes(good_praise, snap("after.png"), {188, 3, 211, 18}), 0) << "its own picture";
    EXPECT_EQ(changes(good_praise, snap("praise2.png"), {186, 2, 295, 19}), 0);
    EXPECT_EQ(changes(good_after, snap("after2.png"), {186, 2, 295, 19}), 0) << "then kept quiet";
}

// Keypad keys at logical places: 1..9, 0, point, cents, back, OK.
std::string keypad(int i) { return click(200 + 17 * (i % 7) + 8, 142 + 30 * (i / 7) + 14); }
enum { pad_0 = 9, pad_point, pad_cents, pad_back, pad_ok };

TEST_P(ledger_scenario, the_change_is_laid_out_as_a_subtraction_unlike_a_sum) {
    run_result r = run("key F3\n" + item(7) + "snap picked.png\n" + piece(dollar) + "snap asked.png\n" +
                       "key 7 5 Enter\nwait 1500\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 1);
    const snapshot picked = snap("picked.png"), asked = snap("asked.png");
    // The piece paid heads the page (the drum's row is taken from it below).
    EXPECT_GT(changes(picked, asked, {201, 27, 318, 42}), 0);
    EXPECT_GT(changes(picked, asked, {201, 43, 318, 58}), 0);
    r = run("key F2\n" + item(0) + item(2) + "snap sum.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // "Change ?" where the sum has "= ?".
    EXPECT_GT(changes(asked, snap("sum.png"), {202, 127, 250, 138}), 0);
}

TEST_P(ledger_scenario, after_a_round_the_page_and_the_shelf_agree) {
    // Level 1 keeps the shelf of its page: the page's prices are the tags'.
    run_result r = run("mouse 34 143\nsnap start.png\n" + item(3) + piece(cent) + piece(cent) + "wait 1500\nsnap paid.png\n" +
                       "key F2\nsnap fresh.png\n" + item(0) + item(2) + "key 1 0 3 Enter\nwait 300\n" +
                       piece(dollar) + piece(cent) + piece(cent) + piece(cent) + "wait 1500\nsnap next.png\n" +
                       "key Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 3);
    EXPECT_EQ(changes(snap("start.png"), snap("paid.png"), {4, 56, 191, 67}), 0);
    EXPECT_EQ(changes(snap("start.png"), snap("paid.png"), {4, 106, 191, 117}), 0);
    // Level 2 starts every round afresh: the old sum is not left on the page.
    EXPECT_EQ(changes(snap("fresh.png"), snap("next.png"), {201, 25, 318, 138}), 0);
    EXPECT_GT(changes(snap("fresh.png"), snap("next.png"), {4, 56, 191, 67}), 0) << "a new shelf";
}

TEST_P(ledger_scenario, the_arrows_go_across_the_screen_and_the_digits_choose_levels) {
    // No mouse: the focus starts on the apple (1c); below it the kite, then the cent.
    run_result r = run("key Space Down Down Space\nwait 1500\nkey 3\nsnap three.png\nkey Esc\n", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 1) << "the apple paid with the cent";
    fs::remove(disk() / "ledger" / "stars.dat");
    r = run("key Space Down Down Space\nwait 1500\nkey F3\nsnap f3.png\nkey Esc\n", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(snap("three.png"), snap("f3.png"));
    // Up from the apple is the level 1 button (its frame drawn round it).
    r = run("snap before.png\nkey Up\nsnap up.png\nkey Esc\n", "--no-mouse");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_GT(changes(snap("before.png"), snap("up.png"), {0, 0, 47, 22}), 0);
}

TEST_P(ledger_scenario, a_mouse_alone_types_dollars_and_c_after_a_number_is_cents) {
    // Level 2: the apple and the ball make $1.03, typed on the keypad.
    run_result r = run("key F2\n" + item(0) + item(2) + keypad(0) + keypad(pad_point) + keypad(pad_0) +
                       keypad(2) + keypad(pad_ok) + "wait 300\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 1);
    EXPECT_EQ(tones(soft), 0);
    // Level 3: 75 cents for the drum paid with $1, typed "75c" and with the cent key.
    r = run("key F3\n" + item(7) + piece(dollar) + "key 7 5\nsnap plain.png\nkey c\nsnap typed.png\n" +
            keypad(pad_back) + keypad(pad_cents) + "snap clicked.png\nkey Enter\nwait 1500\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tones(right), 1);
    EXPECT_GT(changes(snap("plain.png"), snap("typed.png"), {222, 127, 318, 138}), 0) << "75¢ shown";
    EXPECT_EQ(changes(snap("typed.png"), snap("clicked.png"), {200, 24, 319, 139}), 0);
}

TEST_P(ledger_scenario, pick_two_type_it_and_bigger_one_come_with_a_big_picture) {
    const run_result r = run("snap none.png\nkey F2\n" + item(0) + "snap two.png\n" + item(2) +
                             "snap type.png\nkey F3\n" + item(7) + piece(dime) + "snap bigger.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot none = snap("none.png"), two = snap("two.png"), type = snap("type.png"),
                   bigger = snap("bigger.png");
    // In the tray, clear of its first place and its sum; each its own.
    const int x1 = 52, y1 = 166, x2 = 115, y2 = 193;
    EXPECT_GT(changes(none, two, {x1, y1, x2, y2}), 200);
    EXPECT_GT(changes(none, type, {x1, y1, x2, y2}), 200);
    EXPECT_GT(changes(none, bigger, {x1, y1, x2, y2}), 200);
    EXPECT_GT(changes(two, type, {x1, y1, x2, y2}), 200);
    EXPECT_GT(changes(type, bigger, {x1, y1, x2, y2}), 200);
    // Beside the words, a picture of its own for each, 24x16; the longest
    // words ("Bigger one!") go on two lines clear of it.
    const area picture{188, 3, 211, 18};
    EXPECT_GT(changes(two, type, picture), 40);
    EXPECT_GT(changes(type, bigger, picture), 40);
    for (const snapshot* s : {&two, &type, &bigger}) EXPECT_TRUE(plain(*s, {212, 2, 212, 19}, 212, 2));
}

// A stars file of LEDGER's with these counts.
void write_stars(const fs::path& file, const std::vector<uint16_t>& counts) {
    uint8_t bytes[lib::stars_file_bytes];
    lib::stars_to_bytes(bytes, "LDGR", 4, counts.data());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_P(ledger_scenario, every_star_count_to_9999_is_shown_whole) {
    own_disk();
    const fs::path file = disk() / "ledger" / "stars.dat";
    const std::pair<const char*, std::vector<uint16_t>> files[] = {
        {"a.png", {99, 99, 99, 99}}, {"b.png", {100, 150, 9999, 1000}}, {"c.png", {101, 151, 9998, 1001}},
        {"d.png", {7, 0, 20, 10}}};
    for (const auto& [name, counts] : files) {
        write_stars(file, counts);
        const run_result r = run(std::string("snap ") + name + "\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << r.out;
    }
    for (int l = 0; l < 4; ++l) {
        const int x = 2 + 46 * l;
        EXPECT_GT(changes(snap("a.png"), snap("b.png"), {x + 2, 2, x + 41, 19}), 0) << "level " << l + 1;
        EXPECT_GT(changes(snap("b.png"), snap("c.png"), {x + 2, 2, x + 41, 19}), 0) << "level " << l + 1;
    }
    // Each count stands apart: two clear columns before the button's dark
    // edge (and the chosen level's frame), and from three digits on a clear
    // gap after the big level digit, so 3 and 9999 never read as 39999.
    for (const auto& [name, counts] : files)
        for (int l = 0; l < 4; ++l) {
            const int x = 2 + 46 * l;
            const snapshot s = snap(name);
            EXPECT_TRUE(plain(s, {x + 40, 4, x + 41, 17}, x + 20, 17)) << name << " level " << l + 1;
            if (counts[size_t(l)] >= 100) {
                EXPECT_TRUE(plain(s, {x + 14, 4, x + 16, 17}, x + 20, 17)) << name << " level " << l + 1;
            }
        }
}

// Beside the price tags the wall is as the screen picture has it: putting a
// tag back leaves no strip of the next tag's edge (an EGA block goes in
// whole bytes).
TEST_P(ledger_scenario, the_wall_beside_the_price_tags_stays_clean) {
    own_disk();
    const run_result r = run("mouse 400 190\nwait 200\nsnap tags.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const snapshot s = snap("tags.png");
    const std::string name = a().name;
    const art::picture screen =
        art::ledger_screen(a().hgc ? art::hgc : name == "cga" ? art::cga : art::ega);
    const auto device_x = [&](int v) { return a().hgc ? v * 72 / 32 : v; };
    const auto device_y = [&](int v) { return a().hgc ? v * 87 / 50 : v; };
    int stray = 0;
    for (int shelf = 0; shelf < 2; ++shelf) {
        const int y = 24 + 50 * shelf;
        for (int column = 0; column < 4; ++column) {
            // From the right side of this tag's dark box to the next one (or the page).
            const int x1 = 4 + 48 * column + 44, x2 = column < 3 ? 4 + 48 * (column + 1) - 3 : 199;
            for (int py = device_y(y + 33); py < device_y(y + 43); ++py)
                for (int px = device_x(x1); px < device_x(x2 + 1); ++px)
                    if (s.at(px, py) != art::get_pixel(screen.image, px, py)) ++stray;
        }
    }
    EXPECT_EQ(stray, 0);
}

// Read from the voice log, on level 1's first shelf (the apple costs 1c): the
// instruction at the start, the price as the item is picked with what to do,
// each coin's value as it goes in the tray, "Too much!", the praise with the
// next round's instruction, and the speaking mouth (its button and F10)
// saying what is due. With the voices off nothing is said and the shop is the
// same.
TEST_P(ledger_scenario, prices_coins_and_what_to_do_are_said) {
    const std::string script = "wait 2500\n" + item(0) + "wait 3000\n" + piece(nickel) + "wait 3000\n" +
                               piece(cent) + "wait 5000\n" + item(0) + "wait 3000\n" + click(136, 178) +
                               "wait 4000\nkey F10\nwait 4000\nkey Esc\n";
    run_result r = run(script, "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<test_support::spoken> said = test_support::voice_log(dir / "voice.log");
    EXPECT_EQ(test_support::clips_said(said),
              "l_pick1 one cent l_pay five cents l_toomch one cent welldone l_pick1 one cent l_pay "
              "one cent l_pay one cent l_pay");
    // The piece's tick (880 Hz, as the timer's divisor gives it).
    const std::vector<int> piece_at = test_support::tone_times(dir / "speaker.log", "881");
    ASSERT_EQ(piece_at.size(), 2u);
    ASSERT_GE(said.size(), 8u);
    EXPECT_NEAR(said[4].start_ms, piece_at[0], 50) << "the coin's value as it goes in";
    EXPECT_NEAR(said[7].start_ms, piece_at[1], 50) << "the coin that pays, before the tune";

    r = run(script, "--voice-log voice.log --voices no");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(test_support::read_file(dir / "voice.log"), "");
    EXPECT_EQ(tones(right), 1);
    EXPECT_EQ(tones(soft), 1);
}

// The tray's small 5c, 10c and 25c pieces are grey discs of nearly one size:
// their middles, where each carries its value, differ from one another.
TEST_P(ledger_scenario, the_small_5_10_and_25_cent_pieces_are_told_apart) {
    const std::string name = a().name;
    const art::picture sheet = art::ledger_sheet(a().hgc ? art::hgc : name == "cga" ? art::cga : art::ega);
    const auto device_x = [&](int v) { return a().hgc ? v * 72 / 32 : v; };
    const auto device_y = [&](int v) { return a().hgc ? v * 87 / 50 : v; };
    // The middle 3x3 of small piece k (at 128 + 16k, 0; the coin's centre at +8, 6).
    const auto middle = [&](int k) {
        std::vector<uint8_t> pixels;
        const int cx = 128 + 16 * k + 8, cy = 6;
        for (int y = device_y(cy - 1); y < device_y(cy + 2); ++y)
            for (int x = device_x(cx - 1); x < device_x(cx + 2); ++x)
                pixels.push_back(art::get_pixel(sheet.image, x, y));
        return pixels;
    };
    const std::pair<int, int> pairs[] = {{nickel, dime}, {nickel, quarter}, {dime, quarter}};
    for (const auto& [first, second] : pairs)
        EXPECT_NE(middle(first), middle(second)) << first << " and " << second;
}

INSTANTIATE_TEST_SUITE_P(adapters, ledger_scenario, ::testing::ValuesIn(adapters), adapter_name);

class ledger_from_menu : public test_support::scenario<> {
  protected:
    ledger_from_menu() : scenario("ledger_from_menu") {}
    run_result run(const std::string& options, const std::string& script) {
        std::ofstream(dir / "script") << script;
        return test_support::run_in(dir,
                                    std::string("'") + LEDGER_TEST_PLAYDISK +
                                        "' --headless --script script " + options + " menu",
                                    test_support::streams::apart);
    }
};

TEST_F(ledger_from_menu, the_account_book_tile_starts_ledger_on_both_sets_and_esc_comes_back) {
    // The tile is the fifth in the Space order; LEDGER lies on the second
    // disk of the 360 KB set, which the menu asks for, and then for its
    // voices' disk in drive B (Esc: without them).
    const std::string script =
        "key n\nwait 100\nsnap menu.png\nkey Space Space Space Space Enter\nwait 300\n"
        "snap ledger.png\nkey Esc\nwait 100\nsnap back.png\nkey Esc\n";
    run_result r = run(std::string("--disk '") + LEDGER_TEST_DISK + "'", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot menu = snap("menu.png"), shop = snap("ledger.png");
    EXPECT_FALSE(shop == menu);
    EXPECT_EQ(snap("back.png"), menu);
    r = run(std::string("--floppy '") + LEDGER_TEST_DISK360 + "/disk1," + LEDGER_TEST_DISK360 + "/disk2'",
            "key n\nwait 100\nkey Space Space Space Space Enter\nwait 100\ndisk 2\nkey Enter\nwait 100\n"
            "key Esc\nwait 300\nsnap ledger.png\nkey Esc\nwait 100\nsnap back.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(snap("ledger.png"), shop);
    EXPECT_EQ(snap("back.png"), menu);
}

}  // namespace

#endif
