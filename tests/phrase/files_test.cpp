// SPDX-License-Identifier: GPL-3.0-or-later
// The words file and the page file: what a teacher or an editor may leave in
// them, and that the shipped words file has what the levels need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "phrase/page_file.h"
#include "phrase/words.h"
#include "phrase/words_report.h"

namespace {

using namespace phrase;

// Parses a whole text in one call into a fresh list, so nothing carries over between cases. The
// text goes over by pointer and length, not as a C string, so a zero byte inside a std::string
// reaches the reader. Tests that feed pieces or set a picture check drive words_reader themselves.
word_list read(const std::string& s) {
    word_list list;
    read_word_list(reinterpret_cast<const uint8_t*>(s.data()), uint32_t(s.size()), list);
    return list;
}

// Both are negative so that reason >= 0 picks out the rows that expect a skipped line. They tell
// the reader of a table which case is meant; the loops treat them alike, as no bad line.
constexpr int16_t good = -1, none = -2;  // a line taken; a comment or an empty line

// The i-th of 17576 words, `stem` and three letters: a long list's words
// each differ, as a word listed again only changes its picture.
std::string nth_word(int i, const char* stem) {
    // The letters are the base 26 digits of i, highest first: 0 gives AAA, 26 gives ABA, and 1999
    // gives CYX (1999 / 676 = 2, 1999 / 26 % 26 = 24, 1999 % 26 = 23). The first digit wraps too,
    // so words repeat from i = 17576.
    return stem + std::string{char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
}

// Each line is read alone and without a line end, so the table also shows that the last line of a
// file counts when nothing ends it.
TEST(words_file, each_line_is_a_word_a_sentence_or_skipped_with_its_reason) {
    // A picture field made only of digits is judged as a number, so 48 and 123 are refused. CAT -1
    // and CAT 4x hold another character and pass as file names instead. The byte order mark is
    // dropped at the start only: after "CAT 0 " it is a third field, and the line is no word line.
    // One word is too few for a sentence and nine are too many.
    const struct {
        const char* line;
        int words, sentences;
        int16_t reason;
    } cases[] = {
        {"CAT 0", 1, 0, good},          {"  dog\t3  ", 1, 0, good},     {"FISH 47", 1, 0, good},
        {"FISH 48", 0, 0, skip_picture_number},  {"FISH", 0, 0, skip_not_word_line},
        {"FISH 2 3", 0, 0, skip_not_word_line},  {"F 2", 0, 0, skip_word_letters},
        {"ABCDEFGHIJK 2", 0, 0, skip_word_letters}, {"C4T 2", 0, 0, skip_word_letters},
        {"CAT -1", 1, 0, good},                 {"CAT 4x", 1, 0, good},
        {"CAT 123", 0, 0, skip_picture_number},  {"; CAT 0", 0, 0, none}, {"   ", 0, 0, none},
        {"> THE CAT IS ON THE MAT.", 0, 1, good}, {"> I RUN!", 0, 1, good},
        {"> THE CAT", 0, 0, skip_sentence_stop}, {"> HI.", 0, 0, skip_sentence_length},
        {"> A. B.", 0, 0, skip_sentence_stop},   {"> A B C D E F G H I.", 0, 0, skip_sentence_length},
        {"> A2 B.", 0, 0, skip_sentence_word},   {"\xEF\xBB\xBF""CAT 0", 1, 0, good},
        {"CAT 0 \xEF\xBB\xBF", 0, 0, skip_not_word_line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const word_list l = read(c.line);
        EXPECT_EQ(l.word_count, c.words);
        EXPECT_EQ(l.sentence_count, c.sentences);
        // Must stop the case on failure: the entry skipped[0] read below describes a line only
        // when one was skipped.
        ASSERT_EQ(l.bad_lines, c.reason >= 0 ? 1 : 0);
        if (c.reason >= 0) {
            EXPECT_EQ(l.skipped[0].reason, c.reason);
            EXPECT_EQ(l.skipped[0].number, 1u);
        }
    }
}

// A picture is a shipped one's number or a plain 8.3 name in PHRASE's folder;
// a name that could lead elsewhere (a drive, a folder, a device) is refused.
TEST(words_file, a_word_names_its_picture_by_number_or_by_a_plain_file_name) {
    // A picture is held in one of two ways: a shipped one has its number and an empty file, and a
    // file has number -1 and its name in capitals with the extension. The test checks both fields,
    // so a leftover in the unused one fails.
    const struct {
        const char* line;
        int16_t number;
        const char* file;  // null: the line is skipped for `reason`
        int16_t reason;
    } cases[] = {
        {"CAT 0", 0, "", good},
        {"CAT 07", 7, "", good},
        {"ZEBRA ZEBRA.IFF", -1, "ZEBRA.IFF", good},
        {"zebra zebra.iff", -1, "ZEBRA.IFF", good},
        {"ZEBRA zebra", -1, "ZEBRA.IFF", good},  // INKPOT's extension, as its save adds it
        {"ZEBRA MY-PIC_1.LBM", -1, "MY-PIC_1.LBM", good},
        {"ZEBRA ABCDEFGH.IFF", -1, "ABCDEFGH.IFF", good},
        {"ZEBRA 123", -1, nullptr, skip_picture_number},
        {"ZEBRA ABCDEFGHI.IFF", -1, nullptr, skip_picture_name},
        {"ZEBRA ZEBRA.IFFF", -1, nullptr, skip_picture_name},
        {"ZEBRA ZEBRA.", -1, nullptr, skip_picture_name},
        {"ZEBRA .IFF", -1, nullptr, skip_picture_name},
        {"ZEBRA A.B.C", -1, nullptr, skip_picture_name},
        {"ZEBRA C:ZEBRA.IFF", -1, nullptr, skip_picture_name},
        {"ZEBRA ..\\INKPOT\\ZEBRA.IFF", -1, nullptr, skip_picture_name},
        {"ZEBRA PICTURES\\CAT.IFF", -1, nullptr, skip_picture_name},
        {"ZEBRA /ETC/PASSWD", -1, nullptr, skip_picture_name},
        {"ZEBRA ZE*RA.IFF", -1, nullptr, skip_picture_name},
        {"ZEBRA ZE?RA", -1, nullptr, skip_picture_name},
        {"ZEBRA CON", -1, nullptr, skip_picture_device},
        {"ZEBRA nul.iff", -1, nullptr, skip_picture_device},
        {"ZEBRA COM1.IFF", -1, nullptr, skip_picture_device},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const word_list l = read(c.line);
        // A null file marks a line that must be refused. Such a row leaves the list without a
        // word, so the loop goes on before words[0] is looked at.
        if (!c.file) {
            ASSERT_EQ(l.word_count, 0);
            ASSERT_EQ(l.bad_lines, 1);
            EXPECT_EQ(l.skipped[0].reason, c.reason);
            continue;
        }
        ASSERT_EQ(l.word_count, 1);
        EXPECT_EQ(l.words[0].picture.number, c.number);
        EXPECT_STREQ(l.words[0].picture.file, c.file);
    }
    // A sentence takes the picture of its first listed word, a file's too.
    const word_list l = read("ZEBRA ZEBRA.IFF\r\nCAT 0\r\n> THE ZEBRA AND THE CAT.\r\n> A CAT.\r\n> NO WORD.\r\n");
    // THE is not in the list, so ZEBRA is the first listed word and its file wins over the CAT
    // that comes later. The third sentence has no listed word and ends up with no picture at all.
    EXPECT_STREQ(l.sentences[0].picture.file, "ZEBRA.IFF");
    EXPECT_EQ(l.sentences[1].picture.number, 0);
    EXPECT_FALSE(has_picture(l.sentences[2].picture));
    EXPECT_EQ(l.words[1].line, 2u) << "kept for the report on its picture";
}

TEST(words_file, a_byte_order_mark_at_the_start_is_no_part_of_the_first_word) {
    // The literal is split after the mark because a hex escape takes as many hex digits as follow:
    // joined up, the C and A of CAT would become part of \xBF.
    const word_list l = read("\xEF\xBB\xBF" "CAT 0\r\nSUN 1\r\n");
    ASSERT_EQ(l.word_count, 2);
    EXPECT_STREQ(l.words[0].text, "CAT");
    EXPECT_EQ(l.bad_lines, 0);
}

TEST(words_file, skipped_lines_keep_their_number_and_text_and_read_in_pieces_the_same) {
    static const char file[] = "CAT 0\r\nCATS 123\rSUN 1\n\nDOG\0 3\r\n; note\r\n> A. B.\r\nF 2";
    const std::string text(file, sizeof file - 1);
    const word_list whole = read(text);
    ASSERT_EQ(whole.bad_lines, 4);
    const struct {
        uint32_t number;
        const char* text;
    } expected[] = {{2, "CATS 123"}, {5, "DOG? 3"}, {7, "> A. B."}, {8, "F 2"}};
    // The kept text shows the zero byte as a question mark, so the entry can be read as a C string
    // to its end.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(whole.skipped[i].number, expected[i].number) << i;
        EXPECT_STREQ(whole.skipped[i].text, expected[i].text) << i;
    }
    // Each line counts, whether a word, empty, a comment or skipped, and so does the last one
    // without an end. The numbers in the report therefore match what an editor shows.
    EXPECT_EQ(whole.lines, 8u);
    // DOS hands the file over in pieces; a CR LF split between two is one end.
    for (uint32_t size : {1u, 2u, 7u}) {
        SCOPED_TRACE(size);
        words_reader reader;
        word_list l;
        // The calls go in this order: start_words once, read_words_part for each piece in file
        // order, then finish_words. The last is needed for "F 2", which no line end closes;
        // without it the fourth bad line would be missing.
        start_words(reader, l);
        for (uint32_t at = 0; at < text.size(); at += size)
            read_words_part(reader, reinterpret_cast<const uint8_t*>(text.data()) + at,
                            uint32_t(std::min<size_t>(size, text.size() - at)), l);
        finish_words(reader, l);
        EXPECT_EQ(l.word_count, whole.word_count);
        EXPECT_EQ(l.lines, whole.lines);
        ASSERT_EQ(l.bad_lines, whole.bad_lines);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(l.skipped[i].number, whole.skipped[i].number) << i;
    }
}

// Comment lines up to `at` bytes, so that what follows starts there.
std::string filler(uint32_t at) {
    std::string s;
    while (s.size() + 85 <= at) s += ";" + std::string(79, '-') + "\r\n";
    // A full line is 82 bytes, and the loop stops while at least 3 are left, enough for a
    // semicolon and CR LF. This last line takes up the rest exactly: for 100 bytes, one full line
    // and then 18, with 15 dashes. It needs `at` to be 3 or more, as the unsigned subtraction
    // would wrap below that.
    s += ";" + std::string(at - s.size() - 3, '-') + "\r\n";
    return s;
}

TEST(words_file, the_file_is_read_to_its_limit_and_a_line_cut_there_is_skipped) {
    // CATS 12 is 7 bytes and its line end 2 more, so the filler's length decides which byte the
    // limit falls on. With 6 bytes left the number is cut in two, with 7 only the line end is
    // outside, and with 9 the line fits whole. In the last row the limit falls within a comment of
    // about a megabyte, which counts as a cut line too.
    const struct {
        std::string text;
        bool cats, longer;
        int bad;
    } cases[] = {
        {filler(words_file_limit - 6) + "CATS 12\r\nSUN 1\r\n", false, true, 1},  // cut to "CATS 1"
        {filler(words_file_limit - 7) + "CATS 12\r\nSUN 1\r\n", true, true, 0},   // its end just past
        {filler(words_file_limit - 9) + "CATS 12\r\n", true, false, 0},             // the whole file
        {filler(words_file_limit - 9) + "CATS 12\r\nSUN 1\r\n", true, true, 0},   // the rest unread
        {filler(words_file_limit - 7) + "CATS 12", true, false, 0},                   // ends without an end
        {std::string(1 << 20, ';').replace(0, 2, "\r\n") + "\r\nCATS 12\r\n", false, true, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const word_list l = read(cases[i].text);
        EXPECT_EQ(l.word_count, cases[i].cats ? 1 : 0);
        // A reader that took the cut line as it stood would give the word picture 1, a valid
        // number and the wrong picture. Only 12 shows that the whole line was read.
        if (l.word_count == 1) {
            EXPECT_EQ(l.words[0].picture.number, 12);
        }
        // This tells whether bytes lie past the limit, apart from whether a line was lost: a file
        // that ends exactly on the limit is not longer, and one can be longer with no bad line.
        EXPECT_EQ(l.longer, cases[i].longer);
        ASSERT_EQ(l.bad_lines, cases[i].bad);
        if (cases[i].bad) {
            EXPECT_EQ(l.skipped[0].reason, skip_cut);
        }
    }
}

TEST(words_file, two_thousand_of_the_longest_words_fit_in_what_is_read) {
    std::string text = "; a teacher's long list\r\n";
    // Seven letters of stem and three from nth_word make ten, the most a word may have. The
    // remainder keeps each picture number among the shipped ones, so no line is skipped for its
    // picture. A line is at most 15 bytes, so 2000 of them take under half of what is read.
    for (int i = 0; i < word_limit; ++i) text += nth_word(i, "ABCDEFG") + " " + std::to_string(i % picture_count) + "\r\n";
    text += "> THE CAT IS ON THE MAT.\r\n";
    ASSERT_LT(text.size(), words_file_limit);
    const word_list l = read(text + "KLMNOPQRST 1\r\n");
    EXPECT_EQ(l.word_count, word_limit);
    EXPECT_EQ(l.sentence_count, 1);
    ASSERT_EQ(l.bad_lines, 1);
    // The extra word has to be a new one: a word already in the list needs no new place and would
    // be taken even now.
    EXPECT_EQ(l.skipped[0].reason, skip_words_full);
    EXPECT_FALSE(l.longer);
}

TEST(words_file, any_line_ends_long_lines_and_binary_cost_only_their_line) {
    // Five kinds of trouble in one text: three sorts of line end, a 200 letter word, and a zero
    // byte with 0x1A after DOG 3. DOS programs often take 0x1A as the end of a text, but here HEN
    // and the sentence after it must still be read. The explicit length 2 keeps the zero byte in
    // the string.
    const std::string text = "cat 0\rSUN 1\nFISH 2\r\n" + std::string(200, 'A') + " 3\r\nDOG 3" +
                             std::string("\0\x1A", 2) + "\nHEN 16\n> the cat sat.";
    const word_list l = read(text);
    ASSERT_EQ(l.word_count, 4);
    EXPECT_STREQ(l.words[0].text, "CAT");
    EXPECT_STREQ(l.words[3].text, "HEN");
    EXPECT_EQ(l.words[3].picture.number, 16);
    EXPECT_EQ(l.bad_lines, 2);
    ASSERT_EQ(l.sentence_count, 1);
    // Words are put in capitals, and the stop stays on the last word of the sentence.
    EXPECT_STREQ(l.sentences[0].words[2], "SAT.");
    EXPECT_EQ(l.sentences[0].picture.number, 0) << "the picture of its first known word";
}

TEST(words_file, the_tables_stop_at_their_limits) {
    std::string text;
    // Words and sentences alternate, so both tables fill in the same pass. The sentences are all
    // alike and each still takes a place: only words are merged when listed again.
    for (int i = 0; i < 2100; ++i) text += nth_word(i, "C") + " 1\n> A CAT.\n";
    const word_list l = read(text);
    EXPECT_EQ(l.word_count, word_limit);
    EXPECT_EQ(l.sentence_count, sentence_limit);
    // Each table drops its own surplus, and a full one does not stop the other. The first line
    // dropped is a sentence, as that table is the smaller and fills first.
    EXPECT_EQ(l.bad_lines, 2100 - word_limit + 2100 - sentence_limit);
    EXPECT_EQ(l.skipped[0].reason, skip_sentences_full);
}

TEST(words_report, it_names_each_skipped_line_and_why_and_counts_the_rest) {
    std::string text = "CAT 0\r\nCATS 123\r\n";
    for (int i = 0; i < skipped_kept + 5; ++i) text += "X 1\r\n";
    word_list l = read(text);
    char out[words_report_most];
    const std::string report(out, words_report(l, out, sizeof out));
    EXPECT_NE(report.find("1 word, 0 sentences"), std::string::npos) << report;
    EXPECT_NE(report.find("56 lines were skipped"), std::string::npos);
    EXPECT_NE(report.find("Line 2: the picture number is not 0 to 47\r\n    CATS 123\r\n"), std::string::npos);
    EXPECT_NE(report.find("Line 51: the word is not 2 to 10 letters"), std::string::npos);
    EXPECT_EQ(report.find("Line 52:"), std::string::npos) << "only the first are named";
    EXPECT_NE(report.find("and 6 more lines"), std::string::npos);
    // The first LF has to come right after the first CR, which fails if the first line ends in LF
    // alone.
    EXPECT_EQ(report.find('\n'), report.find("\r\n") + 1) << "DOS line ends";
    EXPECT_EQ(words_report(l, out, 40), 39u) << "a short buffer is filled, not overrun";

    // No line is skipped here, as CATS 12 ends exactly on the limit, so the report must mention
    // the unread rest for its own sake.
    l = read(filler(words_file_limit - 9) + "CATS 12\r\nSUN 1\r\n");
    const std::string longer(out, words_report(l, out, sizeof out));
    EXPECT_NE(longer.find("longer than 65536 bytes: nothing after line"), std::string::npos) << longer;
}

TEST(words_report, the_first_screen_line_says_what_happened_in_a_line_that_fits) {
    const struct {
        std::string text;
        bool opened, written;
        const char* note;
    } cases[] = {
        {"CAT 0\r\n", true, true, ""},
        {"CAT 0\r\nX 1\r\n", true, true, "1 line skipped: see WORDS.LOG"},
        {"X 1\r\nY 2\r\n", true, true, "2 lines skipped: see WORDS.LOG"},
        {"X 1\r\nY 2\r\n", true, false, "2 lines of WORDS.TXT skipped"},
        // Longer than is read: said first, with the whole lines read, even
        // when the line the limit cuts counts as skipped too.
        {std::string(words_file_limit, '\n') + "CAT 0\r\n", true, true, "Too long: 65536 lines read (WORDS.LOG)"},
        {"CAT 0\n" + std::string(words_file_limit - 9, '\n') + "DOG 1\n", true, true,
         "Too long: 65528 lines read (WORDS.LOG)"},
        {"CAT 0\n" + std::string(words_file_limit - 9, '\n') + "DOG 1\n", true, false,
         "WORDS.TXT too long: 65528 lines read"},
        {"", false, false, "No words: cannot read WORDS.TXT"},
    };
    // The lines read are counted without the cut one: CAT 0 and 65527 empty lines make 65528, and
    // the three bytes of DOG before the limit add nothing. When the log could not be written, the
    // note must not send anyone to WORDS.LOG.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        char note[words_note_most];
        words_note(read(c.text), c.opened, c.written, note);
        EXPECT_STREQ(note, c.note);
        EXPECT_LE(std::strlen(note), 38u) << "the message line's width";
    }
    // Pictures not shown are told when no line was skipped; a skipped line
    // comes first (the report tells both).
    const struct {
        const char* text;
        int pictures;
        bool written;
        const char* note;
    } pictures[] = {
        {"ZEBRA ZEBRA.IFF\r\n", 1, true, "1 picture not shown: see WORDS.LOG"},
        {"ZEBRA ZEBRA.IFF\r\n", 2000, true, "2000 pictures not shown: see WORDS.LOG"},
        {"ZEBRA ZEBRA.IFF\r\n", 2, false, "2 pictures of WORDS.TXT not shown"},
        {"ZEBRA ZEBRA.IFF\r\nX 1\r\n", 1, true, "1 line skipped: see WORDS.LOG"},
        // A word listed again is told last: it plays, with its last picture.
        {"CAT 0\r\nCAT 1\r\n", 0, true, "1 word listed again: see WORDS.LOG"},
        {"CAT 0\r\nCAT 1\r\nSUN 2\r\nSUN 3\r\n", 0, false, "2 words of WORDS.TXT listed again"},
        {"ZEBRA ZEBRA.IFF\r\nZEBRA 1\r\n", 1, true, "1 picture not shown: see WORDS.LOG"},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.note);
        word_list l = read(c.text);
        // Each call adds one to the count, even for the same word, so a one-word list can stand
        // for 2000 pictures. The problem is noted after reading, as the read itself does not look
        // for files.
        for (int i = 0; i < c.pictures; ++i) note_picture_problem(l, 0, picture_missing);
        char note[words_note_most];
        words_note(l, true, c.written, note);
        EXPECT_STREQ(note, c.note);
        EXPECT_LE(std::strlen(note), 38u);
        // A report is due in each of these rows, also where no line was skipped and where the log
        // was not written.
        EXPECT_TRUE(words_need_report(l));
    }
}

// A teacher who adds a word again to change its picture means the new one:
// the word keeps its first place and plays once, and the report names both
// lines.
TEST(words_file, a_word_listed_again_takes_its_last_lines_picture_in_its_first_place) {
    word_list l = read("CAT 0\r\nZEBRA 3\r\nSUN 1\r\n> THE ZEBRA RAN.\r\nzebra Zebu\r\nCAT 5\r\nZEBRA ZEBRA.IFF\r\n");
    ASSERT_EQ(l.word_count, 3);
    EXPECT_STREQ(l.words[0].text, "CAT");
    EXPECT_EQ(l.words[0].picture.number, 5);
    EXPECT_STREQ(l.words[1].text, "ZEBRA");
    EXPECT_STREQ(l.words[1].picture.file, "ZEBRA.IFF");
    EXPECT_EQ(l.words[1].picture.number, -1);
    EXPECT_EQ(l.words[1].line, 7u) << "a picture's problem is told at the line naming it";
    EXPECT_STREQ(l.sentences[0].picture.file, "ZEBRA.IFF");
    EXPECT_EQ(l.bad_lines, 0);
    ASSERT_EQ(l.words_again, 3);
    char out[words_report_most];
    const std::string report(out, words_report(l, out, sizeof out));
    for (const char* told : {"3 words, 1 sentence.\r\nNo line was skipped.",
                             "Line 5: the word is on line 2 too; this line's picture is used\r\n    zebra Zebu\r\n",
                             "Line 6: the word is on line 1 too", "Line 7: the word is on line 5 too"})
        EXPECT_NE(report.find(told), std::string::npos) << told << "\n" << report;

    // A full list still takes a word's new picture.
    std::string full;
    // The first of these words is WAAA, so the line added below names word 0 and needs no room in
    // the full list.
    for (int i = 0; i < word_limit; ++i) full += nth_word(i, "W") + " 1\r\n";
    l = read(full + "WAAA 2\r\n");
    EXPECT_EQ(l.bad_lines, 0);
    EXPECT_EQ(l.words[0].picture.number, 2);
}

// A later line whose picture cannot be shown leaves a good earlier picture
// (a teacher who forgot to copy the file); when neither shows, the later
// line wins as ever. Here a file named BAD... cannot be shown.
TEST(words_file, a_word_listed_again_keeps_a_picture_it_can_show) {
    struct row {
        const char* lines;
        int16_t number;
        const char* file;
        uint32_t line;
        const char* told;
    };
    // In the third row OK.IFF replaces 20 because it can be shown, and BAD then leaves it alone,
    // so the line in use is 2 and the report names that line, not 1.
    const row rows[] = {
        {"KITE 20\r\nKITE BAD.IFF\r\n", 20, "", 1u, "line 1's picture stays, as\r\n    BAD.IFF is the suite's own"},
        {"KITE OK.IFF\r\nKITE BAD\r\n", -1, "OK.IFF", 1u, "line 1's picture stays"},
        {"KITE 20\r\nKITE OK\r\nKITE BAD\r\n", -1, "OK.IFF", 2u, "Line 3: the word is on line 2 too; line 2's"},
        {"KITE BAD1\r\nKITE BAD2\r\n", -1, "BAD2.IFF", 2u, "this line's picture is used"},
        {"KITE BAD\r\nKITE 4\r\n", 4, "", 2u, "this line's picture is used"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        word_list l;
        words_reader reader;
        start_words(reader, l);
        // The check belongs to the list and is set after start_words and before a line is read. A
        // numbered picture has an empty file name, so it passes here as shown. The read helper
        // sets no check, and there the last line's picture is taken.
        l.picture_problem = [](const picture_ref& p) -> int16_t {
            return std::strncmp(p.file, "BAD", 3) == 0 ? picture_suite_file : picture_shown;
        };
        read_words_part(reader, reinterpret_cast<const uint8_t*>(r.lines), uint32_t(std::strlen(r.lines)), l);
        finish_words(reader, l);
        ASSERT_EQ(l.word_count, 1);
        EXPECT_EQ(l.words[0].picture.number, r.number);
        EXPECT_STREQ(l.words[0].picture.file, r.file);
        EXPECT_EQ(l.words[0].line, r.line) << "the line whose picture is kept";
        char out[words_report_most];
        const std::string report(out, words_report(l, out, sizeof out));
        EXPECT_NE(report.find(r.told), std::string::npos) << report;
    }
}

TEST(words_file, the_shipped_file_has_forty_words_and_twelve_sentences_all_good) {
    // Opened as binary so that the CR LF ends reach the test unchanged on each platform.
    std::ifstream in(std::string(PHRASE_TEST_DISK) + "/phrase/words.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty text too, so this stops the test before the
    // checks on its content.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    const word_list l = read(text);
    // These are lower bounds: words and sentences may be added to the shipped file, but none may
    // be skipped.
    EXPECT_GE(l.word_count, 40);
    EXPECT_GE(l.sentence_count, 12);
    EXPECT_EQ(l.bad_lines, 0);
    // A picture held as a file has number -1, so each shipped sentence must take its picture from
    // a word with a numbered one.
    for (int s = 0; s < l.sentence_count; ++s) EXPECT_GE(l.sentences[s].picture.number, 0) << s;
    // The teacher who opens it reads at once that a picture may be a file.
    const std::string first = text.substr(0, text.find("\r\n"));
    EXPECT_NE(first.find("a number or a file"), std::string::npos) << first;
    EXPECT_NE(text.find("ZEBRA ZEBRA.IFF"), std::string::npos);
}

TEST(page_file, a_page_saves_as_dos_text_and_reads_back) {
    const struct {
        picture_ref stamp;
        const char* last_line;
    } stamps[] = {{{7, {}}, "[PICTURE 7]\r\n"}, {{-1, "ZEBRA.IFF"}, "[PICTURE ZEBRA.IFF]\r\n"},
                  {{-1, "ABCDEFGH.LBM"}, "[PICTURE ABCDEFGH.LBM]\r\n"}, {{}, ""}};
    for (const auto& c : stamps) {
        SCOPED_TRACE(c.last_line);
        page p;
        clear_page(p);
        // Copies the letters without a closing zero, so the blanks clear_page put after them stay
        // and the row keeps its full width.
        std::memcpy(p.rows[0], "I AM SAM.", 9);
        std::memcpy(p.rows[2], "HI", 2);
        p.stamp = c.stamp;
        char out[page_text_most];
        const uint32_t n = page_to_text(p, out);
        // Blanks at the end of a row are left out, but an empty row keeps its line, or HI would
        // come back one row higher. A page without a stamp gets no last line.
        EXPECT_EQ(std::string(out, n), std::string("I AM SAM.\r\n\r\nHI\r\n\r\n") + c.last_line);
        page back;
        // The 48 is the number of shipped pictures, so a stamp may be 0 to 47.
        page_from_text(reinterpret_cast<const uint8_t*>(out), n, 48, back);
        for (int r = 0; r < page_rows; ++r) EXPECT_STREQ(back.rows[r], p.rows[r]);
        EXPECT_EQ(back.stamp.number, c.stamp.number);
        EXPECT_STREQ(back.stamp.file, c.stamp.file);
    }
    // A stamp line naming what PHRASE may not read is no stamp, and no row.
    for (const char* line : {"[PICTURE 99]", "[PICTURE 0048]", "[PICTURE C:ZEBRA.IFF]", "[PICTURE ..\\X.IFF]",
                             "[PICTURE CON]", "[PICTURE ABCDEFGHIJKLMNOP.IFF]"}) {
        SCOPED_TRACE(line);
        const std::string text = std::string(line) + "\r\nHI\r\n";
        page p;
        page_from_text(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()), 48, p);
        EXPECT_FALSE(has_picture(p.stamp));
        // HI must be in the first row: the refused stamp line is dropped whole and does not push
        // the text down.
        EXPECT_STREQ(p.rows[0], "HI              ");
    }
}

// PICTURE steps through none, the list's own files, each once, leaving out
// one the start could not show, and then the 48 shipped pictures: the
// teacher's pictures are a press or two away.
TEST(page_file, the_stamp_steps_through_the_teachers_pictures_then_the_shipped_ones) {
    word_list l = read("ZEBRA ZEBRA.IFF\r\nCAT 0\r\nOWL OWL\r\nZEBU ZEBRA.IFF\r\nGNU GNU.IFF\r\n");
    // Index 4 is GNU, the fifth word. ZEBU shares ZEBRA's file, so only ZEBRA.IFF and OWL.IFF are
    // left to step through.
    note_picture_problem(l, 4, picture_missing);
    std::vector<std::string> seen;
    picture_ref s;
    // Starts from no picture and ends when none comes round again. The cap of 60 ends the loop if
    // that never happens, and the size check then fails.
    for (int i = 0; i < 60 && (i == 0 || has_picture(s)); ++i) {
        s = next_stamp(l, s);
        seen.push_back(s.number >= 0 ? std::to_string(s.number) : s.file);
    }
    // Two files, 48 shipped pictures and the closing none make 51.
    ASSERT_EQ(seen.size(), 51u);
    EXPECT_EQ(seen[0], "ZEBRA.IFF");
    EXPECT_EQ(seen[1], "OWL.IFF");
    EXPECT_EQ(seen[2], "0");
    EXPECT_EQ(seen[49], "47");
    EXPECT_EQ(seen[50], "") << "then none again";
    picture_ref gone;  // a page's stamp the list does not name goes on to the shipped ones
    // Nine bytes are the eight of the name and its closing zero. The number is left as it was, so
    // this is a file's stamp.
    std::memcpy(gone.file, "GONE.IFF", 9);
    EXPECT_EQ(next_stamp(l, gone).number, 0);
}

TEST(page_file, another_editors_file_loads_without_harm) {
    // The fourth row starts with 0x80, 0xFF, a tab and a zero byte, each of which becomes one
    // blank, so Z lands in the fifth column. Lines five and six come after the last row and are
    // dropped.
    static const char tail[] = "\r\n\x80\xFF\t\0z\nfive\nsix\n[PICTURE 99]\n";
    const std::string text = "hello\rworld\n" + std::string(300, 'x') + std::string(tail, sizeof tail - 1);
    page p;
    page_from_text(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()), 48, p);
    EXPECT_STREQ(p.rows[0], "HELLO           ");
    EXPECT_STREQ(p.rows[1], "WORLD           ");
    EXPECT_EQ(std::string(p.rows[2]), std::string(page_columns, 'X')) << "a long line is cut";
    EXPECT_STREQ(p.rows[3], "    Z           ") << "bytes the page lacks are spaces";
    EXPECT_FALSE(has_picture(p.stamp)) << "a picture past the shipped ones is no stamp";
    page empty;
    // No bytes at all, even with a null pointer, still give a page of full blank rows.
    page_from_text(nullptr, 0, 48, empty);
    EXPECT_STREQ(empty.rows[0], "                ");
}

}  // namespace
