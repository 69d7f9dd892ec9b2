// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite's disk is found, and the child's own copy of it: made from
// the installed disk on the first run and brought up to date after upgrades,
// while the child's pictures, macros and high scores stay theirs.
//
// Who calls this: host/main.cpp (without --disk), and tests/desktop.
#pragma once

#include <string>

namespace host {

struct disk_sync_result {
    int copied = 0;     // suite files written into the child's copy
    int kept = 0;       // the child's own files left as they are
    std::string error;  // what failed ("" when all went well)
};

// True for the files that belong to the child (or the teacher) once they
// exist, in any case: pictures (*.pic), macros (*.mac), pages and word
// lists (*.txt, so
// PHRASE's words.txt a teacher added to stays), the high-score table
// (qzhigh.dat) and the stars (stars.dat).
bool childs_own_file(const std::string& name);

// Copies into `mine` every file of `shipped` that is missing there or older
// than the shipped one (names matched without regard to case, as the PC
// sees them), keeping times, so the next run copies nothing. The child's own
// files are never replaced once they exist; nothing is ever deleted.
disk_sync_result sync_user_disk(const std::string& shipped, const std::string& mine);

// The disk to use without --disk: in the build tree, play-disk beside the
// built disk, made or brought up to date from it (the built disk itself is
// never played on); installed, the user's copy in XDG_DATA_HOME/playdisk,
// made or brought up to date from the installed one. "" when there is none; `note` tells what was
// copied (or what failed) in a line for standard error.
std::string default_disk(std::string& note);

}  // namespace host
