// SPDX-License-Identifier: GPL-3.0-or-later
// playdisk --make-voice WORD: a teacher's new word of PHRASE gets its spoken
// clip, made with espeak-ng, in the VOICE folder of every copy of the suite
// on this computer (or of --disk DIR), where PHRASE looks for it.
#pragma once

#include <string>

namespace host {

// The command's status: 0 when written, 1 when it could not be made or
// written, 2 for a word that is not one (letters only, 1 to 31).
int make_voice_command(const std::string& word, const std::string& disk);

}  // namespace host
