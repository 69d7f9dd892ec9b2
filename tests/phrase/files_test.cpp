// SPDX-License-Identifier: GPL-3.0-or-later
// The words file and the page file: what a teacher or an editor may leave in
// them, and that the shipped words file has what the levels need.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "phrase/page_file.h"
#include "phrase/words.h"

namespace {

using namespace phrase;

// Feeds text held in memory to the word list reader and to the page converter, then checks counts,
// stored text and picture numbers. Sizes are passed along with the data, so zero bytes inside a
// text reach the parsers. The page tests go both ways, from page to text and back, and also load
// text that page_to_text would not write.
word_list read(const std::string& s) {
    word_list list;
    read_word_list(reinterpret_cast<const uint8_t*>(s.data()), uint32_t(s.size()), list);
    return list;
}

TEST(words_file, each_line_is_a_word_a_sentence_or_skipped) {
    const struct {
        const char* line;
        int words, sentences;
    } cases[] = {
        {"CAT 0", 1, 0},          {"  dog\t3  ", 1, 0},     {"FISH 47", 1, 0},
        {"FISH 48", 0, 0},        {"FISH", 0, 0},           {"FISH 2 3", 0, 0},
        {"F 2", 0, 0},            {"ABCDEFGHIJK 2", 0, 0},  {"C4T 2", 0, 0},
        {"CAT -1", 0, 0},         {"CAT x", 0, 0},          {"; CAT 0", 0, 0},
        {"> THE CAT IS ON THE MAT.", 0, 1}, {"> I RUN!", 0, 1},
        {"> THE CAT", 0, 0},      {"> HI.", 0, 0},          {"> A. B.", 0, 0},
        {"> A B C D E F G H I.", 0, 0},     {"> A2 B.", 0, 0},
    };
    // The pairs mark the borders: picture 47 is taken and 48 is not, and a sentence of one word or
    // of nine words is skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const word_list l = read(c.line);
        EXPECT_EQ(l.word_count, c.words);
        EXPECT_EQ(l.sentence_count, c.sentences);
    }
}

TEST(words_file, any_line_ends_long_lines_and_binary_cost_only_their_line) {
    const std::string text = "cat 0\rSUN 1\nFISH 2\r\n" + std::string(200, 'A') + " 3\r\nDOG 3" +
                             std::string("\0\x1A", 2) + "\nHEN 16\n> the cat sat.";
    // CAT, SUN, FISH and HEN are kept. The 200 letters and the DOG line with its two binary bytes
    // are the two bad lines. The last line has no line end and still counts.
    const word_list l = read(text);
    ASSERT_EQ(l.word_count, 4);
    EXPECT_STREQ(l.words[0].text, "CAT");
    EXPECT_STREQ(l.words[3].text, "HEN");
    EXPECT_EQ(l.words[3].picture, 16);
    EXPECT_EQ(l.bad_lines, 2);
    ASSERT_EQ(l.sentence_count, 1);
    EXPECT_STREQ(l.sentences[0].words[2], "SAT.");
    // THE is not in this list, so CAT, whose picture is 0, decides.
    EXPECT_EQ(l.sentences[0].picture, 0) << "the picture of its first known word";
}

TEST(words_file, the_tables_stop_at_their_limits) {
    std::string text;
    // Repeated words are not merged, or the count would stop at 1.
    for (int i = 0; i < 200; ++i) text += "CAT 1\n> A CAT.\n";
    const word_list l = read(text);
    EXPECT_EQ(l.word_count, word_limit);
    EXPECT_EQ(l.sentence_count, sentence_limit);
}

TEST(words_file, the_shipped_file_has_forty_words_and_twelve_sentences_all_good) {
    std::ifstream in(std::string(PHRASE_TEST_DISK) + "/phrase/words.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    const word_list l = read(text);
    EXPECT_GE(l.word_count, 40);
    EXPECT_GE(l.sentence_count, 12);
    EXPECT_EQ(l.bad_lines, 0);
    for (int s = 0; s < l.sentence_count; ++s) EXPECT_GE(l.sentences[s].picture, 0) << s;
}

TEST(page_file, a_page_saves_as_dos_text_and_reads_back) {
    page p;
    clear_page(p);
    // Copied without a terminator, so the spaces and the final zero left by clear_page still end
    // the row.
    std::memcpy(p.rows[0], "I AM SAM.", 9);
    std::memcpy(p.rows[2], "HI", 2);
    p.stamp = 7;
    char out[page_text_most];
    const uint32_t n = page_to_text(p, out);
    // Trailing spaces are dropped, but each of the four rows keeps its line end even when blank.
    EXPECT_EQ(std::string(out, n), "I AM SAM.\r\n\r\nHI\r\n\r\n[PICTURE 7]\r\n");
    page back;
    page_from_text(reinterpret_cast<const uint8_t*>(out), n, 48, back);
    for (int r = 0; r < page_rows; ++r) EXPECT_STREQ(back.rows[r], p.rows[r]);
    EXPECT_EQ(back.stamp, 7);
}

TEST(page_file, another_editors_file_loads_without_harm) {
    static const char tail[] = "\r\n\x80\xFF\t\0z\nfive\nsix\n[PICTURE 99]\n";
    // The size less one drops only the literal's own terminator and keeps the zero byte inside it.
    // Together with the lone CR this gives six lines of text for a page of four rows.
    const std::string text = "hello\rworld\n" + std::string(300, 'x') + std::string(tail, sizeof tail - 1);
    page p;
    page_from_text(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()), 48, p);
    EXPECT_STREQ(p.rows[0], "HELLO           ");
    EXPECT_STREQ(p.rows[1], "WORLD           ");
    EXPECT_EQ(std::string(p.rows[2]), std::string(page_columns, 'X')) << "a long line is cut";
    EXPECT_STREQ(p.rows[3], "    Z           ") << "bytes the page lacks are spaces";
    EXPECT_EQ(p.stamp, -1) << "a picture past the sheet is no stamp";
    page empty;
    // A null pointer is accepted with size 0 and gives blank rows.
    page_from_text(nullptr, 0, 48, empty);
    EXPECT_STREQ(empty.rows[0], "                ");
}

}  // namespace
