// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' spoken clips, made with espeak-ng when the disk is made:
// assets/voice_lines.txt and PHRASE's words, into the disk's VOICE folder.
//
// Who calls this: assets/make_disk.cpp and host/ (a teacher's new word).
#pragma once

#include <string>
#include <vector>

#include "assets/formats.h"

namespace art {

struct voice_clip_file {
    std::string name;  // on the disk: "voice/cat.say"
    bytes data;
    std::vector<std::string> speakers;  // the programs that say it: "phrase", ...
    bytes small;  // the 360 KB set's copy at 8000 when the clip has no hiss (empty: `data`)
};

// One clip from `text`, named `clip` ("cat"): false with `why` set when
// espeak-ng is missing or fails. `cache` is a directory kept between builds
// ("" for none). With `small`, also the copy for a disk with little room: at
// 8000 samples a second unless the clip hisses or is a letter's (left empty
// when it is the same as `out`).
bool make_voice_clip(const std::string& clip, const std::string& text, const std::string& cache,
                     bytes& out, std::string& why, bytes* small = nullptr);
// Every clip of the suite; `why` says why there are none (espeak-ng missing).
std::vector<voice_clip_file> suite_voice_files(const std::string& lines_file,
                                               const std::string& phrase_words,
                                               const std::string& cache, std::string& why);
// The clip name of a word of PHRASE: all its letters in lower case (a long
// word's file name is then hashed, so no two words share a clip).
std::string word_clip_name(const std::string& word);

}  // namespace art
