// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report on the words file. It names lines by number, as an
// editor shows them, and repeats the line's start so it can be found.
#include "phrase/words_report.h"

#include <cstdarg>
#include <cstdio>

namespace phrase {

namespace {

// Turns the result of reading the words file into text for the teacher: a full report and a single
// line for the screen. The report is built in the caller's buffer by a run of appends that share
// one cursor, so a full buffer cuts the text short and later appends do nothing. Sections follow
// in a fixed order: counts, skipped lines, missing pictures, repeated words, the length limit,
// then the format help. The screen line has room for one matter, so it tells the most pressing one
// and leaves out the rest. Both read the word list without changing it.
struct text_out {
    char* out;
    uint32_t most;
    // Length so far without the terminator; it stays below most, and the next append starts on the
    // old terminator.
    uint32_t n = 0;
};

void add(text_out& t, const char* format, ...) {
    // With only the terminator's byte left there is nothing to add. This also keeps the room
    // passed on below from reaching zero.
    if (t.n + 1 >= t.most) return;
    va_list args;
    va_start(args, format);
    const int wrote = std::vsnprintf(t.out + t.n, t.most - t.n, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needed, not what fitted. With most 10 and n 6, a
    // text of 8 gives 14, so n stops at 9, where the terminator stands. A negative result leaves n
    // as it was.
    if (wrote > 0) t.n = t.n + uint32_t(wrote) < t.most ? t.n + uint32_t(wrote) : t.most - 1;
}

}  // namespace

// Words listed again count too. words_note leaves its line empty when this is false, and its later
// branches rely on it having been true.
bool words_need_report(const word_list& list) {
    return list.bad_lines > 0 || list.longer || list.pictures_not_shown > 0 || list.words_again > 0;
}

uint32_t words_report(const word_list& list, char* out, uint32_t most) {
    if (most == 0) return 0;
    // Makes the result an empty string even when most is 1, where every append returns at once.
    out[0] = 0;
    text_out t{out, most};
    // Variable arguments are not converted to suit the format, so each count is cast to the type
    // its %d or %ld expects.
    add(t, "PHRASE read WORDS.TXT: %d %s, %d %s.\r\n", int(list.word_count),
        list.word_count == 1 ? "word" : "words", int(list.sentence_count),
        list.sentence_count == 1 ? "sentence" : "sentences");
    if (list.bad_lines == 0) add(t, "No line was skipped.\r\n");
    else if (list.bad_lines == 1) add(t, "1 line was skipped:\r\n");
    else add(t, "%ld lines were skipped:\r\n", long(list.bad_lines));
    // The count can exceed the notes kept, so the loop stops at the smaller. Three lines beyond
    // skipped_kept end as "and 3 more lines."
    const int32_t told = list.bad_lines < skipped_kept ? list.bad_lines : skipped_kept;
    for (int32_t i = 0; i < told; ++i) {
        const skipped_line& k = list.skipped[i];
        add(t, "\r\nLine %lu: %s\r\n    %s\r\n", static_cast<unsigned long>(k.number),
            skip_reason_text(k.reason), k.text);
    }
    if (list.bad_lines > told) add(t, "\r\nand %ld more lines.\r\n", long(list.bad_lines - told));
    const int32_t noted = list.pictures_not_shown < skipped_kept ? list.pictures_not_shown : skipped_kept;
    if (noted > 0) add(t, "\r\nThese words are shown without their pictures:\r\n");
    for (int32_t i = 0; i < noted; ++i) {
        const picture_note& p = list.picture_notes[i];
        add(t, "\r\nLine %lu: %s %s\r\n    %s %s\r\n", static_cast<unsigned long>(p.line), p.file,
            picture_problem_text(p.problem), p.word, p.file);
    }
    if (list.pictures_not_shown > noted)
        add(t, "\r\nand %ld more words.\r\n", long(list.pictures_not_shown - noted));
    const int32_t again = list.words_again < skipped_kept ? list.words_again : skipped_kept;
    if (again > 0)
        add(t, "\r\nThese words are listed more than once; each plays once, with the\r\n"
               "picture of its last line that can be shown:\r\n");
    for (int32_t i = 0; i < again; ++i) {
        const again_note& a = list.again_notes[i];
        // refused doubles as the outcome: picture_shown means this line's picture replaced the
        // earlier one, and any other value is the reason the earlier picture stays.
        if (a.refused == picture_shown)
            add(t, "\r\nLine %lu: the word is on line %lu too; this line's picture is used\r\n    %s\r\n",
                static_cast<unsigned long>(a.line), static_cast<unsigned long>(a.earlier), a.text);
        else
            add(t, "\r\nLine %lu: the word is on line %lu too; line %lu's picture stays, as\r\n    %s %s\r\n    %s\r\n",
                static_cast<unsigned long>(a.line), static_cast<unsigned long>(a.earlier),
                static_cast<unsigned long>(a.earlier), a.file, picture_problem_text(a.refused), a.text);
    }
    if (list.words_again > again) add(t, "\r\nand %ld more lines.\r\n", long(list.words_again - again));
    if (list.longer)
        add(t, "\r\nWORDS.TXT is longer than %lu bytes: nothing after line %lu is read.\r\n",
            static_cast<unsigned long>(words_file_limit), static_cast<unsigned long>(list.lines));
    add(t,
        "\r\nEach line of WORDS.TXT is a word of 2 to 10 letters and its picture:\r\n"
        "a number (0 to 47) of PHRASE's own pictures, as CAT 0, or the name of\r\n"
        "a picture file in PHRASE's folder or INKPOT's, as ZEBRA ZEBRA.IFF; or\r\n"
        "> and a sentence of 2 to 8 words whose last word ends in . ? or !, as\r\n"
        "> THE CAT IS ON THE MAT.; or ; and a comment. At most %d words and\r\n"
        "%d sentences are kept.\r\n",
        int(word_limit), int(sentence_limit));
    return t.n;
}

// out must hold words_note_most bytes, the bound given to each snprintf.
void words_note(const word_list& list, bool opened, bool report_written, char* out) {
    out[0] = 0;
    if (!opened) {
        std::snprintf(out, words_note_most, "No words: cannot read WORDS.TXT");
        return;
    }
    if (!words_need_report(list)) return;
    // A file longer than is read comes first: whatever else is wrong, the
    // teacher must know that the rest of the list was never looked at. The
    // count is of the whole lines read.
    if (list.longer) {
        const unsigned long whole = list.lines - (list.last_cut ? 1u : 0u);
        if (report_written)
            std::snprintf(out, words_note_most, "Too long: %lu %s read (WORDS.LOG)", whole,
                          whole == 1 ? "line" : "lines");
        else
            std::snprintf(out, words_note_most, "WORDS.TXT too long: %lu %s read", whole,
                          whole == 1 ? "line" : "lines");
        return;
    }
    // The test above passed and the file is not too long, so words_again is above zero here.
    if (list.bad_lines == 0 && list.pictures_not_shown == 0) {
        // Only words listed again: each plays once, with its last picture.
        const long n = long(list.words_again);
        if (report_written)
            std::snprintf(out, words_note_most, "%ld %s listed again: see WORDS.LOG", n, n == 1 ? "word" : "words");
        else
            std::snprintf(out, words_note_most, "%ld %s of WORDS.TXT listed again", n, n == 1 ? "word" : "words");
        return;
    }
    if (list.bad_lines == 0) {
        // Only pictures to tell of: the words all play.
        const long n = long(list.pictures_not_shown);
        if (report_written)
            std::snprintf(out, words_note_most, "%ld %s not shown: see WORDS.LOG", n,
                          n == 1 ? "picture" : "pictures");
        else
            std::snprintf(out, words_note_most, "%ld %s of WORDS.TXT not shown", n,
                          n == 1 ? "picture" : "pictures");
        return;
    }
    // Lines were skipped; missing pictures and repeated words, if there are some too, are left to
    // the report.
    if (!report_written)
        std::snprintf(out, words_note_most, "%ld %s of WORDS.TXT skipped", long(list.bad_lines),
                      list.bad_lines == 1 ? "line" : "lines");
    else
        std::snprintf(out, words_note_most, "%ld %s skipped: see WORDS.LOG", long(list.bad_lines),
                      list.bad_lines == 1 ? "line" : "lines");
}

}  // namespace phrase
