// SPDX-License-Identifier: GPL-3.0-or-later
// What the reading of the words file did, told to the teacher: a plain text
// file beside the words file naming each skipped line and why, and one line
// for PHRASE's first screen.
#pragma once

#include <cstdint>

#include "phrase/words.h"

namespace phrase {

constexpr uint32_t words_report_most = 12288;
constexpr int16_t words_note_most = 48;  // more than the message line shows (38)

// True when there is something to tell: a skipped line, a file longer than
// is read, or a named picture that cannot be shown.
bool words_need_report(const word_list& list);
// The report file's text, CP437 with CR LF; returns its length (< most).
uint32_t words_report(const word_list& list, char* out, uint32_t most);
// The first screen's line: "3 lines skipped: see WORDS.LOG" (or, with no
// line skipped, "1 picture not shown: see WORDS.LOG"), or, when the
// report could not be written, the count alone. Empty when all was read.
// `opened` false: the words file could not be read at all.
void words_note(const word_list& list, bool opened, bool report_written, char* out);

}  // namespace phrase
