// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE driven through `playdisk --headless --script` on a copy of the built
// disk, as a child plays, on each adapter: each level with a wrong try and a
// right answer, the keys alone, the page saved, loaded and refused, and the
// menu's tile on both disk sets. The words come in the same order every run,
// so the scripts know them: levels 1-3 start with CAT, the file's first word,
// level 4 with
// "I CAN SEE THE MOON." dealt as CAN SEE MOON. THE I.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/voice_clip.h"
#include "pc/fonts/fonts.h"
#include "tests/support/program_scenario.h"

#ifdef PHRASE_TEST_PLAYDISK

namespace fs = std::filesystem;

namespace {

using test_support::adapter_name;
using test_support::adapters;
using test_support::click;
using test_support::read_file;
using test_support::run_result;
using test_support::snapshot;

std::string letter(char c) {
    const int i = c - 'A';
    return click(16 + 24 * (i % 13), 132 + 24 * (i / 13));
}
std::string level(int l) { return click(18 + 36 * l, 10); }
const std::string next = click(290, 183);
const std::string door = click(303, 10);

const char* const right = "523";  // the tune's first note
const char* const soft = "330";   // a wrong try

class phrase_scenario : public test_support::program_scenario<> {
  protected:
    phrase_scenario()
        : program_scenario("phrase_scenario", PHRASE_TEST_PLAYDISK, PHRASE_TEST_DISK, "phrase",
                           "wait 300\n") {}

    fs::path home() const { return disk() / "phrase"; }

    void write_words(const std::string& text) {
        std::ofstream(own_disk() / "phrase" / "words.txt", std::ios::binary) << text;
    }
};

TEST_P(phrase_scenario, levels_1_to_3_a_wrong_letter_tries_again_and_the_right_word_earns_a_star) {
    const run_result r = run("snap start.png\n" + letter('A') + "snap wrong.png\n" + letter('C') +
                             "wait 100\nsnap won.png\n" +
                             level(1) + letter('X') + letter('A') + "wait 100\n" +
                             level(2) + letter('C') + "snap lit.png\n" + letter('O') + letter('A') + letter('T') +
                             "wait 100\nsnap spelt.png\n" + door);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones(soft), 3);
    EXPECT_EQ(tones(right), 3);
    const snapshot start = snap("start.png"), won = snap("won.png");
    EXPECT_EQ(changes(start, snap("wrong.png"), {100, 28, 317, 99}), 0) << "a wrong try changes no letter";
    EXPECT_GT(changes(start, won, {2, 1, 35, 20}), 0) << "level 1's star count";
    EXPECT_GT(changes(start, won, {100, 28, 317, 99}), 0) << "the next word";
    EXPECT_GT(changes(snap("lit.png"), snap("spelt.png"), {2 + 72, 1, 35 + 72, 20}), 0) << "level 3's star";
}

TEST_P(phrase_scenario, level_4_the_cards_by_keys_alone_make_the_sentence) {
    // The frame is on the first card from the start: Space takes it at once.
    const run_result r = run("key F4\nsnap dealt.png\nkey Tab Tab Tab Tab Space Space Space\n"
                             "snap three.png\nkey Space Tab Space Space\nwait 100\nsnap done.png\nkey Esc\n",
                             "--no-mouse --speaker-log speaker.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones(soft), 1) << "MOON. before THE";
    EXPECT_EQ(tones(right), 1);
    const snapshot dealt = snap("dealt.png"), three = snap("three.png");
    EXPECT_GT(changes(dealt, three, {100, 28, 317, 99}), 100) << "I CAN SEE in the sentence";
    EXPECT_GT(changes(three, snap("done.png"), {110, 1, 143, 20}), 0) << "level 4's star";
}

// The cards of a dealt sentence clicked as a child reads it: for a word said
// twice, the first card showing it, whichever place of the sentence it came
// from. The deals are the run's fixed ones (turns 9 and 11 of level 4).
struct dealt_sentence {
    const char* sentence;
    int turn;
    std::vector<std::string> cards;  // as dealt, left to right
};

std::string click_cards_in_order(const dealt_sentence& d) {
    std::vector<int> left;
    int x = 4;
    for (const std::string& c : d.cards) {
        left.push_back(x);
        x += 8 * int(c.size()) + 16 + 4;
    }
    std::vector<bool> taken(d.cards.size());
    std::string script;
    std::istringstream words(d.sentence);
    for (std::string w; words >> w;)
        for (size_t k = 0; k < d.cards.size(); ++k)
            if (!taken[k] && d.cards[k] == w) {
                taken[k] = true;
                script += click(left[k] + 8, 132);
                break;
            }
    return script;
}

TEST_P(phrase_scenario, level_4_either_card_of_a_word_said_twice_is_right) {
    const dealt_sentence dealt[] = {
        {"THE CAT IS ON THE MAT.", 9, {"THE", "ON", "THE", "CAT", "MAT.", "IS"}},
        {"THE BOAT IS ON THE SEA.", 11, {"SEA.", "ON", "BOAT", "THE", "IS", "THE"}},
    };
    // Every shipped sentence that says a word twice is here.
    std::ifstream in(std::string(PHRASE_TEST_DISK) + "/phrase/words.txt");
    std::vector<std::string> repeating;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("> ", 0) != 0) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line.substr(2));
        std::vector<std::string> seen;
        bool twice = false;
        for (std::string w; words >> w;) {
            twice = twice || std::find(seen.begin(), seen.end(), w) != seen.end();
            seen.push_back(w);
        }
        if (twice) repeating.push_back(line.substr(2));
    }
    ASSERT_EQ(repeating, (std::vector<std::string>{dealt[0].sentence, dealt[1].sentence}));

    std::string script = "key F4\n";
    int turn = 0;
    for (const dealt_sentence& d : dealt) {
        for (; turn < d.turn; ++turn) script += "key Enter\n";
        script += click_cards_in_order(d) + "wait 100\n";
        ++turn;  // the solved sentence moves on by itself
    }
    const run_result r = run(script + "snap done.png\n" + door);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones(soft), 0) << "a right card met with Try again";
    EXPECT_EQ(tones(right), 2);
}

TEST_P(phrase_scenario, level_3_after_two_wrong_letters_the_next_one_is_shown_and_its_key_lit) {
    // CAT: C right, then two misses for A.
    const run_result r = run("key F3\nsnap start.png\nkey c\nkey x\nsnap one_miss.png\nkey z\nsnap helped.png\n"
                             "key a\nsnap typed.png\nkey t\nwait 100\n" + door);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones(right), 1);
    EXPECT_EQ(tones(soft), 2);
    const snapshot one = snap("one_miss.png"), helped = snap("helped.png"), typed = snap("typed.png");
    const int o = 'A' - 'A';
    const int kx = 4 + 24 * (o % 13), ky = 122 + 24 * (o / 13);
    EXPECT_GT(changes(one, helped, {201, 50, 216, 77}), 30) << "A shown in its hole";
    EXPECT_GT(changes(one, helped, {kx, ky, kx + 23, ky + 21}), 100) << "the A key lit";
    EXPECT_EQ(changes(snap("start.png"), typed, {kx, ky, kx + 23, ky + 21}), 0) << "the key as it was once typed";
    EXPECT_GT(changes(helped, typed, {201, 50, 216, 77}), 0) << "A lit as typed";
}

TEST_P(phrase_scenario, level_1_hides_the_first_letter_under_a_box_the_count_has_a_star_and_hercules_frames_lit_letters) {
    const run_result r = run("snap first.png\nkey F3\nkey c\nsnap lit.png\n" + door);
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot first = snap("first.png"), lit = snap("lit.png");
    // CAT's cells start at x 185; the paper at x 150 is plain.
    EXPECT_NE(colour_at(first, 185, 64), colour_at(first, 150, 64)) << "the box's edge";
    if (!a().hgc) {
        EXPECT_NE(colour_at(first, 192, 64), colour_at(first, 150, 64)) << "the box's face (a key's)";
        // Level 2's count "*0" is centred in its button: the star at (47, 11),
        // on the key's face, as the 8x8 font draws '*'.
        const int face = first.at(40, 4);
        int differ = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (((rom_font_8x8['*' * 8 + r] >> (7 - c)) & 1) != (first.at(47 + c, 11 + r) != face)) ++differ;
        EXPECT_EQ(differ, 0) << "the star glyph";
    }
    if (a().hgc) {
        EXPECT_NE(colour_at(lit, 185, 64), colour_at(lit, 150, 64)) << "the lit C's frame";
        EXPECT_NE(colour_at(lit, 192, 51), colour_at(lit, 150, 51));
    }
}

TEST_P(phrase_scenario, the_teacher_is_told_which_lines_of_the_words_file_were_skipped) {
    // A byte-order mark before the first word, a bad line, and "CATS 12"
    // cut by the end of what is read to "CATS 1" (the sun's number).
    std::string text = "\xEF\xBB\xBF" "CAT 0\r\nDOG 99\r\n";
    while (text.size() + 85 <= 65536 - 6) text += ";" + std::string(79, '-') + "\r\n";
    text += ";" + std::string(65536 - 6 - text.size() - 3, '-') + "\r\n";
    ASSERT_EQ(text.size(), 65536u - 6);
    write_words(text + "CATS 12\r\nSUN 1\r\n");
    const run_result r = run("snap told.png\n" + letter('C') + "wait 100\n" + door);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones(right), 1) << "CAT, the first word, is played";
    const std::string report = read_file(home() / "words.log");
    EXPECT_NE(report.find("1 word, 0 sentences"), std::string::npos) << report;
    EXPECT_NE(report.find("Line 2: the picture number is not 0 to 47\r\n    DOG 99"), std::string::npos);
    EXPECT_NE(report.find(": cut: only the first 65536 bytes of the file are read\r\n    CATS 1\r\n"),
              std::string::npos);

    // Two bad lines in a file read whole read otherwise on the first screen:
    // the cut is told, not counted as one more skipped line.
    write_words("CAT 0\r\nDOG 99\r\nX 1\r\n");
    ASSERT_EQ(run("snap two_bad.png\n" + door).status, 0);
    EXPECT_GT(changes(snap("told.png"), snap("two_bad.png"), {8, 104, 317, 115}), 50) << "the cut is told";

    // The same start with the shipped words: the message line differs, and
    // the report, now with nothing to tell, says so.
    fs::copy_file(fs::path(PHRASE_TEST_DISK) / "phrase" / "words.txt", home() / "words.txt",
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(run("snap clean.png\n" + door).status, 0);
    EXPECT_GT(changes(snap("told.png"), snap("clean.png"), {8, 104, 317, 115}), 50) << "the count on the first screen";
    EXPECT_NE(read_file(home() / "words.log").find("No line was skipped."), std::string::npos);
}

TEST_P(phrase_scenario, with_no_words_the_letter_keys_and_next_are_not_shown) {
    write_words("; no words yet\r\n");
    const run_result r = run("snap none.png\nkey F4\nsnap no_sentences.png\nkey F5\nsnap page.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot none = snap("none.png"), page = snap("page.png");
    EXPECT_EQ(colour_at(none, 6, 124), colour_at(none, 2, 121)) << "no A key on the wall";
    EXPECT_EQ(colour_at(none, 290, 183), colour_at(none, 2, 121)) << "no NEXT";
    EXPECT_EQ(colour_at(snap("no_sentences.png"), 290, 183), colour_at(none, 2, 121)) << "no NEXT in level 4";
    EXPECT_NE(colour_at(page, 6, 124), colour_at(page, 2, 121)) << "level 5's keys";
    EXPECT_FALSE(fs::exists(home() / "words.log")) << "nothing skipped, nothing to tell";
}

TEST_P(phrase_scenario, level_5_a_page_is_saved_as_dos_text_and_loaded_from_another_editor) {
    own_disk();
    std::ofstream(home() / "ODD.TXT", std::ios::binary)
        << "the dog\rran\n" << std::string(200, 'z') << "\r\n\x80\x01!\n";
    const run_result r = run(level(4) + "type cat\n" + letter('S') + "key F8\nsnap page.png\n"
                             "key F9\ntype mine\nkey Enter\nwait 300\n"
                             "key F7\nkey f\nclick 440 148\nkey Esc\ntype odd.txt\nkey Enter\nwait 100\nsnap odd.png\n"
                             "key Esc\n");
    ASSERT_EQ(r.status, 0) << r.err << " (a loaded page is not unsaved work)";
    EXPECT_EQ(read_file(home() / "mine.txt"), "CATS\r\n\r\n\r\n\r\n[PICTURE 0]\r\n");
    const snapshot odd = snap("odd.png");
    EXPECT_GT(changes(snap("page.png"), odd, {4, 24, 267, 121}), 500);
    EXPECT_GT(changes(snap("page.png"), odd, {272, 24, 317, 67}), 0) << "the loaded page has no stamp";
}

TEST_P(phrase_scenario, leaving_with_an_unsaved_page_asks_and_a_failed_save_keeps_the_old_file) {
    own_disk();
    fs::create_directory(home() / "KEEP.TXT");
    std::ofstream(home() / "KEEP.TXT" / "old") << "old";
    const run_result r = run("key F5\ntype hi\nkey F9\ntype keep\nkey Enter\nwait 300\nsnap refused.png\n"
                             "key Enter\nkey Esc\nwait 100\nsnap asked.png\nkey n\nkey Esc\nkey y\n",
                             "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(home() / "KEEP.TXT" / "old"), "old");
    // Each box says its words: the refusal's reason (no old file to keep),
    // then the question each time it is asked.
    const std::string said = test_support::clips_said(test_support::voice_log(dir / "voice.log"));
    EXPECT_NE(said.find("b_name b_leave b_leave"), std::string::npos) << said;
    EXPECT_GE(tones("300"), 1) << "the refusal beep";
    EXPECT_GT(changes(snap("refused.png"), snap("asked.png"), {60, 80, 260, 120}), 100);
    // The question is answered with a tick and a cross, the message with a
    // tick alone: the cross stands where the message's box is bare.
    EXPECT_GT(changes(snap("refused.png"), snap("asked.png"), {196, 96, 228, 120}), 60) << "the cross";
}

TEST_P(phrase_scenario, without_a_words_file_the_page_still_works_and_nothing_crashes) {
    own_disk();
    fs::remove(home() / "words.txt");
    const run_result r = run("snap none.png\n" + letter('C') + "key Enter F4 Space Tab\nkey F5\ntype ok\n"
                             "snap page.png\nkey F1\nkey Esc\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones(right), 0);
    EXPECT_GT(changes(snap("none.png"), snap("page.png"), {8, 25, 40, 48}), 50) << "OK on the page";
}

TEST_P(phrase_scenario, the_stars_are_kept_for_the_next_run_and_a_file_that_cannot_be_written_beeps) {
    run_result r = run(letter('C') + "wait 100\nsnap first.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = read_file(home() / "stars.dat");
    ASSERT_EQ(file.size(), 40u);
    EXPECT_EQ(file.substr(0, 4), "PHRS");
    EXPECT_EQ(file[6], 1) << "level 1's count";
    r = run("snap again.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(changes(snap("again.png"), snap("first.png"), {2, 1, 35, 20}), 0) << "the star shown again";

    fs::remove(home() / "stars.dat");
    fs::create_directory(home() / "stars.dat");
    const std::string answer = "type c\nwait 300\nsnap praised.png\nwait 900\nsnap told.png\nkey Esc\n";
    r = run(answer);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tones("300"), 1) << "the refusal beep";
    EXPECT_EQ(tones(right), 1) << "the star still earned";
    const snapshot praised = snap("praised.png"), told = snap("told.png");
    // The praise is the same as on a disk that keeps the stars; the refusal
    // is told after it.
    fs::remove(home() / "stars.dat");
    r = run(answer);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(changes(praised, snap("praised.png"), {8, 104, 317, 115}), 0);
    EXPECT_GT(changes(told, snap("told.png"), {8, 104, 317, 115}), 0);
}

// The teacher's words and PHRASE's own files are never saved over (the
// disk's list says which they are), a device name is refused and the page
// stays unsaved, a page of another kind's name is kept as a page, and a
// save over the child's own page asks with a tick and a cross.
TEST_P(phrase_scenario, a_save_never_replaces_the_suites_files_and_asks_before_the_childs_own) {
    own_disk();
    const std::string words = read_file(home() / "words.txt"), stub = read_file(home() / "phrase.exe");
    const std::string save = "key F9\n";
    const run_result r = run(
        "key F5\ntype hi\n" + save + "type words\nkey Enter\nwait 300\nsnap words.png\nkey Enter\n" +
        save + "type phrase.exe\nkey Enter\nwait 300\nkey Enter\n" + save +
        "type nul.txt\nkey Enter\nwait 300\nsnap device.png\nkey Enter\n" + save +
        "type cat\nkey Enter\nwait 300\ntype more\n" + save + "type cat\nkey Enter\nwait 300\n"
        "snap ask.png\nkey n\n" + save + "type my.pg\nkey Enter\nwait 300\nkey Esc\n",
        "--speaker-log speaker.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("script lines left"), std::string::npos) << "the device left it unsaved: " << r.err;
    EXPECT_EQ(read_file(home() / "words.txt"), words);
    EXPECT_EQ(read_file(home() / "phrase.exe"), stub);
    EXPECT_EQ(read_file(home() / "cat.txt"), "HI\r\n\r\n\r\n\r\n") << "the cross kept it";
    EXPECT_EQ(read_file(home() / "my.txt"), "HI\r\nMORE\r\n\r\n\r\n");
    EXPECT_FALSE(fs::exists(home() / "my.pg"));
    EXPECT_TRUE(fs::exists(home() / "phrase.txt")) << "a page of its own beside the stub";
    EXPECT_EQ(tones("300"), 2) << "two refusals";
    EXPECT_GT(changes(snap("words.png"), snap("device.png"), {40, 70, 280, 90}), 50) << "another reason";
    EXPECT_GT(changes(snap("words.png"), snap("ask.png"), {60, 90, 260, 130}), 200) << "tick and cross";

    // A page "saved" to a device is still unsaved: Esc asks before it is lost.
    const run_result unsaved = run("key F5\ntype hi\n" + save + "type con\nkey Enter\nwait 300\n"
                                   "key Esc\nkey Esc\nkey y\n");  // the message, the door
    ASSERT_EQ(unsaved.status, 0) << unsaved.err;
    EXPECT_EQ(unsaved.err.find("script line"), std::string::npos) << "Esc asked: " << unsaved.err;
}

// What is said, read from the voice log: the level's instruction and the word
// as it appears, a letter's name the moment it is pressed (the wrong try's
// sound comes with it, not after the speech), the praise with the next word,
// and the speaking mouth saying it again. With the voices off nothing is said
// and the game plays the same.
TEST_P(phrase_scenario, the_word_is_said_as_it_appears_and_each_letter_as_it_is_pressed) {
    const std::string script = "wait 3000\n" + letter('A') + "wait 3000\n" + letter('C') + "wait 4000\n" +
                               click(270, 10) + "wait 3000\n" + door;
    const run_result r = run(script, "--speaker-log speaker.log --voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<test_support::spoken> said = test_support::voice_log(dir / "voice.log");
    EXPECT_EQ(test_support::clips_said(said),
              "p_first cat letter_a tryagain sound_c letter_c welldone car p_first car");
    const std::vector<int> soft_at = test_support::tone_times(dir / "speaker.log", soft);
    ASSERT_EQ(soft_at.size(), 1u);
    ASSERT_GE(said.size(), 3u);
    EXPECT_NEAR(said[2].start_ms, soft_at[0], 20) << "the letter is said as it is pressed";
    for (size_t k = 1; k < said.size(); ++k) EXPECT_GE(said[k].start_ms, said[k - 1].end_ms) << k;

    const run_result off = run(script, "--speaker-log speaker.log --voice-log voice.log --voices no");
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(read_file(dir / "voice.log"), "");
    EXPECT_EQ(tones(soft), 1);
    EXPECT_EQ(tones(right), 1);
}

// The keys alone: level 3's letters, the wrong ones and the help's letter;
// level 4's sentence to build as it is dealt, its cards as they are placed
// (MOON. before THE is wrong), the sentence whole with the next one to build,
// and F10 saying that one again.
TEST_P(phrase_scenario, level_3_says_each_letter_and_level_4_the_sentence_in_order) {
    const run_result r = run("key F3\nwait 3000\nkey c\nwait 1000\nkey x\nwait 1500\nkey z\nwait 3000\n"
                             "key F4\nwait 6000\nkey Tab Tab Tab Tab Space Space Space Space Tab Space Space\n"
                             "wait 10000\nkey F10\nwait 6000\nkey Esc\n",
                             "--no-mouse --voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::clips_said(test_support::voice_log(dir / "voice.log")),
              "p_first p_spell cat letter_c letter_x tryagain letter_z p_shown letter_a "
              "p_order i can see the moon i can see tryagain the i can see the moon welldone the bus is big "
              "p_order the bus is big");
}

// On Hercules the mouth's lips are a fine hatch between the lit face and the
// dark opening, so the button reads as a mouth and not as a drawn ring.
TEST_P(phrase_scenario, on_hercules_the_mouths_lips_are_hatched) {
    if (!a().hgc) GTEST_SKIP() << "Hercules only";
    const run_result r = run("snap mouth.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot s = snap("mouth.png");
    int hatched = 0;  // 2x2 device blocks lit on one diagonal only
    for (int y = 2; y < 20 * 87 / 50; ++y)
        for (int x = 254 * 9 / 4; x < 286 * 9 / 4; ++x) {
            const bool p = s.at(x, y) != 0, right = s.at(x + 1, y) != 0, down = s.at(x, y + 1) != 0,
                       diagonal = s.at(x + 1, y + 1) != 0;
            hatched += p == diagonal && right == down && p != right;
        }
    EXPECT_GT(hatched, 100);
}

// Level 4 with a mouse: the mouth says the instruction and the sentence to
// build, and NEXT's new sentence is said as it is dealt.
TEST_P(phrase_scenario, level_4_the_mouth_and_next_say_the_sentence_to_build) {
    const run_result r = run("key F4\nwait 6000\n" + click(270, 10) + "wait 6000\nkey Enter\nwait 6000\nkey Esc\n",
                             "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::clips_said(test_support::voice_log(dir / "voice.log")),
              "p_first p_order i can see the moon p_order i can see the moon the bus is big");
}

// Two words that begin with the same eight letters each say their own clip.
TEST_P(phrase_scenario, words_sharing_their_first_eight_letters_say_their_own_clips) {
    write_words("SANDWICHES 0\r\nSANDWICH 1\r\n");
    for (const char* name : {"sandwich", "sandwiches"}) {
        std::vector<int16_t> wave(4000);
        for (size_t i = 0; i < wave.size(); ++i) wave[i] = int16_t(9000 * ((i / 20) % 2 ? 1 : -1));
        std::vector<uint8_t> file(lib::clip_encoded_bytes(name, uint32_t(wave.size())));
        lib::encode_clip(name, 11025, wave.data(), uint32_t(wave.size()), file.data());
        char file_name[13];
        ASSERT_TRUE(lib::clip_file_name(name, file_name));
        std::ofstream(disk() / "voice" / file_name, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    const run_result r = run("wait 3000\nkey Enter\nwait 2000\nkey Esc\n", "--voice-log voice.log");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string said = test_support::clips_said(test_support::voice_log(dir / "voice.log"));
    EXPECT_TRUE(said == "p_first sandwiches sandwich" || said == "p_first sandwich sandwiches") << said;
}

// The Load box holds the child's own pages only: it stays in PHRASE's
// folder (PREVIOUS beeps), lists no directory and not the teacher's words,
// and a typed name of the suite's is refused. A name is typed at once, with
// the keys alone and with a mouse.
TEST_P(phrase_scenario, the_load_box_offers_only_the_childs_pages_and_takes_a_name_typed_at_once) {
    own_disk();
    std::ofstream(home() / "MINE.TXT", std::ios::binary) << "HELLO\r\n";
    const std::string words = read_file(home() / "words.txt");
    const run_result r = run("key F5\nsnap empty.png\nkey F7\nkey f\nkey Space Space Space Space Space Space Enter\n"
                             "key Tab Down Down Enter Enter\nwait 300\nsnap mine.png\n"
                             "key F7\nkey f\ntype words\nkey Enter\nwait 300\nkey Enter\nsnap kept.png\nkey Esc\n",
                             "--no-mouse --speaker-log speaker.log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("script line"), std::string::npos) << r.err;
    EXPECT_EQ(tones("300"), 2) << "PREVIOUS and WORDS refused";
    const snapshot empty = snap("empty.png"), mine = snap("mine.png");
    EXPECT_GT(changes(empty, mine, {4, 24, 267, 121}), 100) << "HELLO, the only page listed";
    EXPECT_EQ(changes(mine, snap("kept.png"), {4, 24, 317, 121}), 0) << "the teacher's words not loaded";
    EXPECT_EQ(read_file(home() / "words.txt"), words);

    const run_result typed = run("key F5\nkey F7\nkey f\ntype mine\nkey Enter\nwait 300\nmouse 0 199\nsnap typed.png\nkey Esc\n");
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(changes(mine, snap("typed.png"), {4, 24, 267, 121}), 0) << "with a mouse too";
}

// The page kept with one click on SAVE (a name made for it, asked before
// it is replaced), and the shelf from LOAD: empty at first (the teacher's
// words are not on it), then the child's pages, one opened by a click or by
// the arrows and Enter.
TEST_P(phrase_scenario, save_is_one_click_and_the_shelf_opens_a_page_with_one_more) {
    own_disk();
    std::ofstream(home() / "DOG.TXT", std::ios::binary) << "A DOG\r\n[PICTURE 3]\r\n";
    fs::last_write_time(home() / "DOG.TXT", fs::file_time_type::clock::now() - std::chrono::hours(5));
    // LOAD held a moment, as a hand does: its release is not Back's click.
    const std::string save = click(238, 183), load = "mouse 580 186\ndown\nwait 80\nup\n",
                      back = click(285, 189);
    fs::rename(home() / "DOG.TXT", dir / "DOG.TXT");  // not yet: the shelf starts empty
    const run_result r = run(level(4) + load + "wait 500\nsnap empty.png\n" + back + "type cat\n" + save +
                             "wait 300\ntype s\n" + save + "wait 300\nsnap ask.png\nkey y\nwait 300\n");
    ASSERT_EQ(r.status, 125) << r.err;
    EXPECT_EQ(read_file(home() / "page0001.txt"), "CATS\r\n\r\n\r\n\r\n") << "replaced after the tick";
    EXPECT_FALSE(fs::exists(home() / "page0002.txt"));
    const snapshot empty = snap("empty.png");
    EXPECT_EQ(colour_at(empty, 40, 30), colour_at(empty, 2, 2)) << "no tile: the words file is not a page";
    EXPECT_GT(changes(empty, snap("ask.png"), {4, 24, 267, 121}), 100);
    EXPECT_EQ(tones("300"), 0);

    fs::rename(dir / "DOG.TXT", home() / "DOG.TXT");
    const std::string clicked = level(4) + load + "wait 500\nsnap shelf.png\n" +
                                click(4 + 80 + 36, 1 + 28) + "wait 100\nmouse 0 199\nsnap dog.png\n";
    ASSERT_EQ(run(clicked).status, 125);
    const snapshot dog = snap("dog.png");
    EXPECT_GT(changes(snap("shelf.png"), dog, {4, 24, 267, 121}), 100);
    ASSERT_EQ(run("key F5\nkey F7\nkey Right\nkey Enter\nwait 100\nmouse 0 199\nsnap keys.png\n",
                  "--no-mouse").status, 125);
    EXPECT_EQ(changes(dog, snap("keys.png"), {4, 24, 317, 121}), 0) << "the keys alone open it too";
    EXPECT_GT(changes(empty, dog, {272, 24, 317, 67}), 50) << "DOG's stamp";
}

// A page emptied is a new page: the next SAVE makes a new name, and the
// first page stays as it was, also after a level and back.
TEST_P(phrase_scenario, an_emptied_page_saves_under_a_name_of_its_own) {
    own_disk();
    const std::string save = click(238, 183), erase = click(81, 183);
    const run_result r = run(level(4) + "type cat\n" + save + "wait 300\n" + erase + erase + erase + level(0) +
                             level(4) + "type dog\n" + save + "wait 300\n");
    ASSERT_EQ(r.status, 125) << r.err;
    EXPECT_EQ(read_file(home() / "page0001.txt"), "CAT\r\n\r\n\r\n\r\n");
    EXPECT_EQ(read_file(home() / "page0002.txt"), "DOG\r\n\r\n\r\n\r\n");
}

// The shelf over a page not saved yet: a double click on LOAD leaves the
// shelf up, a tile asks before the page goes (the cross keeps it), and the
// window's close asks too (the tick leaves).
TEST_P(phrase_scenario, the_shelf_asks_before_an_unsaved_page_goes) {
    own_disk();
    std::ofstream(home() / "DOG.TXT", std::ios::binary) << "A DOG\r\n";
    const std::string load = click(290, 183), tile0 = click(4 + 36, 1 + 28);
    const run_result r = run(level(4) + "type cat\nmouse 0 199\nsnap typed.png\n" + load + "wait 120\n" + load +
                             "wait 100\nsnap double.png\nwait 500\n" + tile0 + "wait 100\nsnap ask.png\nkey n\n"
                             "wait 100\nmouse 0 199\nsnap kept.png\n" + load +
                             "wait 600\nclose\nwait 100\nsnap closing.png\nkey y\nwait 100\n");
    EXPECT_EQ(r.status, 0) << r.err << " (the tick after the close leaves)";
    const snapshot typed = snap("typed.png"), shelf = snap("double.png");
    EXPECT_GT(changes(typed, shelf, {4, 24, 267, 121}), 100) << "the second click is not Back's";
    EXPECT_GT(changes(shelf, snap("ask.png"), {60, 60, 259, 140}), 100) << "the question";
    EXPECT_EQ(changes(typed, snap("kept.png"), {4, 24, 317, 121}), 0) << "the cross kept CAT";
    EXPECT_GT(changes(shelf, snap("closing.png"), {60, 60, 259, 140}), 100) << "asked on the close";
}

// A sentence of long words deals a third row of cards, left of NEXT; the
// next sentence clears it.
TEST_P(phrase_scenario, level_4_a_long_sentences_third_row_is_cleared_for_the_next) {
    write_words("CAT 0\r\nSUN 1\r\n"
                "> ELEPHANTS BUTTERFLY CROCODILE PINEAPPLE WATERMELO STRAWBERR BLUEBERR MOUNTAIN.\r\n"
                "> GO HOME.\r\n");  // dealt GO HOME. first
    const run_result r = run("key F4\nsnap short.png\nkey Enter\nsnap long.png\nkey Enter\nsnap again.png\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const snapshot shrt = snap("short.png"), lng = snap("long.png");
    EXPECT_GT(changes(shrt, lng, {4, 170, 261, 191}), 500) << "the third row";
    EXPECT_EQ(changes(shrt, lng, {264, 172, 315, 195}), 0) << "NEXT untouched";
    EXPECT_EQ(changes(shrt, snap("again.png"), {0, 120, 319, 199}), 0) << "no card left behind";
}

// The adapter's name ends each test's name, so one adapter can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(adapters, phrase_scenario, ::testing::ValuesIn(adapters), adapter_name);

// The menu's sixth tile starts PHRASE from the whole disk and from the
// first disk of both sets; the door brings the menu back, and PHRASE says
// the same from the whole disk, the 720 KB set and the 360 KB one with its
// voice disk in drive B (without it, Esc at the menu's ask, it says only the
// letter pressed, from its own disk).
class phrase_from_menu : public test_support::scenario<::testing::Test> {
  protected:
    phrase_from_menu() : scenario("phrase_from_menu") {}
};

TEST_F(phrase_from_menu, the_tile_starts_it_on_every_disk_set_and_it_speaks_there) {
    test_support::copy_disk(PHRASE_TEST_DISK, dir);
    const std::string set360 = std::string(PHRASE_TEST_DISK360) + "/disk";
    const std::string set720 = std::string(PHRASE_TEST_DISK720) + "/disk";
    const std::string all360 = "--floppy '" + set360 + "1," + set360 + "2," + set360 + "3," + set360 + "4," + set360 + "5'";
    const struct {
        std::string where;
        const char* voice_disk;  // the answer to the 360 KB set's ask for PHRASE's voices in drive B
        bool spoken;  // all of it; else only the letter, from PHRASE's own disk
    } cases[] = {{"--disk '" + (dir / "disk").string() + "'", "", true},
                 {all360, "wait 100\ndisk 3 b\nkey Enter\n", true},
                 {all360, "wait 100\nkey Esc\n", false},
                 {"--floppy '" + set720 + "1," + set720 + "2," + set720 + "3'", "", true}};
    std::string first_said;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where + c.voice_disk);
        std::ofstream(dir / "script") << "key n\nwait 100\nsnap menu.png\nkey Space Space Space Space Space Enter\n"
                                      << c.voice_disk
                                      << "wait 3000\nsnap phrase.png\nkey c\nwait 3000\nkey Esc\nwait 200\nsnap back.png\nkey Esc\n";
        const run_result r = test_support::run_in(
            dir, std::string("'") + PHRASE_TEST_PLAYDISK + "' --headless --voice-log said.log --script script " + c.where,
            test_support::streams::apart);
        ASSERT_EQ(r.status, 0) << r.err;
        const snapshot phrase = snap("phrase.png"), menu = snap("menu.png");
        ASSERT_EQ(phrase.pixels.size(), 320u * 200u);
        EXPECT_EQ(phrase.at(200, 40), 15) << "PHRASE's paper, not the disk prompt";
        EXPECT_EQ(snap("back.png"), menu);
        const std::string said = test_support::clips_said(test_support::voice_log(dir / "said.log"));
        if (first_said.empty()) first_said = said;
        if (!fs::is_directory(dir / "disk" / "voice")) {
            EXPECT_EQ(said, "");
        } else if (!c.spoken) {
            // The letters are on PHRASE's own disk; the instruction, the
            // word and the praise on the voice disk.
            EXPECT_EQ(said, "letter_c");
        } else {
            EXPECT_FALSE(said.empty());
            EXPECT_EQ(said, first_said);
        }
    }
}

// PHRASE from the 360 KB set shows the drawings made for CGA and Hercules,
// as from the whole disk, not the EGA pictures mapped down: CAT's box, the
// first word, is the same from both. CGA comes through the menu; the menu
// has no Hercules screen, so Hercules starts PHRASE from its disk directly.
TEST_F(phrase_from_menu, cga_and_hercules_show_their_own_drawings_from_the_360_kb_set) {
    test_support::copy_disk(PHRASE_TEST_DISK, dir);
    const std::string set360 = std::string(PHRASE_TEST_DISK360) + "/disk";
    const std::string whole = "--disk '" + (dir / "disk").string() + "'",
                      floppies = "--floppy '" + set360 + "1," + set360 + "2'";
    const std::string from_menu = "key n\nwait 100\nkey Space Space Space Space Space Enter\nwait 3000\n",
                      direct = "wait 300\n";
    const struct {
        const char* adapter;
        std::string start, end, program;
        int sx, sy;  // device pixels of a logical one, times 4
    } cases[] = {{"cga", from_menu, "key Esc\nwait 200\nkey Esc\n", "", 4, 4},
                 {"hgc", direct, "key Esc\n", " phrase", 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter);
        std::vector<int> boxes[2];
        for (int i = 0; i < 2; ++i) {
            std::ofstream(dir / "script") << c.start << "mouse 0 199\nsnap phrase.png\n" << c.end;
            const run_result r = test_support::run_in(
                dir, std::string("'") + PHRASE_TEST_PLAYDISK + "' --headless --voices no --adapter " + c.adapter +
                         " --script script " + (i == 0 ? whole : floppies) + c.program,
                test_support::streams::apart);
            ASSERT_EQ(r.status, 0) << r.err;
            const snapshot s = snap("phrase.png");
            // The picture box, (30, 48)-(69, 79) logical.
            const auto dev_x = [&](int x) { return x * c.sx / 4; };
            const auto dev_y = [&](int y) { return c.sy ? y * c.sy / 4 : y * 87 / 50; };
            for (int y = dev_y(48); y < dev_y(80); ++y)
                for (int x = dev_x(30); x < dev_x(70); ++x) boxes[i].push_back(s.at(x, y));
        }
        EXPECT_GT(std::set<int>(boxes[0].begin(), boxes[0].end()).size(), 1u) << "CAT is drawn";
        EXPECT_EQ(boxes[1], boxes[0]) << "the 360 KB set shows this adapter's own drawing";
    }
}

}  // namespace

#endif
